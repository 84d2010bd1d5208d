#include "Signalclose.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QWidget>

#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

namespace kel {

namespace {

constexpr std::array<int, 3> Closing = {SIGTERM, SIGHUP, SIGINT};
// The handler only writes a byte here; the event loop reads it.
int Pipe[2] = {-1, -1};
struct sigaction Before[Closing.size()];

extern "C" void OnClosingSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(Pipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

TSignalCloser::TSignalCloser(QWidget* window) : QObject(window), Window(window)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, Pipe) != 0)
        return;  // the signals keep their usual meaning
    Notifier = new QSocketNotifier(Pipe[0], QSocketNotifier::Read, this);
    connect(Notifier, &QSocketNotifier::activated, this, &TSignalCloser::Arrived);
    struct sigaction action {};
    action.sa_handler = OnClosingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < Closing.size(); ++i)
        ::sigaction(Closing[i], &action, &Before[i]);
    // The desktop session ending: the same close, which the user may cancel.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (!Window->close() && manager.allowsInteraction())
            manager.cancel();
    });
}

TSignalCloser::~TSignalCloser()
{
    if (Notifier == nullptr)
        return;
    for (std::size_t i = 0; i < Closing.size(); ++i)
        ::sigaction(Closing[i], &Before[i], nullptr);
    ::close(Pipe[0]);
    ::close(Pipe[1]);
    Pipe[0] = Pipe[1] = -1;
}

void TSignalCloser::Arrived()
{
    char bytes[16];
    while (::read(Pipe[0], bytes, sizeof bytes) > 0) {
    }
    Window->close();
}

}  // namespace kel
