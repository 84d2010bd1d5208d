// A file layer that fails chosen steps, and the cases every reader and
// writer of files must pass; shared by the store's and the item box's tests.
#pragma once

#include "Treeutil.h"
#include "../TempDir.h"

#include "config/Filelayer.h"
#include "config/Filemsg.h"
#include "config/Sjiscodec.h"
#include "config/Sysutils.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kel::test {

enum class TStep { Open, Read, Write, Fsync, Close, Fchmod, Fchown, Link, Rename };

// Passes every call on to the POSIX layer, except the nth call of one step
// (counting only opens whose flags include OpenFlags), which fails with
// Error. Reads can be cut short to make a file come in many pieces.
// Installed for its lifetime.
class TFaultLayer : public TFileLayer {
public:
    TStep Step = TStep::Open;
    int Nth = 0;  // 0: nothing fails
    int Error = EIO;
    int OpenFlags = 0;
    std::size_t ReadLimit = 1 << 20;

    TFaultLayer() : Previous(SetFileLayer(this)) {}
    ~TFaultLayer() override { SetFileLayer(Previous); }
    TFaultLayer(const TFaultLayer&) = delete;
    TFaultLayer& operator=(const TFaultLayer&) = delete;

    int Calls(TStep step) const
    {
        const auto it = Counts.find(step);
        return it == Counts.end() ? 0 : it->second;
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
    int Fchmod(int fd, mode_t mode) override { return Hit(TStep::Fchmod) ? Failed() : TFileLayer::Fchmod(fd, mode); }
    int Fchown(int fd, uid_t owner, gid_t group) override
    {
        return Hit(TStep::Fchown) ? Failed() : TFileLayer::Fchown(fd, owner, group);
    }
    int Link(const char* from, const char* to) override
    {
        return Hit(TStep::Link) ? Failed() : TFileLayer::Link(from, to);
    }
    int Rename(const char* from, const char* to) override
    {
        return Hit(TStep::Rename) ? Failed() : TFileLayer::Rename(from, to);
    }

private:
    bool Hit(TStep step) { return ++Counts[step] == Nth && step == Step; }
    int Failed() const
    {
        errno = Error;
        return -1;
    }

    TFileLayer* Previous;
    std::map<TStep, int> Counts;
};

inline std::vector<std::string> FolderEntries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

template <typename Action>
std::string MessageOf(Action&& action)
{
    try {
        action();
    } catch (const Exception& e) {
        return e.GetMessage();
    }
    ADD_FAILURE() << "no Exception raised";
    return {};
}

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

// A writer under test: Save writes its content to the named file (and
// raises on failure); NewBytes is what that content looks like on disk.
struct TWriterCase {
    std::function<void(const std::string&)> Save;
    std::string NewBytes;
};

// The write steps in their order, and how to make each one fail.
struct TWriteFault {
    const char* What;
    TStep Step;
    int Nth;  // for an existing target
    int OpenFlags = 0;
    int Error = EIO;
};

inline const std::vector<TWriteFault>& WriteFaults()
{
    static const std::vector<TWriteFault> faults = {
        {"probe for write permission", TStep::Open, 1, O_WRONLY, EACCES},
        {"create the temporary file", TStep::Open, 1, O_CREAT},
        {"chown", TStep::Fchown, 1},
        {"chmod", TStep::Fchmod, 1},
        {"write", TStep::Write, 1, 0, ENOSPC},
        {"fsync", TStep::Fsync, 1},
        {"close", TStep::Close, 2},  // the first close is the probe's
        {"rename", TStep::Rename, 1},
        {"open the folder", TStep::Open, 1, O_DIRECTORY},
        {"fsync the folder", TStep::Fsync, 2},
    };
    return faults;
}

inline void CheckWriteFaults(const TWriterCase& writer)
{
    const std::string old = "old bytes that must survive any failure\r\n";
    for (const TWriteFault& fault : WriteFaults()) {
        SCOPED_TRACE(fault.What);
        TempDir temp;
        const std::string path = temp.Path("target");
        WriteFileBytes(path, old);
        {
            TFaultLayer layer;
            layer.Step = fault.Step;
            layer.Nth = fault.Nth;
            layer.OpenFlags = fault.OpenFlags;
            layer.Error = fault.Error;
            const std::string message = MessageOf([&] { writer.Save(path); });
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
        EXPECT_THROW(writer.Save(temp.Path("new")), Exception);
    }
    EXPECT_TRUE(FolderEntries(temp.GetRoot()).empty());
    // Without hard links the save still succeeds.
    {
        WriteFileBytes(temp.Path("target"), old);
        TFaultLayer layer;
        layer.Step = TStep::Link;
        layer.Nth = 1;
        layer.Error = EPERM;
        writer.Save(temp.Path("target"));
    }
    EXPECT_EQ(ReadFileBytes(temp.Path("target")), writer.NewBytes);
    EXPECT_EQ(FolderEntries(temp.GetRoot()), std::vector<std::string>{"target"});
}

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

// A reader under test: Load reads the named file (and raises on failure);
// State pictures what a failed load must leave as it was: always for a
// failure before the reader touched anything, and for every failure when
// AllOrNothing. Reset, when given, changes that state before each failing
// load, so that a load that took part of the file would show.
struct TReaderCase {
    std::function<void(const std::string&)> Load;
    std::function<std::string()> State;
    bool AllOrNothing = false;
    std::function<void()> Reset = {};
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
        reader.Load(path);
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
            const std::string message = MessageOf([&] { reader.Load(path); });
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
    ::mkfifo(temp.Path("fifo").c_str(), 0644);
    fs::create_directory(temp.GetRoot() / "folder");
    const std::string before = reader.State();
    for (const std::string& path : {temp.Path("fifo"), temp.Path("folder"), std::string("/dev/null"),
                                    temp.Path("missing")}) {
        const std::string message = MessageOf([&] { reader.Load(path); });
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_EQ(reader.State(), before) << path;
    }
    EXPECT_TRUE(fs::is_fifo(temp.GetRoot() / "fifo"));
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
