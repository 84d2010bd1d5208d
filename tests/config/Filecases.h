// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// A file layer that fails chosen steps, and the cases every reader and
// writer of files must pass; shared by the store's and the item box's tests.
#pragma once

#include "Treeutil.h"
#include "../TempDir.h"

#include "config/Filelayer.h"
#include "config/Filemsg.h"
#include "sjis/Sjiscodec.h"
#include "config/Sysutils.h"

#include <gtest/gtest.h>

#include "platform/Posixnames.h"

#ifndef _WIN32
#include <grp.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#endif

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kel {

// Names a kind in a failed expectation.
inline void PrintTo(TErrorKind kind, std::ostream* out)
{
    static const char* const names[] = {"Other", "FileNotFound", "Permission", "ReadError",
                                        "WriteError", "Format", "Rule", "InUse"};
    *out << names[static_cast<int>(kind)];
}

}  // namespace kel

namespace kel::test {

// Every call of the file layer, each a step that can be made to fail.
enum class TStep {
    Open, Read, Write, Fsync, Close, Fstat, Stat, Lstat, ReadLink, Access, Flock, Mkdir, ListFolder, RealPath,
    Fchmod, Fchown, Link, Rename, Unlink, Flistxattr, Fgetxattr, Fsetxattr, Pathconf
};

// Passes every call on to the POSIX layer, except the nth call of one step
// (counting only opens whose flags include OpenFlags), which fails with
// Error. Reads can be cut short to make a file come in many pieces. It can
// also refuse, as the system refuses a user, to give a file another owner
// and to set the attributes whose names start with RefusedAttributes.
// Handed to what is tested, which it must outlive.
class TFaultLayer : public TFileLayer {
public:
    TStep Step = TStep::Open;
    int Nth = 0;  // 0: nothing fails
    int Error = EIO;
    int OpenFlags = 0;
    std::size_t ReadLimit = 1 << 20;
    bool RefuseOwner = false;  // with EPERM
    std::string RefusedAttributes;  // empty: none
    int AttributeError = EPERM;

    TFaultLayer() = default;
    TFaultLayer(const TFaultLayer&) = delete;
    TFaultLayer& operator=(const TFaultLayer&) = delete;

    int Calls(TStep step) const
    {
        const auto it = Counts.find(step);
        return it == Counts.end() ? 0 : it->second;
    }
    // As a fresh layer: nothing fails, no call counted. For a layer that an
    // object under test keeps across several cases.
    virtual void Reset()
    {
        Step = TStep::Open;
        Nth = 0;
        Error = EIO;
        OpenFlags = 0;
        ReadLimit = 1 << 20;
        RefuseOwner = false;
        RefusedAttributes.clear();
        AttributeError = EPERM;
        Counts.clear();
    }

    int Open(const char* path, int flags, mode_t mode) override
    {
        if ((flags & OpenFlags) == OpenFlags && Hit(TStep::Open))
            return Failed();
        return TFileLayer::Open(path, flags, mode);
    }
    ssize_t Read(int fd, void* buffer, std::size_t size) override
    {
        return Hit(TStep::Read) ? Failed() : TFileLayer::Read(fd, buffer, std::min(size, ReadLimit));
    }
    ssize_t Write(int fd, const void* buffer, std::size_t size) override
    {
        return Hit(TStep::Write) ? Failed() : TFileLayer::Write(fd, buffer, size);
    }
    int Fsync(int fd) override { return Hit(TStep::Fsync) ? Failed() : TFileLayer::Fsync(fd); }
    int Close(int fd) override
    {
        // A close that reports an error has still released the descriptor.
        const int result = TFileLayer::Close(fd);
        return Hit(TStep::Close) ? Failed() : result;
    }
    int Fstat(int fd, struct stat* status) override
    {
        return Hit(TStep::Fstat) ? Failed() : TFileLayer::Fstat(fd, status);
    }
    int Stat(const char* path, struct stat* status) override
    {
        return Hit(TStep::Stat) ? Failed() : TFileLayer::Stat(path, status);
    }
    int Lstat(const char* path, struct stat* status) override
    {
        return Hit(TStep::Lstat) ? Failed() : TFileLayer::Lstat(path, status);
    }
    ssize_t ReadLink(const char* path, char* buffer, std::size_t size) override
    {
        return Hit(TStep::ReadLink) ? Failed() : TFileLayer::ReadLink(path, buffer, size);
    }
    int Access(const char* path, int mode) override
    {
        return Hit(TStep::Access) ? Failed() : TFileLayer::Access(path, mode);
    }
    int Flock(int fd, int operation) override
    {
        return Hit(TStep::Flock) ? Failed() : TFileLayer::Flock(fd, operation);
    }
    int Mkdir(const char* path, mode_t mode) override
    {
        return Hit(TStep::Mkdir) ? Failed() : TFileLayer::Mkdir(path, mode);
    }
    int ListFolder(const char* path, std::vector<std::string>& names) override
    {
        return Hit(TStep::ListFolder) ? Failed() : TFileLayer::ListFolder(path, names);
    }
    int RealPath(const char* path, std::string& resolved) override
    {
        return Hit(TStep::RealPath) ? Failed() : TFileLayer::RealPath(path, resolved);
    }
    int Fchmod(int fd, mode_t mode) override { return Hit(TStep::Fchmod) ? Failed() : TFileLayer::Fchmod(fd, mode); }
    int Fchown(int fd, uid_t owner, gid_t group) override
    {
        if (Hit(TStep::Fchown))
            return Failed();
        if (RefuseOwner && owner != static_cast<uid_t>(-1))
            return Failed(EPERM);
        return TFileLayer::Fchown(fd, owner, group);
    }
    int Link(const char* from, const char* to) override
    {
        return Hit(TStep::Link) ? Failed() : TFileLayer::Link(from, to);
    }
    int Rename(const char* from, const char* to) override
    {
        return Hit(TStep::Rename) ? Failed() : TFileLayer::Rename(from, to);
    }
    int Unlink(const char* path) override { return Hit(TStep::Unlink) ? Failed() : TFileLayer::Unlink(path); }
    ssize_t Flistxattr(int fd, char* list, std::size_t size) override
    {
        return Hit(TStep::Flistxattr) ? Failed() : TFileLayer::Flistxattr(fd, list, size);
    }
    ssize_t Fgetxattr(int fd, const char* name, void* value, std::size_t size) override
    {
        return Hit(TStep::Fgetxattr) ? Failed() : TFileLayer::Fgetxattr(fd, name, value, size);
    }
    int Fsetxattr(int fd, const char* name, const void* value, std::size_t size, int flags) override
    {
        if (Hit(TStep::Fsetxattr))
            return Failed();
        if (!RefusedAttributes.empty() && std::string_view(name).starts_with(RefusedAttributes))
            return Failed(AttributeError);
        return TFileLayer::Fsetxattr(fd, name, value, size, flags);
    }
    long Pathconf(const char* path, int name) override
    {
        return Hit(TStep::Pathconf) ? Failed() : TFileLayer::Pathconf(path, name);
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

// What action raised, as the store's general exception.
template <typename Action>
Exception ErrorOf(Action&& action)
{
    try {
        action();
    } catch (const Exception& e) {
        return e;
    }
    ADD_FAILURE() << "no Exception raised";
    return Exception({});
}

template <typename Action>
std::string MessageOf(Action&& action)
{
    return ErrorOf(std::forward<Action>(action)).GetMessage();
}

#ifndef _WIN32
// Runs body in a child process as the unprivileged user nobody (65534),
// when we are root; otherwise right here. Its result is the child's exit
// status: body returns 0 for success, another number to say what failed.
inline int AsUnprivileged(const std::function<int()>& body)
{
    if (::geteuid() != 0)
        return body();
    const pid_t child = ::fork();
    if (child == 0) {
        const bool dropped = ::setgroups(0, nullptr) == 0 && ::setresgid(65534, 65534, 65534) == 0 &&
                             ::setresuid(65534, 65534, 65534) == 0;
        ::_exit(dropped ? body() : 100);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}
#endif

// A writer under test: Save writes its content to the named file (and
// raises on failure); NewBytes is what that content looks like on disk.
struct TWriterCase {
    std::function<void(const std::string&, TFileLayer&)> SaveWith;
    std::string NewBytes;

    void Save(const std::string& path, TFileLayer& layer = RealFileLayer()) const { SaveWith(path, layer); }
};

// The write steps in their order, and how to make each one fail.
struct TWriteFault {
    const char* What;
    TStep Step;
    int Nth;  // for an existing target
    int OpenFlags = 0;
    int Error = EIO;
    bool RefuseOwner = false;
};

inline const std::vector<TWriteFault>& WriteFaults()
{
    static const std::vector<TWriteFault> faults = {
        {"look at the name", TStep::Lstat, 1},
        {"probe for write permission", TStep::Open, 1, O_WRONLY, EACCES},
        {"create the temporary file", TStep::Open, 1, O_CREAT},
        {"chown", TStep::Fchown, 1},
        {"chown of the group alone, the owner refused", TStep::Fchown, 2, 0, EIO, true},
        {"chmod", TStep::Fchmod, 1},
        {"list the attributes", TStep::Flistxattr, 1},
        {"read an attribute", TStep::Fgetxattr, 1},
        {"copy an attribute", TStep::Fsetxattr, 1, 0, ENOSPC},
        {"write", TStep::Write, 1, 0, ENOSPC},
        {"fsync", TStep::Fsync, 1},
        {"close", TStep::Close, 2},  // the first close is the probe's
        {"rename", TStep::Rename, 1},
        {"open the folder", TStep::Open, 1, O_DIRECTORY},
        {"fsync the folder", TStep::Fsync, 2},
    };
    return faults;
}

// Whether the file system of the temporary folders takes user.* attributes.
inline bool TakesUserAttributes()
{
#ifdef _WIN32
    return false;  // Windows keeps streams, not these
#endif
    TempDir temp;
    WriteFileBytes(temp.Path("probe"), "");
#ifndef _WIN32
    if (::setxattr(temp.Path("probe").c_str(), "user.probe", "1", 1, 0) == 0)
        return true;
#endif
    std::cout << "The file system of " << temp.GetRoot() << " takes no user.* attributes: their steps are not tried.\n";
    return false;
}

inline void CheckWriteFaults(const TWriterCase& writer)
{
    const std::string old = "old bytes that must survive any failure\r\n";
    const bool attributes = TakesUserAttributes();
    for (const TWriteFault& fault : WriteFaults()) {
        SCOPED_TRACE(fault.What);
        if (!attributes && (fault.Step == TStep::Fgetxattr || fault.Step == TStep::Fsetxattr))
            continue;
        TempDir temp;
        const std::string path = temp.Path("target");
        WriteFileBytes(path, old);
#ifndef _WIN32
        if (attributes)
            ::setxattr(path.c_str(), "user.kel", "kept", 4, 0);
#endif
        {
            TFaultLayer layer;
            layer.Step = fault.Step;
            layer.Nth = fault.Nth;
            layer.OpenFlags = fault.OpenFlags;
            layer.Error = fault.Error;
            layer.RefuseOwner = fault.RefuseOwner;
            const std::string message = MessageOf([&] { writer.Save(path, layer); });
            EXPECT_NE(message.find(path), std::string::npos) << message;
            EXPECT_NE(message.find(std::strerror(fault.Error)), std::string::npos) << message;
            EXPECT_GE(layer.Calls(fault.Step), fault.Nth) << "the step was never reached";
        }
        EXPECT_EQ(ReadFileBytes(path), old);
        EXPECT_EQ(FolderEntries(temp.GetRoot()), std::vector<std::string>{"target"});
    }
    // A new file: a failure to flush the folder after the rename takes the
    // new file away again.
    TempDir temp;
    {
        TFaultLayer layer;
        layer.Step = TStep::Fsync;
        layer.Nth = 2;
        EXPECT_THROW(writer.Save(temp.Path("new"), layer), Exception);
    }
    EXPECT_TRUE(FolderEntries(temp.GetRoot()).empty());
    // Without hard links the save still succeeds.
    {
        WriteFileBytes(temp.Path("target"), old);
        TFaultLayer layer;
        layer.Step = TStep::Link;
        layer.Nth = 1;
        layer.Error = EPERM;
        writer.Save(temp.Path("target"), layer);
    }
    EXPECT_EQ(ReadFileBytes(temp.Path("target")), writer.NewBytes);
    EXPECT_EQ(FolderEntries(temp.GetRoot()), std::vector<std::string>{"target"});
}

#ifndef _WIN32
inline void CheckLinksOwnerModeAndProtection(const TWriterCase& writer)
{
    namespace fs = std::filesystem;
    TempDir temp;
    const fs::path& root = temp.GetRoot();
    {
        SCOPED_TRACE("a chain of relative links");
        fs::create_directory(root / "sub");
        WriteFileBytes(temp.Path("real"), "old");
        fs::create_symlink("sub/hop", root / "link");
        fs::create_symlink("../real", root / "sub" / "hop");
        writer.Save(temp.Path("link"));
        EXPECT_TRUE(fs::is_symlink(root / "link"));
        EXPECT_TRUE(fs::is_symlink(root / "sub" / "hop"));
        EXPECT_EQ(ReadFileBytes(temp.Path("real")), writer.NewBytes);
        EXPECT_EQ(FolderEntries(root), (std::vector<std::string>{"link", "real", "sub"}));
        EXPECT_EQ(FolderEntries(root / "sub"), std::vector<std::string>{"hop"});
    }
    {
        SCOPED_TRACE("a link to a file yet to be made, by its absolute name");
        fs::create_symlink(root / "made", root / "dangling");
        writer.Save(temp.Path("dangling"));
        EXPECT_TRUE(fs::is_symlink(root / "dangling"));
        EXPECT_EQ(ReadFileBytes(temp.Path("made")), writer.NewBytes);
    }
    {
        SCOPED_TRACE("a loop of links");
        fs::create_symlink("loop2", root / "loop1");
        fs::create_symlink("loop1", root / "loop2");
        const std::string message = MessageOf([&] { writer.Save(temp.Path("loop1")); });
        EXPECT_NE(message.find(temp.Path("loop1")), std::string::npos) << message;
        EXPECT_TRUE(fs::is_symlink(root / "loop1"));
    }
    {
        SCOPED_TRACE("not a regular file");
        ::mkfifo(temp.Path("fifo").c_str(), 0644);
        fs::create_directory(root / "folder");
        for (const char* name : {"fifo", "folder"}) {
            const std::string message = MessageOf([&] { writer.Save(temp.Path(name)); });
            EXPECT_NE(message.find(temp.Path(name)), std::string::npos) << message;
        }
        EXPECT_TRUE(fs::is_fifo(root / "fifo"));
        EXPECT_TRUE(fs::is_empty(root / "folder"));
    }
    {
        SCOPED_TRACE("a hard link keeps the old bytes; the name gets the new ones");
        WriteFileBytes(temp.Path("hard"), "old");
        fs::create_hard_link(root / "hard", root / "hard-other");
        writer.Save(temp.Path("hard"));
        EXPECT_EQ(ReadFileBytes(temp.Path("hard")), writer.NewBytes);
        EXPECT_EQ(ReadFileBytes(temp.Path("hard-other")), "old");
    }
    {
        SCOPED_TRACE("mode of a new file and of a replaced one");
        const mode_t mask = ::umask(027);
        writer.Save(temp.Path("fresh"));
        ::umask(mask);
        struct stat st {};
        ::stat(temp.Path("fresh").c_str(), &st);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        WriteFileBytes(temp.Path("private"), "old");
        ::chmod(temp.Path("private").c_str(), 0600);
        writer.Save(temp.Path("private"));
        ::stat(temp.Path("private").c_str(), &st);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
    }
    if (::geteuid() == 0) {
        SCOPED_TRACE("root keeps a user's owner and group");
        WriteFileBytes(temp.Path("users"), "old");
        ASSERT_EQ(::chown(temp.Path("users").c_str(), 65534, 65534), 0);
        ::chmod(temp.Path("users").c_str(), 0640);
        writer.Save(temp.Path("users"));
        struct stat st {};
        ::stat(temp.Path("users").c_str(), &st);
        EXPECT_EQ(st.st_uid, 65534u);
        EXPECT_EQ(st.st_gid, 65534u);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        EXPECT_EQ(ReadFileBytes(temp.Path("users")), writer.NewBytes);
    }
    {
        SCOPED_TRACE("a user may not replace a write-protected file, even in a folder open to all");
        TempDir open;
        ::chmod(open.GetRoot().c_str(), 0777);
        const std::string locked = open.Path("locked");
        WriteFileBytes(locked, "old");
        ::chmod(locked.c_str(), 0444);
        // Owned by root in group root, writable by its group: the user may
        // write it, though it cannot keep the group.
        const std::string shared = open.Path("shared");
        WriteFileBytes(shared, "old");
        ::chmod(shared.c_str(), 0666);
        const int status = AsUnprivileged([&] {
            try {
                writer.Save(locked);
                return 1;
            } catch (const Exception& e) {
                if (e.GetMessage().find(locked) == std::string::npos)
                    return 2;
            }
            try {
                writer.Save(shared);
            } catch (const Exception&) {
                return 3;
            }
            return 0;
        });
        EXPECT_EQ(status, 0);
        EXPECT_EQ(ReadFileBytes(locked), "old");
        EXPECT_EQ(ReadFileBytes(shared), writer.NewBytes);
        struct stat st {};
        ::stat(shared.c_str(), &st);
        EXPECT_EQ(st.st_mode & 07777, 0666u);
        EXPECT_EQ(FolderEntries(open.GetRoot()), (std::vector<std::string>{"locked", "shared"}));
    }
}

// Every extended attribute of path, by name.
inline std::map<std::string, std::string> Attributes(const std::string& path)
{
    std::map<std::string, std::string> attributes;
    std::string names(4096, '\0');
    const ssize_t size = ::listxattr(path.c_str(), names.data(), names.size());
    for (std::size_t at = 0; size > 0 && at < static_cast<std::size_t>(size); at += std::strlen(names.data() + at) + 1) {
        const char* name = names.data() + at;
        std::string value(65536, '\0');
        const ssize_t length = ::getxattr(path.c_str(), name, value.data(), value.size());
        attributes[name] = value.substr(0, static_cast<std::size_t>(std::max<ssize_t>(length, 0)));
    }
    return attributes;
}

// A POSIX access ACL in the kernel's form (what setfacl stores as
// system.posix_acl_access): the owner and the user nobody may read and
// write, the group and others read.
inline std::string AclNobodyMayWrite()
{
    std::string acl;
    const auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            acl += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    put(2, 4);  // version
    const struct {
        std::uint16_t tag, perm;
        std::uint32_t id;
    } entries[] = {{0x01, 6, 0xFFFFFFFF}, {0x02, 6, 65534}, {0x04, 4, 0xFFFFFFFF},
                   {0x10, 6, 0xFFFFFFFF}, {0x20, 4, 0xFFFFFFFF}};
    for (const auto& e : entries) {
        put(e.tag, 2);
        put(e.perm, 2);
        put(e.id, 4);
    }
    return acl;
}

// A group the files we make do not get, that we may give them: nobody's
// for root, else one of our other groups; nullopt without one.
inline std::optional<gid_t> OtherGroup()
{
    if (::geteuid() == 0)
        return 65534;
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
    groups.resize(static_cast<std::size_t>(std::max(::getgroups(static_cast<int>(groups.size()), groups.data()), 0)));
    for (const gid_t group : groups)
        if (group != ::getegid())
            return group;
    return std::nullopt;
}

// What a replaced file keeps besides its bytes, and which of the system's
// refusals only leave something out.
inline void CheckWhatAReplacedFileKeeps(const TWriterCase& writer)
{
    TempDir temp;
    const std::string path = temp.Path("target");
    if (!TakesUserAttributes())
        return;
    {
        SCOPED_TRACE("extended attributes and an ACL");
        WriteFileBytes(path, "old");
        ::chmod(path.c_str(), 0600);
        const std::string binary("\0\x01\xFF value with a zero byte", 26);
        ASSERT_EQ(::setxattr(path.c_str(), "user.kel.binary", binary.data(), binary.size(), 0), 0);
        ASSERT_EQ(::setxattr(path.c_str(), "user.kel.long", std::string(3000, 'v').data(), 3000, 0), 0);
        const std::string acl = AclNobodyMayWrite();
        const bool aclSet = ::setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0;
        if (!aclSet)
            std::cout << "The file system of " << temp.GetRoot() << " takes no ACL: it is not tried.\n";
        const auto before = Attributes(path);
        struct stat st {};
        ::stat(path.c_str(), &st);
        const mode_t mode = st.st_mode & 07777;
        writer.Save(path);
        EXPECT_EQ(ReadFileBytes(path), writer.NewBytes);
        EXPECT_EQ(Attributes(path), before);
        ::stat(path.c_str(), &st);
        EXPECT_EQ(st.st_mode & 07777, mode);
        if (aclSet) {
            EXPECT_EQ(mode, 0664u) << "the ACL's mask shows in the group's bits";
            // The ACL still lets nobody write, which neither the owner nor the group does.
            ::chmod(temp.GetRoot().c_str(), 0755);
            const int status = AsUnprivileged([&] {
                const int fd = ::open(path.c_str(), O_WRONLY);
                return fd >= 0 && ::close(fd) == 0 ? 0 : 1;
            });
            EXPECT_EQ(status, 0);
        }
    }
    const std::optional<gid_t> group = OtherGroup();
    if (!group)
        std::cout << "No second group to give a file: the group kept without the owner is not tried.\n";
    const struct {
        const char* What;
        bool RefuseOwner;
        std::string RefusedAttributes;
        int AttributeError;
        bool PathconfFails;
        const char* LeftOut;  // the attribute the new file lacks; nullptr: none
        bool Saves;
    } cases[] = {
        {"the owner refused: the group and mode are kept", true, "", 0, false, nullptr, true},
        {"trusted.* refused: left out", false, "trusted.", EPERM, false, "trusted.kel", true},
        {"a kind the file system does not take: left out", false, "user.kel.a", ENOTSUP, false, "user.kel.a", true},
        {"user.* refused: an error", false, "user.kel.a", EPERM, false, nullptr, false},
        {"the folder's limit on names unknown: the usual one", false, "", 0, true, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        if (c.RefuseOwner && !group)
            continue;
        WriteFileBytes(path, "old");
        ::removexattr(path.c_str(), "system.posix_acl_access");
        ::chmod(path.c_str(), 02660);
        ::setxattr(path.c_str(), "user.kel.a", "1", 1, 0);
        ::setxattr(path.c_str(), "user.kel.b", "2", 1, 0);
        // Root may set trusted.*; a user may not, and then has none to lose.
        ::setxattr(path.c_str(), "trusted.kel", "3", 1, 0);
        if (c.RefuseOwner) {
            ASSERT_EQ(::chown(path.c_str(), ::geteuid() == 0 ? 65534 : static_cast<uid_t>(-1), *group), 0);
        }
        auto expected = Attributes(path);
        struct stat old {};
        ::stat(path.c_str(), &old);
        {
            TFaultLayer layer;
            layer.RefuseOwner = c.RefuseOwner;
            layer.RefusedAttributes = c.RefusedAttributes;
            layer.AttributeError = c.AttributeError;
            layer.Step = TStep::Pathconf;
            layer.Nth = c.PathconfFails ? 1 : 0;
            if (!c.Saves) {
                const std::string message = MessageOf([&] { writer.Save(path, layer); });
                EXPECT_NE(message.find(path), std::string::npos) << message;
                EXPECT_NE(message.find(std::strerror(c.AttributeError)), std::string::npos) << message;
                EXPECT_EQ(ReadFileBytes(path), "old");
                EXPECT_EQ(Attributes(path), expected);
                EXPECT_EQ(FolderEntries(temp.GetRoot()), std::vector<std::string>{"target"});
                continue;
            }
            writer.Save(path, layer);
            EXPECT_EQ(layer.Calls(TStep::Pathconf), 1);
        }
        if (c.LeftOut != nullptr)
            expected.erase(c.LeftOut);
        EXPECT_EQ(ReadFileBytes(path), writer.NewBytes);
        EXPECT_EQ(Attributes(path), expected);
        struct stat now {};
        ::stat(path.c_str(), &now);
        EXPECT_EQ(now.st_gid, old.st_gid);
        EXPECT_EQ(now.st_mode & 07777, old.st_mode & 07777);
        if (c.RefuseOwner) {
            EXPECT_EQ(now.st_uid, ::geteuid());
        }
    }
    {
        SCOPED_TRACE("names as long as the folder takes, old and new");
        const long limit = ::pathconf(temp.GetRoot().c_str(), _PC_NAME_MAX);
        ASSERT_GT(limit, 16);
        for (const std::string& name : {std::string(static_cast<std::size_t>(limit), 'x'),
                                        std::string(static_cast<std::size_t>(limit) - 15, 'y'),
                                        std::string(static_cast<std::size_t>(limit) - 16, 'z')}) {
            const std::string long_path = temp.Path(name);
            writer.Save(long_path);
            WriteFileBytes(long_path, "old");
            writer.Save(long_path);
            EXPECT_EQ(ReadFileBytes(long_path), writer.NewBytes) << name.size();
            std::filesystem::remove(long_path);
        }
        EXPECT_EQ(FolderEntries(temp.GetRoot()), std::vector<std::string>{"target"});
    }
}

#endif

// A reader under test: Load reads the named file (and raises on failure);
// State pictures what a failed load must leave as it was: always for a
// failure before the reader touched anything, and for every failure when
// AllOrNothing. Reset, when given, changes that state before each failing
// load, so that a load that took part of the file would show.
struct TReaderCase {
    std::function<void(const std::string&, TFileLayer&)> LoadWith;
    std::function<std::string()> State;
    bool AllOrNothing = false;
    std::function<void()> Reset = {};

    void Load(const std::string& path, TFileLayer& layer = RealFileLayer()) const { LoadWith(path, layer); }
};

// Reads fail at the first, a middle and the last read of the file, which
// comes in pieces of readLimit bytes. Every failure raises naming the file;
// afterFailure(nth, reads), when given, checks what each one left.
inline void CheckReadFaults(const TReaderCase& reader, const std::string& bytes, std::size_t readLimit,
                            const std::function<void(int nth, int reads)>& afterFailure = {})
{
    TempDir temp;
    const std::string path = temp.Path("source");
    WriteFileBytes(path, bytes);
    int reads = 0;
    {
        TFaultLayer layer;
        layer.ReadLimit = readLimit;
        reader.Load(path, layer);
        reads = layer.Calls(TStep::Read);
    }
    ASSERT_GE(reads, 3) << "make the file longer";
    for (const int nth : {1, reads / 2, reads}) {
        SCOPED_TRACE("read " + std::to_string(nth) + " of " + std::to_string(reads));
        if (reader.Reset)
            reader.Reset();
        const std::string before = reader.State();
        {
            TFaultLayer layer;
            layer.ReadLimit = readLimit;
            layer.Step = TStep::Read;
            layer.Nth = nth;
            const std::string message = MessageOf([&] { reader.Load(path, layer); });
            EXPECT_NE(message.find(path), std::string::npos) << message;
            EXPECT_NE(message.find(std::strerror(EIO)), std::string::npos) << message;
        }
        if (nth == 1 || reader.AllOrNothing) {
            EXPECT_EQ(reader.State(), before);
        }
        if (afterFailure)
            afterFailure(nth, reads);
        EXPECT_EQ(ReadFileBytes(path), bytes);
    }
}

// Entries that are not regular files are refused at once (a FIFO does not
// block) with a message naming them, and left alone.
inline void CheckNotRegularRefused(const TReaderCase& reader)
{
    namespace fs = std::filesystem;
    TempDir temp;
    fs::create_directory(temp.GetRoot() / "folder");
    const std::string before = reader.State();
#ifdef _WIN32
    const std::vector<std::string> paths = {temp.Path("folder"), "NUL", temp.Path("missing")};
#else
    ::mkfifo(temp.Path("fifo").c_str(), 0644);
    const std::vector<std::string> paths = {temp.Path("fifo"), temp.Path("folder"), "/dev/null",
                                            temp.Path("missing")};
#endif
    for (const std::string& path : paths) {
        const std::string message = MessageOf([&] { reader.Load(path); });
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_EQ(reader.State(), before) << path;
    }
#ifndef _WIN32
    EXPECT_TRUE(fs::is_fifo(temp.GetRoot() / "fifo"));
#endif
}

// A message as a person reads it holds the file name and the system's
// reason for error (none for 0) whole, and no replacement character.
inline void ExpectMessageIntact(const std::string& message, const std::string& nameUtf8, int error)
{
    const std::string shown = SjisToUtf8(message);
    EXPECT_NE(shown.find(nameUtf8), std::string::npos) << shown;
    EXPECT_EQ(shown.find("\uFFFD"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("\\x"), std::string::npos) << shown;
    if (error != 0) {
        EXPECT_NE(shown.find(SjisToUtf8(SystemReason(error))), std::string::npos) << shown;
    }
}

// The C library's locale for one test. scripts/test.sh makes sure the
// Japanese locales exist.
class TLocaleGuard {
public:
    explicit TLocaleGuard(const char* name) : Ok(std::setlocale(LC_ALL, name) != nullptr) {}
    ~TLocaleGuard() { std::setlocale(LC_ALL, "C"); }
    TLocaleGuard(const TLocaleGuard&) = delete;
    TLocaleGuard& operator=(const TLocaleGuard&) = delete;
    bool IsSet() const { return Ok; }

private:
    bool Ok;
};

}  // namespace kel::test
