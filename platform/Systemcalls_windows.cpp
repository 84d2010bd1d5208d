// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Systemcalls_windows.h"

namespace kel::windows {

// Forwards each call to the Win32 function of the same name and fills in the arguments this
// program never varies. The leading :: is needed: without it a method would find itself, not the
// system's function. Results and the last error pass through unchanged, so callers must read
// GetLastError before another call overwrites it.
HANDLE TWindowsCalls::CreateFileW(const std::wstring& path, DWORD access, DWORD share, DWORD disposition, DWORD flags)
{
    return ::CreateFileW(path.c_str(), access, share, nullptr, disposition, flags, nullptr);
}

// With no OVERLAPPED the read starts at the file pointer and moves it on. The end of the file is a
// success with got at 0.
BOOL TWindowsCalls::ReadFile(HANDLE file, void* buffer, DWORD size, DWORD* got)
{
    return ::ReadFile(file, buffer, size, got, nullptr);
}

BOOL TWindowsCalls::WriteFile(HANDLE file, const void* buffer, DWORD size, DWORD* written)
{
    return ::WriteFile(file, buffer, size, written, nullptr);
}

BOOL TWindowsCalls::FlushFileBuffers(HANDLE file) { return ::FlushFileBuffers(file); }
BOOL TWindowsCalls::CloseHandle(HANDLE handle) { return ::CloseHandle(handle); }

BOOL TWindowsCalls::GetFileInformationByHandle(HANDLE file, BY_HANDLE_FILE_INFORMATION* info)
{
    return ::GetFileInformationByHandle(file, info);
}

DWORD TWindowsCalls::GetFileAttributesW(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()); }

BOOL TWindowsCalls::ReplaceFileW(const std::wstring& replaced, const std::wstring& replacement)
{
    // The replaced file comes first and its replacement second, the reverse of MoveFileExW's from
    // and to. The flag lets the replace go through when attributes or access lists cannot be
    // merged.
    return ::ReplaceFileW(replaced.c_str(), replacement.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                          nullptr);
}

BOOL TWindowsCalls::MoveFileExW(const std::wstring& from, const std::wstring& to, DWORD flags)
{
    return ::MoveFileExW(from.c_str(), to.c_str(), flags);
}

BOOL TWindowsCalls::DeleteFileW(const std::wstring& path) { return ::DeleteFileW(path.c_str()); }
BOOL TWindowsCalls::CreateDirectoryW(const std::wstring& path) { return ::CreateDirectoryW(path.c_str(), nullptr); }

HANDLE TWindowsCalls::FindFirstFileExW(const std::wstring& pattern, WIN32_FIND_DATAW* found)
{
    // Failure is INVALID_HANDLE_VALUE, not null. A search handle is ended by FindClose, not
    // CloseHandle.
    return ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, found, FindExSearchNameMatch, nullptr,
                              FIND_FIRST_EX_LARGE_FETCH);
}

BOOL TWindowsCalls::FindNextFileW(HANDLE search, WIN32_FIND_DATAW* found) { return ::FindNextFileW(search, found); }

BOOL TWindowsCalls::LockFileEx(HANDLE file, OVERLAPPED* place)
{
    // The 1 and 0 are the low and high halves of the length; the start comes from the offsets in
    // place. A held byte gives ERROR_LOCK_VIOLATION, which ErrorOfSystem turns into InUse.
    return ::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, place);
}

TWindowsCalls& SystemCalls()
{
    static TWindowsCalls calls;
    return calls;
}

}  // namespace kel::windows
