/*
 * Turns SIGTERM and SIGINT into a Qt signal. The handler writes the signal number as one byte to a
 * socket pair. A Termination's notifier on the reading end emits `requested` for each byte read.
 * The constructor watches nothing unless installHandlers made the pair first.
 */
#include "app/program/Termination.h"

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The socket pair the handler writes to: [0] is read by the event loop, [1] written by the handler.
int signalSockets[2] = {-1, -1};

void noteSignal(int number)
{
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = ::write(signalSockets[1], &byte, 1);
}

} // namespace

bool Termination::installHandlers()
{
    // A second call keeps the pair and the handlers already made.
    if (signalSockets[0] >= 0)
        return true;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSockets) != 0)
        return false;
    struct sigaction action = {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &action, nullptr) == 0 && ::sigaction(SIGINT, &action, nullptr) == 0;
}

Termination::Termination(QObject *parent) : QObject(parent)
{
    if (signalSockets[0] < 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(signalSockets[0], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &Termination::readSignal);
}

Termination::~Termination() = default;

void Termination::readSignal()
{
    unsigned char byte = 0;
    if (::read(signalSockets[0], &byte, 1) != 1)
        return;
    // Only the first signal is kept for signal(), but later ones still emit `requested`.
    if (m_signal == 0)
        m_signal = byte;
    emit requested(byte);
}
