#include "output/Zeilenpruefung.h"

#include "output/Exportpruefung.h"
#include "output/Formulardaten.h"
#include "register/RegisterModell.h"

#include <utility>

Zeilenpruefung::Zeilenpruefung(const RegisterModell& modell, const tMADat& madat, std::function<QDate()> heute, QObject* eltern)
    : QObject(eltern)
    , m_modell(modell)
    , m_madat(madat)
    , m_heute(std::move(heute))
{
    m_ergebnisse.resize(static_cast<size_t>(std::max(0, m_modell.Zeilenzahl())));
    m_meldung.setSingleShot(true);
    m_meldung.setInterval(30);
    connect(&m_meldung, &QTimer::timeout, this, [this] {
        emit Geaendert();
        m_allesNeu = false;
    });
    connect(&m_modell, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& oben, const QModelIndex& unten, const QList<int>& rollen) {
        // The marks of typed cells (cleared by every save) are no data the check reads.
        if (rollen == QList<int>{RegisterModell::VomBenutzerGeaendertRolle})
            return;
        // The captions and the month boxes are in row 0: every row's form changes with them.
        if (oben.row() == 0)
            VerwirfAlles(true);
        else
            Verwirf(oben.row(), unten.row());
    });
    connect(&m_modell, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int von, int bis) {
        m_ergebnisse.insert(m_ergebnisse.begin() + std::min<qsizetype>(von, static_cast<qsizetype>(m_ergebnisse.size())),
                            static_cast<size_t>(bis - von + 1), std::nullopt);
        Melde();
    });
    connect(&m_modell, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int von, int bis) {
        const auto anfang = m_ergebnisse.begin() + std::min<qsizetype>(von, static_cast<qsizetype>(m_ergebnisse.size()));
        m_ergebnisse.erase(anfang, anfang + std::min<qsizetype>(bis - von + 1, m_ergebnisse.end() - anfang));
        Melde();
    });
    // The view repaints a reset register and new or removed columns itself.
    connect(&m_modell, &QAbstractItemModel::modelReset, this, [this] { VerwirfAlles(false); });
    connect(&m_modell, &QAbstractItemModel::columnsInserted, this, [this] { VerwirfAlles(false); });
    connect(&m_modell, &QAbstractItemModel::columnsRemoved, this, [this] { VerwirfAlles(false); });
    // A sort moves the rows, and their results move along: a row's check reads that row alone.
    connect(&m_modell, &RegisterModell::ZeilenUmgeordnet, this, [this](const std::vector<int>& reihenfolge) {
        if (reihenfolge.size() != m_ergebnisse.size())
            return;
        std::vector<std::optional<tErgebnis>> geordnet;
        geordnet.reserve(m_ergebnisse.size());
        for (const int alt : reihenfolge)
            geordnet.push_back(std::move(m_ergebnisse[static_cast<size_t>(alt)]));
        m_ergebnisse = std::move(geordnet);
        m_umgeordnet = true;
    });
    // Any other new layout: everything is checked again.
    connect(&m_modell, &QAbstractItemModel::layoutChanged, this, [this] {
        if (!std::exchange(m_umgeordnet, false))
            VerwirfAlles(false);
    });
}

void Zeilenpruefung::VerwirfAlles(bool neuZeichnen)
{
    m_ergebnisse.assign(static_cast<size_t>(std::max(0, m_modell.Zeilenzahl())), std::nullopt);
    m_allesNeu = m_allesNeu || neuZeichnen;
    Melde();
}

void Zeilenpruefung::PasseGroesseAn()
{
    if (m_ergebnisse.size() != static_cast<size_t>(m_modell.Zeilenzahl()))
        m_ergebnisse.resize(static_cast<size_t>(m_modell.Zeilenzahl()));
}

void Zeilenpruefung::Verwirf(int von, int bis)
{
    PasseGroesseAn();
    for (int z = std::max(von, 0); z <= bis && z < static_cast<int>(m_ergebnisse.size()); ++z)
        m_ergebnisse[static_cast<size_t>(z)].reset();
    emit ZeilenVerworfen(von, bis);
    Melde();
}

void Zeilenpruefung::Melde()
{
    // Many cells changed at once (an import, a whole column, quick typing) are one notice, a moment
    // later: the window is painted first, the count of the rows with errors follows.
    if (!m_meldung.isActive())
        m_meldung.start();
}

Zeilenpruefung::tErgebnis Zeilenpruefung::Ergebnis(int zeile)
{
    if (zeile < 1 || zeile >= m_modell.Zeilenzahl() || !m_modell.IstAngelegt())
        return tPruefergebnis::NichtMarkiert();
    PasseGroesseAn();
    std::optional<tErgebnis>& ergebnis = m_ergebnisse[static_cast<size_t>(zeile)];
    if (!ergebnis) {
        // The batch export takes the rows whose box in the first column is checked. Whether the row's
        // PDF can be written is a question of the moment of the export, not of typing.
        if (!m_modell.HatKaestchen(0, zeile) || m_modell.IstAngekreuzt(0, zeile))
            ergebnis = Exportpruefung::PruefeKollegendaten(
                Formulardaten::Kollegendaten2MADaten(m_modell, zeile, m_madat.Monate, m_madat.PDFPath, m_madat.ZOFParameter.Schulform),
                m_madat.ZOFParameter, m_heute);
        else
            ergebnis = tPruefergebnis::NichtMarkiert();
    }
    return *ergebnis;
}

QList<int> Zeilenpruefung::Fehlerzeilen()
{
    QList<int> zeilen;
    for (int z = 1; z < m_modell.Zeilenzahl(); ++z)
        if (Ergebnis(z).IstAbgelehnt())
            zeilen << z;
    return zeilen;
}
