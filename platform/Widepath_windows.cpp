// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Widepath_windows.h"

#include <windows.h>

#include <cstdint>

namespace kel::windows {

namespace {

// Below MAX_PATH, with room for the 8.3 name a folder's files get appended.
constexpr std::size_t PlainPathLimit = MAX_PATH - 12;

bool IsLongForm(std::wstring_view path)
{
    return path.starts_with(L"\\\\?\\");
}

// UTF-8 to wide, slashes to backslashes.
bool Convert(std::string_view utf8, std::wstring& wide)
{
    if (!WideOf(utf8, CP_UTF8, wide))
        return false;
    if (!IsLongForm(wide))
        for (wchar_t& c : wide)
            if (c == L'/')
                c = L'\\';
    return true;
}

// The full path; in the long form where it needs it, which takes only a
// full path with no . or .. in it. A name that is short itself may still
// be long in full, in a long working folder. Empty names nothing and stays
// so, for the system to say.
bool MakeFull(std::wstring& wide)
{
    if (IsLongForm(wide) || wide.empty())
        return true;
    const DWORD fullSize = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (fullSize == 0)
        return false;
    std::wstring full(fullSize, L'\0');
    full.resize(::GetFullPathNameW(wide.c_str(), fullSize, full.data(), nullptr));
    if (full.size() < PlainPathLimit)
        wide = full;
    else
        wide = full.starts_with(L"\\\\") ? L"\\\\?\\UNC\\" + full.substr(2) : L"\\\\?\\" + full;
    return true;
}

}  // namespace

bool WideOf(std::string_view bytes, UINT codePage, std::wstring& wide)
{
    wide.clear();
    if (bytes.empty())
        return true;
    const auto length = static_cast<int>(bytes.size());
    const int size = ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), length, nullptr, 0);
    if (size <= 0)
        return false;
    wide.resize(static_cast<std::size_t>(size));
    ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), length, wide.data(), size);
    return true;
}

bool WidePath(std::string_view utf8, std::wstring& wide)
{
    return Convert(utf8, wide) && MakeFull(wide);
}

std::string Utf8Of(std::wstring_view wide)
{
    if (wide.empty())
        return {};
    const int size =
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size, nullptr,
                          nullptr);
    return utf8;
}

TFileError ErrorOfSystem(unsigned long code)
{
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_DIRECTORY:  // a part of the path is a file
        return TFileError::NotFound;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return TFileError::AlreadyExists;
    // Another program has the file open and keeps us out.
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return TFileError::InUse;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
    case ERROR_WRITE_PROTECT:
        return TFileError::Permission;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return TFileError::NoSpace;
    default:
        return TFileError::Other;
    }
}

TUtf8Text ReasonOfSystem(unsigned long code)
{
    wchar_t* text = nullptr;
    const DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER,
                         nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring reason = length > 0 ? std::wstring(text, length) : std::wstring();
    ::LocalFree(text);
    // A sentence of its own ends in a line break and a full stop; in a
    // message it stands in brackets.
    while (!reason.empty() && (reason.back() == L'\r' || reason.back() == L'\n' || reason.back() == L' '))
        reason.pop_back();
    if (!reason.empty() && (reason.back() == L'.' || reason.back() == L'\u3002'))
        reason.pop_back();
    if (reason.empty())
        return TUtf8Text("Windows error " + std::to_string(code));
    return TUtf8Text(Utf8Of(reason));
}

TFileStatus StatusOfSystem(unsigned long code)
{
    return TFileStatus(ErrorOfSystem(code), ReasonOfSystem(code));
}

TFileStatus NoUnicodeStatus()
{
    return StatusOfSystem(ERROR_NO_UNICODE_TRANSLATION);
}

std::time_t UnixTimeOf(const FILETIME& time)
{
    constexpr std::int64_t TicksPerSecond = 10'000'000;
    constexpr std::int64_t UnixEpoch = 11'644'473'600 * TicksPerSecond;
    const auto ticks = static_cast<std::int64_t>((std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime);
    const std::int64_t since = ticks - UnixEpoch;
    return static_cast<std::time_t>(since >= 0 ? since / TicksPerSecond
                                               : (since - TicksPerSecond + 1) / TicksPerSecond);
}

}  // namespace kel::windows
