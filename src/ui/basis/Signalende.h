#pragma once

#include <functional>

class QObject;

/**
 * The end by a signal (SIGTERM from a logout or "kill", SIGINT, SIGHUP): what the program keeps in the
 * temporary folder is removed first, in the event loop, then the program ends as the signal ends it. The
 * rest stays as after any abrupt end: the register's recovery copy is what a later start offers back.
 */
namespace Signalende {

/** `aufraeumen` runs when one of the signals arrives; the watcher lives as long as `besitzer`. */
void RichteEin(QObject& besitzer, std::function<void()> aufraeumen);

} // namespace Signalende
