// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// hold-file: holds a file open as another program would (a game with its
// save open, a virus scanner looking at it), for tests under wine.
//
//   hold-file FILE none|readwrite [MILLISECONDS]
//
// Opens the existing FILE for reading and writing, sharing nothing
// ("none") or reading and writing but not deletion ("readwrite", what a C
// library's fopen leaves others), prints "holding FILE" (FILE in UTF-8) on
// one line once it holds it, and keeps it for MILLISECONDS, or without them until its
// standard input ends (closed, or at the end of a file). Then it closes the
// file and exits with 0. A file it cannot open: the system's error code on
// standard error, exit status 1. A wrong command line: its usage, status 2.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <string>
#include <string_view>

namespace {

int Usage()
{
    std::fputs("usage: hold-file FILE none|readwrite [MILLISECONDS]\n", stderr);
    return 2;
}

std::string Utf8Of(const wchar_t* wide)
{
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), size, nullptr, nullptr);
    utf8.pop_back();
    return utf8;
}

// Reads standard input to its end.
void WaitForEndOfInput()
{
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    char buffer[256];
    DWORD got = 0;
    while (::ReadFile(input, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3 || argc > 4)
        return Usage();
    const std::wstring_view share = argv[2];
    if (share != L"none" && share != L"readwrite")
        return Usage();
    DWORD milliseconds = 0;
    if (argc == 4) {
        wchar_t* end = nullptr;
        milliseconds = static_cast<DWORD>(std::wcstoul(argv[3], &end, 10));
        if (end == argv[3] || *end != L'\0' || !std::iswdigit(argv[3][0]))
            return Usage();
    }
    const DWORD mode = share == L"none" ? 0 : FILE_SHARE_READ | FILE_SHARE_WRITE;
    const HANDLE file =
        ::CreateFileW(argv[1], GENERIC_READ | GENERIC_WRITE, mode, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        std::fprintf(stderr, "hold-file: cannot open %s: error %lu\n", Utf8Of(argv[1]).c_str(), error);
        return 1;
    }
    // "\n" alone, for a script that reads the line.
    ::_setmode(::_fileno(stdout), _O_BINARY);
    std::printf("holding %s\n", Utf8Of(argv[1]).c_str());
    std::fflush(stdout);
    if (argc == 4)
        ::Sleep(milliseconds);
    else
        WaitForEndOfInput();
    ::CloseHandle(file);
    return 0;
}
