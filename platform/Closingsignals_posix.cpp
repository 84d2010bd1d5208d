// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The closing signals of a POSIX system, through a self-pipe: the handler
// only writes the signal's number, the event loop reads it.
#include "Closingsignals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>

namespace kel {

namespace {

constexpr std::array<int, 3> Closing = {SIGTERM, SIGHUP, SIGINT};
int Pipe[2] = {-1, -1};
struct sigaction Before[Closing.size()];

extern "C" void OnClosingSignal(int signal)
{
    const int saved = errno;
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t ignored = ::write(Pipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

TClosingSignals::TClosingSignals()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, Pipe) != 0)
        return;  // the signals keep their usual meaning
    Watched = Pipe[0];
    struct sigaction action {};
    action.sa_handler = OnClosingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < Closing.size(); ++i)
        ::sigaction(Closing[i], &action, &Before[i]);
}

TClosingSignals::~TClosingSignals()
{
    if (Watched < 0)
        return;
    for (std::size_t i = 0; i < Closing.size(); ++i)
        ::sigaction(Closing[i], &Before[i], nullptr);
    ::close(Pipe[0]);
    ::close(Pipe[1]);
    Pipe[0] = Pipe[1] = -1;
}

int TClosingSignals::Arrived()
{
    if (Watched < 0)
        return 0;
    char bytes[16];
    int signal = 0;
    for (ssize_t got; (got = ::read(Pipe[0], bytes, sizeof bytes)) > 0;)
        signal = static_cast<unsigned char>(bytes[got - 1]);
    return signal;
}

void TClosingSignals::EndBy(int signal)
{
    std::fflush(nullptr);
    struct sigaction usual {};
    usual.sa_handler = SIG_DFL;
    sigemptyset(&usual.sa_mask);
    ::sigaction(signal, &usual, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);
}

}  // namespace kel
