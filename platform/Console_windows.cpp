// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// A window program on Windows starts without a console. Its standard
// handles are set only where the starter redirected them (to a file or a
// pipe); started from a console, it may attach to that console and write
// there, as Windows' own window programs do. Started from Explorer, there
// is nothing to write to.
#include "Console.h"
#include "Widepath_windows.h"

#include <windows.h>

#include <string>

namespace kel {

namespace {

bool Usable(HANDLE handle)
{
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

HANDLE Standard(bool error)
{
    return ::GetStdHandle(error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
}

// The parent's console, for the whole run, where the standard handles lead
// nowhere; none when there is none (null).
HANDLE ParentConsole()
{
    static const HANDLE console = [] {
        if (Usable(Standard(false)) || Usable(Standard(true)) || !::AttachConsole(ATTACH_PARENT_PROCESS))
            return HANDLE{nullptr};
        const HANDLE output = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                            nullptr, OPEN_EXISTING, 0, nullptr);
        return output != INVALID_HANDLE_VALUE ? output : HANDLE{nullptr};
    }();
    return console;
}

}  // namespace

bool PrintForUser(std::string_view utf8, bool error)
{
    HANDLE handle = Standard(error);
    if (!Usable(handle))
        handle = ParentConsole();
    if (!Usable(handle))
        return false;
    const std::string line = std::string(utf8) + "\r\n";
    DWORD mode = 0;
    DWORD written = 0;
    // A console takes the text as it is; a file or pipe gets UTF-8.
    std::wstring wide;
    if (::GetConsoleMode(handle, &mode) && windows::WideOf(line, CP_UTF8, wide))
        return ::WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) != 0;
    return ::WriteFile(handle, line.data(), static_cast<DWORD>(line.size()), &written, nullptr) != 0;
}

}  // namespace kel
