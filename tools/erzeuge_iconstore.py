#!/usr/bin/env python3
"""Builds the icon store "Icons.db3" from the SVG looks in data/icons.

    erzeuge_iconstore.py ICON_ORDNER ZIELDATEI

Table tbl_Icons(ID, Bildname, Data, Collection): one row per icon and look, Collection 0 for the coloured
look ("gc"), 1 for "Office" ("oc"), 2 for "Monochrom" ("mc"). The file is written beside the target and
moved into place, so that a build never leaves half a store behind. The program only reads it.
"""
import os
import sqlite3
import sys

SAMMLUNGEN = (('gc', 0), ('oc', 1), ('mc', 2))


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    quelle, ziel = argv[1], argv[2]
    zeilen = []
    for ordner, nummer in SAMMLUNGEN:
        pfad = os.path.join(quelle, ordner)
        namen = sorted(n for n in os.listdir(pfad) if n.endswith('.svg'))
        if not namen:
            print(f'{pfad}: keine SVG-Dateien', file=sys.stderr)
            return 1
        for name in namen:
            with open(os.path.join(pfad, name), encoding='utf-8') as f:
                zeilen.append((name[:-4], f.read(), nummer))
    os.makedirs(os.path.dirname(os.path.abspath(ziel)), exist_ok=True)
    neu = ziel + '.neu'
    if os.path.exists(neu):
        os.remove(neu)
    db = sqlite3.connect(neu)
    try:
        db.execute('CREATE TABLE tbl_Icons (ID INTEGER PRIMARY KEY, Bildname TEXT NOT NULL, Data TEXT NOT NULL, '
                   'Collection INTEGER NOT NULL)')
        db.execute('CREATE INDEX ix_Collection ON tbl_Icons (Collection, Bildname)')
        db.executemany('INSERT INTO tbl_Icons (Bildname, Data, Collection) VALUES (?, ?, ?)', zeilen)
        db.commit()
    finally:
        db.close()
    os.replace(neu, ziel)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
