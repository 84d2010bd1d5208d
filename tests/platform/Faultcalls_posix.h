// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The POSIX file system's system calls, one of which fails when a test asks:
// every inner step of a read or a replace can be made to fail.
#pragma once

#include "platform/Systemcalls_posix.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <string>
#include <string_view>

namespace kel::test {

// Every system call of the file system, each a step that can be made to fail.
enum class TStep {
    Open, Read, Write, Fsync, Close, Fstat, Stat, Lstat, ReadLink, Access, Flock, Mkdir, Opendir, Readdir, RealPath,
    Fchmod, Fchown, Link, Rename, Unlink, Flistxattr, Fgetxattr, Fsetxattr, Pathconf
};

// Passes every call on to the system, except the nth call of one step
// (counting only opens whose flags include OpenFlags), which fails with
// Error. Reads can be cut short to make a file come in many pieces. It can
// also refuse, as the system refuses a user, to give a file another owner
// and to set the attributes whose names start with RefusedAttributes.
class TFaultCalls : public TPosixCalls {
public:
    TStep Step = TStep::Open;
    int Nth = 0;  // 0: nothing fails
    int Error = EIO;
    int OpenFlags = 0;
    std::size_t ReadLimit = 1 << 20;
    bool RefuseOwner = false;  // with EPERM
    std::string RefusedAttributes;  // empty: none
    int AttributeError = EPERM;

    int Calls(TStep step) const
    {
        const auto it = Counts.find(step);
        return it == Counts.end() ? 0 : it->second;
    }

    int Open(const char* path, int flags, mode_t mode) override
    {
        if ((flags & OpenFlags) == OpenFlags && Hit(TStep::Open))
            return Failed();
        return TPosixCalls::Open(path, flags, mode);
    }
    ssize_t Read(int fd, void* buffer, std::size_t size) override
    {
        return Hit(TStep::Read) ? Failed() : TPosixCalls::Read(fd, buffer, std::min(size, ReadLimit));
    }
    ssize_t Write(int fd, const void* buffer, std::size_t size) override
    {
        return Hit(TStep::Write) ? Failed() : TPosixCalls::Write(fd, buffer, size);
    }
    int Fsync(int fd) override { return Hit(TStep::Fsync) ? Failed() : TPosixCalls::Fsync(fd); }
    int Close(int fd) override
    {
        // A close that reports an error has still released the descriptor.
        const int result = TPosixCalls::Close(fd);
        return Hit(TStep::Close) ? Failed() : result;
    }
    int Fstat(int fd, struct stat* status) override
    {
        return Hit(TStep::Fstat) ? Failed() : TPosixCalls::Fstat(fd, status);
    }
    int Stat(const char* path, struct stat* status) override
    {
        return Hit(TStep::Stat) ? Failed() : TPosixCalls::Stat(path, status);
    }
    int Lstat(const char* path, struct stat* status) override
    {
        return Hit(TStep::Lstat) ? Failed() : TPosixCalls::Lstat(path, status);
    }
    ssize_t ReadLink(const char* path, char* buffer, std::size_t size) override
    {
        return Hit(TStep::ReadLink) ? Failed() : TPosixCalls::ReadLink(path, buffer, size);
    }
    int Access(const char* path, int mode) override
    {
        return Hit(TStep::Access) ? Failed() : TPosixCalls::Access(path, mode);
    }
    int Flock(int fd, int operation) override
    {
        return Hit(TStep::Flock) ? Failed() : TPosixCalls::Flock(fd, operation);
    }
    int Mkdir(const char* path, mode_t mode) override
    {
        return Hit(TStep::Mkdir) ? Failed() : TPosixCalls::Mkdir(path, mode);
    }
    DIR* Opendir(const char* path) override
    {
        if (Hit(TStep::Opendir)) {
            errno = Error;
            return nullptr;
        }
        return TPosixCalls::Opendir(path);
    }
    dirent* Readdir(DIR* folder) override
    {
        if (Hit(TStep::Readdir)) {
            errno = Error;
            return nullptr;
        }
        return TPosixCalls::Readdir(folder);
    }
    int RealPath(const char* path, std::string& resolved) override
    {
        return Hit(TStep::RealPath) ? Failed() : TPosixCalls::RealPath(path, resolved);
    }
    int Fchmod(int fd, mode_t mode) override { return Hit(TStep::Fchmod) ? Failed() : TPosixCalls::Fchmod(fd, mode); }
    int Fchown(int fd, uid_t owner, gid_t group) override
    {
        if (Hit(TStep::Fchown))
            return Failed();
        if (RefuseOwner && owner != static_cast<uid_t>(-1))
            return Failed(EPERM);
        return TPosixCalls::Fchown(fd, owner, group);
    }
    int Link(const char* from, const char* to) override
    {
        return Hit(TStep::Link) ? Failed() : TPosixCalls::Link(from, to);
    }
    int Rename(const char* from, const char* to) override
    {
        return Hit(TStep::Rename) ? Failed() : TPosixCalls::Rename(from, to);
    }
    int Unlink(const char* path) override { return Hit(TStep::Unlink) ? Failed() : TPosixCalls::Unlink(path); }
    ssize_t Flistxattr(int fd, char* list, std::size_t size) override
    {
        return Hit(TStep::Flistxattr) ? Failed() : TPosixCalls::Flistxattr(fd, list, size);
    }
    ssize_t Fgetxattr(int fd, const char* name, void* value, std::size_t size) override
    {
        return Hit(TStep::Fgetxattr) ? Failed() : TPosixCalls::Fgetxattr(fd, name, value, size);
    }
    int Fsetxattr(int fd, const char* name, const void* value, std::size_t size, int flags) override
    {
        if (Hit(TStep::Fsetxattr))
            return Failed();
        if (!RefusedAttributes.empty() && std::string_view(name).starts_with(RefusedAttributes))
            return Failed(AttributeError);
        return TPosixCalls::Fsetxattr(fd, name, value, size, flags);
    }
    long Pathconf(const char* path, int name) override
    {
        return Hit(TStep::Pathconf) ? Failed() : TPosixCalls::Pathconf(path, name);
    }

protected:
    static int Failed(int error)
    {
        errno = error;
        return -1;
    }

private:
    bool Hit(TStep step) { return ++Counts[step] == Nth && step == Step; }
    int Failed() const { return Failed(Error); }

    std::map<TStep, int> Counts;
};

}  // namespace kel::test
