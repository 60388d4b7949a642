#include "platform/Speicher.h"
#include "app/MADat.h"
#include "app/StartParameter.h"
#include "app/QtBenutzerdialoge.h"
#include "register/TFZANTOR.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZANTOR"));
    QApplication::setApplicationDisplayName(QStringLiteral("ZANTOR"));
    QApplication::setApplicationVersion(QStringLiteral(ZANTOR_VERSION));
    Speicher::BehalteFreienSpeicher();

    tMADat madat;
    tModulStartParameter start;
    QtBenutzerdialoge dialoge(nullptr, [&madat] { return madat.BildschirmFont; }, [&madat] { return madat.IconSet; });
    TFZANTOR hauptfenster(madat, start, dialoge, QApplication::arguments().mid(1));
    dialoge.SetzeBesitzer(&hauptfenster);
    hauptfenster.show();
    return QApplication::exec();
}
