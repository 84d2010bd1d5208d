// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The file layer on POSIX systems: each call is its namesake.
#include "config/Filelayer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace kel {

int TFileLayer::Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t TFileLayer::Read(int fd, void* buffer, std::size_t size) { return ::read(fd, buffer, size); }
ssize_t TFileLayer::Write(int fd, const void* buffer, std::size_t size) { return ::write(fd, buffer, size); }
int TFileLayer::Fsync(int fd) { return ::fsync(fd); }
int TFileLayer::Close(int fd) { return ::close(fd); }
int TFileLayer::Fstat(int fd, struct stat* status) { return ::fstat(fd, status); }
int TFileLayer::Stat(const char* path, struct stat* status) { return ::stat(path, status); }
int TFileLayer::Lstat(const char* path, struct stat* status) { return ::lstat(path, status); }
ssize_t TFileLayer::ReadLink(const char* path, char* buffer, std::size_t size)
{
    return ::readlink(path, buffer, size);
}
int TFileLayer::Access(const char* path, int mode) { return ::access(path, mode); }
int TFileLayer::Flock(int fd, int operation) { return ::flock(fd, operation); }
int TFileLayer::Mkdir(const char* path, mode_t mode) { return ::mkdir(path, mode); }
int TFileLayer::ListFolder(const char* path, std::vector<std::string>& names)
{
    DIR* folder = ::opendir(path);
    if (folder == nullptr)
        return -1;
    names.clear();
    errno = 0;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
        errno = 0;
    }
    const int error = errno;
    ::closedir(folder);
    errno = error;
    return error == 0 ? 0 : -1;
}
int TFileLayer::RealPath(const char* path, std::string& resolved)
{
    char* absolute = ::realpath(path, nullptr);
    if (absolute == nullptr)
        return -1;
    resolved = absolute;
    std::free(absolute);
    return 0;
}
int TFileLayer::Fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }
int TFileLayer::Fchown(int fd, uid_t owner, gid_t group) { return ::fchown(fd, owner, group); }
int TFileLayer::Link(const char* from, const char* to) { return ::link(from, to); }
int TFileLayer::Rename(const char* from, const char* to) { return ::rename(from, to); }
int TFileLayer::Unlink(const char* path) { return ::unlink(path); }

// What a replaced file keeps besides its bytes.
ssize_t TFileLayer::Flistxattr(int fd, char* list, std::size_t size) { return ::flistxattr(fd, list, size); }
ssize_t TFileLayer::Fgetxattr(int fd, const char* name, void* value, std::size_t size)
{
    return ::fgetxattr(fd, name, value, size);
}
int TFileLayer::Fsetxattr(int fd, const char* name, const void* value, std::size_t size, int flags)
{
    return ::fsetxattr(fd, name, value, size, flags);
}
long TFileLayer::Pathconf(const char* path, int name) { return ::pathconf(path, name); }

std::string FolderOfPath(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOfPath(const std::string& path)
{
    return path.substr(path.rfind('/') + 1);
}

TFileLayer& RealFileLayer()
{
    // Stateless: one for the whole program, on any thread.
    static TFileLayer posix;
    return posix;
}

}  // namespace kel
