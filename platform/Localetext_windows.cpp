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

std::string Utf8ToLocaleText(std::string_view utf8)
{
    std::wstring wide;
    if (!windows::WideOf(utf8, CP_UTF8, wide) || wide.empty())
        return std::string(utf8);
    const int size = ::WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                           nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size, nullptr, nullptr);
    return text;
}

}  // namespace kel
