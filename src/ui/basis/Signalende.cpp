#include "ui/basis/Signalende.h"

#include <QObject>

#ifndef Q_OS_WIN
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace Signalende {

#ifndef Q_OS_WIN
namespace {

int Paar[2] = {-1, -1};
constexpr int Signale[] = {SIGTERM, SIGINT, SIGHUP};

/** The handler does only what a handler may: it writes the signal's number into the pair of sockets. */
void Melde(int signal)
{
    const unsigned char nummer = static_cast<unsigned char>(signal);
    [[maybe_unused]] const auto geschrieben = ::write(Paar[0], &nummer, 1);
}

} // namespace
#endif

void RichteEin(QObject& besitzer, std::function<void()> aufraeumen)
{
#ifndef Q_OS_WIN
    // Neither end ever blocks: not the handler, nor a second watcher that finds the byte already taken.
    if (Paar[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, Paar) != 0)
        return;
    auto* melder = new QSocketNotifier(Paar[1], QSocketNotifier::Read, &besitzer);
    QObject::connect(melder, &QSocketNotifier::activated, &besitzer, [aufraeumen = std::move(aufraeumen)] {
        unsigned char nummer = 0;
        if (::read(Paar[1], &nummer, 1) != 1)
            return;
        if (aufraeumen)
            aufraeumen();
        // Ended as the signal ends a program: its parent sees the signal, nothing else runs.
        std::signal(nummer, SIG_DFL);
        std::raise(nummer);
    });
    struct sigaction art {};
    art.sa_handler = Melde;
    sigemptyset(&art.sa_mask);
    art.sa_flags = SA_RESTART;
    for (int signal : Signale)
        ::sigaction(signal, &art, nullptr);
#else
    Q_UNUSED(besitzer);
    Q_UNUSED(aufraeumen);
#endif
}

} // namespace Signalende
