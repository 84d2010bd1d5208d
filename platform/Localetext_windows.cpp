// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Localetext.h"

#include "Widepath_windows.h"

#include <windows.h>

namespace kel {

// The C library's messages come in the ANSI code page (932 on a Japanese
// Windows).
std::string LocaleTextToUtf8(std::string_view text)
{
    std::wstring wide;
    return windows::WideOf(text, CP_ACP, wide) ? windows::Utf8Of(wide) : std::string(text);
}

}  // namespace kel
