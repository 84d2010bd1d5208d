// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Where a program started from a terminal or a console prints: its standard
// output or error, or the file or pipe they go to. A window program on
// Windows has none of its own; started from a console, it prints there.
#pragma once

#include <string_view>

namespace kel {

// Prints a line of UTF-8 text for the user who started the program, to the
// standard error when error is true; false where no one would read it.
bool PrintForUser(std::string_view utf8, bool error);

}  // namespace kel
