#!/usr/bin/env python3
"""Reads every #include "…" of src/core and src/ui and fails on one that runs up a floor or across to a
sibling, and on units (a header with its source) that include each other in a circle.
    schichten.py QUELLORDNER"""
import pathlib
import re
import sys

# The floors, from the ground up; folders on one floor may not include each other.
STOCKWERKE = [
    ["core/basis"], ["core/platform"], ["core/auxiliary"], ["core/app"], ["core/register"],
    ["core/accessdatei"], ["core/schooldb", "core/output"], ["core/start"],
    ["ui/basis"], ["ui/auxiliary"], ["ui/schooldb", "ui/output"], ["ui/register"], ["ui/app"],
]
# What a folder may use besides the floors below it (the Access reader is a floor of Qt Core alone).
AUSNAHMEN = {"core/accessdatei": {"core/basis"}}
stock = {ordner: i for i, reihe in enumerate(STOCKWERKE) for ordner in reihe}

quellen = pathlib.Path(sys.argv[1]) / "src"
dateien = {str(p.relative_to(quellen)): p for p in quellen.glob("*/*/*") if p.suffix in (".h", ".cpp")}
einbindung = re.compile(r'^#include "([^"]+)"', re.M)
fehler = []
kanten = {}


def ziel_von(quelle, name):
    """The file an include names: beside the including file, else through an include root."""
    ordner = quelle.rsplit("/", 1)[0]
    for kandidat in (ordner + "/" + name, "ui/" + name[3:] if name.startswith("ui/") else "core/" + name):
        if kandidat in dateien:
            return kandidat
    return None


for name, pfad in sorted(dateien.items()):
    ordner = name.rsplit("/", 1)[0]
    if ordner not in stock:
        fehler.append(f"{name}: Ordner {ordner} hat kein Stockwerk")
        continue
    for eingebunden in einbindung.findall(pfad.read_text(encoding="utf-8")):
        ziel = ziel_von(name, eingebunden)
        if ziel is None:
            continue  # a header of a library, not of the program
        zielordner = ziel.rsplit("/", 1)[0]
        # A unit is its header and its source together: "A.cpp includes B.h, B.cpp includes A.h" is a circle.
        einheit, zieleinheit = name.rsplit(".", 1)[0], ziel.rsplit(".", 1)[0]
        if einheit != zieleinheit:
            kanten.setdefault(einheit, []).append(zieleinheit)
        if zielordner == ordner or zielordner in AUSNAHMEN.get(ordner, ()):
            continue
        if ordner in AUSNAHMEN or stock[zielordner] >= stock[ordner]:
            fehler.append(f"{name}: bindet {eingebunden} ein ({zielordner} liegt nicht unter {ordner})")

# Circles among the units (a folder's units among themselves included).
zustand = {}


def besuche(knoten, weg):
    zustand[knoten] = 1
    for weiter in kanten.get(knoten, []):
        if zustand.get(weiter) == 1:
            fehler.append("Kreis: " + " → ".join(weg[weg.index(weiter):] + [weiter]))
        elif weiter not in zustand:
            besuche(weiter, weg + [weiter])
    zustand[knoten] = 2


for knoten in sorted(kanten):
    if knoten not in zustand:
        besuche(knoten, [knoten])

for f in fehler:
    print(f)
print(f"{len(dateien)} Dateien, {sum(len(k) for k in kanten.values())} Einbindungen: "
      + ("in Ordnung" if not fehler else f"{len(fehler)} Fehler"))
sys.exit(1 if fehler else 0)
