// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The file system on POSIX systems, but its replace (Replace_posix.cpp).
#include "Filesystem_posix.h"

#include "Filecommon.h"
#include "Localetext.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>

namespace kel {

// Carries out file operations through the table of system calls in Calls and turns a failed call's
// errno into a TFileStatus by way of StatusOfErrno. Each operation starts afresh from the path it
// is given, so Calls is the only state they share. Descriptors and open folders belong to small
// owning objects, which let them go on every return. Lock does the work for both kinds of lock and
// hands its descriptor to the caller's TFileLock, which then holds the lock. errno must be read
// before another call can overwrite it.
TUtf8Text ReasonOfErrno(int error)
{
    return TUtf8Text(LocaleTextToUtf8(std::strerror(error)));
}

TFileStatus StatusOfErrno(int error)
{
    // A code not listed below, such as EIO, stays Other, and only the reason's text tells it
    // apart.
    TFileError kind = TFileError::Other;
    switch (error) {
    case ENOENT:
    case ENOTDIR:  // a part of the path is a file: nothing can be found under it
        kind = TFileError::NotFound;
        break;
    case EEXIST:
        kind = TFileError::AlreadyExists;
        break;
    case EACCES:
    case EPERM:
    case EROFS:
        kind = TFileError::Permission;
        break;
    case EBUSY:
        kind = TFileError::InUse;
        break;
    case ENOSPC:
    case EDQUOT:
        kind = TFileError::NoSpace;
        break;
    default:
        break;
    }
    return TFileStatus(kind, ReasonOfErrno(error));
}

namespace {

// A lock is the descriptor's: it ends when the descriptor is closed.
class TPosixHold : public TFileLock::THold {
public:
    // Taking the descriptor over keeps it open after Lock returns; a hold that only borrowed it
    // would lose the lock there.
    explicit TPosixHold(TFd fd) : Fd(std::move(fd)) {}

private:
    TFd Fd;
};

// A folder that cannot be listed: a name that leads nowhere is one that is
// not there, for a listing.
TFileStatus ListingStatus(int error)
{
    // StatusOfErrno would make both of these Other.
    if (error == ENAMETOOLONG || error == ELOOP)
        return TFileStatus(TFileError::NotFound, ReasonOfErrno(error));
    return StatusOfErrno(error);
}

// st describes what a link leads to, except when dangling is set: then it is the link's own. A
// regular file ".cfg" with mode 0444 gets Hidden | ReadOnly, 0x03. Archive is never set here.
std::uint32_t AttributesOf(std::string_view name, const struct stat& st, bool dangling)
{
    std::uint32_t bits = 0;
    if (name.starts_with('.') && name != "." && name != "..")
        bits |= TFileAttributes::Hidden;
    if (S_ISDIR(st.st_mode))
        bits |= TFileAttributes::Folder;
    else if (dangling || !S_ISREG(st.st_mode))
        bits |= TFileAttributes::System;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        bits |= TFileAttributes::ReadOnly;
    return bits;
}

// The folder must be closed through the table that opened it, so the deleter carries the table
// along.
struct TDirCloser {
    TPosixCalls* Calls;
    void operator()(DIR* folder) const { Calls->Closedir(folder); }
};

// udev writes the unsafe bytes of a label as \xHH.
std::string DecodedLabel(std::string_view raw)
{
    std::string decoded;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // In "My\x20Disk" the backslash is at 2: "20" becomes a space, i moves to 5 and the loop's
        // own step takes it to "D" at 6. Both digits must be there, so a label ending in "\x2" is
        // copied as it stands.
        if (raw[i] == '\\' && i + 3 < raw.size() && raw[i + 1] == 'x') {
            decoded += static_cast<char>(std::stoi(std::string(raw.substr(i + 2, 2)), nullptr, 16));
            i += 3;
        } else {
            decoded += raw[i];
        }
    }
    return decoded;
}

}  // namespace

TFileStatus TPosixFileSystem::Read(const std::string& path, TFileContent& content)
{
    content = {};
    // O_NONBLOCK: opening a FIFO must not wait for a writer. It changes
    // nothing for the regular files we go on to read.
    const TFd file(Calls, Calls.Open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0));
    if (!file)
        return StatusOfErrno(errno);
    // Asked of the open descriptor, not the path: type, device and inode are then those of the
    // file whose bytes are read, even if the path is given to another file meanwhile.
    struct stat status {};
    if (Calls.Fstat(file.Get(), &status) != 0)
        return StatusOfErrno(errno);
    if (!S_ISREG(status.st_mode))
        return NotRegularStatus();
    // Only a hint: the loop reads until read returns 0, so a file that grew or shrank since Fstat
    // is still taken to its actual end.
    content.Bytes.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = Calls.Read(file.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return StatusOfErrno(errno);
        }
        if (got == 0)
            break;
        content.Bytes.append(buffer, static_cast<std::size_t>(got));
    }
    // Set only once the whole file is read, so a failed read leaves a stamp whose Exists is false.
    // Its size counts the bytes read, not st_size.
    content.Stamp = StampOf(static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
                            content.Bytes);
    return {};
}

TFileStatus TPosixFileSystem::CheckReplaceable(const std::string& path)
{
    // The new version is made beside the file, so the folder must take it.
    if (Calls.Access(FolderOfPath(path).c_str(), W_OK) != 0)
        return StatusOfErrno(errno);
    // A missing file passes, since a new one can be made. A refusal here concerns the file itself,
    // hence ReadOnly, while the same errno for the folder above stays Permission.
    if (Calls.Access(path.c_str(), W_OK) != 0 && errno != ENOENT)
        return TFileStatus(errno == EACCES || errno == EPERM || errno == EROFS ? TFileError::ReadOnly
                                                                                : StatusOfErrno(errno).GetError(),
                           ReasonOfErrno(errno));
    return {};
}

TFileStatus TPosixFileSystem::Lock(const std::string& path, int flags, TFileLock& lock)
{
    // Let go first: flock treats a second open of the same file as a rival even within one
    // process, so locking again what lock already holds would give InUse.
    lock.Release();
    TFd fd(Calls, Calls.Open(path.c_str(), flags, 0600));
    if (!fd)
        return StatusOfErrno(errno);
    if (Calls.Flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK)
            return TFileStatus(TFileError::InUse, ReasonOfErrno(error));
        // A file that Open has just made stays in place.
        if (error == ENOLCK || error == EOPNOTSUPP || error == ENOTSUP || error == EINVAL)
            return TFileStatus(TFileError::NoLocks, ReasonOfErrno(error));
        return StatusOfErrno(error);
    }
    lock = TFileLock(std::make_unique<TPosixHold>(std::move(fd)));
    return {};
}

TFileStatus TPosixFileSystem::LockFolder(const std::string& folder, TFileLock& lock)
{
    // O_DIRECTORY makes a plain file fail with ENOTDIR, which becomes NotFound.
    return Lock(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC, lock);
}

TFileStatus TPosixFileSystem::LockFile(const std::string& path, bool createNew, TFileLock& lock)
{
    // Without O_EXCL a file already there is opened with its content untouched. O_NOFOLLOW refuses
    // a link as the last part of the path.
    return Lock(path, O_RDWR | O_CREAT | (createNew ? O_EXCL : 0) | O_CLOEXEC | O_NOFOLLOW, lock);
}

TFileStatus TPosixFileSystem::List(const std::string& folder, std::string_view pattern,
                                   const std::function<void(const TFolderEntry&)>& found)
{
    const std::unique_ptr<DIR, TDirCloser> dir(Calls.Opendir(folder.empty() ? "." : folder.c_str()),
                                                TDirCloser{&Calls});
    if (!dir)
        return ListingStatus(errno);
    if (pattern.empty())
        return {};
    // fnmatch needs a terminating zero, which a string_view does not promise.
    const std::string wildcard(pattern);
    const int folderFd = ::dirfd(dir.get());
    for (;;) {
        // readdir tells its end from a failure only through errno.
        errno = 0;
        const dirent* entry = Calls.Readdir(dir.get());
        if (entry == nullptr)
            return errno == 0 ? TFileStatus() : StatusOfErrno(errno);
        // With no flags, "*" matches a leading dot too, so hidden names, "." and ".." are listed.
        if (::fnmatch(wildcard.c_str(), entry->d_name, 0) != 0)
            continue;
        // Relative to the open folder: no path to build and resolve per entry.
        struct stat st {};
        bool dangling = false;
        // The first call follows links. When it fails, the second looks at the entry itself, and
        // success there means a link that leads nowhere.
        if (Calls.Fstatat(folderFd, entry->d_name, &st, 0) != 0) {
            if (Calls.Fstatat(folderFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;  // gone since it was listed
            dangling = true;
        }
        found(TFolderEntry{entry->d_name, AttributesOf(entry->d_name, st, dangling), static_cast<std::int64_t>(st.st_size),
                           st.st_mtime});
    }
}

TFileStatus TPosixFileSystem::MakeFolders(const std::string& path)
{
    return MakeEachFolder(path, [this](const std::string& folder) {
        return Calls.Mkdir(folder.c_str(), 0700) == 0 ? TFileStatus() : StatusOfErrno(errno);
    });
}

TFileStatus TPosixFileSystem::Remove(const std::string& path)
{
    return Calls.Unlink(path.c_str()) == 0 ? TFileStatus() : StatusOfErrno(errno);
}

TFileStatus TPosixFileSystem::Move(const std::string& from, const std::string& to)
{
    // rename cannot cross file systems: that fails with EXDEV, reported as Other.
    return Calls.Rename(from.c_str(), to.c_str()) == 0 ? TFileStatus() : StatusOfErrno(errno);
}

TFileStatus TPosixFileSystem::Exists(const std::string& path, TEntryType* type)
{
    struct stat st {};
    if (Calls.Stat(path.c_str(), &st) != 0)
        return StatusOfErrno(errno);
    if (type != nullptr)
        *type = S_ISDIR(st.st_mode) ? TEntryType::Folder : S_ISREG(st.st_mode) ? TEntryType::File : TEntryType::Other;
    return {};
}

TFileStatus TPosixFileSystem::FullPath(const std::string& path, std::string& full)
{
    return Calls.RealPath(path.c_str(), full) == 0 ? TFileStatus() : StatusOfErrno(errno);
}

std::size_t TPosixFileSystem::LongestName(const std::string& folder)
{
    // Unknown: the usual limit; an open that still finds a name too long says so.
    const long longest = Calls.Pathconf(folder.c_str(), _PC_NAME_MAX);
    // pathconf gives -1 both on failure and where there is no limit.
    return longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
}

TFileStatus TPosixFileSystem::VolumeLabel(const std::string& folder, std::string& label)
{
    const TFileStatus none(TFileError::NotFound, TUtf8Text());
    struct stat target {};
    if (Calls.Stat(folder.empty() ? "." : folder.c_str(), &target) != 0)
        return StatusOfErrno(errno);
    const char* const labels = "/dev/disk/by-label";
    const std::unique_ptr<DIR, TDirCloser> dir(Calls.Opendir(labels), TDirCloser{&Calls});
    // Without this folder no label can be looked up, which counts as a volume without one.
    if (!dir)
        return none;
    while (const dirent* entry = Calls.Readdir(dir.get())) {
        const std::string path = std::string(labels) + '/' + entry->d_name;
        struct stat device {};
        if (entry->d_name[0] == '.' || Calls.Stat(path.c_str(), &device) != 0)
            continue;
        // A device node's st_rdev is the number that files on that device carry as st_dev. Stat
        // has followed the label's link to the node, so equal numbers mean this label names the
        // folder's volume.
        if (S_ISBLK(device.st_mode) && device.st_rdev == target.st_dev) {
            label = DecodedLabel(entry->d_name);
            return {};
        }
    }
    return none;
}

std::string TPosixFileSystem::WorkingFolder()
{
    char working[PATH_MAX];
    return ::getcwd(working, sizeof working) != nullptr ? std::string(working) : std::string();
}

std::string FolderOfPath(const std::string& path)
{
    // "a/b.txt" gives "a", "/b.txt" gives "/" and "b.txt" gives ".".
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOfPath(const std::string& path)
{
    // Without a slash rfind gives npos, and adding 1 wraps it to 0: the whole path is the name. A
    // path ending in a slash gives an empty name.
    return path.substr(path.rfind('/') + 1);
}

TFileSystem& RealFileSystem()
{
    // Built on the first call; the language makes that happen once even when several threads
    // arrive together.
    static TPosixFileSystem posix;
    return posix;
}

}  // namespace kel
