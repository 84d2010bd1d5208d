// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The file system on Windows, but its replace (Replace_windows.cpp).
#include "Filesystem_windows.h"

#include "Filecommon.h"
#include "Inuse_windows.h"
#include "Widepath_windows.h"

#include <windows.h>

#include <cstdint>
#include <cwchar>
#include <memory>
#include <string_view>
#include <type_traits>

namespace kel {

namespace windows {

namespace {

static_assert(FILE_ATTRIBUTE_READONLY == TFileAttributes::ReadOnly && FILE_ATTRIBUTE_HIDDEN == TFileAttributes::Hidden &&
                  FILE_ATTRIBUTE_SYSTEM == TFileAttributes::System &&
                  FILE_ATTRIBUTE_DIRECTORY == TFileAttributes::Folder &&
                  FILE_ATTRIBUTE_ARCHIVE == TFileAttributes::Archive,
              "the listing's attributes are Windows' own bits");

constexpr DWORD ListedAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                   FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_ARCHIVE;

bool IsFolder(TWindowsCalls& calls, const std::wstring& path)
{
    const DWORD attributes = calls.GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A handle that may delete the file, refused with a sharing violation
// while another program holds the file without sharing its deletion.
THandle OpenForRemoval(TWindowsCalls& calls, const std::wstring& path)
{
    return THandle(calls, calls.CreateFileW(path, DELETE, ShareAll, OPEN_EXISTING, 0));
}

// The lock is taken on one byte far past any data: a byte-range lock on
// Windows also stops reads, and the locked file must stay readable.
OVERLAPPED LockPlace()
{
    OVERLAPPED place{};
    place.Offset = 0;
    place.OffsetHigh = 0x7fffffff;
    return place;
}

// A file's lock: the byte-range lock ends with its handle.
class TFileHold : public TFileLock::THold {
public:
    explicit TFileHold(THandle file) : File(std::move(file)) {}

private:
    THandle File;
};

// A folder has no bytes to lock: its lock is a named semaphore of one,
// named by the folder's volume and index, which only its holder keeps open,
// so the system removes it when the holder ends, by a crash too, and
// nothing is left on disk.
class TFolderHold : public TFileLock::THold {
public:
    explicit TFolderHold(HANDLE semaphore) : Semaphore(semaphore) {}
    ~TFolderHold() override
    {
        ::ReleaseSemaphore(Semaphore, 1, nullptr);
        ::CloseHandle(Semaphore);
    }
    TFolderHold(const TFolderHold&) = delete;
    TFolderHold& operator=(const TFolderHold&) = delete;

private:
    HANDLE Semaphore;
};

// A listing's failure: a name that names nothing Windows has is a folder
// that is not there, and a folder another program keeps us out of, one we
// may not list.
TFileStatus ListingStatus(DWORD error)
{
    switch (error) {
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_NOT_READY:
    case ERROR_FILENAME_EXCED_RANGE:
        return TFileStatus(TFileError::NotFound, ReasonOfSystem(error));
    case ERROR_SHARING_VIOLATION:
        return TFileStatus(TFileError::Permission, ReasonOfSystem(error));
    default:
        return StatusOfSystem(error);
    }
}

const wchar_t* FolderOrHere(const std::wstring& folder)
{
    return folder.empty() ? L"." : folder.c_str();
}

// A search that found nothing says so for a missing folder too: only a
// folder that is there has listed nothing.
TFileStatus NothingFoundIn(TWindowsCalls& calls, const std::wstring& folder)
{
    const DWORD attributes = calls.GetFileAttributesW(FolderOrHere(folder));
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return ListingStatus(::GetLastError());
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return TFileStatus(TFileError::NotFound, ReasonOfSystem(ERROR_DIRECTORY));
    return {};
}

struct TFindCloser {
    void operator()(HANDLE search) const { ::FindClose(search); }
};
using TSearch = std::unique_ptr<std::remove_pointer_t<HANDLE>, TFindCloser>;

bool HasDrive(const std::string& path)
{
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

}  // namespace

THandle LookAt(TWindowsCalls& calls, const std::wstring& wide)
{
    return THandle(calls, calls.CreateFileW(wide, FILE_READ_ATTRIBUTES, ShareAll, OPEN_EXISTING,
                                            FILE_FLAG_BACKUP_SEMANTICS));
}

bool NoHolderKeeps(TWindowsCalls& calls, const std::wstring& path)
{
    return RetryWhileInUse([&] {
        const THandle removable = OpenForRemoval(calls, path);
        return removable || ::GetLastError() != ERROR_SHARING_VIOLATION;
    });
}

bool MoveOver(TWindowsCalls& calls, const std::wstring& from, const std::wstring& to)
{
    return RetryWhileInUse([&] {
        const DWORD target = calls.GetFileAttributesW(to);
        if (target != INVALID_FILE_ATTRIBUTES && (target & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            // Asked first: wine's ReplaceFileW leaves a file of its own
            // ("rf*.tmp") in the folder each time a holder keeps it from
            // removing either file.
            for (const std::wstring* path : {&from, &to}) {
                const THandle removable = OpenForRemoval(calls, *path);
                if (!removable && ::GetLastError() == ERROR_SHARING_VIOLATION)
                    return false;
            }
            if (calls.ReplaceFileW(to, from)) {
                // The marks the user set (hidden, system, archive), where the
                // replace did not carry them itself (wine does not).
                const DWORD marks = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
                const DWORD now = calls.GetFileAttributesW(to);
                if (now != INVALID_FILE_ATTRIBUTES && (now & marks) != (target & marks)) {
                    const DWORD kept = (now & ~(marks | FILE_ATTRIBUTE_NORMAL)) | (target & marks);
                    ::SetFileAttributesW(to.c_str(), kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL);
                }
                return true;
            }
            // Replaced file gone, replacement still under its own name: the
            // name is free, so the move below finishes the job.
            if (::GetLastError() != ERROR_UNABLE_TO_MOVE_REPLACEMENT)
                return false;
        }
        return calls.MoveFileExW(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    });
}

TFileStatus TWindowsFileSystem::Read(const std::string& path, TFileContent& content)
{
    content = {};
    std::wstring wide;
    if (!WidePath(path, wide))
        return NoUnicodeStatus();
    // A folder opens too, to be told apart from a file that cannot be read.
    THandle file;
    const bool opened = RetryWhileInUse([&] {
        file = THandle(Calls, Calls.CreateFileW(wide, GENERIC_READ, ShareAll, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS));
        return static_cast<bool>(file);
    });
    if (!opened) {
        const DWORD error = ::GetLastError();
        return error == ERROR_ACCESS_DENIED && IsFolder(Calls, wide) ? NotRegularStatus() : StatusOfSystem(error);
    }
    // A device (NUL, CON) is no file.
    if (::GetFileType(file.Get()) != FILE_TYPE_DISK)
        return NotRegularStatus();
    BY_HANDLE_FILE_INFORMATION info;
    if (!Calls.GetFileInformationByHandle(file.Get(), &info))
        return StatusOfLastError();
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return NotRegularStatus();
    content.Bytes.reserve(static_cast<std::size_t>((std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow));
    char buffer[1 << 16];
    for (;;) {
        DWORD got = 0;
        if (!Calls.ReadFile(file.Get(), buffer, sizeof buffer, &got)) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_HANDLE_EOF || error == ERROR_BROKEN_PIPE)
                break;
            return StatusOfSystem(error);
        }
        if (got == 0)
            break;
        content.Bytes.append(buffer, got);
    }
    content.Stamp = StampOf(info.dwVolumeSerialNumber, (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow,
                            content.Bytes);
    return {};
}

TFileStatus TWindowsFileSystem::CheckReplaceable(const std::string& path)
{
    std::wstring wide;
    std::wstring folder;
    if (!WidePath(path, wide) || !WidePath(FolderOfPath(path), folder))
        return NoUnicodeStatus();
    if (Calls.GetFileAttributesW(folder) == INVALID_FILE_ATTRIBUTES)
        return StatusOfLastError();
    const DWORD attributes = Calls.GetFileAttributesW(wide);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0 &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return TFileStatus(TFileError::ReadOnly, ReasonOfSystem(ERROR_ACCESS_DENIED));
    return {};
}

TFileStatus TWindowsFileSystem::LockFolder(const std::string& folder, TFileLock& lock)
{
    lock.Release();
    std::wstring wide;
    if (!WidePath(folder, wide))
        return NoUnicodeStatus();
    BY_HANDLE_FILE_INFORMATION info;
    {
        const THandle look = LookAt(Calls, wide);
        if (!look || !Calls.GetFileInformationByHandle(look.Get(), &info))
            return StatusOfLastError();
    }
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return StatusOfSystem(ERROR_DIRECTORY);
    wchar_t name[80];
    std::swprintf(name, 80, L"Local\\kel-folder-%08lx-%08lx%08lx", info.dwVolumeSerialNumber, info.nFileIndexHigh,
                  info.nFileIndexLow);
    const HANDLE semaphore = ::CreateSemaphoreW(nullptr, 1, 1, name);
    if (semaphore == nullptr)
        return StatusOfLastError();
    if (::WaitForSingleObject(semaphore, 0) != WAIT_OBJECT_0) {
        ::CloseHandle(semaphore);
        return TFileStatus(TFileError::InUse, ReasonOfSystem(ERROR_LOCK_VIOLATION));
    }
    lock = TFileLock(std::make_unique<TFolderHold>(semaphore));
    return {};
}

TFileStatus TWindowsFileSystem::LockFile(const std::string& path, bool createNew, TFileLock& lock)
{
    lock.Release();
    std::wstring wide;
    if (!WidePath(path, wide))
        return NoUnicodeStatus();
    THandle file(Calls, Calls.CreateFileW(wide, GENERIC_READ | GENERIC_WRITE, ShareAll,
                                          createNew ? CREATE_NEW : OPEN_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT));
    if (!file)
        return StatusOfLastError();
    OVERLAPPED place = LockPlace();
    if (!Calls.LockFileEx(file.Get(), &place)) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING)
            return TFileStatus(TFileError::InUse, ReasonOfSystem(error));
        if (error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION)
            return TFileStatus(TFileError::NoLocks, ReasonOfSystem(error));
        return StatusOfSystem(error);
    }
    lock = TFileLock(std::make_unique<TFileHold>(std::move(file)));
    return {};
}

TFileStatus TWindowsFileSystem::List(const std::string& folder, std::string_view pattern,
                                     const std::function<void(const TFolderEntry&)>& found)
{
    std::wstring wideFolder;
    // Bytes that are not UTF-8 name no folder Windows has.
    if (!WidePath(folder, wideFolder))
        return TFileStatus(TFileError::NotFound, ReasonOfSystem(ERROR_NO_UNICODE_TRANSLATION));
    // The folder part ends in a separator or a drive's colon; its full form
    // ("C:" as "C:\work") may not, and the wildcard follows it.
    if (!wideFolder.empty() && !wideFolder.ends_with(L'\\'))
        wideFolder += L'\\';
    // No wildcard, or one no name can match: the folder is only looked at.
    std::wstring wildcard;
    const bool lookOnly = !WideOf(pattern, CP_UTF8, wildcard) || wildcard.empty();
    WIN32_FIND_DATAW data;
    const HANDLE first = Calls.FindFirstFileExW(wideFolder + (lookOnly ? L"*" : wildcard), &data);
    if (first == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES)
            return NothingFoundIn(Calls, wideFolder);
        return ListingStatus(error);
    }
    const TSearch search(first);
    if (lookOnly)
        return {};
    do {
        found(TFolderEntry{Utf8Of(data.cFileName), data.dwFileAttributes & ListedAttributes,
                           static_cast<std::int64_t>((std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow),
                           UnixTimeOf(data.ftLastWriteTime)});
    } while (Calls.FindNextFileW(search.get(), &data));
    const DWORD error = ::GetLastError();
    return error == ERROR_NO_MORE_FILES ? TFileStatus() : StatusOfSystem(error);
}

TFileStatus TWindowsFileSystem::MakeFolders(const std::string& path)
{
    return MakeEachFolder(path, [this](const std::string& folder) {
        std::wstring wide;
        if (!WidePath(folder, wide))
            return NoUnicodeStatus();
        return Calls.CreateDirectoryW(wide) ? TFileStatus() : StatusOfLastError();
    });
}

TFileStatus TWindowsFileSystem::Remove(const std::string& path)
{
    std::wstring wide;
    if (!WidePath(path, wide))
        return NoUnicodeStatus();
    return RetryWhileInUse([&] { return Calls.DeleteFileW(wide) != 0; }) ? TFileStatus() : StatusOfLastError();
}

TFileStatus TWindowsFileSystem::Move(const std::string& from, const std::string& to)
{
    std::wstring wideFrom;
    std::wstring wideTo;
    if (!WidePath(from, wideFrom) || !WidePath(to, wideTo))
        return NoUnicodeStatus();
    return MoveOver(Calls, wideFrom, wideTo) ? TFileStatus() : StatusOfLastError();
}

TFileStatus TWindowsFileSystem::Exists(const std::string& path, TEntryType* type)
{
    std::wstring wide;
    if (!WidePath(path, wide))
        return NoUnicodeStatus();
    const DWORD attributes = Calls.GetFileAttributesW(wide);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return StatusOfLastError();
    if (type != nullptr)
        *type = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? TEntryType::Folder
                : (attributes & FILE_ATTRIBUTE_DEVICE) != 0  ? TEntryType::Other
                                                              : TEntryType::File;
    return {};
}

TFileStatus TWindowsFileSystem::FullPath(const std::string& path, std::string& full)
{
    std::wstring wide;
    if (!WidePath(path, wide))
        return NoUnicodeStatus();
    std::wstring final(32768, L'\0');
    {
        const THandle look = LookAt(Calls, wide);
        if (!look)
            return StatusOfLastError();
        const DWORD length =
            ::GetFinalPathNameByHandleW(look.Get(), final.data(), static_cast<DWORD>(final.size()), FILE_NAME_NORMALIZED);
        // Where the system cannot tell (wine, for a path past MAX_PATH, asks
        // for more room whatever it is given): the full path, normalised, of
        // the file the handle found, its links not followed.
        if (length == 0 || length >= final.size())
            final = wide;
        else
            final.resize(length);
    }
    // The plain form where it is short enough for every call.
    if (final.size() < MAX_PATH + 4) {
        if (final.starts_with(L"\\\\?\\UNC\\"))
            final = L"\\\\" + final.substr(8);
        else if (final.starts_with(L"\\\\?\\"))
            final = final.substr(4);
    }
    full = Utf8Of(final);
    return {};
}

// NTFS takes 255 UTF-16 units in a name: 255 bytes of UTF-8 always fit.
std::size_t TWindowsFileSystem::LongestName(const std::string&)
{
    return 255;
}

TFileStatus TWindowsFileSystem::VolumeLabel(const std::string& folder, std::string& label)
{
    const TFileStatus none(TFileError::NotFound, TUtf8Text());
    std::wstring wide;
    if (!WidePath(folder, wide))
        return none;
    const wchar_t* const path = FolderOrHere(wide);
    if (Calls.GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES)
        return StatusOfLastError();
    // The volume's root is never longer than the path it holds.
    std::wstring root(wide.size() + MAX_PATH + 1, L'\0');
    if (!::GetVolumePathNameW(path, root.data(), static_cast<DWORD>(root.size())))
        return StatusOfLastError();
    root.resize(root.find(L'\0'));
    wchar_t name[MAX_PATH + 1] = {};
    if (!::GetVolumeInformationW(root.c_str(), name, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0) ||
        name[0] == L'\0')
        return none;
    label = Utf8Of(name);
    return {};
}

std::string TWindowsFileSystem::WorkingFolder()
{
    const DWORD size = ::GetCurrentDirectoryW(0, nullptr);
    std::wstring working(size, L'\0');
    if (size == 0 || ::GetCurrentDirectoryW(size, working.data()) + 1 != size)
        return {};
    working.resize(size - 1);
    return Utf8Of(working);
}

}  // namespace windows

std::string FolderOfPath(const std::string& path)
{
    const auto separator = path.find_last_of("/\\");
    if (separator == std::string::npos)
        return windows::HasDrive(path) ? path.substr(0, 2) : ".";
    // The root keeps its separator: "\", "C:\".
    if (separator == 0 || (separator == 2 && windows::HasDrive(path)))
        return path.substr(0, separator + 1);
    return path.substr(0, separator);
}

std::string BaseOfPath(const std::string& path)
{
    const auto separator = path.find_last_of("/\\");
    if (separator == std::string::npos)
        return windows::HasDrive(path) ? path.substr(2) : path;
    return path.substr(separator + 1);
}

TFileSystem& RealFileSystem()
{
    static windows::TWindowsFileSystem system;
    return system;
}

}  // namespace kel
