/*
 * Stands in for the user where program code asks questions: a message box returns the first
 * constructor argument, a choice the second.
 */
#pragma once

#include "output/OhneBenutzer.h"

#include <cstdio>

/** The user of a benchmark: prints messages, gives fixed answers and counts the progress steps. */
class StummeDialoge : public OhneBenutzer {
public:
    StummeDialoge(int meldung, int wahl)
        : m_meldung(meldung)
        , m_wahl(wahl)
    {
    }
    /* The class does not reset it, so one object used for two exports holds the sum. */
    int Schritte = 0;
    int ZeigeTitelMeldung(const QString&, const QString& a, const QString&, TMsgDlgType, TMsgDlgButtons) override
    {
        /* Goes to stderr, which keeps the result lines on stdout apart. */
        std::fprintf(stderr, "Meldung: %s\n", qPrintable(a));
        return m_meldung;
    }
    int ZeigeWahl(const QString&, const QString&, const QString&, TMsgDlgType, const QString&, int, int) override { return m_wahl; }
    bool ZeigeHinweise() override { return true; }
    bool FortschrittSchritt(const QString&) override
    {
        ++Schritte;
        return true;
    }

private:
    int m_meldung;
    int m_wahl;
};
