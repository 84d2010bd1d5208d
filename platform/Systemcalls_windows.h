// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The system calls the Windows file system makes, each its namesake (a
// failure sets the last error), behind one table so that a test can make any
// inner step fail: an open, a write, the replace itself.
#pragma once

#include <windows.h>

#include <string>

namespace kel::windows {

class TWindowsCalls {
public:
    virtual ~TWindowsCalls() = default;

    // No security attributes and no template file.
    virtual HANDLE CreateFileW(const std::wstring& path, DWORD access, DWORD share, DWORD disposition, DWORD flags);
    virtual BOOL ReadFile(HANDLE file, void* buffer, DWORD size, DWORD* got);
    virtual BOOL WriteFile(HANDLE file, const void* buffer, DWORD size, DWORD* written);
    virtual BOOL FlushFileBuffers(HANDLE file);
    virtual BOOL CloseHandle(HANDLE handle);
    virtual BOOL GetFileInformationByHandle(HANDLE file, BY_HANDLE_FILE_INFORMATION* info);
    virtual DWORD GetFileAttributesW(const std::wstring& path);
    // With REPLACEFILE_IGNORE_MERGE_ERRORS and no backup.
    virtual BOOL ReplaceFileW(const std::wstring& replaced, const std::wstring& replacement);
    virtual BOOL MoveFileExW(const std::wstring& from, const std::wstring& to, DWORD flags);
    virtual BOOL DeleteFileW(const std::wstring& path);
    virtual BOOL CreateDirectoryW(const std::wstring& path);
    // FindExInfoBasic, names only, in large fetches.
    virtual HANDLE FindFirstFileExW(const std::wstring& pattern, WIN32_FIND_DATAW* found);
    virtual BOOL FindNextFileW(HANDLE search, WIN32_FIND_DATAW* found);
    // An exclusive lock of one byte at place, failing at once where another holds it.
    virtual BOOL LockFileEx(HANDLE file, OVERLAPPED* place);
};

// The system's own calls: stateless, one for the whole program.
TWindowsCalls& SystemCalls();

// Owns a handle and closes it through the calls that opened it.
class THandle {
public:
    THandle() = default;
    THandle(TWindowsCalls& calls, HANDLE handle) : Calls(&calls), Handle(handle) {}
    ~THandle() { Close(); }
    THandle(THandle&& other) noexcept : Calls(other.Calls), Handle(other.Release()) {}
    THandle& operator=(THandle&& other) noexcept
    {
        if (this != &other) {
            Close();
            Calls = other.Calls;
            Handle = other.Release();
        }
        return *this;
    }
    THandle(const THandle&) = delete;
    THandle& operator=(const THandle&) = delete;

    HANDLE Get() const { return Handle; }
    explicit operator bool() const { return Handle != INVALID_HANDLE_VALUE && Handle != nullptr; }
    HANDLE Release()
    {
        const HANDLE handle = Handle;
        Handle = INVALID_HANDLE_VALUE;
        return handle;
    }
    // False, with the last error set, when the system could not close it.
    bool Close()
    {
        const bool closed = !*this || Calls->CloseHandle(Handle);
        Handle = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    TWindowsCalls* Calls = nullptr;
    HANDLE Handle = INVALID_HANDLE_VALUE;
};

}  // namespace kel::windows
