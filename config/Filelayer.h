// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The file system as the store sees it: every call that touches a file goes
// through a layer that the caller hands in, so tests can make any step fail
// (the way LevelDB's functions take an Env* and its ErrorEnv wraps one).
// Calls behave like their POSIX namesakes: -1 and errno on failure. Paths
// are bytes as the system takes them; on Windows they are UTF-8, and the
// layer speaks the system's wide calls.
#pragma once

#include "config/Kelconfig_export.h"

#ifdef _WIN32
#include "platform/Posixnames_windows.h"
#else
#include <sys/stat.h>
#include <sys/types.h>
#endif

#include <cstddef>
#include <string>
#include <vector>

namespace kel {

class KELCONFIG_EXPORT TFileLayer {
public:
    virtual ~TFileLayer() = default;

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
    // The names in a folder, "." and ".." left out; -1 and errno when it
    // cannot be listed.
    virtual int ListFolder(const char* path, std::vector<std::string>& names);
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

// The system's own layer: what a program hands in.
KELCONFIG_EXPORT TFileLayer& RealFileLayer();

// The folder a path names its file in ("." for a bare name, "/" at the
// root) and the file's own name: bytes, split at the last slash (on
// Windows, at the last slash, backslash or drive's colon).
KELCONFIG_EXPORT std::string FolderOfPath(const std::string& path);
KELCONFIG_EXPORT std::string BaseOfPath(const std::string& path);

// Owns an open file descriptor and closes it through the layer that opened
// it. Release() hands the descriptor over, for a close whose result matters.
class KELCONFIG_EXPORT TFd {
public:
    TFd() = default;
    TFd(TFileLayer& layer, int fd) : Layer(&layer), Fd(fd) {}
    ~TFd();
    TFd(TFd&& other) noexcept : Layer(other.Layer), Fd(other.Release()) {}
    TFd& operator=(TFd&& other) noexcept;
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
    TFileLayer* Layer = nullptr;
    int Fd = -1;
};

// A regular file open for reading from its start. Opening never blocks (a
// FIFO is refused, not waited on) and refuses anything but a regular file;
// every failure, a read error part way included, raises Exception naming
// the file, of kind FileNotFound, Permission, InUse or ReadError
// (Sysutils.h).
class KELCONFIG_EXPORT TReadFile {
public:
    TReadFile(TFileLayer& layer, std::string fileName);

    // Up to size bytes; 0 only at the end of the file.
    std::size_t Read(char* buffer, std::size_t size);
    // The size the file had when it was opened.
    off_t GetSize() const { return Size; }
    const std::string& GetName() const { return Name; }
    int GetFd() const { return Fd.Get(); }

private:
    TFileLayer& Layer;
    std::string Name;
    TFd Fd;
    off_t Size = 0;
};

}  // namespace kel
