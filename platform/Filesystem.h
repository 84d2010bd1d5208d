// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The file system in the program's own terms: every file operation it makes,
// each whole, each telling its outcome as a TFileStatus, and each system's
// own way underneath (Filesystem_posix.cpp and Filesystem_windows.cpp side by
// side), as LevelDB's Env is implemented by env_posix.cc and env_windows.cc.
// Whoever touches files is handed one: RealFileSystem(), or in a test a
// TFileSystemWrapper that fails what the test chooses.
//
// Names are bytes as the system takes them: any bytes on POSIX (names from
// Japanese Windows archives are Shift-JIS), UTF-8 on Windows, whose wide
// calls are made at one boundary (Widepath_windows.h). A name read from a
// folder names its file again whatever its encoding.
#pragma once

#include "platform/Filestamp.h"
#include "platform/Utf8text.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace kel {

// What went wrong with a file, as the program acts on it.
enum class TFileError {
    None,
    NotFound,       // nothing has that name, or a folder on its way is missing (or is a file)
    AlreadyExists,  // a file to be made new is there already
    InUse,          // another program (a game, a virus scanner) holds it and keeps us out past a short wait
    ReadOnly,       // the file may not be written (its mode, an ACL, a read-only mount or mark): not replaced
    Permission,     // the system refused otherwise: the rights to read it, to write in its folder
    NoSpace,        // the disk, or the user's share of it, is full
    NotRegular,     // a folder, FIFO, device or socket where a file should be
    Changed,        // a file to be replaced only while it is the one read is another one now
    NoLocks,        // the file system keeps no locks
    Other,          // any other failure: the reason says which
};

// The outcome of a file operation: success, or what went wrong and the
// system's own reason for it (or the platform's words, for what the system
// did not refuse: a folder where a file should be).
class TFileStatus {
public:
    TFileStatus() = default;
    TFileStatus(TFileError error, TUtf8Text reason, std::string path = {})
        : Error(error), Reason(std::move(reason)), Path(std::move(path))
    {
    }

    bool IsOk() const { return Error == TFileError::None; }
    TFileError GetError() const { return Error; }
    const TUtf8Text& GetReason() const { return Reason; }
    // Where it failed, when that is not the name the caller gave: the
    // folder MakeFolders could not make. Empty otherwise.
    const std::string& GetPath() const { return Path; }

private:
    TFileError Error = TFileError::None;
    TUtf8Text Reason;
    std::string Path;
};

// A file whole, as it was read: its bytes and what identifies them.
struct TFileContent {
    std::string Bytes;
    TFileStamp Stamp;
};

// An entry's attributes as a folder listing gives them: DOS's, which are
// Windows' own bits. On POSIX they are made up from what stat tells: hidden
// is a name that starts with "." ("." and ".." aside), system anything that
// is neither a file nor a folder (a device, a pipe, a dangling link), read-
// only no write permission for anyone.
struct TFileAttributes {
    static constexpr std::uint32_t ReadOnly = 0x01;
    static constexpr std::uint32_t Hidden = 0x02;
    static constexpr std::uint32_t System = 0x04;
    static constexpr std::uint32_t Folder = 0x10;
    static constexpr std::uint32_t Archive = 0x20;
};

struct TFolderEntry {
    std::string Name;  // bytes, as the folder holds it
    std::uint32_t Attributes = 0;
    std::int64_t Size = 0;
    std::time_t Modified = 0;  // when it was last written
};

enum class TEntryType { File, Folder, Other };

// A lock, held while this value lives: no new file is needed for it, and the
// system lets it go when the process ends, by a crash too.
class TFileLock {
public:
    // What each system holds for it.
    class THold {
    public:
        virtual ~THold() = default;
    };

    TFileLock() = default;
    explicit TFileLock(std::unique_ptr<THold> hold) : Hold(std::move(hold)) {}

    explicit operator bool() const { return Hold != nullptr; }
    void Release() { Hold.reset(); }

private:
    std::unique_ptr<THold> Hold;
};

class TFileSystem {
public:
    virtual ~TFileSystem() = default;

    // The whole regular file at path, links followed, with its stamp.
    // NotFound when nothing has that name (a dangling link included),
    // NotRegular for a folder, FIFO (never waited on), device or socket. A
    // read that fails part way leaves in content the bytes read before it.
    virtual TFileStatus Read(const std::string& path, TFileContent& content) = 0;

    // Makes bytes the file at path, links followed, only by a complete new
    // version: until it is whole and on disk the old file stays as it was,
    // and on any failure it stays so, with nothing of ours left beside it.
    // What each system keeps of the old file besides its bytes, and how, is
    // told beside its implementation (Replace_posix.cpp, Replace_windows.cpp).
    // With expected, only while path is still the file that was read: the
    // same file of the same size, or, for a stamp that does not exist, no
    // file; Changed otherwise, with nothing written. written, when given,
    // gets the stamp of what was written. ReadOnly for a file that may not
    // be written, which is not replaced although its folder may be written.
    virtual TFileStatus Replace(const std::string& path, std::string_view bytes, const TFileStamp* expected = nullptr,
                                TFileStamp* written = nullptr) = 0;
    // Whether Replace could make a new version of path now: its folder takes
    // a new file, and the file, when there, may be written.
    virtual TFileStatus CheckReplaceable(const std::string& path) = 0;

    // Locks folder while lock lives, so that one editor at a time writes
    // what it holds; InUse while another holds it. Nothing is made in it.
    virtual TFileStatus LockFolder(const std::string& folder, TFileLock& lock) = 0;
    // Locks the file at path while lock lives, making it first where it is
    // not there; with createNew only a file that is not there (AlreadyExists
    // otherwise). InUse while another holds it; NoLocks where the file
    // system keeps none (the file is made all the same).
    virtual TFileStatus LockFile(const std::string& path, bool createNew, TFileLock& lock) = 0;

    // Calls found for each entry of folder (the working folder when empty),
    // "." and ".." among them as a DOS search lists them, whose name matches
    // the wildcard pattern as the system matches one ("*" every name; on
    // Windows "*.*" those without a dot too). An empty pattern, or one no
    // name can match, only looks at the folder. NotFound for a folder that
    // is not there.
    virtual TFileStatus List(const std::string& folder, std::string_view pattern,
                             const std::function<void(const TFolderEntry&)>& found) = 0;
    // Makes path and every folder above it that is missing, each for the
    // user alone; the status's path names the one that could not be made.
    virtual TFileStatus MakeFolders(const std::string& path) = 0;
    virtual TFileStatus Remove(const std::string& path) = 0;
    // Gives the file at from the name to, over a file that had it.
    virtual TFileStatus Move(const std::string& from, const std::string& to) = 0;
    // Whether anything has the name path, links followed, and what it is:
    // NotFound when nothing.
    virtual TFileStatus Exists(const std::string& path, TEntryType* type = nullptr) = 0;
    // The absolute path of path with every link followed.
    virtual TFileStatus FullPath(const std::string& path, std::string& full) = 0;
    // The longest name, in bytes, that a file in folder may have.
    virtual std::size_t LongestName(const std::string& folder) = 0;
    // The label of the volume that holds folder (the working folder when
    // empty); NotFound for a volume without one.
    virtual TFileStatus VolumeLabel(const std::string& folder, std::string& label) = 0;
    // The working folder as the system names it; empty when it has no name
    // that fits (too long) or is gone.
    virtual std::string WorkingFolder() = 0;
};

// Passes every operation on to another file system: the base of one that
// changes a few, as LevelDB's EnvWrapper is. The other must outlive it.
class TFileSystemWrapper : public TFileSystem {
public:
    explicit TFileSystemWrapper(TFileSystem& target) : Target(target) {}

    TFileStatus Read(const std::string& path, TFileContent& content) override { return Target.Read(path, content); }
    TFileStatus Replace(const std::string& path, std::string_view bytes, const TFileStamp* expected = nullptr,
                        TFileStamp* written = nullptr) override
    {
        return Target.Replace(path, bytes, expected, written);
    }
    TFileStatus CheckReplaceable(const std::string& path) override { return Target.CheckReplaceable(path); }
    TFileStatus LockFolder(const std::string& folder, TFileLock& lock) override
    {
        return Target.LockFolder(folder, lock);
    }
    TFileStatus LockFile(const std::string& path, bool createNew, TFileLock& lock) override
    {
        return Target.LockFile(path, createNew, lock);
    }
    TFileStatus List(const std::string& folder, std::string_view pattern,
                     const std::function<void(const TFolderEntry&)>& found) override
    {
        return Target.List(folder, pattern, found);
    }
    TFileStatus MakeFolders(const std::string& path) override { return Target.MakeFolders(path); }
    TFileStatus Remove(const std::string& path) override { return Target.Remove(path); }
    TFileStatus Move(const std::string& from, const std::string& to) override { return Target.Move(from, to); }
    TFileStatus Exists(const std::string& path, TEntryType* type = nullptr) override
    {
        return Target.Exists(path, type);
    }
    TFileStatus FullPath(const std::string& path, std::string& full) override { return Target.FullPath(path, full); }
    std::size_t LongestName(const std::string& folder) override { return Target.LongestName(folder); }
    TFileStatus VolumeLabel(const std::string& folder, std::string& label) override
    {
        return Target.VolumeLabel(folder, label);
    }
    std::string WorkingFolder() override { return Target.WorkingFolder(); }

protected:
    TFileSystem& GetTarget() const { return Target; }

private:
    TFileSystem& Target;
};

// The system's own file system: one for the whole program, on any thread.
TFileSystem& RealFileSystem();

// The folder a path names its file in ("." for a bare name, "/" at the root)
// and the file's own name: bytes, split at the last slash (on Windows, at
// the last slash, backslash or drive's colon).
std::string FolderOfPath(const std::string& path);
std::string BaseOfPath(const std::string& path);

}  // namespace kel
