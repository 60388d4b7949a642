#pragma once

#include "output/Lehrkraftverlauf.h"

#include <QDialog>

class QTableWidget;

/**
 * "Verlauf der Lehrkraft…": every period of a teacher the archive and the register in use hold, one row per
 * period (months with hours and marks, key, status, kind, sum, export), and the sums per school year.
 */
class TFVerlauf : public QDialog {
    Q_OBJECT

public:
    TFVerlauf(const Lehrkraftverlauf::tVerlauf& verlauf, const QString& lehrkraft, QWidget* eltern = nullptr);

    QTableWidget* Tabelle() const { return m_tabelle; }
    QTableWidget* Schuljahre() const { return m_schuljahre; }

private:
    QTableWidget* m_tabelle = nullptr;
    QTableWidget* m_schuljahre = nullptr;
};
