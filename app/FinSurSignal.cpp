#include "FinSurSignal.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QWidget>

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

namespace {

int Tube[2] = {-1, -1}; // the handler writes a byte into [1], the event loop reads [0]

void SurSigterm(int)
{
    const char octet = 1;
    [[maybe_unused]] const ssize_t ecrit = ::write(Tube[1], &octet, 1); // full pipe: already woken
}

} // namespace

void FermeSurSigterm(QWidget& fenetre)
{
    if (Tube[0] < 0 && ::pipe2(Tube, O_CLOEXEC | O_NONBLOCK) != 0)
        return; // without the pipe, SIGTERM keeps its usual effect
    auto* reveil = new QSocketNotifier(Tube[0], QSocketNotifier::Read, &fenetre);
    QObject::connect(reveil, &QSocketNotifier::activated, &fenetre, [&fenetre] {
        char octets[16];
        while (::read(Tube[0], octets, sizeof octets) > 0) {
        }
        fenetre.close();
        QCoreApplication::quit();
    });

    struct sigaction action = {};
    action.sa_handler = SurSigterm;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}
