// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Another program holding a file open: a game that keeps its save open, a
// virus scanner that looks at a file just written. A short hold is waited
// out, as SQLite and Git for Windows do, before the caller is told.
#pragma once

#include <functional>

namespace kel::windows {

// Calls attempt (true on success, GetLastError() set on failure) again
// while it fails with a sharing or lock violation, pausing a little longer
// each time, about a second in all. The last attempt's result and error
// stand.
bool RetryWhileInUse(const std::function<bool()>& attempt);

}  // namespace kel::windows
