// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows file system's system calls, one of which fails when a test
// asks: every inner step of a read or a replace can be made to fail.
#pragma once

#include "platform/Systemcalls_windows.h"

#include <map>
#include <string>

namespace kel::test {

enum class TStep {
    CreateFile, ReadFile, WriteFile, FlushFileBuffers, CloseHandle, GetFileInformationByHandle, GetFileAttributes,
    ReplaceFile, MoveFileEx, DeleteFile, CreateDirectory, FindFirstFile, FindNextFile, LockFileEx
};

// Passes every call on to the system, except the nth call of one step
// (counting only the opens with Disposition, when it is given), which fails
// with Error; with Always, that call and every later one of the step.
class TFaultCalls : public windows::TWindowsCalls {
public:
    TStep Step = TStep::CreateFile;
    int Nth = 0;  // 0: nothing fails
    DWORD Error = ERROR_GEN_FAILURE;
    DWORD Disposition = 0;  // of the opens counted; 0: every open
    bool Always = false;

    int Calls(TStep step) const
    {
        const auto it = Counts.find(step);
        return it == Counts.end() ? 0 : it->second;
    }

    HANDLE CreateFileW(const std::wstring& path, DWORD access, DWORD share, DWORD disposition, DWORD flags) override
    {
        if ((Disposition == 0 || disposition == Disposition) && Hit(TStep::CreateFile))
            return Failed(INVALID_HANDLE_VALUE);
        return TWindowsCalls::CreateFileW(path, access, share, disposition, flags);
    }
    BOOL ReadFile(HANDLE file, void* buffer, DWORD size, DWORD* got) override
    {
        return Hit(TStep::ReadFile) ? Failed(FALSE) : TWindowsCalls::ReadFile(file, buffer, size, got);
    }
    BOOL WriteFile(HANDLE file, const void* buffer, DWORD size, DWORD* written) override
    {
        return Hit(TStep::WriteFile) ? Failed(FALSE) : TWindowsCalls::WriteFile(file, buffer, size, written);
    }
    BOOL FlushFileBuffers(HANDLE file) override
    {
        return Hit(TStep::FlushFileBuffers) ? Failed(FALSE) : TWindowsCalls::FlushFileBuffers(file);
    }
    BOOL CloseHandle(HANDLE handle) override
    {
        // A close that reports an error has still let the handle go.
        const BOOL closed = TWindowsCalls::CloseHandle(handle);
        return Hit(TStep::CloseHandle) ? Failed(FALSE) : closed;
    }
    BOOL GetFileInformationByHandle(HANDLE file, BY_HANDLE_FILE_INFORMATION* info) override
    {
        return Hit(TStep::GetFileInformationByHandle) ? Failed(FALSE)
                                                      : TWindowsCalls::GetFileInformationByHandle(file, info);
    }
    DWORD GetFileAttributesW(const std::wstring& path) override
    {
        return Hit(TStep::GetFileAttributes) ? Failed(INVALID_FILE_ATTRIBUTES) : TWindowsCalls::GetFileAttributesW(path);
    }
    BOOL ReplaceFileW(const std::wstring& replaced, const std::wstring& replacement) override
    {
        return Hit(TStep::ReplaceFile) ? Failed(FALSE) : TWindowsCalls::ReplaceFileW(replaced, replacement);
    }
    BOOL MoveFileExW(const std::wstring& from, const std::wstring& to, DWORD flags) override
    {
        return Hit(TStep::MoveFileEx) ? Failed(FALSE) : TWindowsCalls::MoveFileExW(from, to, flags);
    }
    BOOL DeleteFileW(const std::wstring& path) override
    {
        return Hit(TStep::DeleteFile) ? Failed(FALSE) : TWindowsCalls::DeleteFileW(path);
    }
    BOOL CreateDirectoryW(const std::wstring& path) override
    {
        return Hit(TStep::CreateDirectory) ? Failed(FALSE) : TWindowsCalls::CreateDirectoryW(path);
    }
    HANDLE FindFirstFileExW(const std::wstring& pattern, WIN32_FIND_DATAW* found) override
    {
        return Hit(TStep::FindFirstFile) ? Failed(INVALID_HANDLE_VALUE) : TWindowsCalls::FindFirstFileExW(pattern, found);
    }
    BOOL FindNextFileW(HANDLE search, WIN32_FIND_DATAW* found) override
    {
        return Hit(TStep::FindNextFile) ? Failed(FALSE) : TWindowsCalls::FindNextFileW(search, found);
    }
    BOOL LockFileEx(HANDLE file, OVERLAPPED* place) override
    {
        return Hit(TStep::LockFileEx) ? Failed(FALSE) : TWindowsCalls::LockFileEx(file, place);
    }

private:
    bool Hit(TStep step)
    {
        const int count = ++Counts[step];
        return step == Step && Nth != 0 && (count == Nth || (Always && count > Nth));
    }
    template <typename T>
    T Failed(T result) const
    {
        ::SetLastError(Error);
        return result;
    }

    std::map<TStep, int> Counts;
};

}  // namespace kel::test
