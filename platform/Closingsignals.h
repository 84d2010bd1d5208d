// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// SIGTERM, SIGHUP and SIGINT (a shutdown, a closed terminal, Ctrl+C): the
// signals that end a program, caught so that the program can keep its work
// first, then end by the signal as it would have. Windows sends a window
// program none of them.
#pragma once

#include <cstdint>

namespace kel {

class TClosingSignals {
public:
    // Catches the signals while this value lives; their earlier handling
    // comes back after. One at a time.
    TClosingSignals();
    ~TClosingSignals();
    TClosingSignals(const TClosingSignals&) = delete;
    TClosingSignals& operator=(const TClosingSignals&) = delete;

    // What an event loop watches for reading: readable once a signal
    // arrived. Negative where none can arrive.
    std::intptr_t GetWatched() const { return Watched; }
    // The signal that arrived since the last call, 0 for none.
    int Arrived();
    // Ends the process by signal, as it would have ended without us.
    [[noreturn]] static void EndBy(int signal);

private:
    std::intptr_t Watched = -1;
};

}  // namespace kel
