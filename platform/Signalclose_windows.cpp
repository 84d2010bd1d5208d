// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Windows sends a window program no closing signals: the end of the
// session reaches it as Qt's commitDataRequest, which the closer watches on
// every platform.
#include "app/windows/Signalclose.h"

namespace kel {

void TSignalCloser::WatchSignals() {}

TSignalCloser::~TSignalCloser() = default;

void TSignalCloser::Arrived() {}

}  // namespace kel
