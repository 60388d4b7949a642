#pragma once

#include <QString>
#include <QStringList>

#include <optional>

/**
 * The icon store of the templates folder ("Icons.db3"): where it is, and the one collection of icon
 * variants read from it last. Program-wide, owned by the program's context.
 */
struct tIconDat {
    QString DBFN;
    /** Kept with the record; the store is opened without it. */
    QString DBPassword = QStringLiteral("ZantorIcons1");
    bool DBExist = false;
    /** One entry per image: image name, the field separator, SVG source; absent until the first load. */
    std::optional<QStringList> slIcons;
    /** Number of the collection in slIcons. */
    int ColID = 0;
};
