#!/usr/bin/env python3
"""Builds the program's compiled help "zantor.qch" from the HTML pages of the manual.

    erzeuge_hilfe.py SEITEN_ORDNER ZIEL_QCH QHELPGENERATOR

Beside it goes "zantor-hilfe.qhc", an empty help collection: the help window copies it into a scratch
folder and registers the school's "zantor.qch" there (Qt 6.4's help engine cannot start a new collection
file by itself; one made by the generator works).

The table of contents follows the nested list of index.html; every page becomes a keyword whose id is the
page's name without ".htm" (the help topic: "einstellungen.htm" is the topic "Einstellungen", compared
without case). The help project is written into a scratch folder beside the pages' copies, the generator
runs there, and the result is moved into place, so that a failed build never leaves half a file.
"""
import html
import html.parser
import os
import re
import shutil
import subprocess
import sys
import tempfile

NAMENSRAUM = 'de.zantor.hilfe'
ORDNER = 'doc'


class Inhalt(html.parser.HTMLParser):
    """The nested <ul> of index.html as (title, page, children)."""

    def __init__(self):
        super().__init__()
        self.wurzel = []
        self.stapel = [self.wurzel]
        self.eintrag = None
        self.in_link = False

    def handle_starttag(self, tag, attrs):
        if tag == 'ul' and self.eintrag is not None:
            self.stapel.append(self.eintrag[2])
        elif tag == 'li':
            self.eintrag = ['', '', []]
            self.stapel[-1].append(self.eintrag)
        elif tag == 'a' and self.eintrag is not None:
            self.eintrag[1] = dict(attrs).get('href', '')
            self.in_link = True

    def handle_endtag(self, tag):
        if tag == 'a':
            self.in_link = False
        elif tag == 'ul' and len(self.stapel) > 1:
            self.stapel.pop()

    def handle_data(self, data):
        if self.in_link and self.eintrag is not None:
            self.eintrag[0] += data


def titel(pfad):
    with open(pfad, encoding='utf-8') as f:
        treffer = re.search(r'<title>(.*?)</title>', f.read(), re.S)
    return html.unescape(treffer.group(1).strip()) if treffer else os.path.basename(pfad)


def abschnitte(eintraege, tiefe):
    zeilen = []
    for name, seite, kinder in eintraege:
        einrueckung = '  ' * tiefe
        attribute = f'title="{html.escape(name.strip())}" ref="{html.escape(seite)}"'
        if kinder:
            zeilen.append(f'{einrueckung}<section {attribute}>')
            zeilen += abschnitte(kinder, tiefe + 1)
            zeilen.append(f'{einrueckung}</section>')
        else:
            zeilen.append(f'{einrueckung}<section {attribute}/>')
    return zeilen


def main(argv):
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    quelle, ziel, generator = argv[1:]
    dateien = sorted(n for n in os.listdir(quelle) if n.endswith(('.htm', '.html', '.css')))
    seiten = [n for n in dateien if n.endswith('.htm')]
    inhalt = Inhalt()
    with open(os.path.join(quelle, 'index.html'), encoding='utf-8') as f:
        inhalt.feed(f.read())
    fehlend = [s for _, s, _ in inhalt.wurzel if s not in dateien]
    if fehlend:
        print(f'index.html nennt fehlende Seiten: {fehlend}', file=sys.stderr)
        return 1

    stichworte = [f'      <keyword name="{html.escape(titel(os.path.join(quelle, s)))}" id="{s[:-4]}" ref="{s}"/>'
                  for s in seiten]
    projekt = '\n'.join([
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<QtHelpProject version="1.0">',
        f'  <namespace>{NAMENSRAUM}</namespace>',
        f'  <virtualFolder>{ORDNER}</virtualFolder>',
        '  <filterSection>',
        '    <toc>',
        '      <section title="ZANTOR – Bedienungsanleitung" ref="index.html">',
        *['      ' + z for z in abschnitte(inhalt.wurzel, 1)],
        '      </section>',
        '    </toc>',
        '    <keywords>',
        *stichworte,
        '    </keywords>',
        '    <files>',
        *[f'      <file>{d}</file>' for d in dateien],
        '    </files>',
        '  </filterSection>',
        '</QtHelpProject>',
        ''])

    os.makedirs(os.path.dirname(os.path.abspath(ziel)), exist_ok=True)
    with tempfile.TemporaryDirectory() as arbeit:
        for d in dateien:
            shutil.copy(os.path.join(quelle, d), arbeit)
        qhp = os.path.join(arbeit, 'zantor.qhp')
        with open(qhp, 'w', encoding='utf-8') as f:
            f.write(projekt)
        ergebnis = os.path.join(arbeit, 'zantor.qch')
        lauf = subprocess.run([generator, qhp, '-o', ergebnis], capture_output=True, text=True)
        if lauf.returncode != 0 or not os.path.isfile(ergebnis):
            print(lauf.stdout + lauf.stderr, file=sys.stderr)
            return 1
        shutil.move(ergebnis, ziel + '.neu')

        sammlung_projekt = os.path.join(arbeit, 'sammlung.qhcp')
        with open(sammlung_projekt, 'w', encoding='utf-8') as f:
            f.write('<?xml version="1.0" encoding="UTF-8"?>\n<QHelpCollectionProject version="1.0">\n'
                    '  <docFiles>\n    <register>\n    </register>\n  </docFiles>\n</QHelpCollectionProject>\n')
        sammlung = os.path.join(arbeit, 'zantor-hilfe.qhc')
        lauf = subprocess.run([generator, sammlung_projekt, '-o', sammlung], capture_output=True, text=True)
        if lauf.returncode != 0 or not os.path.isfile(sammlung):
            print(lauf.stdout + lauf.stderr, file=sys.stderr)
            return 1
        sammlung_ziel = os.path.join(os.path.dirname(os.path.abspath(ziel)), 'zantor-hilfe.qhc')
        shutil.move(sammlung, sammlung_ziel + '.neu')
    os.replace(sammlung_ziel + '.neu', sammlung_ziel)
    os.replace(ziel + '.neu', ziel)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
