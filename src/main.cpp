/*
 * Creates the context, the dialogs and the main window in that order, runs the start-up on the
 * window and enters the event loop unless the start-up was stopped.
 */
#include "platform/Dateirechte.h"
#include "platform/Speicher.h"
#include "start/ProgrammKontext.h"
#include "ui/app/QtBenutzerdialoge.h"
#include "ui/basis/Erscheinungsbild.h"
#include "ui/register/TFZANTOR.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZANTOR"));
    // No display name: Qt would append it to every title ("ZANTOR -  Zugangskontrolle — ZANTOR").
    QApplication::setApplicationVersion(QStringLiteral(ZANTOR_VERSION));
    Speicher::BehalteFreienSpeicher();
    Dateirechte::SchuetzeNeueDateien();
    Erscheinungsbild::LadeDeutscheTexte();

    tProgrammKontext kontext;
    QtBenutzerdialoge dialoge(nullptr, &kontext);
    TFZANTOR hauptfenster(kontext, dialoge);
    // The window takes the dialogs in its constructor, so it can become their owner afterwards at
    // the earliest.
    dialoge.SetzeBesitzer(&hauptfenster);
    if (hauptfenster.Starte(QApplication::arguments().mid(1)).Gestoppt)
        return 1;
    return QApplication::exec();
}
