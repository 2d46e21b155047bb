#include "app/FinSurSignal.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QWidget>

#include <sys/eventfd.h>

#include <csignal>

namespace {

// A counter the handler adds to and the event loop empties: a single
// write() in the handler, which is all a signal handler may safely do.
int Reveil = -1;

void SurSignal(int)
{
    ::eventfd_write(Reveil, 1);
}

} // namespace

void FermeSurSignal(QWidget& fenetre)
{
    if (Reveil < 0)
        Reveil = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (Reveil < 0)
        return; // without it, the signals keep their usual effect
    auto* notificateur = new QSocketNotifier(Reveil, QSocketNotifier::Read, &fenetre);
    QObject::connect(notificateur, &QSocketNotifier::activated, &fenetre, [&fenetre] {
        eventfd_t recus = 0;
        ::eventfd_read(Reveil, &recus);
        fenetre.close();
        QCoreApplication::quit();
    });

    struct sigaction action = {};
    action.sa_handler = SurSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction avant = {};
        ::sigaction(signal, nullptr, &avant);
        if (avant.sa_handler != SIG_IGN)
            ::sigaction(signal, &action, nullptr);
    }
}
