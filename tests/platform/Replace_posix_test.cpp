// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and replacing files on POSIX systems, each inner step made to fail
// in turn: a failed replace leaves the old file whole and nothing beside it
// and tells the system's reason; a replaced file keeps its links, owner,
// group, mode, attributes and ACLs; a read that fails is never an end.
#include "Faultcalls_posix.h"

#include "../TempDir.h"
#include "../Testfiles.h"

#include "platform/Filesystem_posix.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kel::test {
namespace {

namespace fs = std::filesystem;

// Runs body in a child process as the unprivileged user nobody (65534),
// when we are root; otherwise right here. Its result is the child's exit
// status: body returns 0 for success, another number to say what failed.
int AsUnprivileged(const std::function<int()>& body)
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

// Whether the file system of the temporary folders takes user.* attributes.
bool TakesUserAttributes()
{
    TempDir temp;
    WriteFileBytes(temp.Path("probe"), "");
    if (::setxattr(temp.Path("probe").c_str(), "user.probe", "1", 1, 0) == 0)
        return true;
    std::cout << "The file system of " << temp.GetRoot() << " takes no user.* attributes: their steps are not tried.\n";
    return false;
}

// Every extended attribute of path, by name.
std::map<std::string, std::string> Attributes(const std::string& path)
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
std::string AclNobodyMayWrite()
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
std::optional<gid_t> OtherGroup()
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

const std::string NewBytes = "[TOP]{[item]{<Kind>\"1\"}}";

TFileStatus ReplaceWith(TPosixCalls& calls, const std::string& path, const std::string& bytes = NewBytes)
{
    return TPosixFileSystem(calls).Replace(path, bytes);
}

TFileStatus ReplaceNow(const std::string& path)
{
    return RealFileSystem().Replace(path, NewBytes);
}

// The replace steps in their order, and how to make each one fail.
const struct TWriteFault {
    const char* What;
    TStep Step;
    int Nth;  // for an existing target
    int OpenFlags = 0;
    int Error = EIO;
    bool RefuseOwner = false;
    TFileError Kind = TFileError::Other;
} WriteFaults[] = {
    {"look at the name", TStep::Lstat, 1},
    {"probe for write permission", TStep::Open, 1, O_WRONLY, EACCES, false, TFileError::ReadOnly},
    {"create the temporary file", TStep::Open, 1, O_CREAT, EACCES, false, TFileError::Permission},
    {"chown", TStep::Fchown, 1},
    {"chown of the group alone, the owner refused", TStep::Fchown, 2, 0, EIO, true},
    {"chmod", TStep::Fchmod, 1},
    {"list the attributes", TStep::Flistxattr, 1},
    {"read an attribute", TStep::Fgetxattr, 1},
    {"copy an attribute", TStep::Fsetxattr, 1, 0, ENOSPC, false, TFileError::NoSpace},
    {"write", TStep::Write, 1, 0, ENOSPC, false, TFileError::NoSpace},
    {"fsync", TStep::Fsync, 1},
    {"close", TStep::Close, 2},  // the first close is the probe's
    {"rename", TStep::Rename, 1},
    {"open the folder", TStep::Open, 1, O_DIRECTORY},
    {"fsync the folder", TStep::Fsync, 2},
};

TEST(PosixReplace, EveryFailingStepLeavesTheOldFileAndTellsTheSystemsReason)
{
    const std::string old = "old bytes that must survive any failure\r\n";
    const bool attributes = TakesUserAttributes();
    for (const TWriteFault& fault : WriteFaults) {
        SCOPED_TRACE(fault.What);
        if (!attributes && (fault.Step == TStep::Fgetxattr || fault.Step == TStep::Fsetxattr))
            continue;
        TempDir temp;
        const std::string path = temp.Path("target");
        WriteFileBytes(path, old);
        if (attributes)
            ::setxattr(path.c_str(), "user.kel", "kept", 4, 0);
        TFaultCalls calls;
        calls.Step = fault.Step;
        calls.Nth = fault.Nth;
        calls.OpenFlags = fault.OpenFlags;
        calls.Error = fault.Error;
        calls.RefuseOwner = fault.RefuseOwner;
        const TFileStatus status = ReplaceWith(calls, path);
        EXPECT_EQ(status.GetError(), fault.Kind);
        EXPECT_EQ(status.GetReason(), ReasonOfErrno(fault.Error));
        EXPECT_GE(calls.Calls(fault.Step), fault.Nth) << "the step was never reached";
        EXPECT_EQ(ReadFileBytes(path), old);
        EXPECT_EQ(FolderEntries(temp.GetRoot()), std::vector<std::string>{"target"});
    }
    // A new file: a failure to flush the folder after the rename takes the
    // new file away again.
    TempDir temp;
    {
        TFaultCalls calls;
        calls.Step = TStep::Fsync;
        calls.Nth = 2;
        EXPECT_FALSE(ReplaceWith(calls, temp.Path("new")).IsOk());
    }
    EXPECT_TRUE(FolderEntries(temp.GetRoot()).empty());
    // Without hard links the replace still succeeds.
    {
        WriteFileBytes(temp.Path("target"), old);
        TFaultCalls calls;
        calls.Step = TStep::Link;
        calls.Nth = 1;
        calls.Error = EPERM;
        EXPECT_TRUE(ReplaceWith(calls, temp.Path("target")).IsOk());
    }
    EXPECT_EQ(ReadFileBytes(temp.Path("target")), NewBytes);
    EXPECT_EQ(FolderEntries(temp.GetRoot()), std::vector<std::string>{"target"});
}

TEST(PosixReplace, WritesThroughLinksKeepsOwnerAndModeAndRespectsWriteProtection)
{
    TempDir temp;
    const fs::path& root = temp.GetRoot();
    {
        SCOPED_TRACE("a chain of relative links");
        fs::create_directory(root / "sub");
        WriteFileBytes(temp.Path("real"), "old");
        fs::create_symlink("sub/hop", root / "link");
        fs::create_symlink("../real", root / "sub" / "hop");
        EXPECT_TRUE(ReplaceNow(temp.Path("link")).IsOk());
        EXPECT_TRUE(fs::is_symlink(root / "link"));
        EXPECT_TRUE(fs::is_symlink(root / "sub" / "hop"));
        EXPECT_EQ(ReadFileBytes(temp.Path("real")), NewBytes);
        EXPECT_EQ(FolderEntries(root), (std::vector<std::string>{"link", "real", "sub"}));
        EXPECT_EQ(FolderEntries(root / "sub"), std::vector<std::string>{"hop"});
    }
    {
        SCOPED_TRACE("a link to a file yet to be made, by its absolute name");
        fs::create_symlink(root / "made", root / "dangling");
        EXPECT_TRUE(ReplaceNow(temp.Path("dangling")).IsOk());
        EXPECT_TRUE(fs::is_symlink(root / "dangling"));
        EXPECT_EQ(ReadFileBytes(temp.Path("made")), NewBytes);
    }
    {
        SCOPED_TRACE("a loop of links");
        fs::create_symlink("loop2", root / "loop1");
        fs::create_symlink("loop1", root / "loop2");
        const TFileStatus status = ReplaceNow(temp.Path("loop1"));
        EXPECT_EQ(status.GetReason(), ReasonOfErrno(ELOOP));
        EXPECT_TRUE(fs::is_symlink(root / "loop1"));
    }
    {
        SCOPED_TRACE("not a regular file");
        ::mkfifo(temp.Path("fifo").c_str(), 0644);
        fs::create_directory(root / "folder");
        for (const char* name : {"fifo", "folder"})
            EXPECT_EQ(ReplaceNow(temp.Path(name)).GetError(), TFileError::NotRegular) << name;
        EXPECT_TRUE(fs::is_fifo(root / "fifo"));
        EXPECT_TRUE(fs::is_empty(root / "folder"));
    }
    {
        SCOPED_TRACE("a hard link keeps the old bytes; the name gets the new ones");
        WriteFileBytes(temp.Path("hard"), "old");
        fs::create_hard_link(root / "hard", root / "hard-other");
        EXPECT_TRUE(ReplaceNow(temp.Path("hard")).IsOk());
        EXPECT_EQ(ReadFileBytes(temp.Path("hard")), NewBytes);
        EXPECT_EQ(ReadFileBytes(temp.Path("hard-other")), "old");
    }
    {
        SCOPED_TRACE("mode of a new file and of a replaced one");
        const mode_t mask = ::umask(027);
        EXPECT_TRUE(ReplaceNow(temp.Path("fresh")).IsOk());
        ::umask(mask);
        struct stat st {};
        ::stat(temp.Path("fresh").c_str(), &st);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        WriteFileBytes(temp.Path("private"), "old");
        ::chmod(temp.Path("private").c_str(), 0600);
        EXPECT_TRUE(ReplaceNow(temp.Path("private")).IsOk());
        ::stat(temp.Path("private").c_str(), &st);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
    }
    if (::geteuid() == 0) {
        SCOPED_TRACE("root keeps a user's owner and group");
        WriteFileBytes(temp.Path("users"), "old");
        ASSERT_EQ(::chown(temp.Path("users").c_str(), 65534, 65534), 0);
        ::chmod(temp.Path("users").c_str(), 0640);
        EXPECT_TRUE(ReplaceNow(temp.Path("users")).IsOk());
        struct stat st {};
        ::stat(temp.Path("users").c_str(), &st);
        EXPECT_EQ(st.st_uid, 65534u);
        EXPECT_EQ(st.st_gid, 65534u);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        EXPECT_EQ(ReadFileBytes(temp.Path("users")), NewBytes);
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
            if (ReplaceNow(locked).GetError() != TFileError::ReadOnly)
                return 1;
            return ReplaceNow(shared).IsOk() ? 0 : 3;
        });
        EXPECT_EQ(status, 0);
        EXPECT_EQ(ReadFileBytes(locked), "old");
        EXPECT_EQ(ReadFileBytes(shared), NewBytes);
        struct stat st {};
        ::stat(shared.c_str(), &st);
        EXPECT_EQ(st.st_mode & 07777, 0666u);
        EXPECT_EQ(FolderEntries(open.GetRoot()), (std::vector<std::string>{"locked", "shared"}));
    }
}

// What a replaced file keeps besides its bytes, and which of the system's
// refusals only leave something out.
TEST(PosixReplace, AReplacedFileKeepsGroupModeAttributesAndAcl)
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
        EXPECT_TRUE(ReplaceNow(path).IsOk());
        EXPECT_EQ(ReadFileBytes(path), NewBytes);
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
            TFaultCalls calls;
            calls.RefuseOwner = c.RefuseOwner;
            calls.RefusedAttributes = c.RefusedAttributes;
            calls.AttributeError = c.AttributeError;
            calls.Step = TStep::Pathconf;
            calls.Nth = c.PathconfFails ? 1 : 0;
            const TFileStatus status = ReplaceWith(calls, path);
            if (!c.Saves) {
                EXPECT_EQ(status.GetReason(), ReasonOfErrno(c.AttributeError));
                EXPECT_EQ(ReadFileBytes(path), "old");
                EXPECT_EQ(Attributes(path), expected);
                EXPECT_EQ(FolderEntries(temp.GetRoot()), std::vector<std::string>{"target"});
                continue;
            }
            EXPECT_TRUE(status.IsOk()) << status.GetReason().GetBytes();
            EXPECT_EQ(calls.Calls(TStep::Pathconf), 1);
        }
        if (c.LeftOut != nullptr)
            expected.erase(c.LeftOut);
        EXPECT_EQ(ReadFileBytes(path), NewBytes);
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
            const std::string longPath = temp.Path(name);
            EXPECT_TRUE(ReplaceNow(longPath).IsOk());
            WriteFileBytes(longPath, "old");
            EXPECT_TRUE(ReplaceNow(longPath).IsOk());
            EXPECT_EQ(ReadFileBytes(longPath), NewBytes) << name.size();
            fs::remove(longPath);
        }
        EXPECT_EQ(FolderEntries(temp.GetRoot()), std::vector<std::string>{"target"});
    }
}

// Records the names of our side files as they are made, and whether the
// old version got its second name.
class TSideNameWatch : public TFaultCalls {
public:
    std::vector<std::string> Made;
    int Links = 0;
    // The folder's entries while the new bytes are written.
    std::vector<std::string> WhileWriting;
    fs::path Folder;

    int Open(const char* path, int flags, mode_t mode) override
    {
        const int fd = TFaultCalls::Open(path, flags, mode);
        if ((flags & O_CREAT) != 0 && fd >= 0)
            Made.push_back(fs::path(path).filename().string());
        return fd;
    }
    ssize_t Write(int fd, const void* buffer, std::size_t size) override
    {
        if (!Folder.empty())
            WhileWriting = FolderEntries(Folder);
        return TFaultCalls::Write(fd, buffer, size);
    }
    int Link(const char* from, const char* to) override
    {
        const int result = TFaultCalls::Link(from, to);
        if (result == 0) {
            ++Links;
            Made.push_back(fs::path(to).filename().string());
        }
        return result;
    }
};

// A name as long as the folder takes still has hidden side files, short
// enough, that say whose they are.
TEST(PosixReplace, SideFilesOfTheLongestNameFitTheFolder)
{
    TempDir temp;
    const std::size_t limit = RealFileSystem().LongestName(temp.GetRoot().string());
    ASSERT_GT(limit, 16u);
    const std::string name = std::string(limit - 4, 'x') + ".cfg";
    WriteFileBytes(temp.Path(name), "old");
    TSideNameWatch watch;
    ASSERT_TRUE(ReplaceWith(watch, temp.Path(name), "new").IsOk());
    EXPECT_EQ(watch.Links, 1) << "the old version had its second name while the rename was made durable";
    ASSERT_EQ(watch.Made.size(), 2u);
    for (const std::string& side : watch.Made) {
        EXPECT_EQ(side.size(), limit) << side;
        EXPECT_EQ(side.rfind("." + name.substr(0, 100), 0), 0u) << side;
    }
    EXPECT_NE(watch.Made[0].find(".kelsave-"), std::string::npos);
    EXPECT_NE(watch.Made[1].find(".kelkeep-"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(temp.Path(name)), "new");
    EXPECT_EQ(FolderEntries(temp.GetRoot()), std::vector<std::string>{name});
}

TEST(PosixReplace, TheTemporaryFileIsHiddenBesideTheRealFileAndNotAGameSave)
{
    TempDir temp;
    const std::string path = temp.Path("A.GRIMVAULT2");
    WriteFileBytes(path, "old");
    TSideNameWatch watch;
    watch.Folder = temp.GetRoot();
    ASSERT_TRUE(ReplaceWith(watch, path, "new").IsOk());
    ASSERT_EQ(watch.WhileWriting.size(), 2u);
    const std::string tempName = watch.WhileWriting[0];
    EXPECT_EQ(tempName.rfind(".A.GRIMVAULT2.kelsave-", 0), 0u) << tempName;
    EXPECT_EQ(tempName.size(), std::string(".A.GRIMVAULT2.kelsave-").size() + 6);
    EXPECT_EQ(ReadFileBytes(path), "new");
    EXPECT_EQ(FolderEntries(temp.GetRoot()), std::vector<std::string>{"A.GRIMVAULT2"});
}

// Removes nothing: a side file that cannot be taken away again.
class TNoUnlink : public TFaultCalls {
public:
    int Unlink(const char*) override { return Failed(EBUSY); }
};

// Following a link can fail, and so can removing our side files after
// another step failed: the first error is the one told, and the old file
// stays whole.
TEST(PosixReplace, FailedLinkStepsAndCleanupKeepTheOldFileAndTheFirstError)
{
    const struct {
        const char* what;
        TStep step;
        int error;
        bool unlinkFails;
        std::size_t leftBehind;  // side files that could not be removed
    } cases[] = {
        {"look at the file a link names", TStep::Lstat, EACCES, false, 0},
        {"read the link", TStep::ReadLink, EIO, false, 0},
        {"write, and the temporary file stays", TStep::Write, ENOSPC, true, 1},
        {"rename, and the old version's second name stays", TStep::Rename, EIO, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir temp;
        WriteFileBytes(temp.Path("real"), "old");
        fs::create_symlink("real", temp.GetRoot() / "link");
        TNoUnlink noUnlink;
        TFaultCalls plain;
        TFaultCalls& calls = c.unlinkFails ? noUnlink : plain;
        calls.Step = c.step;
        // The link's own lstat comes first; the file it names, second.
        calls.Nth = c.step == TStep::Lstat ? 2 : 1;
        calls.Error = c.error;
        const TFileStatus status = ReplaceWith(calls, temp.Path("link"), "new");
        EXPECT_EQ(status.GetReason(), ReasonOfErrno(c.error));
        EXPECT_GE(calls.Calls(c.step), calls.Nth) << "the step was never reached";
        EXPECT_EQ(ReadFileBytes(temp.Path("real")), "old");
        EXPECT_TRUE(fs::is_symlink(temp.GetRoot() / "link"));
        EXPECT_EQ(FolderEntries(temp.GetRoot()).size(), 2 + c.leftBehind);
    }
}

TEST(PosixReplace, StaleTemporaryFilesOfOthersAreLeftAlone)
{
    TempDir temp;
    WriteFileBytes(temp.Path(".A.GRIMVAULT2.kelsave-abc123"), "someone else's");
    EXPECT_TRUE(RealFileSystem().Replace(temp.Path("A.GRIMVAULT2"), "mine").IsOk());
    EXPECT_EQ(ReadFileBytes(temp.Path(".A.GRIMVAULT2.kelsave-abc123")), "someone else's");
}

// Reads fail at the first, a middle and the last read of a file that comes
// in small pieces: each failure tells the system's reason, keeps what was
// read before it, and is never taken for the end of the file.
TEST(PosixRead, AReadThatFailsAnywhereIsAFailure)
{
    TempDir temp;
    const std::string path = temp.Path("source");
    const std::string bytes(5000, 'b');
    WriteFileBytes(path, bytes);
    int reads = 0;
    {
        TFaultCalls calls;
        calls.ReadLimit = 1000;
        TFileContent content;
        ASSERT_TRUE(TPosixFileSystem(calls).Read(path, content).IsOk());
        EXPECT_EQ(content.Bytes, bytes);
        reads = calls.Calls(TStep::Read);
    }
    ASSERT_GE(reads, 3) << "make the file longer";
    for (const int nth : {1, reads / 2, reads}) {
        SCOPED_TRACE("read " + std::to_string(nth) + " of " + std::to_string(reads));
        TFaultCalls calls;
        calls.ReadLimit = 1000;
        calls.Step = TStep::Read;
        calls.Nth = nth;
        TFileContent content;
        const TFileStatus status = TPosixFileSystem(calls).Read(path, content);
        EXPECT_EQ(status.GetError(), TFileError::Other);
        EXPECT_EQ(status.GetReason(), ReasonOfErrno(EIO));
        EXPECT_EQ(content.Bytes, bytes.substr(0, static_cast<std::size_t>(nth - 1) * 1000));
        EXPECT_FALSE(content.Stamp.Exists);
        EXPECT_EQ(ReadFileBytes(path), bytes);
    }
}

// The kinds the system's refusals are told as: what the editor acts on.
TEST(PosixRead, EachRefusalHasItsKind)
{
    const struct {
        int error;
        TFileError kind;
    } cases[] = {
        {ENOENT, TFileError::NotFound}, {ENOTDIR, TFileError::NotFound}, {EACCES, TFileError::Permission},
        {EPERM, TFileError::Permission}, {EROFS, TFileError::Permission}, {EBUSY, TFileError::InUse},
        {ENOSPC, TFileError::NoSpace}, {EIO, TFileError::Other},
    };
    TempDir temp;
    WriteFileBytes(temp.Path("f"), "x");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::strerror(c.error));
        TFaultCalls calls;
        calls.Step = TStep::Open;
        calls.Nth = 1;
        calls.Error = c.error;
        TFileContent content;
        const TFileStatus status = TPosixFileSystem(calls).Read(temp.Path("f"), content);
        EXPECT_EQ(status.GetError(), c.kind);
        EXPECT_EQ(status.GetReason(), ReasonOfErrno(c.error));
    }
}

}  // namespace
}  // namespace kel::test
