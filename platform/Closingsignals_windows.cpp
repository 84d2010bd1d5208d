// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Windows sends a window program no closing signals: the end of the
// session reaches it as Qt's commitDataRequest, which the closer watches on
// every platform.
#include "Closingsignals.h"

#include <cstdio>
#include <cstdlib>

namespace kel {

TClosingSignals::TClosingSignals() = default;

TClosingSignals::~TClosingSignals() = default;

int TClosingSignals::Arrived()
{
    return 0;
}

void TClosingSignals::EndBy(int signal)
{
    std::fflush(nullptr);
    std::_Exit(128 + signal);
}

}  // namespace kel
