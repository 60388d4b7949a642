#!/usr/bin/python3
"""The real program as a screen reader and a keyboard-only user meet it.

Starts build/zantor on a new school folder under the virtual display, with the accessibility bus
(at-spi2-core) of a D-Bus session of its own, and does the first run and one day's work by keyboard
alone: the privacy notice, the first-run message, the login with the start password read from that
message, the settings, the access to the school database (an Access file), the start month, teachers
taken over from the school database, hours typed into the register, and a change notification written
as a PDF file. Each window on the way is read as assistive technology reads it and fails the test when

  - it has no title,
  - a control shown in it has no name or no role,
  - a control that takes the focus cannot be reached with Tab, or Tab stays caught in one place.

Usage (ctest runs it so): xvfb-run -a dbus-run-session -- /usr/bin/python3 barrierefreiheit.py BUILD TESTDATEN
Keys go through the X server's test extension (xdotool), as from a keyboard. What each window showed
(tree and tab order) is written to ZANTOR_ARTEFAKTE/barrierefreiheit.txt.
"""

import datetime
import os
import shutil
import subprocess
import sys
import tempfile
import time

# Skipped on a developer's machine without the tools; under CI (CI=true) a missing tool is a lost install step.
UEBERSPRINGEN = 1 if os.environ.get("CI") == "true" else 77

try:
    import pyatspi
except ImportError:
    print("Python-Modul pyatspi fehlt (Debian-Paket python3-pyatspi)")
    sys.exit(UEBERSPRINGEN)
if not shutil.which("xdotool"):
    print("xdotool fehlt (Debian-Paket xdotool)")
    sys.exit(UEBERSPRINGEN)
if not shutil.which("openbox"):
    print("openbox fehlt (Debian-Paket openbox)")
    sys.exit(UEBERSPRINGEN)
if not os.environ.get("DISPLAY"):
    print("Kein X-Server: xvfb-run (Debian-Paket xvfb)")
    sys.exit(UEBERSPRINGEN)

BAU, TESTDATEN = sys.argv[1], sys.argv[2]
ARTEFAKTE = os.environ.get("ZANTOR_ARTEFAKTE", tempfile.gettempdir())

# Roles of controls a user works with; each needs a name a screen reader can say.
BEDIENELEMENTE = {
    "push button", "toggle button", "check box", "radio button", "combo box", "text", "password text",
    "spin button", "slider", "page tab", "table", "tree table", "list", "tree", "menu item",
    "check menu item", "radio menu item", "link", "entry", "table cell",
}
# Inside these the keys move within the control (arrows, Tab between cells): the control counts, not its parts.
SAMMLUNGEN = {"table", "tree table", "list", "tree", "menu bar", "menu", "popup menu", "page tab list", "combo box"}

fehler = []
protokoll = []


def Melde(text):
    fehler.append(text)
    print("FEHLER:", text, flush=True)


def Rolle(o):
    try:
        return o.getRoleName()
    except Exception:
        return "?"


def Zustand(o, zustand):
    try:
        return o.getState().contains(zustand)
    except Exception:
        return False


def Kinder(o):
    try:
        return [o.getChildAtIndex(i) for i in range(o.childCount)]
    except Exception:
        return []


def Beschreibe(o):
    if o is None:
        return "—"
    return f"{Rolle(o)} „{o.name}“"


def Rechteck(o):
    try:
        e = o.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return (e.x, e.y, e.width, e.height)
    except Exception:
        return None


def Schluessel(o):
    """Which control this is, the same each time it is looked up again."""
    return (Rolle(o), o.name, Rechteck(o))


def Beschriftet(o):
    """Whether a label names o (its buddy): a screen reader reads it with the control."""
    try:
        return any(r.getRelationType() == pyatspi.RELATION_LABELLED_BY for r in o.getRelationSet())
    except Exception:
        return False


def Anwendung():
    for a in pyatspi.Registry.getDesktop(0):
        if a is not None and a.name == "ZANTOR":
            return a
    return None


def AktivesFenster():
    a = Anwendung()
    if a is None:
        return None
    for w in Kinder(a):
        if w is not None and Zustand(w, pyatspi.STATE_ACTIVE):
            return w
    return None


def Tabelle(o):
    """The table o is or is a cell of."""
    if o is None:
        return None
    if Rolle(o) in ("table", "tree table"):
        return o
    eltern = o.parent
    return eltern if eltern is not None and Rolle(eltern) in ("table", "tree table") else None


def Fokus(o):
    if o is None:
        return None
    # Qt marks a table's current cell focused whether the table has the focus or not: a table that has
    # it tells, and only then is its current cell where the keys go.
    if Rolle(o) in ("table", "tree table"):
        if not Zustand(o, pyatspi.STATE_FOCUSED):
            return None
        for k in Kinder(o):
            if k is not None and Zustand(k, pyatspi.STATE_FOCUSED):
                return k
        return o
    # A container may say focused while the control in it has the focus: the innermost counts.
    for k in Kinder(o):
        if k is not None:
            f = Fokus(k)
            if f is not None:
                return f
    return o if Zustand(o, pyatspi.STATE_FOCUSED) else None


def Warte(bedingung, sekunden=20):
    ende = time.time() + sekunden
    while time.time() < ende:
        r = bedingung()
        if r:
            return r
        time.sleep(0.1)
    return None


# Focus events of the whole desktop, counted: a key is answered once the focus moved.
fokuswechsel = [0]


def _Fokusmelder(ereignis):
    if ereignis.detail1:
        fokuswechsel[0] += 1


pyatspi.Registry.registerEventListener(_Fokusmelder, "object:state-changed:focused")


def Taste(*tasten):
    """Presses the keys one by one; after each, waits for the focus to move (at most a quarter of a second,
    for keys that move none), as a user waits for the program to answer."""
    from gi.repository import GLib
    for t in tasten:
        vorher = fokuswechsel[0]
        subprocess.run(["xdotool", "key", "--clearmodifiers", t], check=True)
        ende = time.time() + 0.25
        while time.time() < ende:
            while GLib.MainContext.default().iteration(False):
                pass
            if fokuswechsel[0] != vorher:
                # What the move sets off (a new window's other events) comes with it.
                Hoere(0.05)
                break
            time.sleep(0.01)


def Tippe(text):
    subprocess.run(["xdotool", "type", "--delay", "40", text], check=True)
    time.sleep(0.3)


def Texte(o):
    """Every text the window shows: labels and read-only text fields, as a screen reader reads them."""
    texte = []
    if Rolle(o) in ("label", "text", "paragraph") and o.name:
        texte.append(o.name)
    try:
        t = o.queryText()
        inhalt = t.getText(0, t.characterCount)
        if inhalt and inhalt != o.name:
            texte.append(inhalt)
    except Exception:
        pass
    for k in Kinder(o):
        if k is not None:
            texte += Texte(k)
    return texte


def Bedienelemente(o, innen=False):
    """The controls shown in o, with whether they stand inside a collection (list, table, menu)."""
    for k in Kinder(o):
        if k is None or not Zustand(k, pyatspi.STATE_SHOWING):
            continue
        yield k, innen
        yield from Bedienelemente(k, innen or Rolle(k) in SAMMLUNGEN)


def Tastenkuerzel(o):
    """The key a screen reader names for the control (its mnemonic: Alt and the underlined letter)."""
    try:
        aktionen = o.queryAction()
        return ";".join(aktionen.getKeyBinding(i) for i in range(aktionen.nActions) if aktionen.getKeyBinding(i))
    except Exception:
        return ""


def Baum(o, tiefe=0):
    zeilen = []
    for k in Kinder(o):
        if k is None or not Zustand(k, pyatspi.STATE_SHOWING):
            continue
        merkmale = [m for m, z in (("fokussierbar", pyatspi.STATE_FOCUSABLE), ("aktiv", pyatspi.STATE_SENSITIVE)) if Zustand(k, z)]
        beschreibung = f" — {k.description}" if k.description else ""
        if Tastenkuerzel(k):
            beschreibung += f" ⌨ {Tastenkuerzel(k)}"
        zeilen.append("  " * tiefe + f"{Beschreibe(k)}{beschreibung} [{', '.join(merkmale)}]")
        if tiefe < 8 and Rolle(k) not in ("table", "tree table"):
            zeilen += Baum(k, tiefe + 1)
    return zeilen


def ErreichbarMitTab(fenster, name):
    """Tab through the window once round; every control that takes the focus must be reached."""
    kandidaten = {}
    for o, innen in Bedienelemente(fenster):
        if innen or Rolle(o) not in BEDIENELEMENTE:
            continue
        if Zustand(o, pyatspi.STATE_FOCUSABLE) and Zustand(o, pyatspi.STATE_SENSITIVE):
            kandidaten[Schluessel(o)] = o
    erreicht = []
    start = Fokus(fenster)
    if start is not None:
        erreicht.append(start)
    gleich = 0
    for _ in range(2 * len(kandidaten) + 4):
        vorher = Fokus(fenster)
        Taste("Tab")
        jetzt = Fokus(fenster)
        # In the register Tab goes from cell to cell; Ctrl+Tab leaves it.
        if Tabelle(vorher) is not None and Tabelle(jetzt) is not None and Schluessel(Tabelle(vorher)) == Schluessel(Tabelle(jetzt)):
            Taste("ctrl+Tab")
            jetzt = Fokus(fenster)
            if jetzt is not None and Tabelle(jetzt) is not None and Schluessel(Tabelle(jetzt)) == Schluessel(Tabelle(vorher)):
                Melde(f"{name}: weder Tab noch Strg+Tab verlassen {Beschreibe(Tabelle(jetzt))}")
                break
        if jetzt is None:
            Melde(f"{name}: nach Tab hat kein Element den Fokus (nach {Beschreibe(vorher)})")
            break
        if jetzt is not None and vorher is not None and Schluessel(jetzt) == Schluessel(vorher):
            gleich += 1
            if gleich >= 3:
                Melde(f"{name}: Tab bleibt auf {Beschreibe(jetzt)} stehen")
                break
        else:
            gleich = 0
        erreicht.append(jetzt)
        if {Schluessel(o) for o in erreicht} >= set(kandidaten):
            break
        if start is not None and Schluessel(jetzt) == Schluessel(start) and len(erreicht) > 2:
            break
    protokoll.append(f"  Tab-Reihenfolge: " + " → ".join(Beschreibe(o) for o in erreicht))
    erreichte = {Schluessel(o) for o in erreicht} | {Schluessel(Tabelle(o)) for o in erreicht if Tabelle(o) is not None}
    # A radio button group is one stop: Tab reaches its checked button, the arrows the others.
    eltern = set()
    for o in erreicht:
        if Rolle(o) == "radio button" and o.parent is not None:
            eltern.add(Schluessel(o.parent))
    for schluessel, o in kandidaten.items():
        if schluessel in erreichte:
            continue
        if Rolle(o) == "radio button" and o.parent is not None and Schluessel(o.parent) in eltern:
            continue
        # A focused part of a control (the text of an editable combo box) reaches it too.
        if any(Schluessel(e.parent) == schluessel for e in erreicht if e is not None and e.parent is not None):
            continue
        Melde(f"{name}: {Beschreibe(o)} nimmt den Fokus, ist mit Tab aber nicht erreichbar")


def Pruefe(fenster, name, tab=True):
    """What assistive technology needs of a window: its title, a name and role for each control, Tab."""
    protokoll.append(f"\n== {name}: {Beschreibe(fenster)}")
    protokoll.extend("  " + z for z in Baum(fenster))
    if not fenster.name:
        Melde(f"{name}: das Fenster hat keinen Titel")
    for o, innen in Bedienelemente(fenster):
        rolle = Rolle(o)
        # A part the bus has no role for (the size grip) must at least say what it is; a control needs its role.
        if rolle in ("unknown", "invalid", "?") and (not o.name or Zustand(o, pyatspi.STATE_FOCUSABLE)):
            Melde(f"{name}: ein Element ohne Rolle („{o.name}“) bei {Rechteck(o)} in {Beschreibe(o.parent)}")
        # A combo box says its value as its name; what it is for, its label says (the relation).
        if rolle == "combo box" and not Beschriftet(o):
            Melde(f"{name}: combo box „{o.name}“ ohne Beschriftung")
        if rolle in BEDIENELEMENTE and rolle != "table cell" and not o.name:
            # The text field of a combo box and a spin box speaks with its parent's name.
            if rolle in ("text", "entry") and o.parent is not None and Rolle(o.parent) in ("combo box", "spin button"):
                continue
            Melde(f"{name}: {rolle} ohne Namen in {Beschreibe(o.parent)}")
    # Mnemonics: one letter, one control.
    buchstaben = {}
    for o, innen in Bedienelemente(fenster):
        if innen and Rolle(o) not in ("menu item", "menu"):
            continue
        for kuerzel in set(Tastenkuerzel(o).split(";")):
            if kuerzel.startswith("Alt+") and len(kuerzel) == 5:
                # The buttons of one radio group share the group's letter: it leads to the group.
                wer = Beschreibe(o.parent) if Rolle(o) == "radio button" and o.parent is not None else Beschreibe(o)
                buchstaben.setdefault(kuerzel[4].lower(), set()).add(wer)
    for buchstabe, elemente in sorted(buchstaben.items()):
        if len(elemente) > 1:
            Melde(f"{name}: Alt+{buchstabe.upper()} gehört zu {' und '.join(sorted(elemente))}")
    if tab:
        ErreichbarMitTab(fenster, name)


def NeuesFenster(titel, mit=None, sekunden=20):
    """The window with this title (and showing the text `mit`) once it is active (has the keyboard)."""
    def gesucht():
        f = AktivesFenster()
        if f is None or f.name != titel:
            return None
        return f if mit is None or any(mit in t for t in Texte(f)) else None

    w = Warte(gesucht, sekunden)
    if w is None:
        f = AktivesFenster()
        Melde(f"Erwartet: das Fenster „{titel}“, aktiv ist {Beschreibe(f)}: {' / '.join(Texte(f)) if f else ''}")
        raise SystemExit(Ende())
    time.sleep(0.3)  # its controls are built and shown
    return w


def TabBis(fenster, bedingung, beschreibung):
    """Tab until the focus is on the control the user wants; fails when one round does not reach it."""
    for _ in range(40):
        f = Fokus(fenster)
        if f is not None and bedingung(f):
            return f
        Taste("Tab")
    Melde(f"{Beschreibe(fenster)}: {beschreibung} ist mit Tab nicht erreichbar")
    raise SystemExit(Ende())


def PruefeMenues(fenster):
    """Every entry of the menu bar and its menus has a name, shown or not."""
    def gehe(o, pfad):
        for k in Kinder(o):
            if k is None:
                continue
            rolle = Rolle(k)
            if rolle in ("menu item", "check menu item", "radio menu item", "menu") and not k.name:
                Melde(f"Menü {pfad}: ein Eintrag ohne Namen ({rolle})")
            gehe(k, pfad + " › " + k.name if k.name else pfad)

    for o, _ in Bedienelemente(fenster):
        if Rolle(o) == "menu bar":
            gehe(o, "")


def Menuepunkt(taste, eintrag):
    """Opens a menu by its letter (None: it is open) and walks with the arrow keys to the entry, then takes it."""
    for versuch in range(3 if taste is not None else 1):
        if taste is not None:
            # While Orca reads a row the program waits for Orca's answer to a key and Orca for the program's
            # answers: a key pressed then may be lost. A user hears the row out first, and so does this walk.
            if orca is not None:
                Ausgesprochen()
            Taste(taste)
        for _ in range(30):
            aktiv = Warte(lambda: Hervorgehoben(Anwendung()), 2)
            if aktiv is None:
                # No menu open: the key went where a busy screen reader lets keys go. A user presses it again.
                break
            if aktiv.name == eintrag:
                Taste("Return")
                return
            Taste("Down")
        if taste is not None and versuch < 2:
            protokoll.append(f"(Menü mit {taste} ein weiteres Mal geöffnet)")
            Taste("Escape")
            time.sleep(0.5)
    Melde(f"Der Menüeintrag „{eintrag}“ ist mit den Pfeiltasten nicht erreichbar")


def Hervorgehoben(o):
    """The menu entry the arrow keys are on: in the open menu the deepest one highlighted."""
    if o is None:
        return None
    for k in Kinder(o):
        if k is None:
            continue
        rolle = Rolle(k)
        if rolle in ("menu item", "check menu item", "radio menu item", "menu") and Zustand(k, pyatspi.STATE_SHOWING) and (
                Zustand(k, pyatspi.STATE_FOCUSED) or Zustand(k, pyatspi.STATE_SELECTED)):
            # Its submenu counts only while it is open.
            offen = [u for u in Kinder(k) if u is not None and Zustand(u, pyatspi.STATE_SHOWING)]
            tiefer = next((h for h in (Hervorgehoben(u) for u in offen) if h is not None), None)
            return tiefer or k
        # The open menus hang below the window that opened them, wherever its tree has room.
        if rolle not in ("table", "tree table", "list", "tree", "menu item", "menu") and Zustand(k, pyatspi.STATE_SHOWING):
            h = Hervorgehoben(k)
            if h is not None:
                return h
    return None


def Zelle(tabelle, zeile, spalte):
    o = tabelle.queryTable().getAccessibleAt(zeile, spalte)
    return o.name if o is not None else None


def Position(zelle):
    """Row and column of a table cell."""
    t = Tabelle(zelle).queryTable()
    i = zelle.getIndexInParent()
    return t.getRowAtIndex(i), t.getColumnAtIndex(i)


def ZurZeileMit(fenster, text):
    """Arrow keys down (from the top) to the row with a cell that says `text`."""
    Taste("ctrl+Home")
    for _ in range(40):
        zelle = Fokus(fenster)
        tabelle = Tabelle(zelle)
        if zelle is not None and tabelle is not None and zelle is not tabelle:
            zeile, _ = Position(zelle)
            t = tabelle.queryTable()
            if any(Zelle(tabelle, zeile, s) == text for s in range(t.nColumns)):
                return zeile
        Taste("Down")
    Melde(f"{Beschreibe(fenster)}: keine Zeile mit „{text}“ mit den Pfeiltasten erreicht")
    raise SystemExit(Ende())


def ZurSpalte(fenster, ueberschrift, von_vorn=False):
    """Arrow keys right (from the row's first column) to the column with this caption; row and column of the cell."""
    if von_vorn:
        Taste("Home")
    for _ in range(40):
        zelle = Fokus(fenster)
        tabelle = Tabelle(zelle)
        if zelle is not None and tabelle is not None and zelle is not tabelle:
            zeile, spalte = Position(zelle)
            kopf = tabelle.queryTable().getColumnHeader(spalte)
            if kopf is not None and kopf.name.startswith(ueberschrift):
                return zeile, spalte
        Taste("Right")
    Melde(f"{Beschreibe(fenster)}: keine Spalte „{ueberschrift}“ mit den Pfeiltasten erreicht")
    raise SystemExit(Ende())


def Fuelle(fenster, feld, text, beschreibung):
    """Tab to the field, select what it holds and type over it."""
    TabBis(fenster, feld, beschreibung)
    Taste("ctrl+a")
    Tippe(text)


def Druecke(fenster, knopf):
    """Tab to the button and press it with Space."""
    TabBis(fenster, Name(knopf), f"„{knopf}“")
    Taste("space")


def Bestaetige(titel, mit, name, tab=True):
    """A message: read, then confirmed with Return on its first button.

    A screen reader reads an alert whole when it opens (a dialog's loose labels only from three words
    on): the message is an alert whose description says its text."""
    w = NeuesFenster(titel, mit=mit)
    Pruefe(w, name, tab)
    if Rolle(w) != "alert" or mit not in (w.description or ""):
        Melde(f"{name}: die Meldung ist kein Hinweisfenster, das ihren Text sagt ({Rolle(w)}, „{w.description}“)")
    Taste("Return")


def Hauptfenster():
    """The main window once it has the keyboard again."""
    return Warte(lambda: (lambda f: f if f is not None and Rolle(f) == "frame" else None)(AktivesFenster()))


def Hoere(sekunden):
    """Lets the events of the accessibility bus reach their listeners for a while."""
    from gi.repository import GLib
    ende = time.time() + sekunden
    while time.time() < ende:
        while GLib.MainContext.default().iteration(False):
            pass
        time.sleep(0.02)


def Kontextmenue():
    """The register's context menu by keyboard: Shift+F10, then Down round the menu.

    An open popup menu is no child of the application in the tree: a screen reader follows it by the focus
    events of its entries, and so does this check."""

    gehoert = []

    def melder(ereignis):
        if ereignis.detail1 and Rolle(ereignis.source) in ("menu item", "menu"):
            gehoert.append(ereignis.source.name)

    pyatspi.Registry.registerEventListener(melder, "object:state-changed:focused")
    Taste("shift+F10")
    for _ in range(25):
        Taste("Down")
        Hoere(0.1)
        if len(gehoert) > 1 and gehoert[-1] == gehoert[0]:
            break
    Taste("Escape")
    Hoere(0.3)
    pyatspi.Registry.deregisterEventListener(melder, "object:state-changed:focused")
    protokoll.append("\n== Kontextmenü (Umschalt+F10, Pfeiltasten): " + " → ".join(gehoert))
    if not gehoert:
        Melde("Umschalt+F10: kein Eintrag eines Kontextmenüs bekommt den Fokus")
    if any(not n for n in gehoert):
        Melde("Kontextmenü: ein Eintrag ohne Namen")


def Name(text):
    return lambda o: o.name == text


def PruefeKaestchen(o, name):
    """A box in the register as the bus shows it: checkable, with the action screen readers look for."""
    try:
        aktionen = o.queryAction()
        namen = [aktionen.getName(i) for i in range(aktionen.nActions)]
    except Exception:
        namen = []
    zustaende = [pyatspi.stateToString(z) for z in o.getState().getStates()] if o is not None else []
    protokoll.append(f"\n{name}: {Beschreibe(o)}, Zustände {zustaende}, Aktionen {namen}")
    # Qt 6.4's bridge passes no "checkable" state on; screen readers know a box by its toggle action.
    if o is None or "toggle" not in namen:
        Melde(f"{name}: kein Kästchen für einen Bildschirmleser ({Beschreibe(o)}, Zustände {zustaende}, Aktionen {namen})")


# --- what Orca says ---------------------------------------------------------------------------------

orca = None
mitschrift = None


def StarteOrca(heim, konfiguration):
    """Orca in this session, German, speaking into nothing, every utterance written to a file.

    Returns why it cannot run here, or None."""
    global orca, mitschrift
    for programm_, paket in (("orca", "orca"), ("speech-dispatcher", "speech-dispatcher"), ("espeak-ng", "espeak-ng"),
                             ("localedef", "libc-bin")):
        if not shutil.which(programm_):
            return f"{programm_} fehlt (Debian-Paket {paket})"
    # Orca's own words in German: the locale is made for the test, whatever the machine has.
    sprachen = os.path.join(wurzel, "locale")
    os.makedirs(sprachen, exist_ok=True)
    ergebnis = subprocess.run(["localedef", "-i", "de_DE", "-f", "UTF-8", os.path.join(sprachen, "de_DE.UTF-8")],
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if ergebnis.returncode not in (0, 1) or not os.path.isdir(os.path.join(sprachen, "de_DE.UTF-8")):
        return "die deutsche Locale lässt sich nicht anlegen: " + ergebnis.stderr.strip()
    # No sound card: speech-dispatcher synthesises into ALSA's null device.
    os.makedirs(os.path.join(konfiguration, "speech-dispatcher"), exist_ok=True)
    with open(os.path.join(konfiguration, "speech-dispatcher", "speechd.conf"), "w") as datei:
        datei.write('AudioOutputMethod "alsa"\nDefaultModule espeak-ng\nDefaultLanguage "de"\nAddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n')
    with open(os.path.join(heim, ".asoundrc"), "w") as datei:
        datei.write("pcm.!default { type null }\nctl.!default { type null }\n")
    mitschrift = os.path.join(wurzel, "orca-mitschrift.txt")
    open(mitschrift, "w").close()
    umgebung_ = dict(os.environ)
    umgebung_.update({"HOME": heim, "XDG_CONFIG_HOME": konfiguration, "LOCPATH": sprachen, "LANG": "de_DE.UTF-8",
                      "LANGUAGE": "de", "LC_ALL": "de_DE.UTF-8"})
    orca = subprocess.Popen(["/usr/bin/python3", os.path.join(os.path.dirname(os.path.abspath(__file__)), "orca_mitschrift.py"),
                             mitschrift, "-u", os.path.join(wurzel, "orca-einstellungen")],
                            env=umgebung_, stdout=subprocess.DEVNULL, stderr=open(os.path.join(wurzel, "orca-fehler.txt"), "w"))
    if not Warte(lambda: any(a is not None and a.name == "orca" for a in pyatspi.Registry.getDesktop(0)) or orca.poll() is not None, 30) \
            or orca.poll() is not None:
        with open(os.path.join(wurzel, "orca-fehler.txt"), encoding="utf-8", errors="replace") as datei:
            rest = datei.read()[-800:]
        orca = None
        return "Orca startet nicht: " + rest
    time.sleep(2)
    return None


def Gesagt(seit=0.0):
    """Orca's utterances from `seit` on."""
    saetze = []
    with open(mitschrift, encoding="utf-8", errors="replace") as datei:
        for zeile in datei:
            zeit, _, rest = zeile.partition(" ")
            if "SPEECH OUTPUT:" not in rest:
                continue
            text = rest.split("SPEECH OUTPUT:", 1)[1].strip()
            if text.startswith("'") and text.endswith("'"):
                text = text[1:-1]
            try:
                if float(zeit) >= seit and text:
                    saetze.append(text)
            except ValueError:
                pass
    return saetze


def Ausgesprochen(sekunden=8):
    """Waits until Orca has been silent for a second (at most `sekunden`)."""
    ende = time.time() + sekunden
    groesse = -1
    still_seit = time.time()
    while time.time() < ende:
        jetzt = os.path.getsize(mitschrift)
        if jetzt != groesse:
            groesse, still_seit = jetzt, time.time()
        elif time.time() - still_seit >= 1.0:
            return
        time.sleep(0.1)


def Hoert(was, tun, erwartet=(), nie=()):
    """Does `tun` (keys), waits for Orca, and fails when an expected text is not among what it said
    or a forbidden one is. Without Orca it only does the keys."""
    if orca is None:
        tun()
        return []
    Ausgesprochen()
    seit = time.time()
    tun()
    Ausgesprochen()
    saetze = Gesagt(seit)
    protokoll.append(f"\n== Orca, {was}: " + " | ".join(saetze))
    alles = " ".join(saetze)
    for text in erwartet:
        if text not in alles:
            Melde(f"Orca, {was}: „{text}“ nicht gesagt; gesagt: {saetze}")
    for text in nie:
        if (callable(text) and any(text(s) for s in saetze)) or (not callable(text) and text in alles):
            Melde(f"Orca, {was}: gesagt, was nicht gesagt werden darf ({getattr(text, '__doc__', None) or text}): {saetze}")
    return saetze


def Ende():
    with open(os.path.join(ARTEFAKTE, "barrierefreiheit.txt"), "w", encoding="utf-8") as datei:
        datei.write("\n".join(protokoll) + "\n")
        if fehler:
            datei.write("\nFEHLER:\n" + "\n".join(fehler) + "\n")
    if programm.poll() is None:
        programm.terminate()
        try:
            programm.wait(10)
        except subprocess.TimeoutExpired:
            programm.kill()
    fensterverwaltung.terminate()
    if orca is not None:
        orca.terminate()
        try:
            orca.wait(10)
        except subprocess.TimeoutExpired:
            orca.kill()
        shutil.copy(mitschrift, os.path.join(ARTEFAKTE, "orca-mitschrift.txt"))
    print(f"{len(fehler)} Befunde; Protokoll: {os.path.join(ARTEFAKTE, 'barrierefreiheit.txt')}")
    return 1 if fehler else 0


os.makedirs(ARTEFAKTE, exist_ok=True)
wurzel = tempfile.mkdtemp(prefix="zantor-zugang-")
schule = os.path.join(wurzel, "Schule Süd")
umgebung = dict(os.environ)
umgebung.update({
    "XDG_CONFIG_HOME": os.path.join(wurzel, "konfiguration"),
    "HOME": os.path.join(wurzel, "heim"),
    "QT_QPA_PLATFORM": "xcb",
    "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
    "QT_ACCESSIBILITY": "1",
})
os.makedirs(umgebung["HOME"])
# The school database lies in a folder whose name has a blank and an umlaut, as on a school's share.
datenbank = os.path.join(wurzel, "Schulverwaltung Lö", "teachers.mdb")
os.makedirs(os.path.dirname(datenbank))
shutil.copy(os.path.join(TESTDATEN, "mdb", "teachers.mdb"), datenbank)
# A window manager, as on every desktop: it gives the keyboard back to the window below a closed dialog.
fensterverwaltung = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
time.sleep(0.5)
# The registry answers before the program asks, so that the program finds the bus at its start.
pyatspi.Registry.getDesktop(0)
# A blind secretary's screen reader: what it says is checked where Orca runs; elsewhere the checks of
# the accessibility bus stand alone.
warum = StarteOrca(umgebung["HOME"], umgebung["XDG_CONFIG_HOME"]) if os.environ.get("ZANTOR_OHNE_ORCA") != "1" else "abgeschaltet"
if warum:
    print("Ohne Orca (" + warum + "): geprüft wird nur, was der Zugänglichkeitsbus zeigt.", flush=True)
    protokoll.append("Ohne Orca: " + warum)
programm = subprocess.Popen([os.path.join(BAU, "zantor"), "SV=" + schule, "/NOUPDATE"], env=umgebung)

try:
    # The privacy notice of every start: Return confirms.
    w = NeuesFenster("Informationen: Datenschutz / Gender")
    Pruefe(w, "Hinweise")
    if len(w.description or "") < 200:
        Melde("Hinweise: das Fenster sagt seinen Text nicht, wenn es erscheint: " + repr(w.description))
    TabBis(w, Name("Bestätigen"), "„Bestätigen“")
    Taste("Return")

    # The first-run message says the start password; the user reads it from there.
    w = NeuesFenster("ZANTOR für Quendo")
    text = " ".join(Texte(w))
    Pruefe(w, "Ersteinrichtung")
    if "Startkennwort" not in text:
        Melde("Ersteinrichtung: die Meldung nennt kein Startkennwort: " + text)
        raise SystemExit(Ende())
    startpasswort = text.split("lautet \"", 1)[1].split("\"", 1)[0]
    Taste("Return")

    w = NeuesFenster("ZANTOR -  Zugangskontrolle")
    Pruefe(w, "Anmeldung")
    TabBis(w, lambda o: Rolle(o) == "password text", "das Passwortfeld")
    # Typed, the password is nowhere on the bus: not in the text events a screen reader speaks while the
    # keys go in, and no text to read, no value, no name that holds it.
    gesendet = []

    def textmelder(ereignis):
        if Rolle(ereignis.source) == "password text":
            gesendet.append(str(ereignis.any_data or ""))

    pyatspi.Registry.registerEventListener(textmelder, "object:text-changed")

    def buchstabe(satz):
        """a letter of the password"""
        return any(satz.strip().lower() == ch.lower() for ch in startpasswort if ch.isalnum()) or startpasswort in satz

    Hoert("das Passwort getippt", lambda: Tippe(startpasswort), nie=[buchstabe])
    Hoere(0.5)
    pyatspi.Registry.deregisterEventListener(textmelder, "object:text-changed")
    if any(ch in "".join(gesendet) for ch in startpasswort):
        Melde("Anmeldung: das Passwortfeld meldet die getippten Zeichen: " + repr(gesendet))
    feld = Fokus(w)
    verraten = []
    if feld is not None:
        try:
            t = feld.queryText()
            verraten.append(t.getText(0, -1))
        except NotImplementedError:
            pass
        for teil in (feld.name or "", feld.description or ""):
            verraten.append(teil)
        try:
            verraten.append(str(feld.queryValue().currentValue))
        except NotImplementedError:
            pass
    if feld is None or any(startpasswort in teil or startpasswort.lower() in teil.lower() for teil in verraten):
        Melde("Anmeldung: das Passwortfeld gibt das getippte Passwort preis: " + repr(verraten))
    Taste("Return")

    w = NeuesFenster("ZOF - Einstellungen")
    Pruefe(w, "Einstellungen")
    TabBis(w, Name("Schulnummer"), "das Feld „Schulnummer“")
    Tippe("166666")
    def gekuerzt(satz):
        """the selection read short"""
        return "16666" in satz and "166666" not in satz

    # Orca says the selected text, or that the whole text is selected; never a character less.
    Hoert("Schulnummer ganz markiert", lambda: Taste("ctrl+a"), erwartet=["ausgewählt"], nie=[gekuerzt])
    Tippe("123456")
    # The school database is not configured yet: its access, an Access file.
    Hoert("die Meldung „nicht konfiguriert“",
          lambda: (Druecke(w, "Speichern"), NeuesFenster("Quendo - Zugriff", mit="nicht vollständig konfiguriert")),
          erwartet=["nicht vollständig konfiguriert"])
    Bestaetige("Quendo - Zugriff", "nicht vollständig konfiguriert", "Zugriff nicht konfiguriert")
    w = NeuesFenster("Konfigurieren: Quendo-Zugriff")
    Pruefe(w, "Quendo-Zugriff")
    Fuelle(w, lambda o: Rolle(o) == "text", datenbank, "das Feld der Datenbankdatei")
    Druecke(w, "Verbindung testen")
    Bestaetige("ZANTOR", "Verbindung erfolgreich!", "Verbindung erfolgreich")
    w = NeuesFenster("Konfigurieren: Quendo-Zugriff")
    Druecke(w, "Speichern")

    # A new register begins with its first month: January of this year, always in the list.
    Bestaetige("ZANTOR", "sechsmonatigen Abrechnungszeitraum", "Startmonat festlegen", tab=False)
    w = NeuesFenster("Startmonat wählen")
    Pruefe(w, "Startmonat wählen")
    startmonat = f"{datetime.date.today().year % 100:02d}/01"
    TabBis(w, lambda o: Rolle(o) == "text", "das Suchfeld")
    Tippe(startmonat)
    Taste("Return")

    # The register: every action of its menus named; the teachers come from the school database.
    w = Hauptfenster()
    if w is None:
        Melde("Das Hauptfenster wird nicht aktiv")
        raise SystemExit(Ende())
    time.sleep(0.5)
    Pruefe(w, "Hauptfenster")
    PruefeMenues(w)
    Menuepunkt("alt+d", "Quendo-Import")
    w = NeuesFenster("Lehrkräfte wählen")
    Pruefe(w, "Lehrkräfte wählen")
    TabBis(w, lambda o: Tabelle(o) is not None, "die Liste der Lehrkräfte")
    ZurZeileMit(w, "Müller")
    Taste("space")
    # A second teacher, below the first: the register has a row to move to.
    Taste("Down")
    Taste("space")
    Druecke(w, "Übernehmen")

    # Hours typed into the first month of the teacher taken over, and the change notification as a PDF file.
    w = Hauptfenster()
    time.sleep(0.5)
    TabBis(w, lambda o: Tabelle(o) is not None and Tabelle(o).name == "Mehrarbeitsdaten", "das Register")
    ZurZeileMit(w, "Müller")
    monat = ZurSpalte(w, startmonat)
    Hoert("die Zelle bearbeitet", lambda: Tippe("2"), erwartet=[startmonat])
    Hoert("Eingabe bestätigt", lambda: Taste("Return"), erwartet=["2 übernommen"])
    if Zelle(Tabelle(Fokus(w)), *monat) != "2":
        Melde(f"Register: getippt 2, in der Zelle steht „{Zelle(Tabelle(Fokus(w)), *monat)}“")
    Taste("Left")
    # Up and Down speak the cell: its value, in a month column with the teacher whose row it is.
    hin, zurueck = ("Up", "Down") if Position(Fokus(w))[0] > 1 else ("Down", "Up")
    # On the bus each move is a focus on a cell of the register, never of another (nameless) table.
    fokussiert = []

    def fokusmelder(ereignis):
        if ereignis.detail1 and Rolle(ereignis.source) == "table cell":
            fokussiert.append(Beschreibe(Tabelle(ereignis.source)))

    pyatspi.Registry.registerEventListener(fokusmelder, "object:state-changed:focused")
    Hoert("zur anderen Lehrkraft", lambda: Taste(hin), erwartet=["Stunden im Monat " + startmonat], nie=["Müller"])
    Hoert("zurück zur Zeile mit 2 Stunden", lambda: Taste(zurueck), erwartet=["2", "Müller", "Stunden im Monat " + startmonat])
    Hoere(0.5)
    pyatspi.Registry.deregisterEventListener(fokusmelder, "object:state-changed:focused")
    if len(fokussiert) < 2 or any(t != "table „Mehrarbeitsdaten“" for t in fokussiert):
        Melde(f"Register: Auf und Ab fokussieren nicht die Zellen des Registers, sondern {fokussiert}")
    # A box is a checkable cell with a toggle, and heard with its state (typed hours ticked SdU).
    ZurSpalte(w, "SdU", von_vorn=True)
    PruefeKaestchen(Fokus(w), "SdU")
    Hoert("SdU frei", lambda: Taste("space"), erwartet=["nicht ausgewählt"])
    Hoert("SdU wieder angekreuzt", lambda: Taste("space"), erwartet=["ausgewählt"], nie=["nicht ausgewählt"])
    # A short question is read whole; an Orca command never opens it.
    Hoert("die Frage „Zeile einfügen?“", lambda: Menuepunkt("alt+b", "Zeile einfügen"), erwartet=["Zeile einfügen?"])
    w = NeuesFenster("ZANTOR", mit="Zeile einfügen?")
    if Rolle(w) != "alert":
        Melde(f"„Zeile einfügen?“ ist kein Hinweisfenster ({Rolle(w)})")
    Taste("Escape")
    w = Hauptfenster()
    if orca is not None:
        for befehl in ("Insert+t", "Insert+KP_Enter"):
            if not Hoert(f"Orcas Befehl {befehl}", lambda: Taste(befehl), nie=["Zeile einfügen?"]):
                Melde(f"Orca sagt auf {befehl} nichts: der Befehl erreicht Orca nicht")
            if AktivesFenster() is not None and "Zeile einfügen?" in " ".join(Texte(AktivesFenster())):
                Melde(f"Orcas Befehl {befehl} öffnet „Zeile einfügen?“")
                Taste("Escape")
    ZurZeileMit(w, "Müller")
    Menuepunkt("alt+z", "ZOF-Export (aktuelle Zeile)")
    w = NeuesFenster("ZANTOR", mit="Export Mehrarbeitsdaten")
    Pruefe(w, "Ausgabeart")
    Hoert("die Änderungsmitteilung als PDF-Datei", lambda: Druecke(w, "PDF-Datei"), erwartet=["Export nach"])
    pdf = os.path.join(schule, "MA", "pdf")
    if not Warte(lambda: [d for d in os.listdir(pdf) if d.endswith(".pdf")], 30):
        f = AktivesFenster()
        Melde(f"Keine Änderungsmitteilung in {pdf}; offen: {Beschreibe(f)} {' / '.join(Texte(f)) if f else ''}")
    else:
        namen = [d for d in os.listdir(pdf) if d.endswith(".pdf")]
        protokoll.append("\nÄnderungsmitteilung: " + ", ".join(namen))
        with open(os.path.join(pdf, namen[0]), "rb") as datei:
            if not datei.read(5) == b"%PDF-":
                Melde(f"{namen[0]} ist keine PDF-Datei")

    # The rest of a day's work, each opened by keyboard and closed with Escape.
    w = Hauptfenster()
    TabBis(w, lambda o: Tabelle(o) is not None and Tabelle(o).name == "Mehrarbeitsdaten", "das Register")
    # The caption's box (SdU for all rows) by keyboard, and heard.
    ZurSpalte(w, "SdU", von_vorn=True)
    kopf = Tabelle(Fokus(w)).queryTable().getColumnHeader(Position(Fokus(w))[1])
    PruefeKaestchen(kopf, "die Überschrift SdU")
    vorher = Zustand(kopf, pyatspi.STATE_CHECKED)
    for an in (not vorher, vorher):
        Hoert("die Überschrift SdU", lambda: Taste("ctrl+space"),
              erwartet=["Überschrift „SdU“ " + ("angekreuzt" if an else "nicht angekreuzt")])
        if Zustand(kopf, pyatspi.STATE_CHECKED) != an:
            Melde("Strg+Leertaste: das Kästchen der Überschrift „SdU“ ist nicht " + ("angekreuzt" if an else "frei"))
    Kontextmenue()
    Taste("ctrl+f")
    w = Hauptfenster()
    if not Warte(lambda: Fokus(w) is not None and Fokus(w).name == "Suchen:", 5):
        Melde(f"Strg+F: der Fokus ist auf {Beschreibe(Fokus(w))}, nicht im Suchfeld")
    Pruefe(w, "Hauptfenster mit Suchleiste")
    Hoert("die Suche nach „Mül“", lambda: Tippe("Mül"), erwartet=["1 von 1"])
    Hoert("die Suche nach „Mülx“", lambda: Tippe("x"), erwartet=["Keine Lehrkraft gefunden"])
    Taste("Escape")
    for taste, eintrag, titel, name in (("alt+d", "Übersicht-Export", "Export-Format wählen", "Übersicht-Export"),
                                        ("alt+d", "Auswertung…", "Auswertung des Abrechnungszeitraums", "Auswertung"),
                                        ("alt+h", "Info", "ZANTOR", "Info")):
        w = Hauptfenster()
        TabBis(w, lambda o: Tabelle(o) is not None and Tabelle(o).name == "Mehrarbeitsdaten", "das Register")
        Menuepunkt(taste, eintrag)
        if eintrag == "Übersicht-Export":  # a submenu: Return opened it on its first entry
            Menuepunkt(None, "Übersicht-Export")
        w = Warte(lambda: (lambda f: f if f is not None and f.name == titel and Rolle(f) != "frame" else None)(AktivesFenster()))
        if w is None:
            Melde(f"{eintrag}: kein Fenster „{titel}“, aktiv ist {Beschreibe(AktivesFenster())}")
            continue
        time.sleep(0.3)
        Pruefe(w, name)
        Taste("Escape")
except SystemExit:
    raise
sys.exit(Ende())
