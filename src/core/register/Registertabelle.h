#pragma once

#include "register/Spaltenrollen.h"

#include <QString>

#include <optional>
#include <vector>

/** A cell of the register: its text, its check box if it has one, and whether the user typed it since the last save. */
struct tRegisterzelle {
    QString Text;
    std::optional<bool> Kaestchen;
    bool VomBenutzer = false;
};

struct tRegisterzeile {
    std::vector<tRegisterzelle> Zellen;
    bool Versteckt = false;
};

/** The whole grid: rows, column widths and the column count. */
struct tRegistertabelle {
    std::vector<tRegisterzeile> Zeilen;
    std::vector<int> Breiten;
    int Spaltenzahl = 0;
};

/** What a step of the history restores besides the cells: what the columns are and how the rows are sorted. */
struct tVerlaufsstand {
    tSpalten Spalten;
    int SortierSpalte = 0;
    Qt::SortOrder SortierRichtung = Qt::AscendingOrder;
};
