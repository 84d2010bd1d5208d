// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The file layer on Windows: each call keeps its POSIX meaning, made of the
// system's wide calls. Descriptors are the C library's, wrapping handles.
#include "config/Filelayer.h"

#include "Inuse_windows.h"
#include "Widepath_windows.h"

#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <cwchar>
#include <map>
#include <mutex>

namespace kel {

using windows::FailFromSystem;
using windows::RetryWhileInUse;
using windows::WidePath;

namespace {

HANDLE HandleOf(int fd)
{
    return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

// Others may read, write, rename and remove what we hold open, as on POSIX.
constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A handle that may delete the file, refused with a sharing violation
// while another program holds the file without sharing its deletion.
HANDLE OpenForRemoval(const std::wstring& path)
{
    return ::CreateFileW(path.c_str(), DELETE, ShareAll, nullptr, OPEN_EXISTING, 0, nullptr);
}

bool IsFolder(const std::wstring& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void Fill(const BY_HANDLE_FILE_INFORMATION& info, struct stat* status)
{
    *status = {};
    const bool folder = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const bool readOnly = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0 && !folder;
    status->st_mode = static_cast<unsigned short>((folder ? S_IFDIR | 0555 : S_IFREG | 0444) | (readOnly ? 0 : 0222));
    status->st_size = static_cast<off_t>((std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow);
    status->st_dev = info.dwVolumeSerialNumber;
    // Only the low bits fit; the whole index is IdentifyFile's.
    status->st_ino = static_cast<ino_t>(info.nFileIndexLow);
    status->st_nlink = static_cast<short>(info.nNumberOfLinks);
    status->st_mtime = windows::UnixTimeOf(info.ftLastWriteTime);
}

int StatHandle(HANDLE handle, struct stat* status)
{
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(handle, &info))
        return FailFromSystem();
    Fill(info, status);
    return 0;
}

// use(handle) with a handle that only looks at the file (or folder) wide
// names, links followed; -1 and errno when there is none. Such a handle
// reads no bytes, so no holder's sharing keeps it out.
template <typename Use>
int LookAt(const std::wstring& wide, Use use)
{
    const HANDLE handle = ::CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES, ShareAll, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return FailFromSystem();
    const int result = use(handle);
    ::CloseHandle(handle);
    return result;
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

// A folder has no bytes to lock: its lock is a named semaphore of one,
// named by the folder's volume and index, held for the descriptor. Only its
// holder keeps a handle, so the system removes it when the holder ends, by
// a crash too, and nothing is left on disk.
class TFolderLocks {
public:
    int Lock(int fd, const BY_HANDLE_FILE_INFORMATION& folder, bool wait)
    {
        const std::lock_guard guard(Mutex);
        if (Held.contains(fd))
            return 0;
        wchar_t name[80];
        std::swprintf(name, 80, L"Local\\kel-folder-%08lx-%08lx%08lx", folder.dwVolumeSerialNumber,
                      folder.nFileIndexHigh, folder.nFileIndexLow);
        const HANDLE semaphore = ::CreateSemaphoreW(nullptr, 1, 1, name);
        if (semaphore == nullptr)
            return FailFromSystem();
        if (::WaitForSingleObject(semaphore, wait ? INFINITE : 0) != WAIT_OBJECT_0) {
            ::CloseHandle(semaphore);
            errno = EWOULDBLOCK;
            return -1;
        }
        Held.emplace(fd, semaphore);
        return 0;
    }
    void Unlock(int fd)
    {
        const std::lock_guard guard(Mutex);
        const auto it = Held.find(fd);
        if (it == Held.end())
            return;
        ::ReleaseSemaphore(it->second, 1, nullptr);
        ::CloseHandle(it->second);
        Held.erase(it);
    }

private:
    std::mutex Mutex;
    std::map<int, HANDLE> Held;
};

TFolderLocks& FolderLocks()
{
    static TFolderLocks locks;
    return locks;
}

}  // namespace

int TFileLayer::Open(const char* path, int flags, mode_t mode)
{
    std::wstring wide;
    if (!WidePath(path, wide))
        return -1;
    const int direction = flags & (O_RDONLY | O_WRONLY | O_RDWR);
    DWORD access = direction == O_WRONLY ? GENERIC_WRITE
                   : direction == O_RDWR ? GENERIC_READ | GENERIC_WRITE
                                         : GENERIC_READ;
    DWORD disposition = OPEN_EXISTING;
    if ((flags & O_CREAT) != 0)
        disposition = (flags & O_EXCL) != 0 ? CREATE_NEW : (flags & O_TRUNC) != 0 ? CREATE_ALWAYS : OPEN_ALWAYS;
    else if ((flags & O_TRUNC) != 0)
        disposition = TRUNCATE_EXISTING;
    DWORD attributes = (flags & O_CREAT) != 0 && (mode & S_IWUSR) == 0 ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL;
    // A folder opens for reading, as on POSIX: fstat then tells what it is.
    if (direction == O_RDONLY)
        attributes |= FILE_FLAG_BACKUP_SEMANTICS;
    if ((flags & O_DIRECTORY) != 0)
        access = FILE_READ_ATTRIBUTES;
    if ((flags & O_NOFOLLOW) != 0)
        attributes |= FILE_FLAG_OPEN_REPARSE_POINT;
    // Windows refuses to write a read-only file to everyone; so must a
    // layer that runs with the rights to ignore it (wine as root).
    if ((access & GENERIC_WRITE) != 0 && disposition != CREATE_NEW) {
        const DWORD existing = ::GetFileAttributesW(wide.c_str());
        if (existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_READONLY) != 0 &&
            (existing & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            errno = EACCES;
            return -1;
        }
    }
    HANDLE handle = INVALID_HANDLE_VALUE;
    const auto open = [&] {
        handle = ::CreateFileW(wide.c_str(), access, ShareAll, nullptr, disposition, attributes, nullptr);
        return handle != INVALID_HANDLE_VALUE;
    };
    if (!RetryWhileInUse(open)) {
        const DWORD error = ::GetLastError();
        errno = error == ERROR_ACCESS_DENIED && IsFolder(wide) ? EISDIR : windows::ErrnoOf(error);
        return -1;
    }
    if ((flags & O_DIRECTORY) != 0) {
        BY_HANDLE_FILE_INFORMATION info;
        if (!::GetFileInformationByHandle(handle, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            ::CloseHandle(handle);
            errno = ENOTDIR;
            return -1;
        }
    }
    const int fd = ::_open_osfhandle(reinterpret_cast<std::intptr_t>(handle), O_BINARY | direction);
    if (fd < 0) {
        ::CloseHandle(handle);
        errno = EMFILE;
    }
    return fd;
}

ssize_t TFileLayer::Read(int fd, void* buffer, std::size_t size)
{
    DWORD got = 0;
    const auto asked = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (!::ReadFile(HandleOf(fd), buffer, asked, &got, nullptr)) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_HANDLE_EOF || error == ERROR_BROKEN_PIPE)
            return 0;
        errno = windows::ErrnoOf(error);
        return -1;
    }
    return static_cast<ssize_t>(got);
}

ssize_t TFileLayer::Write(int fd, const void* buffer, std::size_t size)
{
    DWORD written = 0;
    const auto asked = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (!::WriteFile(HandleOf(fd), buffer, asked, &written, nullptr))
        return FailFromSystem();
    return static_cast<ssize_t>(written);
}

int TFileLayer::Fsync(int fd)
{
    const HANDLE handle = HandleOf(fd);
    if (::FlushFileBuffers(handle))
        return 0;
    // A folder cannot be flushed without writing rights to it; its entries
    // are made durable by the write-through replace instead.
    BY_HANDLE_FILE_INFORMATION info;
    if (::GetFileInformationByHandle(handle, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return 0;
    return FailFromSystem();
}

int TFileLayer::Close(int fd)
{
    FolderLocks().Unlock(fd);
    return ::_close(fd);
}

int TFileLayer::Fstat(int fd, struct stat* status) { return StatHandle(HandleOf(fd), status); }

int TFileLayer::Stat(const char* path, struct stat* status)
{
    std::wstring wide;
    if (!WidePath(path, wide))
        return -1;
    return LookAt(wide, [&](HANDLE handle) { return StatHandle(handle, status); });
}

// Links are followed: a Windows link is replaced through what it names.
int TFileLayer::Lstat(const char* path, struct stat* status) { return Stat(path, status); }

ssize_t TFileLayer::ReadLink(const char*, char*, std::size_t)
{
    errno = EINVAL;
    return -1;
}

int TFileLayer::Access(const char* path, int mode)
{
    std::wstring wide;
    if (!WidePath(path, wide))
        return -1;
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return FailFromSystem();
    if ((mode & W_OK) != 0 && (attributes & FILE_ATTRIBUTE_READONLY) != 0 &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        errno = EACCES;
        return -1;
    }
    return 0;
}

int TFileLayer::Flock(int fd, int operation)
{
    const HANDLE handle = HandleOf(fd);
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(handle, &info))
        return FailFromSystem();
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        if ((operation & LOCK_UN) == 0)
            return FolderLocks().Lock(fd, info, (operation & LOCK_NB) == 0);
        FolderLocks().Unlock(fd);
        return 0;
    }
    OVERLAPPED place = LockPlace();
    if ((operation & LOCK_UN) != 0)
        return ::UnlockFileEx(handle, 0, 1, 0, &place) ? 0 : FailFromSystem();
    DWORD how = (operation & LOCK_EX) != 0 ? LOCKFILE_EXCLUSIVE_LOCK : 0;
    if ((operation & LOCK_NB) != 0)
        how |= LOCKFILE_FAIL_IMMEDIATELY;
    if (::LockFileEx(handle, how, 0, 1, 0, &place))
        return 0;
    const DWORD error = ::GetLastError();
    errno = error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? EWOULDBLOCK : windows::ErrnoOf(error);
    return -1;
}

int TFileLayer::Mkdir(const char* path, mode_t)
{
    std::wstring wide;
    if (!WidePath(path, wide))
        return -1;
    return ::CreateDirectoryW(wide.c_str(), nullptr) ? 0 : FailFromSystem();
}

int TFileLayer::ListFolder(const char* path, std::vector<std::string>& names)
{
    std::wstring wide;
    if (!WidePath(path, wide))
        return -1;
    if (!IsFolder(wide)) {
        errno = ::GetFileAttributesW(wide.c_str()) == INVALID_FILE_ATTRIBUTES ? ENOENT : ENOTDIR;
        return -1;
    }
    wide += wide.ends_with(L'\\') ? L"*" : L"\\*";
    WIN32_FIND_DATAW found;
    const HANDLE search =
        ::FindFirstFileExW(wide.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    names.clear();
    if (search == INVALID_HANDLE_VALUE)
        return ::GetLastError() == ERROR_FILE_NOT_FOUND ? 0 : FailFromSystem();
    do {
        const std::wstring_view name = found.cFileName;
        if (name != L"." && name != L"..")
            names.push_back(windows::Utf8Of(name));
    } while (::FindNextFileW(search, &found));
    const DWORD error = ::GetLastError();
    ::FindClose(search);
    if (error != ERROR_NO_MORE_FILES) {
        errno = windows::ErrnoOf(error);
        return -1;
    }
    return 0;
}

int TFileLayer::RealPath(const char* path, std::string& resolved)
{
    std::wstring wide;
    if (!WidePath(path, wide))
        return -1;
    std::wstring final(32768, L'\0');
    const int looked = LookAt(wide, [&](HANDLE handle) {
        const DWORD length = ::GetFinalPathNameByHandleW(handle, final.data(), static_cast<DWORD>(final.size()),
                                                         FILE_NAME_NORMALIZED);
        // Where the system cannot tell (wine, for a path past MAX_PATH, asks
        // for more room whatever it is given): the full path, normalised, of
        // the file the handle found, its links not followed.
        if (length == 0 || length >= final.size())
            final = wide;
        else
            final.resize(length);
        return 0;
    });
    if (looked != 0)
        return -1;
    // The plain form where it is short enough for every call.
    if (final.size() < MAX_PATH + 4) {
        if (final.starts_with(L"\\\\?\\UNC\\"))
            final = L"\\\\" + final.substr(8);
        else if (final.starts_with(L"\\\\?\\"))
            final = final.substr(4);
    }
    resolved = windows::Utf8Of(final);
    return 0;
}

// Windows has no mode bits or owner to copy: replacing the file keeps the
// old one's security descriptor and attributes (Rename).
int TFileLayer::Fchmod(int, mode_t) { return 0; }
int TFileLayer::Fchown(int, uid_t, gid_t) { return 0; }

// A second name only for a file we could remove again. While another
// program holds the file without sharing its deletion (a game's fopen), no
// name of it can be unlinked: a replace that then failed would leave the
// second name in the user's folder. The handle that asks for deletion is
// held while the link is made, so no such holder comes in between. POSIX
// has no such holders; this is the one place that must tell them.
int TFileLayer::Link(const char* from, const char* to)
{
    std::wstring wideFrom;
    std::wstring wideTo;
    if (!WidePath(from, wideFrom) || !WidePath(to, wideTo))
        return -1;
    const auto link = [&] {
        const HANDLE removable = OpenForRemoval(wideFrom);
        if (removable == INVALID_HANDLE_VALUE)
            return false;
        const bool made = ::CreateHardLinkW(wideTo.c_str(), wideFrom.c_str(), nullptr);
        const DWORD error = ::GetLastError();
        ::CloseHandle(removable);
        ::SetLastError(error);
        return made;
    };
    return RetryWhileInUse(link) ? 0 : FailFromSystem();
}

namespace {

// False, with the sharing violation, while another program holds the file
// without sharing its deletion.
bool NoHolderKeeps(const std::wstring& path)
{
    const HANDLE removable = OpenForRemoval(path);
    if (removable == INVALID_HANDLE_VALUE)
        return ::GetLastError() != ERROR_SHARING_VIOLATION;
    ::CloseHandle(removable);
    return true;
}

// Over an existing file, ReplaceFileW: the new file takes the old one's
// security descriptor, attributes and streams. Otherwise a move that is
// on disk before it returns.
bool Replace(const std::wstring& wideFrom, const std::wstring& wideTo)
{
    const DWORD target = ::GetFileAttributesW(wideTo.c_str());
    if (target != INVALID_FILE_ATTRIBUTES && (target & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        // Asked first: wine's ReplaceFileW leaves a file of its own ("rf*.tmp")
        // in the folder each time a holder keeps it from removing either file.
        if (!NoHolderKeeps(wideFrom) || !NoHolderKeeps(wideTo))
            return false;
        if (::ReplaceFileW(wideTo.c_str(), wideFrom.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                           nullptr)) {
            // The marks the user set (hidden, system, archive), where the
            // replace did not carry them itself (wine does not).
            const DWORD marks = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
            const DWORD now = ::GetFileAttributesW(wideTo.c_str());
            if (now != INVALID_FILE_ATTRIBUTES && (now & marks) != (target & marks)) {
                const DWORD kept = (now & ~(marks | FILE_ATTRIBUTE_NORMAL)) | (target & marks);
                ::SetFileAttributesW(wideTo.c_str(), kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL);
            }
            return true;
        }
        // Replaced file gone, replacement still under its own name: the
        // name is free, so the move below finishes the job.
        if (::GetLastError() != ERROR_UNABLE_TO_MOVE_REPLACEMENT)
            return false;
    }
    return ::MoveFileExW(wideFrom.c_str(), wideTo.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

}  // namespace

int TFileLayer::Rename(const char* from, const char* to)
{
    std::wstring wideFrom;
    std::wstring wideTo;
    if (!WidePath(from, wideFrom) || !WidePath(to, wideTo))
        return -1;
    return RetryWhileInUse([&] { return Replace(wideFrom, wideTo); }) ? 0 : FailFromSystem();
}

int TFileLayer::Unlink(const char* path)
{
    std::wstring wide;
    if (!WidePath(path, wide))
        return -1;
    return RetryWhileInUse([&] { return ::DeleteFileW(wide.c_str()) != 0; }) ? 0 : FailFromSystem();
}

// Extended attributes are POSIX's; a Windows file's streams stay with it
// through ReplaceFileW.
ssize_t TFileLayer::Flistxattr(int, char*, std::size_t) { return 0; }
ssize_t TFileLayer::Fgetxattr(int, const char*, void*, std::size_t)
{
    errno = ENODATA;
    return -1;
}
int TFileLayer::Fsetxattr(int, const char*, const void*, std::size_t, int)
{
    errno = ENOTSUP;
    return -1;
}

// NTFS takes 255 UTF-16 units in a name: 255 bytes of UTF-8 always fit.
long TFileLayer::Pathconf(const char*, int name)
{
    if (name == _PC_NAME_MAX)
        return 255;
    errno = EINVAL;
    return -1;
}

namespace {

bool HasDrive(const std::string& path)
{
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

}  // namespace

std::string FolderOfPath(const std::string& path)
{
    const auto separator = path.find_last_of("/\\");
    if (separator == std::string::npos)
        return HasDrive(path) ? path.substr(0, 2) : ".";
    // The root keeps its separator: "\", "C:\".
    if (separator == 0 || (separator == 2 && HasDrive(path)))
        return path.substr(0, separator + 1);
    return path.substr(0, separator);
}

std::string BaseOfPath(const std::string& path)
{
    const auto separator = path.find_last_of("/\\");
    if (separator == std::string::npos)
        return HasDrive(path) ? path.substr(2) : path;
    return path.substr(separator + 1);
}

TFileLayer& RealFileLayer()
{
    static TFileLayer system;
    return system;
}

}  // namespace kel
