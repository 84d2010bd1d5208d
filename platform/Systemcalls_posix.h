// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The system calls the POSIX file system makes, each its namesake (-1 and
// errno on failure), behind one table so that a test can make any inner
// step fail: an open, a read, a rename, the copy of an attribute.
#pragma once

#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace kel {

class TPosixCalls {
public:
    virtual ~TPosixCalls() = default;

    virtual int Open(const char* path, int flags, mode_t mode);
    virtual ssize_t Read(int fd, void* buffer, std::size_t size);
    virtual ssize_t Write(int fd, const void* buffer, std::size_t size);
    virtual int Fsync(int fd);
    virtual int Close(int fd);
    virtual int Fstat(int fd, struct stat* status);
    virtual int Stat(const char* path, struct stat* status);
    virtual int Lstat(const char* path, struct stat* status);
    virtual ssize_t ReadLink(const char* path, char* buffer, std::size_t size);
    virtual int Access(const char* path, int mode);
    virtual int Flock(int fd, int operation);
    virtual int Mkdir(const char* path, mode_t mode);
    virtual DIR* Opendir(const char* path);
    // Null at the end, and on a failure, which sets errno: clear it first.
    virtual dirent* Readdir(DIR* folder);
    virtual int Closedir(DIR* folder);
    virtual int Fstatat(int folder, const char* name, struct stat* status, int flags);
    // The absolute path with every link followed, as realpath() gives it.
    virtual int RealPath(const char* path, std::string& resolved);
    virtual int Fchmod(int fd, mode_t mode);
    virtual int Fchown(int fd, uid_t owner, gid_t group);
    virtual int Link(const char* from, const char* to);
    virtual int Rename(const char* from, const char* to);
    virtual int Unlink(const char* path);
    // What a replaced file keeps besides its bytes: its extended attributes
    // (POSIX ACLs among them), and the folder's limit on a name's length
    // (pathconf: -1 with errno unchanged when there is none).
    virtual ssize_t Flistxattr(int fd, char* list, std::size_t size);
    virtual ssize_t Fgetxattr(int fd, const char* name, void* value, std::size_t size);
    virtual int Fsetxattr(int fd, const char* name, const void* value, std::size_t size, int flags);
    virtual long Pathconf(const char* path, int name);
};

// The system's own calls: stateless, one for the whole program.
TPosixCalls& SystemCalls();

// Owns an open file descriptor and closes it through the calls that opened
// it. Release() hands it over, for a close whose result matters.
class TFd {
public:
    TFd() = default;
    TFd(TPosixCalls& calls, int fd) : Calls(&calls), Fd(fd) {}
    ~TFd()
    {
        if (Fd >= 0)
            Calls->Close(Fd);
    }
    TFd(TFd&& other) noexcept : Calls(other.Calls), Fd(other.Release()) {}
    TFd& operator=(TFd&& other) noexcept
    {
        if (this != &other) {
            if (Fd >= 0)
                Calls->Close(Fd);
            Calls = other.Calls;
            Fd = other.Release();
        }
        return *this;
    }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;

    int Get() const { return Fd; }
    explicit operator bool() const { return Fd >= 0; }
    int Release()
    {
        const int fd = Fd;
        Fd = -1;
        return fd;
    }

private:
    TPosixCalls* Calls = nullptr;
    int Fd = -1;
};

}  // namespace kel
