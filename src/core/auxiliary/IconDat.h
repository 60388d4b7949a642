#pragma once

#include <QString>

/** Where the icon store of the templates folder is. */
struct tIconDat {
    QString DBFN;
    bool DBExist = false;
};
