#!/usr/bin/env python3
"""Runs every benchmark side by side and prints one table of the goals.

    python3 bench/alle.py [BUILD_ORDNER]     (default: build/ beside this folder)

Each measurement is a process of its own; CPU time and peak memory are read from the kernel's account of
the finished process (wait4), so that loading the libraries counts alike on both sides of a comparison.
pdftk (Debian package pdftk-java) is the yardstick of the batch export; without it that line is skipped.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

HIER = os.path.dirname(os.path.abspath(__file__))


def lauf(befehl, umgebung=None, erlaubt=(0,)):
    """Runs a process; returns (stdout, CPU seconds, peak MiB, wall seconds)."""
    beginn = time.monotonic()
    p = subprocess.Popen(befehl, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=umgebung)
    ausgabe = p.stdout.read().decode('utf-8', 'replace')
    _, status, nutzung = os.wait4(p.pid, 0)
    p.returncode = os.waitstatus_to_exitcode(status)
    if p.returncode not in erlaubt:
        raise SystemExit(f'{" ".join(befehl)}: Ausgang {p.returncode}\n{ausgabe}')
    return ausgabe, nutzung.ru_utime + nutzung.ru_stime, nutzung.ru_maxrss / 1024.0, time.monotonic() - beginn


def ergebnisse(ausgabe):
    werte = {}
    for zeile in ausgabe.splitlines():
        if zeile.startswith('= '):
            _, schluessel, wert = zeile.split()
            werte[schluessel] = float(wert)
    return werte


def alle_werte(ausgabe):
    """Every "= schluessel wert" line; a key printed more than once (one per click) keeps all its values."""
    werte = {}
    for zeile in ausgabe.splitlines():
        if zeile.startswith('= '):
            _, schluessel, wert = zeile.split()
            werte.setdefault(schluessel, []).append(float(wert))
    return werte


def bester(befehl, n=3, umgebung=None):
    """The run with the least CPU of n (the machine is shared)."""
    return min((lauf(befehl, umgebung) for _ in range(n)), key=lambda r: r[1])


def main(argv):
    bau = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(HIER, '..', 'build'))
    b = lambda name: os.path.join(bau, 'bench', name)
    umgebung = dict(os.environ, QT_QPA_PLATFORM='offscreen')
    umgebung.setdefault('ZANTOR_SCHLUESSEL', os.path.join(HIER, '..', 'data', 'zantor-schluessel.ini'))
    umgebung.setdefault('ZANTOR_DATEN', os.path.join(bau, 'data'))
    zeilen = []  # (goal, measured, limit, met)

    # Registers as a school has them: files on disk (23 columns, names in several scripts, hours, marks,
    # hints of about 40 characters), written by bench_registerdatei, in a folder with a blank and an umlaut.
    namen = {'C': 'CSV', 'H': 'Html', 'R': 'RTF/Word', 'E': 'Excel', 'P': 'PDF'}
    with tempfile.TemporaryDirectory(prefix='zantor bench ') as ordner:
        register = {}
        for n in (10000, 50000):
            register[n] = os.path.join(ordner, f'Mehrarbeit {n} Zeilen ä.maa')
            lauf([b('bench_registerdatei'), str(n), register[n]], umgebung)

        # Overview of 10,000 rows read from its file: CPU of the whole process per format (reading the
        # file included), against a plain CSV writer of the same table in a process that reads it alike.
        _, schlicht, _, _ = bester([b('bench_uebersicht'), register[10000], 'K'], umgebung=umgebung)
        for f, name in namen.items():
            _, cpu, _, _ = bester([b('bench_uebersicht'), register[10000], f], umgebung=umgebung)
            zeilen.append((f'Übersicht 10 000 Zeilen aus der Datei, {name}: CPU', f'{cpu:.2f} s', '≤ 1 s', cpu <= 1.0))
            zeilen.append((f'  … gegen schlichtes CSV ({schlicht:.2f} s)', f'{cpu / schlicht:.1f}×', '≤ 3×', cpu / schlicht <= 3))

        # zantor-cli as the user calls it: the CPU of reading and printing 10,000 rows (the whole process)
        # and the peak memory of every command at 50,000 rows, in MB of 10^6 bytes.
        cli = os.path.join(bau, 'zantor-cli')
        _, cpu, _, _ = bester([cli, 'zeige', register[10000]], umgebung=umgebung)
        zeilen.append(('zantor-cli zeige, Register 10 000 Zeilen: CPU', f'{cpu:.2f} s', '≤ 0,15 s', cpu <= 0.15))
        befehle = [('zeige', ['zeige', register[50000]]), ('pruefe', ['pruefe', register[50000]])]
        befehle += [(f'uebersicht {name}', ['uebersicht', register[50000], '--format', f, '--ziel', os.path.join(ordner, 'ü.' + f)])
                    for f, name in list(namen.items()) + [('W', 'MS-Word')]]
        for name, argumente in befehle:
            # "pruefe" ends with 2 when it found rows the export would refuse (here: no school number).
            _, _, mib, _ = lauf([cli] + argumente, umgebung, erlaubt=(0, 2))
            mb = mib * 1024 * 1024 / 1e6
            zeilen.append((f'zantor-cli {name}, Register 50 000 Zeilen: Speicherspitze', f'{mb:.0f} MB', '≤ 150 MB', mb <= 150))

        # The billing import of 2,000 teachers from the salary system's file into a new register file:
        # zantor-cli importiere, the CPU of the whole process.
        abrechnung = os.path.join(ordner, 'gppkta ü.txt')
        lauf([b('bench_abrechnungsimport'), '2000', abrechnung], umgebung)
        def importiere():
            ziel = os.path.join(ordner, 'import.maa')
            if os.path.exists(ziel):
                os.remove(ziel)
            return lauf([cli, 'importiere', abrechnung, '--ziel', ziel], umgebung)
        cpu = min(importiere()[1] for _ in range(3))
        zeilen.append(('zantor-cli importiere, Abrechnungsdatei mit 2 000 Lehrkräften: CPU', f'{cpu:.2f} s', '≤ 0,2 s', cpu <= 0.2))

        # Costs that grow in a straight line: the CPU per row from 10,000 to 50,000 rows against that from
        # 2,000 to 10,000 (what the start of a process costs drops out), for reading a register
        # (zantor-cli zeige) and the billing import; and the import's peak memory at 50,000 teachers.
        register[2000] = os.path.join(ordner, 'Mehrarbeit 2000 Zeilen ä.maa')
        lauf([b('bench_registerdatei'), '2000', register[2000]], umgebung)
        zeige = {n: bester([cli, 'zeige', register[n]], n=5, umgebung=umgebung)[1] for n in (2000, 10000, 50000)}
        abrechnungen = {2000: abrechnung}
        for n in (10000, 50000):
            abrechnungen[n] = os.path.join(ordner, f'gppkta {n} ü.txt')
            lauf([b('bench_abrechnungsimport'), str(n), abrechnungen[n]], umgebung)
        def importiere_n(n):
            ziel = os.path.join(ordner, f'import {n}.maa')
            if os.path.exists(ziel):
                os.remove(ziel)
            return lauf([cli, 'importiere', abrechnungen[n], '--ziel', ziel], umgebung)
        import_laeufe = {n: [importiere_n(n) for _ in range(3)] for n in (2000, 10000, 50000)}
        import_cpu = {n: min(l[1] for l in laeufe) for n, laeufe in import_laeufe.items()}
        for name, werte in (('zantor-cli zeige', zeige), ('zantor-cli importiere', import_cpu)):
            frueh = (werte[10000] - werte[2000]) / 8000
            spaet = (werte[50000] - werte[10000]) / 40000
            zeilen.append((f'{name}: CPU je Zeile von 10 000 bis 50 000 ({spaet * 1e6:.1f} µs) gegen 2 000 bis 10 000 ({frueh * 1e6:.1f} µs)',
                           f'{spaet / frueh:.2f}×', '≤ 1,1×', spaet / frueh <= 1.1))
        mb = max(l[2] for l in import_laeufe[50000]) * 1024 * 1024 / 1e6
        zeilen.append(('zantor-cli importiere, Abrechnungsdatei mit 50 000 Lehrkräften: Speicherspitze', f'{mb:.0f} MB', '≤ 150 MB', mb <= 150))

    # Batch export of 500 rows: per form, against the qpdf floor and against pdftk fill_form.
    werte = ergebnisse(bester([b('bench_zofexport'), '500'], n=2, umgebung=umgebung)[0])
    form, boden, leer = werte['export_cpu_ms_je_formular'], werte['boden_cpu_ms_je_formular'], werte['ungefuellt_cpu_ms_je_formular']
    zeilen.append(('Stapelexport 500 Zeilen: CPU je Formular', f'{form:.2f} ms', '', None))
    zeilen.append((f'  … gegen qpdf allein: Vorlage laden, dieselben Felder füllen, schreiben ({boden:.2f} ms)', f'{form / boden:.2f}×', '≤ 1,5×',
                   form / boden <= 1.5))
    zeilen.append((f'  … gegen die Vorlage nur geladen und ungefüllt geschrieben ({leer:.2f} ms)', f'{form / leer:.2f}×', '', None))
    # The batch export's cost per form at 50,000 forms against that at 10,000 (the export alone, without
    # the floors; about 2.4 GB of forms in a temporary folder, a few minutes).
    je_formular = {}
    for n in (10000, 50000):
        with tempfile.TemporaryDirectory(prefix='zantor stapel ') as stapel:
            je_formular[n] = ergebnisse(lauf([b('bench_zofexport'), str(n), stapel, 'nur'], umgebung)[0])['export_cpu_ms_je_formular']
    verhaeltnis = je_formular[50000] / je_formular[10000]
    zeilen.append((f'  … 50 000 Formulare je Formular ({je_formular[50000]:.2f} ms) gegen 10 000 ({je_formular[10000]:.2f} ms)', f'{verhaeltnis:.2f}×',
                   '≤ 1,1×', verhaeltnis <= 1.1))
    pdftk = shutil.which('pdftk')
    if pdftk:
        zeilen.append(pdftk_vergleich(b, umgebung, pdftk, form))
    else:
        zeilen.append(('  … gegen pdftk fill_form', 'übersprungen', '≥ 100×', None))

    # From the login's Enter to the painted register, as main() starts the program on a school folder whose
    # first start is done, with the register file as its argument (the notice confirmed, the start
    # password typed), against bare Qt doing the same: a login dialog, the same password hash, the same
    # register file read by the program's reader into a QTableWidget. Wall clock, the best of five
    # processes each, both sides in the same run; with a configuration folder of their own.
    with tempfile.TemporaryDirectory(prefix='zantor start ') as ordner:
        schule = os.path.join(ordner, 'Schule Süd')
        start_umgebung = dict(umgebung, XDG_CONFIG_HOME=os.path.join(ordner, 'konfiguration'))
        lauf([b('bench_start'), 'schule', schule], start_umgebung)
        for n in (200, 10000):
            register = os.path.join(ordner, f'Mehrarbeit {n} ä.maa')
            lauf([b('bench_registerdatei'), str(n), register], umgebung)
            programm, qt = [], []
            for _ in range(5):
                programm.append(ergebnisse(lauf([b('bench_start'), 'nachanmeldung', schule, register], start_umgebung)[0])['nach_anmeldung_ms'])
                qt.append(ergebnisse(lauf([b('bench_start'), 'qtnachanmeldung', register], start_umgebung)[0])['nach_anmeldung_ms'])
            programm, qt = min(programm), min(qt)
            zahl = f'{n:,}'.replace(',', ' ')
            zeilen.append((f'Anmeldung bis zum Register, {zahl} Zeilen (Qt allein: {qt:.0f} ms)',
                           f'{programm:.0f} ms = {programm / qt:.2f}×', '≤ 1,3×', programm / qt <= 1.3))

    # Saving a register of 10,000 rows from the window, against the save as it was before the file was
    # guarded (outside changes, earlier versions, lock): CPU of one save, the best of five processes each.
    with tempfile.TemporaryDirectory() as ordner:
        register = os.path.join(ordner, 'r10000.maa')
        lauf([b('bench_start'), 'vorbereiten', register, '10000'], umgebung)
        messe = lambda art: min(ergebnisse(lauf([b('bench_speichern'), art, register], umgebung)[0])['speichern_cpu_ms'] for _ in range(5))
        bisher = messe('bisher')
        jetzt = messe('programm')
        # The main window with that register, driven by keys and clicks: each answer from the event to its
        # painted result (wall clock), the best of three processes; the teachers come from a PostgreSQL
        # server that bench_fenster starts itself, through a data link file and ODBC.
        fenster = fenster_zeilen([alle_werte(lauf([b('bench_fenster'), register, '2000'], umgebung)[0]) for _ in range(3)], '10 000')

        # A click on a caption in a register of 50,000 rows, in the same window.
        gross = os.path.join(ordner, 'r50000.maa')
        lauf([b('bench_start'), 'vorbereiten', gross, '50000'], umgebung)
        klicks = [alle_werte(lauf([b('bench_fenster'), gross, '0', 'K'], umgebung)[0]) for _ in range(3)]
        ms = min(max(l['sortieren_gebdat_ms'] + l['sortieren_name_ms']) for l in klicks)
        fenster.append(('  … 50 000 Zeilen: Klick auf „Geb.-Dat.“ oder „Langname“ (langsamster)', f'{ms:.1f} ms', '≤ 300 ms', ms <= 300))
        # The same keys in a register of 200 teachers (no database server: the selection is measured above).
        klein = os.path.join(ordner, 'r200.maa')
        lauf([b('bench_start'), 'vorbereiten', klein, '200'], umgebung)
        fenster += fenster_zeilen([alle_werte(lauf([b('bench_fenster'), klein, '0', 'TZ'], umgebung)[0]) for _ in range(3)], '200', True)
    zeilen.append((f'Speichern 10 000 Zeilen (bisher {bisher:.0f} ms)', f'{jetzt:.0f} ms = {jetzt / bisher:.2f}×', '≤ 1,1×', jetzt / bisher <= 1.1))
    zeilen.extend(fenster)

    breite = max(len(z[0]) for z in zeilen)
    for ziel, gemessen, grenze, erfuellt in zeilen:
        zeichen = '–' if erfuellt is None else ('ok' if erfuellt else 'NEIN')
        print(f'{ziel:<{breite}}  {gemessen:>18}  {grenze:>9}  {zeichen}')
    return 0


def fenster_zeilen(laeufe, zeilenzahl, nur_gemessene=False):
    """The window figures of bench_fenster: per run the slowest of its repeats, then the best run (with
    `nur_gemessene`, only the figures the runs measured; else a figure not measured says so)."""
    def wert(schluessel):
        werte = [max(l[schluessel]) for l in laeufe if schluessel in l]
        return min(werte) if werte else None
    zeilen = []
    def zeile(ziel, schluessel, grenze, text=None):
        if nur_gemessene and not any(schluessel in l for l in laeufe):
            return
        ms = wert(schluessel)
        if ms is None:
            zeilen.append((ziel, 'nicht gemessen', f'≤ {grenze} ms' if grenze else '', None))
        else:
            zeilen.append((ziel, text(ms) if text else f'{ms:.1f} ms', f'≤ {grenze} ms' if grenze else '', ms <= grenze if grenze else None))
    zeile(f'Fenster, {zeilenzahl} Zeilen: Zahl in eine Zelle getippt, Eingabe, bis zum Bild (langsamste von 10)', 'tippen_ms', 16)
    zeile('  … Einfg, „Ja“: die neue Zeile bis zum Bild', 'zeile_einfuegen_ms', 16)
    zeile('  … Entf, „Ja“: ohne die Zeile bis zum Bild', 'zeile_loeschen_ms', 16)
    zeile('  … Strg+Z (das Löschen zurück) bis zum Bild', 'rueckgaengig_ms', 16)
    zeile('  … Strg+Y (wieder gelöscht) bis zum Bild', 'wiederholen_ms', 16)
    for spalte, name in (('gebdat', 'Geb.-Dat.'), ('name', 'Langname')):
        zeile(f'  … Klick auf „{name}“ (auf- und absteigend, langsamerer)', f'sortieren_{spalte}_ms', 50)
    zeile('  … Einstellungen öffnen (Knopf in der Werkzeugleiste)', 'einstellungen_ms', 100)
    zeile('  … Übersicht-Export öffnen (Strg+X)', 'uebersicht_export_ms', 100)
    zeile('  … Druckvorschau bis zur ersten Seite (Strg+P)', 'druckvorschau_ms', 100)
    zeile('  … Quendo-Import, 2 000 Lehrkräfte: das Auswahlfenster bis zum Bild', 'lehrkraefte_waehlen_ab_fenster_ms', 100)
    zeile('      … vom Klick an, mit dem Lesen vom Datenbankserver (ODBC)', 'lehrkraefte_waehlen_ms', None)
    zeile('  … in der Auswahl: Taste im Suchfeld bis zum Bild', 'suche_taste_ms', 16)
    zeile('  … in der Auswahl: Eingabe sucht, bis zur gezeigten Zeile', 'suche_enter_ms', 16)
    return zeilen


def pdftk_vergleich(b, umgebung, pdftk, form_ms):
    """pdftk fills the same template with one XFDF per form (the fields and values the program wrote)."""
    n = 20
    with tempfile.TemporaryDirectory() as ordner:
        formulare = os.path.join(ordner, 'formulare')
        os.mkdir(formulare)
        lauf([b('bench_zofexport'), str(n), formulare], umgebung)
        vorlage = os.path.join(HIER, '..', 'data', 'vorlagen', 'ZOF-Vorlage.pdf')
        xfdf = []
        for i, name in enumerate(sorted(os.listdir(formulare))):
            teile = ['<?xml version="1.0" encoding="UTF-8"?>\n<xfdf xmlns="http://ns.adobe.com/xfdf/"><fields>']
            for feld, wert in felder(pdftk, os.path.join(formulare, name)):
                teile.append(f'<field name="{escape(feld)}"><value>{escape(wert)}</value></field>')
            teile.append('</fields></xfdf>\n')
            pfad = os.path.join(ordner, f'{i}.xfdf')
            with open(pfad, 'w', encoding='utf-8') as f:
                f.write(''.join(teile))
            xfdf.append(pfad)
        cpu = 0.0
        for i, pfad in enumerate(xfdf):
            cpu += lauf([pdftk, vorlage, 'fill_form', pfad, 'output', os.path.join(ordner, f'pdftk-{i}.pdf')])[1]
    je_form = cpu / len(xfdf) * 1000
    return (f'  … gegen pdftk fill_form ({je_form:.0f} ms je Formular)', f'{je_form / form_ms:.0f}× schneller', '≥ 100×',
            je_form / form_ms >= 100)


def felder(pdftk, pdf):
    """The filled fields of a form as pdftk reads them: (name, value)."""
    ausgabe = subprocess.run([pdftk, pdf, 'dump_data_fields_utf8'], capture_output=True, check=True).stdout.decode('utf-8')
    name, werte = None, []
    for zeile in ausgabe.splitlines():
        if zeile == '---':
            name = None
        elif zeile.startswith('FieldName: '):
            name = zeile[len('FieldName: '):]
        elif zeile.startswith('FieldValue: ') and name and zeile[len('FieldValue: '):]:
            werte.append((name, zeile[len('FieldValue: '):]))
    return werte


def escape(text):
    return text.replace('&', '&amp;').replace('<', '&lt;').replace('>', '&gt;').replace('"', '&quot;')


if __name__ == '__main__':
    sys.exit(main(sys.argv))
