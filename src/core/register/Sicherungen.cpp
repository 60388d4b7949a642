#include "register/Sicherungen.h"

#include "basis/DateiRoutinen.h"
#include "basis/TextRoutinen.h"
#include "platform/Dateirechte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace Sicherungen {

namespace {

const QString Zeitformat = QStringLiteral("yyyy-MM-dd_HH-mm-ss");

/** "mehrarbeit 2026-12-31_08-14-05.maa" (and "… (2).maa" for a second save in the same second). */
QRegularExpression Muster(const QString& registerdatei)
{
    const QFileInfo info(registerdatei);
    return QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(info.completeBaseName()) +
                              QStringLiteral(" (\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d)(?: \\((\\d+)\\))?\\.") +
                              QRegularExpression::escape(info.suffix()) + QLatin1Char('$'));
}

struct tEintrag {
    QString Pfad;
    QDateTime Zeit;
    int Nummer = 0;
};

std::vector<tEintrag> Eintraege(const QString& registerdatei)
{
    const QRegularExpression muster = Muster(registerdatei);
    std::vector<tEintrag> eintraege;
    // Only a real folder holds earlier versions; a link planted there leads elsewhere.
    if (!IstEchterOrdner(registerdatei))
        return eintraege;
    const QDir ordner(Ordner(registerdatei));
    for (const QFileInfo& info : ordner.entryInfoList(QDir::Files | QDir::System)) {
        const QString name = info.fileName();
        const QRegularExpressionMatch treffer = muster.match(name);
        // A link or anything but a regular file named like a version is none.
        if (!treffer.hasMatch() || info.isSymLink() || !info.isFile())
            continue;
        eintraege.push_back({ordner.filePath(name), QDateTime::fromString(treffer.captured(1), Zeitformat), treffer.captured(2).toInt()});
    }
    // The newest first.
    std::sort(eintraege.begin(), eintraege.end(),
              [](const tEintrag& a, const tEintrag& b) { return a.Zeit != b.Zeit ? a.Zeit > b.Zeit : a.Nummer > b.Nummer; });
    return eintraege;
}

/**
 * The name of a new earlier version from `zeit`: a second one in the same second is numbered after the
 * last one of that second (a number freed by the removal of the oldest is not taken again: the copy would
 * count as older than it is).
 */
QString NeuerName(const QString& registerdatei, const QDateTime& zeit)
{
    const QFileInfo info(registerdatei);
    const QString stamm = QDir(Ordner(registerdatei)).filePath(info.completeBaseName() + QLatin1Char(' ') + zeit.toString(Zeitformat));
    const QDateTime sekunde = QDateTime::fromString(zeit.toString(Zeitformat), Zeitformat);
    int nummer = -1;
    for (const tEintrag& e : Eintraege(registerdatei))
        if (e.Zeit == sekunde)
            nummer = std::max(nummer, e.Nummer);
    return nummer < 0 ? stamm + QLatin1Char('.') + info.suffix() : stamm + QStringLiteral(" (%1).").arg(std::max(2, nummer + 1)) + info.suffix();
}

} // namespace

QString Ordner(const QString& registerdatei)
{
    return QFileInfo(registerdatei).absoluteDir().filePath(QStringLiteral("Sicherungen"));
}

bool IstEchterOrdner(const QString& registerdatei)
{
    const QFileInfo ordner(Ordner(registerdatei));
    return !ordner.isSymLink() && (!ordner.exists() || ordner.isDir());
}

bool BereiteOrdner(const QString& registerdatei, QString& fehler)
{
    const QString ordner = Ordner(registerdatei);
    if (!IstEchterOrdner(registerdatei)) {
        fehler = QStringLiteral("An der Stelle des Ordners ") + TextRoutinen::InAnfuehrung(ordner) +
                 QStringLiteral(" liegt ein Verweis oder eine Datei; frühere Fassungen werden dort nicht abgelegt.");
        return false;
    }
    if (!QDir().mkpath(ordner)) {
        fehler = QStringLiteral("Der Ordner ") + ordner + QStringLiteral(" kann nicht angelegt werden.");
        return false;
    }
    return true;
}

bool Sichere(const QString& registerdatei, int anzahl, QString& fehler)
{
    const QFileInfo info(registerdatei);
    if (anzahl <= 0 || !info.isFile())
        return true;
    // The copy holds what was saved then, not what is saved now: it is named after the file's own time.
    const QDateTime gespeichert = info.lastModified();
    // As large as a register may be read, no larger.
    const auto alt = DateiRoutinen::LiesBegrenzt(registerdatei, 256LL * 1024 * 1024, fehler);
    if (!alt)
        return false;
    const QByteArray& inhalt = *alt;
    if (!BereiteOrdner(registerdatei, fehler))
        return false;
    const QString ziel = NeuerName(registerdatei, gespeichert);
    // Encrypted as it was, with the register's rights and none for other accounts: a copy is never more
    // readable than its register.
    if (!Dateirechte::SpeichereErsetzend(ziel, inhalt, fehler, registerdatei))
        return false;
    const std::vector<tEintrag> eintraege = Eintraege(registerdatei);
    for (size_t i = static_cast<size_t>(anzahl); i < eintraege.size(); ++i)
        QFile::remove(eintraege[i].Pfad);
    return true;
}

QString Wiederherstellungsdatei(const QString& registerdatei)
{
    const QFileInfo info(registerdatei);
    return QDir(Ordner(registerdatei)).filePath(info.completeBaseName() + QStringLiteral(" (nicht gespeichert).") + info.suffix());
}

void EntferneWiederherstellung(const QString& registerdatei)
{
    QFile::remove(Wiederherstellungsdatei(registerdatei));
}

bool BewahreWiederherstellungAuf(const QString& registerdatei, QString& fehler)
{
    const QString kopie = Wiederherstellungsdatei(registerdatei);
    if (!QFile::rename(kopie, NeuerName(registerdatei, QFileInfo(kopie).lastModified()))) {
        fehler = QStringLiteral("Die Datei ") + kopie + QStringLiteral(" kann nicht umbenannt werden.");
        return false;
    }
    return true;
}

QString LegeBeiseite(const QString& kopie)
{
    const QString ziel = kopie + QStringLiteral(".unlesbar-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    return QFile::rename(kopie, ziel) ? ziel : QString();
}

std::vector<tSicherung> Liste(const QString& registerdatei)
{
    std::vector<tSicherung> liste;
    for (const tEintrag& e : Eintraege(registerdatei))
        liste.push_back({e.Pfad, e.Zeit});
    return liste;
}

} // namespace Sicherungen
