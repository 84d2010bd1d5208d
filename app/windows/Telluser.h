// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// What the program says outside its windows: its help and version, a
// command line it refuses, what an end without questions kept. It is
// printed where the user started the program from a terminal or console,
// and shown in a box where there is none (a window program on Windows).
#pragma once

#include <QString>

namespace kel {

enum class TTellKind {
    Output,  // asked for: the help, the version
    Error,   // a refusal, or what became of the work
};

// A box needs the application object: one is made for it where there is none yet.
void TellUser(TTellKind kind, const QString& text);

}  // namespace kel
