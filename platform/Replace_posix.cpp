// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a file on POSIX systems: the bytes go to a temporary file beside
// it, which is flushed to disk and renamed over the old one; the folder is
// flushed after the rename. Until the rename the old file stays whole.
//
// - A symbolic link (or a chain of them) is followed: the file it names gets
//   the new bytes, in its own folder, and the link stays a link.
// - The new file keeps the old one's mode, owner, group and extended
//   attributes, POSIX ACLs among them. The owner only where the system lets
//   us; then the group still, where we are a member of it; an attribute the
//   system will not let us set (a kind the file system does not take, or
//   trusted.* and security.* without the privilege) is left out. Those
//   refusals are not errors; any other failure is.
// - A file the user could not open for writing is not replaced (ReadOnly),
//   although the folder would let us rename over it.
// - A hard-linked file is replaced like any other: its other names keep the
//   old bytes. Rewriting the shared inode in place could leave it torn by a
//   failure part way, which is what replacing exists to prevent.
// - Temporary files are hidden and named ".NAME.kelsave-XXXXXX" (the old
//   version, kept for a moment while the rename is made durable,
//   ".NAME.kelkeep-XXXXXX"), NAME cut short where the whole would be longer
//   than the folder takes, so any name the folder takes can be replaced.
//   Ours are removed on every failure; one left by a crash cannot be told
//   apart for sure from one another process is writing, so it is left alone.
// - The first failure is the one told; a side file that cannot be removed
//   after it does not hide it.
#include "Filesystem_posix.h"

#include "Filecommon.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace kel {

namespace {

// As the kernel's own limit on links followed in one lookup.
constexpr int MaxLinks = 40;

// A list or value of a size that may change between asking for it and
// reading it: call(nullptr, 0) gives the size, call(buffer, size) the bytes.
template <typename Call>
bool ReadSized(Call call, std::vector<char>& bytes)
{
    for (int attempt = 0; attempt < 10; ++attempt) {
        const ssize_t size = call(nullptr, 0);
        if (size < 0)
            return false;
        bytes.resize(static_cast<std::size_t>(size));
        const ssize_t got = call(bytes.data(), bytes.size());
        if (got >= 0) {
            bytes.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
    return false;  // errno is still ERANGE
}

// An attribute the system will not let us set: the file system does not
// take its kind, or it needs a privilege (trusted.*, security.*).
bool MayLeaveOut(std::string_view name, int error)
{
    return error == ENOTSUP || (error == EPERM && (name.starts_with("trusted.") || name.starts_with("security.")));
}

// A file the user may not open for writing.
TFileStatus ProtectedStatus(int error)
{
    if (error == EACCES || error == EPERM || error == EROFS)
        return TFileStatus(TFileError::ReadOnly, ReasonOfErrno(error));
    return StatusOfErrno(error);
}

// One replace of a file, made whole or not at all.
class TPosixReplace {
public:
    TPosixReplace(TPosixCalls& calls, const std::string& path) : Calls(calls), Target(path) {}
    ~TPosixReplace() { Discard(); }
    TPosixReplace(const TPosixReplace&) = delete;
    TPosixReplace& operator=(const TPosixReplace&) = delete;

    TFileStatus Run(std::string_view bytes, const TFileStamp* expected, TFileStamp* written)
    {
        if (TFileStatus found = ResolveLinks(); !found.IsOk())
            return found;
        TFd old;
        if (Exists) {
            if (!S_ISREG(Old.st_mode))
                return NotRegularStatus();
            // Whether the user could have opened the file itself for writing
            // (mode, ACLs, a read-only mount); the folder alone would let the
            // rename replace a write-protected file. The attributes are
            // copied from this descriptor.
            old = TFd(Calls, Calls.Open(Target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0));
            if (!old)
                return ProtectedStatus(errno);
        }
        Longest = TPosixFileSystem(Calls).LongestName(FolderOfPath(Target));
        if (TFileStatus made = CreateTemporary(old.Get()); !made.IsOk())
            return Failed(made);
        old = TFd();
        if (TFileStatus wrote = WriteAll(bytes); !wrote.IsOk())
            return Failed(wrote);
        struct stat made {};
        if (Calls.Fsync(Temporary.Get()) != 0 || Calls.Fstat(Temporary.Get(), &made) != 0 ||
            Calls.Close(Temporary.Release()) != 0)
            return Failed(StatusOfErrno(errno));
        if (expected != nullptr)
            if (TFileStatus same = StillAsRead(*expected); !same.IsOk())
                return Failed(same);
        if (TFileStatus committed = Commit(); !committed.IsOk())
            return committed;
        if (written != nullptr)
            *written = StampOf(static_cast<std::uint64_t>(made.st_dev), static_cast<std::uint64_t>(made.st_ino), bytes);
        return {};
    }

private:
    // Target becomes the file the name leads to; Exists and Old tell what it is.
    TFileStatus ResolveLinks()
    {
        for (int hops = 0;; ++hops) {
            if (Calls.Lstat(Target.c_str(), &Old) != 0) {
                Exists = false;  // a new file, or a link to a file yet to be made
                return errno == ENOENT ? TFileStatus() : StatusOfErrno(errno);
            }
            Exists = true;
            if (!S_ISLNK(Old.st_mode))
                return {};
            if (hops == MaxLinks)
                return StatusOfErrno(ELOOP);
            char buffer[PATH_MAX];
            const ssize_t length = Calls.ReadLink(Target.c_str(), buffer, sizeof buffer);
            if (length < 0)
                return StatusOfErrno(errno);
            if (static_cast<std::size_t>(length) == sizeof buffer)
                return StatusOfErrno(ENAMETOOLONG);
            const std::string link(buffer, static_cast<std::size_t>(length));
            Target = link.front() == '/' ? link : FolderOfPath(Target) + "/" + link;
        }
    }

    // old: the old file, open, or -1 for a new one.
    TFileStatus CreateTemporary(int old)
    {
        // An existing file's content is private until its own mode is set; a
        // new file gets the usual mode under the umask.
        const mode_t mode = Exists ? 0600 : 0666;
        for (int attempt = 0; !Temporary; ++attempt) {
            std::string name = SideName(Target, "kelsave", Longest);
            Temporary = TFd(Calls, Calls.Open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, mode));
            if (Temporary)
                TemporaryName = std::move(name);
            else if (errno != EEXIST || attempt == 100)
                return StatusOfErrno(errno);
        }
        if (!Exists)
            return {};
        // The owner first: changing it may clear the set-user-ID bits. A user
        // may not give a file away but may keep its group, when a member of it
        // (a save shared through a group must stay writable by the group).
        if (Calls.Fchown(Temporary.Get(), Old.st_uid, Old.st_gid) != 0) {
            if (errno != EPERM)
                return StatusOfErrno(errno);
            if (Calls.Fchown(Temporary.Get(), static_cast<uid_t>(-1), Old.st_gid) != 0 && errno != EPERM)
                return StatusOfErrno(errno);
        }
        if (Calls.Fchmod(Temporary.Get(), Old.st_mode & 07777) != 0)
            return StatusOfErrno(errno);
        // Last: a change of owner may drop attributes, as it drops set-user-ID bits.
        return CopyAttributes(old);
    }

    TFileStatus CopyAttributes(int old)
    {
        std::vector<char> names;
        if (!ReadSized([&](char* list, std::size_t size) { return Calls.Flistxattr(old, list, size); }, names))
            return errno == ENOTSUP ? TFileStatus() : StatusOfErrno(errno);  // a file system without them
        std::vector<char> value;
        for (std::size_t at = 0; at < names.size(); at += std::strlen(names.data() + at) + 1) {
            const char* const name = names.data() + at;
            const auto get = [&](char* bytes, std::size_t size) { return Calls.Fgetxattr(old, name, bytes, size); };
            if (!ReadSized(get, value)) {
                if (errno == ENODATA)
                    continue;  // removed since it was listed
                return StatusOfErrno(errno);
            }
            if (Calls.Fsetxattr(Temporary.Get(), name, value.data(), value.size(), 0) != 0 && !MayLeaveOut(name, errno))
                return StatusOfErrno(errno);
        }
        return {};
    }

    TFileStatus WriteAll(std::string_view bytes)
    {
        while (!bytes.empty()) {
            const ssize_t written = Calls.Write(Temporary.Get(), bytes.data(), bytes.size());
            if (written < 0) {
                if (errno != EINTR)
                    return StatusOfErrno(errno);
                continue;
            }
            if (written == 0)
                return StatusOfErrno(EIO);
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return {};
    }

    // Whether the name still leads to the file that was read.
    TFileStatus StillAsRead(const TFileStamp& expected)
    {
        struct stat now {};
        const bool there = Calls.Stat(Target.c_str(), &now) == 0;
        if (!there && errno != ENOENT)
            return StatusOfErrno(errno);
        const bool same = there ? expected.Exists && expected.Device == static_cast<std::uint64_t>(now.st_dev) &&
                                      expected.Inode == static_cast<std::uint64_t>(now.st_ino) &&
                                      expected.Size == static_cast<std::uint64_t>(now.st_size)
                                : !expected.Exists;
        return same ? TFileStatus() : ChangedStatus();
    }

    TFileStatus Commit()
    {
        // The old version keeps a second name until the rename is durable, so
        // a failure to flush the folder can put it back. Without hard links
        // the replace goes on without the way back.
        std::string keep;
        if (Exists) {
            keep = SideName(Target, "kelkeep", Longest);
            if (Calls.Link(Target.c_str(), keep.c_str()) != 0)
                keep.clear();
        }
        if (Calls.Rename(TemporaryName.c_str(), Target.c_str()) != 0) {
            const int error = errno;
            if (!keep.empty())
                Calls.Unlink(keep.c_str());
            return Failed(StatusOfErrno(error));
        }
        TemporaryName.clear();
        const TFd folder(Calls, Calls.Open(FolderOfPath(Target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
        if (!folder || Calls.Fsync(folder.Get()) != 0) {
            const TFileStatus unflushed = StatusOfErrno(errno);
            if (!keep.empty())
                Calls.Rename(keep.c_str(), Target.c_str());
            else if (!Exists)
                Calls.Unlink(Target.c_str());
            return unflushed;
        }
        if (!keep.empty())
            Calls.Unlink(keep.c_str());
        return {};
    }

    // The temporary file goes; status is told.
    TFileStatus Failed(TFileStatus status)
    {
        Discard();
        return status;
    }

    void Discard()
    {
        Temporary = TFd();
        if (!TemporaryName.empty())
            Calls.Unlink(TemporaryName.c_str());
        TemporaryName.clear();
    }

    TPosixCalls& Calls;
    std::string Target;
    bool Exists = false;
    struct stat Old {};
    std::size_t Longest = NAME_MAX;  // the longest name the folder takes
    TFd Temporary;
    std::string TemporaryName;
};

}  // namespace

TFileStatus TPosixFileSystem::Replace(const std::string& path, std::string_view bytes, const TFileStamp* expected,
                                      TFileStamp* written)
{
    return TPosixReplace(Calls, path).Run(bytes, expected, written);
}

}  // namespace kel
