#include "app/MADat.h"
#include "app/QtBenutzerdialoge.h"
#include "register/TFZANTOR.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZANTOR"));
    QApplication::setApplicationDisplayName(QStringLiteral("ZANTOR"));
    QApplication::setApplicationVersion(QStringLiteral(ZANTOR_VERSION));

    tMADat madat;
    QtBenutzerdialoge dialoge(nullptr, [&madat] { return madat.BildschirmFont; });
    TFZANTOR hauptfenster(madat, dialoge);
    dialoge.SetzeBesitzer(&hauptfenster);
    hauptfenster.show();
    return QApplication::exec();
}
