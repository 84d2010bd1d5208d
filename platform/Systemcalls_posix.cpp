// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Systemcalls_posix.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdlib>

namespace kel {

// Passes the arguments, result and errno of each call through untouched, so a short read or write,
// or an EINTR, is the caller's to handle. RealPath is the exception: it turns the buffer the C
// library allocates into a std::string. The bodies keep no state, which lets SystemCalls() share
// one object, and a derived class can override any one of them and leave the rest real.
int TPosixCalls::Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t TPosixCalls::Read(int fd, void* buffer, std::size_t size) { return ::read(fd, buffer, size); }
ssize_t TPosixCalls::Write(int fd, const void* buffer, std::size_t size) { return ::write(fd, buffer, size); }
int TPosixCalls::Fsync(int fd) { return ::fsync(fd); }
int TPosixCalls::Close(int fd) { return ::close(fd); }
int TPosixCalls::Fstat(int fd, struct stat* status) { return ::fstat(fd, status); }
int TPosixCalls::Stat(const char* path, struct stat* status) { return ::stat(path, status); }
int TPosixCalls::Lstat(const char* path, struct stat* status) { return ::lstat(path, status); }
// The target comes without a closing null, so only the returned length tells where it ends. A
// result equal to size may be cut short: 5 from a 5-byte buffer fits a target of 5 bytes or of 50.
ssize_t TPosixCalls::ReadLink(const char* path, char* buffer, std::size_t size)
{
    return ::readlink(path, buffer, size);
}
int TPosixCalls::Access(const char* path, int mode) { return ::access(path, mode); }
int TPosixCalls::Flock(int fd, int operation) { return ::flock(fd, operation); }
int TPosixCalls::Mkdir(const char* path, mode_t mode) { return ::mkdir(path, mode); }
DIR* TPosixCalls::Opendir(const char* path) { return ::opendir(path); }
dirent* TPosixCalls::Readdir(DIR* folder) { return ::readdir(folder); }
int TPosixCalls::Closedir(DIR* folder) { return ::closedir(folder); }
int TPosixCalls::Fstatat(int folder, const char* name, struct stat* status, int flags)
{
    return ::fstatat(folder, name, status, flags);
}
int TPosixCalls::RealPath(const char* path, std::string& resolved)
{
    // A null buffer makes realpath allocate one of the right size, so no fixed path limit applies
    // here; free() must release it.
    char* absolute = ::realpath(path, nullptr);
    // On failure resolved keeps its old value.
    if (absolute == nullptr)
        return -1;
    resolved = absolute;
    std::free(absolute);
    return 0;
}
int TPosixCalls::Fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }
int TPosixCalls::Fchown(int fd, uid_t owner, gid_t group) { return ::fchown(fd, owner, group); }
int TPosixCalls::Link(const char* from, const char* to) { return ::link(from, to); }
int TPosixCalls::Rename(const char* from, const char* to) { return ::rename(from, to); }
int TPosixCalls::Unlink(const char* path) { return ::unlink(path); }
// A size of 0 asks only for the length needed. The list holds names that each end in a null, one
// after another.
ssize_t TPosixCalls::Flistxattr(int fd, char* list, std::size_t size) { return ::flistxattr(fd, list, size); }
ssize_t TPosixCalls::Fgetxattr(int fd, const char* name, void* value, std::size_t size)
{
    return ::fgetxattr(fd, name, value, size);
}
int TPosixCalls::Fsetxattr(int fd, const char* name, const void* value, std::size_t size, int flags)
{
    return ::fsetxattr(fd, name, value, size, flags);
}
long TPosixCalls::Pathconf(const char* path, int name) { return ::pathconf(path, name); }

TPosixCalls& SystemCalls()
{
    // Built on the first call, and once even when threads race to it.
    static TPosixCalls calls;
    return calls;
}

}  // namespace kel
