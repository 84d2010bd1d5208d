// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Inuse_windows.h"

#include "Widepath_windows.h"

#include <windows.h>

namespace kel::windows {

namespace {

// Growing pauses, 1000 ms in all: a scanner's look (a few hundred ms) is
// outlived, and a game that keeps the file is reported soon enough.
constexpr DWORD Pauses[] = {10, 20, 40, 80, 150, 250, 450};

}  // namespace

bool RetryWhileInUse(const std::function<bool()>& attempt)
{
    for (const DWORD pause : Pauses) {
        if (attempt())
            return true;
        // The one rule of what "in use" is.
        if (ErrorOfSystem(::GetLastError()) != TFileError::InUse)
            return false;
        ::Sleep(pause);
    }
    return attempt();
}

}  // namespace kel::windows
