// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The one boundary between our forms and Windows' own: the layer's UTF-8
// names and the system's wide ones, the system's error codes and our kinds
// of failure with the system's own words, its file times and seconds since
// 1970.
#pragma once

#include "Filesystem.h"

#include <windows.h>

#include <ctime>
#include <string>
#include <string_view>

namespace kel::windows {

// The wide form of bytes in codePage (CP_UTF8, CP_ACP), as they are. False
// for bytes that are not in it.
bool WideOf(std::string_view bytes, UINT codePage, std::wstring& wide);

// The wide form of a UTF-8 name as a full path (wine's ReplaceFileW takes
// no other), slashes turned to backslashes; one whose full path is too long
// for the plain calls gets the \\?\ (or \\?\UNC\) form. False for bytes
// that are not UTF-8.
bool WidePath(std::string_view utf8, std::wstring& wide);
// UTF-8 of a wide string; a lone surrogate becomes U+FFFD.
std::string Utf8Of(std::wstring_view wide);
// What a system error code tells of a file, with the system's own words for
// it (FormatMessageW's, in the language the user reads), in UTF-8.
TFileError ErrorOfSystem(unsigned long code);
TUtf8Text ReasonOfSystem(unsigned long code);
TFileStatus StatusOfSystem(unsigned long code);
inline TFileStatus StatusOfLastError()
{
    return StatusOfSystem(::GetLastError());
}
// Bytes that are not UTF-8 name no file Windows has.
TFileStatus NoUnicodeStatus();
// Seconds since 1970 of a file time (100 ns since 1601), whole seconds down,
// before 1970 too.
std::time_t UnixTimeOf(const FILETIME& time);

}  // namespace kel::windows
