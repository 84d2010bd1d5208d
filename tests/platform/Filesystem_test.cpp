// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The system's file system keeps the same promises on every platform: names
// as bytes (UTF-8 on Windows), paths past Windows' 260 characters, a lock
// that stops a second holder but no reader, a stamp that tells a file put in
// another's place, and a replace only while the file is the one read.
#include "../TempDir.h"
#include "../Testfiles.h"

#include "platform/Filesystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace kel::test {
namespace {

namespace fs = std::filesystem;

// Drives the platform's own file system in temporary folders and checks both the status a call
// returns and what is on the disk afterwards. Small helpers wrap reading, stamping and listing, so
// that a test can take a picture, change something and compare. Stamps tie the calls together:
// Read hands one out, Replace can report the one it wrote, and Replace also takes one as its
// condition. The working folder belongs to the whole process, so the test that moves it does so
// through a guard that moves it back. The last tests depend on the platform: attributes and UTF-8
// names on Windows, permission bits elsewhere.
TFileSystem& Files()
{
    return RealFileSystem();
}

// A failed read marks the test as failed but does not stop it; the caller then compares whatever
// bytes the call left in content.
std::string ReadNow(const std::string& path)
{
    TFileContent content;
    EXPECT_TRUE(Files().Read(path, content).IsOk()) << path;
    return content.Bytes;
}

// A missing file is a valid answer here: the stamp then has Exists false, and Replace takes such a
// stamp to mean that no file may be there. Other errors fail the test.
TFileStamp StampNow(const std::string& path)
{
    TFileContent content;
    const TFileStatus status = Files().Read(path, content);
    EXPECT_TRUE(status.IsOk() || status.GetError() == TFileError::NotFound) << status.GetReason().GetBytes();
    return content.Stamp;
}

// The order of a listing is not fixed, so names are sorted by byte value, which puts capitals
// before small letters. The entries for the folder itself and its parent are dropped, so callers
// can compare with just the names they made.
std::vector<std::string> Listed(const std::string& folder, std::string_view pattern = "*")
{
    std::vector<std::string> names;
    EXPECT_TRUE(Files().List(folder, pattern, [&](const TFolderEntry& entry) { names.push_back(entry.Name); }).IsOk());
    std::erase_if(names, [](const std::string& name) { return name == "." || name == ".."; });
    std::sort(names.begin(), names.end());
    return names;
}

// A folder chain deep enough that the file's path passes 260 characters.
std::string DeepFolder(const TempDir& temp)
{
    std::string folder = temp.Path("");
    // Drops the closing separator, since the loop puts a slash before each level.
    folder.pop_back();
    // Each level adds 81 characters, slash included, so four add 324 and pass 260 however short
    // the temporary root is. Each single name stays at 80, well within what file systems take for
    // one name. The levels are named from a to d, which lets a later test recognise the last two.
    for (int level = 0; level < 4; ++level)
        folder += "/" + std::string(80, static_cast<char>('a' + level));
    EXPECT_TRUE(Files().MakeFolders(folder).IsOk());
    return folder;
}

TEST(FileSystem, NamesInJapaneseAndLongPathsAreReplacedListedReadAndStamped)
{
    TempDir temp;
    const struct {
        const char* what;
        std::string folder;
    } places[] = {
        {"a plain folder", temp.Path("plain")},
        {"a path past 260 characters", DeepFolder(temp)},
    };
    ASSERT_TRUE(Files().MakeFolders(places[0].folder).IsOk());
    for (const auto& place : places) {
        SCOPED_TRACE(place.what);
        for (const std::string name : {"SAMPLE.GRIMVAULT2", "ぼうけんのしょ.GRIMVAULT2", "Factory.cfg"}) {
            SCOPED_TRACE(name);
            const std::string path = place.folder + "/" + name;
            ASSERT_TRUE(Files().Replace(path, "first").IsOk());
            // Taken between the two replaces, so that the comparison below shows a replace changes
            // the stamp.
            const TFileStamp first = StampNow(path);
            TFileStamp written;
            // The null third argument sets no condition on the file already there; the fourth
            // receives the stamp of what was written, to be compared with the one a later read
            // gives.
            ASSERT_TRUE(Files().Replace(path, "second version", nullptr, &written).IsOk());
            TFileContent content;
            ASSERT_TRUE(Files().Read(path, content).IsOk());
            EXPECT_EQ(content.Bytes, "second version");
            EXPECT_TRUE(content.Stamp.Exists);
            // "second version" is 14 bytes long.
            EXPECT_EQ(content.Stamp.Size, 14u);
            EXPECT_EQ(content.Stamp, written) << "what was written is what is read";
            EXPECT_NE(first, content.Stamp);
            // One entry, with its name byte for byte as given, also shows that the two replaces
            // left no side file behind.
            EXPECT_EQ(Listed(place.folder), std::vector<std::string>{name});
            // Starts as a value the check below would refuse, so File must have come from the
            // call.
            TEntryType type = TEntryType::Other;
            EXPECT_TRUE(Files().Exists(path, &type).IsOk());
            EXPECT_EQ(type, TEntryType::File);
            // Clears the folder for the next name, whose listing must again hold a single entry.
            EXPECT_TRUE(Files().Remove(path).IsOk());
            EXPECT_EQ(Files().Exists(path).GetError(), TFileError::NotFound);
        }
    }
}

// Works in a folder as the current one, and goes back to the one before.
class TWorkingFolder {
public:
    explicit TWorkingFolder(const std::string& folder) { fs::current_path(PathOf(folder)); }
    ~TWorkingFolder() { fs::current_path(Before); }
    // A copy would go back to the earlier folder a second time, at the end of its own life.
    TWorkingFolder(const TWorkingFolder&) = delete;
    TWorkingFolder& operator=(const TWorkingFolder&) = delete;

private:
    // Initialised before the constructor's body runs, so it holds the folder from before the
    // change.
    const fs::path Before = fs::current_path();
};

// A save folder deep past 260 characters as the working folder: a short
// name in it is long in full, and still names its file for every call, as
// the backups' name for the folder does.
TEST(FileSystem, ShortNamesWorkInAWorkingFolderPast260Characters)
{
    TempDir temp;
    const std::string folder = DeepFolder(temp);
    ASSERT_GT(folder.size(), 300u);
    // Declared after temp and so destroyed before it: the process has left the folder by the time
    // temp goes. Windows does not remove a folder that is some process's working folder.
    const TWorkingFolder here(folder);
    const std::string name = "SAMPLE.GRIMVAULT2";
    ASSERT_TRUE(Files().Replace(name, "first").IsOk());
    // The first replace makes a new file and the second one meets an existing file; both go by the
    // short name.
    ASSERT_TRUE(Files().Replace(name, "second version").IsOk());
    EXPECT_EQ(ReadNow(name), "second version");
    EXPECT_EQ(Listed("."), std::vector<std::string>{name});
    EXPECT_EQ(Listed(""), std::vector<std::string>{name}) << "the working folder by no name";

    std::string resolved;
    ASSERT_TRUE(Files().FullPath(".", resolved).IsOk());
    std::string named;
    ASSERT_TRUE(Files().FullPath(folder, named).IsOk());
    // The dot and the full name must resolve to the same text, with no prefix or other spelling on
    // one side.
    EXPECT_EQ(resolved, named);
    // The last two levels of DeepFolder, d inside c, show that the long path was not cut short.
    EXPECT_EQ(BaseOfPath(resolved), std::string(80, 'd'));
    EXPECT_EQ(BaseOfPath(FolderOfPath(resolved)), std::string(80, 'c'));
    std::string file;
    ASSERT_TRUE(Files().FullPath(name, file).IsOk());
    EXPECT_EQ(FolderOfPath(file), resolved);
    EXPECT_EQ(BaseOfPath(file), name);
    EXPECT_EQ(BaseOfPath(Files().WorkingFolder()), std::string(80, 'd'));
}

TEST(FileSystem, AFilePutInAnothersPlaceWithTheSameBytesHasAnotherStamp)
{
    TempDir temp;
    const std::string path = temp.Path("A.GRIMVAULT2");
    WriteFileBytes(path, "same bytes");
    const TFileStamp before = StampNow(path);
    EXPECT_EQ(StampNow(path), before) << "the stamp of an unchanged file stays";
    WriteFileBytes(temp.Path("other"), "same bytes");
    // Moves onto an existing name, which must replace the file there.
    ASSERT_TRUE(Files().Move(temp.Path("other"), path).IsOk());
    const TFileStamp after = StampNow(path);
    // Equal bytes give equal hashes, so the difference checked next must come from another part of
    // the stamp. Comparing contents alone would miss the exchange.
    EXPECT_EQ(after.Hash, before.Hash);
    EXPECT_NE(after, before);
    EXPECT_FALSE(StampNow(temp.Path("missing")).Exists);
}

// A replace made only while the file is the one read: another file in its
// place, none, or one where none was, stops it with nothing written.
TEST(FileSystem, AReplaceWhileTheFileIsTheOneReadStopsForAnother)
{
    // In the second case size and bytes stay the same, so just the file's identity gives the
    // change away. The last two cases begin without a file: the stamp then stands for none, and a
    // replace may make the file as long as none has appeared.
    const struct {
        const char* what;
        bool before;  // a file there when it was read
        std::function<void(const TempDir&)> change;
        bool changed;
    } cases[] = {
        {"nothing", true, [](const TempDir&) {}, false},
        {"another file of the same bytes",
         true,
         [](const TempDir& t) {
             WriteFileBytes(t.Path("other"), "old");
             fs::rename(t.GetRoot() / "other", t.GetRoot() / "A.GRIMVAULT2");
         },
         true},
        {"more bytes", true, [](const TempDir& t) { WriteFileBytes(t.Path("A.GRIMVAULT2"), "older"); }, true},
        {"removed", true, [](const TempDir& t) { fs::remove(t.GetRoot() / "A.GRIMVAULT2"); }, true},
        {"none, still none", false, [](const TempDir&) {}, false},
        {"none, then one", false, [](const TempDir& t) { WriteFileBytes(t.Path("A.GRIMVAULT2"), "theirs"); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir temp;
        const std::string path = temp.Path("A.GRIMVAULT2");
        if (c.before)
            WriteFileBytes(path, "old");
        // Must come before the change, as this is the state Replace is told to expect.
        const TFileStamp read = StampNow(path);
        c.change(temp);
        // Taken after the change and before the replace, so that any difference found later is the
        // replace's own doing.
        const std::vector<std::string> entries = FolderEntries(temp.GetRoot());
        const std::string bytes = ReadFileBytes(path);
        const TFileStatus status = Files().Replace(path, "ours", &read);
        if (c.changed) {
            EXPECT_EQ(status.GetError(), TFileError::Changed);
            // The refusal comes from comparing stamps, yet it must still carry a reason to show
            // the user.
            EXPECT_FALSE(status.GetReason().IsEmpty());
            EXPECT_EQ(FolderEntries(temp.GetRoot()), entries);
            EXPECT_EQ(ReadFileBytes(path), bytes);
        } else {
            EXPECT_TRUE(status.IsOk());
            EXPECT_EQ(ReadFileBytes(path), "ours");
        }
    }
}

TEST(FileSystem, WhatIsNotARegularFileIsNeitherReadNorReplaced)
{
    TempDir temp;
    fs::create_directory(temp.GetRoot() / "folder");
#ifdef _WIN32
    // NUL is a device name that Windows knows in any folder, so it needs no path.
    const std::vector<std::string> paths = {temp.Path("folder"), "NUL"};
#else
    ::mkfifo(temp.Path("fifo").c_str(), 0644);
    const std::vector<std::string> paths = {temp.Path("fifo"), temp.Path("folder"), "/dev/null"};
#endif
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        TFileContent content;
        // Opening a FIFO to read normally blocks until a writer comes, and none does here; a plain
        // open would hang the test.
        EXPECT_EQ(Files().Read(path, content).GetError(), TFileError::NotRegular) << "a FIFO is not waited on";
        EXPECT_EQ(Files().Replace(path, "new").GetError(), TFileError::NotRegular);
    }
    TFileContent content;
    EXPECT_EQ(Files().Read(temp.Path("missing"), content).GetError(), TFileError::NotFound);
    // Here the folder is missing, not just the file, and the answer must be the same kind.
    EXPECT_EQ(Files().Read(temp.Path("missing/file"), content).GetError(), TFileError::NotFound);
    EXPECT_EQ(Files().Replace(temp.Path("missing/file"), "new").GetError(), TFileError::NotFound);
    TEntryType type = TEntryType::Other;
    EXPECT_TRUE(Files().Exists(temp.Path("folder"), &type).IsOk());
    EXPECT_EQ(type, TEntryType::Folder);
#ifndef _WIN32
    // A replace that renamed a new file over the name would have turned the FIFO into a regular
    // file.
    EXPECT_TRUE(fs::is_fifo(temp.GetRoot() / "fifo"));
#endif
}

TEST(FileSystem, ALockStopsASecondHolderButNoReader)
{
    TempDir temp;
    const std::string path = temp.Path("run.lock");
    TFileLock first;
    // With true the lock file must not exist yet; with false an existing one will do.
    ASSERT_TRUE(Files().LockFile(path, true, first).IsOk());
    TFileLock second;
    // This fails because the file exists and the next call because it is held, so the two kinds
    // must stay apart.
    EXPECT_EQ(Files().LockFile(path, true, second).GetError(), TFileError::AlreadyExists) << "made new only once";
    EXPECT_EQ(Files().LockFile(path, false, second).GetError(), TFileError::InUse);
    EXPECT_FALSE(second);
    EXPECT_EQ(ReadNow(path), "") << "the locked file stays readable";
    first.Release();
    EXPECT_TRUE(Files().LockFile(path, false, second).IsOk()) << "the lock ends with its holder";
}

// A folder's lock, which keeps a second editor from writing its catalogue.
TEST(FileSystem, AFoldersLockStopsASecondHolderUntilTheFirstLetsGo)
{
    TempDir temp;
    const std::string folder = temp.Path("saves");
    ASSERT_TRUE(Files().MakeFolders(folder).IsOk());
    TFileLock first;
    TFileLock second;
    ASSERT_TRUE(Files().LockFolder(folder, first).IsOk());
    EXPECT_EQ(Files().LockFolder(folder, second).GetError(), TFileError::InUse);
    // The lock stops others who ask for it, not writes into the folder, so its holder can still
    // save there.
    EXPECT_TRUE(Files().Replace(folder + "/Factory.cfg", "[TOP]{}").IsOk());
    // Checked while the lock is held, when a lock file would show.
    EXPECT_EQ(FolderEntries(PathOf(folder)), std::vector<std::string>{"Factory.cfg"}) << "nothing made for the lock";
    first.Release();
    EXPECT_TRUE(Files().LockFolder(folder, second).IsOk());
}

TEST(FileSystem, FoldersAreMadeWhereMissingAndTheOneInTheWayIsNamed)
{
    TempDir temp;
    EXPECT_TRUE(Files().MakeFolders(temp.Path("a/b/c")).IsOk());
    EXPECT_TRUE(Files().MakeFolders(temp.Path("a/b/c")).IsOk()) << "there already";
    EXPECT_TRUE(fs::is_directory(temp.GetRoot() / "a" / "b" / "c"));
    WriteFileBytes(temp.Path("file"), "in the way");
    const TFileStatus status = Files().MakeFolders(temp.Path("file/d/e"));
    EXPECT_FALSE(status.IsOk());
    // The path told is the first level that could not be made: file is a regular file, so file/d
    // fails, and file/d/e is not reached.
    EXPECT_EQ(status.GetPath(), temp.Path("file/d"));
}

// What a listing gives the finder of each entry, and which names it takes.
TEST(FileSystem, AListingGivesTheAttributesSizesAndTimes)
{
    TempDir temp;
    WriteFileBytes(temp.Path("Save.GRIMVAULT2"), std::string(2048, 'x'));
    WriteFileBytes(temp.Path("note.txt"), "n");
    fs::create_directory(temp.GetRoot() / "sub");
    std::vector<TFolderEntry> entries;
    ASSERT_TRUE(Files()
                    .List(temp.Path(""), "*.GRIMVAULT2", [&](const TFolderEntry& entry) { entries.push_back(entry); })
                    .IsOk());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Name, "Save.GRIMVAULT2");
    EXPECT_EQ(entries[0].Size, 2048);
    // Looks at two bits and no others, because a system may set more, as Windows does with the
    // archive mark.
    EXPECT_EQ(entries[0].Attributes & (TFileAttributes::Folder | TFileAttributes::ReadOnly), 0u);
    // Times are seconds since 1970; ten minutes either way allow for a file system whose clock
    // differs from the program's.
    EXPECT_NEAR(static_cast<double>(entries[0].Modified), static_cast<double>(std::time(nullptr)), 600);
    // Zero has no folder bit, so the check below also fails if no entry was given.
    std::uint32_t folder = 0;
    ASSERT_TRUE(Files()
                    .List(temp.Path(""), "sub", [&](const TFolderEntry& entry) { folder = entry.Attributes; })
                    .IsOk());
    EXPECT_NE(folder & TFileAttributes::Folder, 0u);
    int found = 0;
    EXPECT_TRUE(Files().List(temp.Path(""), "", [&](const TFolderEntry&) { ++found; }).IsOk());
    EXPECT_EQ(found, 0) << "no pattern: the folder is only looked at";
    EXPECT_EQ(Files().List(temp.Path("missing"), "*", [&](const TFolderEntry&) { ++found; }).GetError(),
              TFileError::NotFound);
    EXPECT_EQ(Files().List(temp.Path("note.txt"), "*", [&](const TFolderEntry&) { ++found; }).GetError(),
              TFileError::NotFound)
        << "a file is no folder to list";
    // Capital S sorts before the small letters.
    EXPECT_EQ(Listed(temp.Path("")), (std::vector<std::string>{"Save.GRIMVAULT2", "note.txt", "sub"}));
}

TEST(FileSystem, PathsSplitIntoFolderAndName)
{
    // A bare name lies in ".", and a root keeps its separator: "/A.GRIMVAULT2" gives "/". On
    // Windows "C:\" keeps its backslash, since "C:" alone means the drive's current folder.
    // Elsewhere a backslash is an ordinary character in a name, so "saves\A.GRIMVAULT2" is one
    // name.
    const struct {
        std::string path, folder, base;
    } cases[] = {
        {"A.GRIMVAULT2", ".", "A.GRIMVAULT2"},
        {"saves/A.GRIMVAULT2", "saves", "A.GRIMVAULT2"},
        {"/A.GRIMVAULT2", "/", "A.GRIMVAULT2"},
#ifdef _WIN32
        {"C:\\saves\\A.GRIMVAULT2", "C:\\saves", "A.GRIMVAULT2"},
        {"C:\\A.GRIMVAULT2", "C:\\", "A.GRIMVAULT2"},
        {"C:A.GRIMVAULT2", "C:", "A.GRIMVAULT2"},
        {"C:/saves\\sub/A.GRIMVAULT2", "C:/saves\\sub", "A.GRIMVAULT2"},
        {"\\\\server\\share\\A.GRIMVAULT2", "\\\\server\\share", "A.GRIMVAULT2"},
#else
        {"saves\\A.GRIMVAULT2", ".", "saves\\A.GRIMVAULT2"},
#endif
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FolderOfPath(c.path), c.folder) << c.path;
        EXPECT_EQ(BaseOfPath(c.path), c.base) << c.path;
    }
}

#ifdef _WIN32
// The wide Windows calls need UTF-16; PathOf is the same conversion the tests use for their other
// paths.
std::wstring Wide(const std::string& utf8)
{
    return PathOf(utf8).wstring();
}

// What Windows marks on a file stays through a replace, as the user set it;
// the read-only mark refuses the replace.
TEST(FileSystem, AReplacedFileKeepsItsAttributesAndReadOnlyRefuses)
{
    TempDir temp;
    const std::string path = temp.Path("セーブ.GRIMVAULT2");
    WriteFileBytes(path, "old");
    ASSERT_TRUE(::SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    ASSERT_TRUE(Files().Replace(path, "new").IsOk());
    EXPECT_EQ(ReadFileBytes(path), "new");
    EXPECT_NE(::GetFileAttributesW(Wide(path).c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);

    ASSERT_TRUE(::SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_READONLY));
    // The check ahead of time must give the same answer as the replace itself.
    EXPECT_EQ(Files().CheckReplaceable(path).GetError(), TFileError::ReadOnly);
    EXPECT_EQ(Files().Replace(path, "newer").GetError(), TFileError::ReadOnly);
    EXPECT_EQ(ReadFileBytes(path), "new");
    // The refused replace left no side file.
    EXPECT_EQ(FolderEntries(temp.GetRoot()).size(), 1u);
    ::SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(FileSystem, BytesThatAreNotUtf8NameNoFile)
{
    TempDir temp;
    // The byte 0x83 can only continue a UTF-8 character, never begin one, so this name cannot be
    // converted.
    const std::string sjis = temp.Path("") + "\x83\x65\x83\x58\x83\x67.cfg";
    EXPECT_EQ(Files().Replace(sjis, "new").GetError(), TFileError::Other);
    TFileContent content;
    EXPECT_FALSE(Files().Read(sjis, content).IsOk());
    // No file may appear under a mangled name either.
    EXPECT_TRUE(FolderEntries(temp.GetRoot()).empty());
}
#else
TEST(FileSystem, AWriteProtectedFileIsNotReplaceable)
{
    // Root passes the permission bits, so the refusals below would not come.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes what the mode refuses";
    TempDir temp;
    const std::string path = temp.Path("Factory.cfg");
    EXPECT_TRUE(Files().CheckReplaceable(path).IsOk()) << "a new file in a folder we may write";
    WriteFileBytes(path, "[TOP]{}");
    ::chmod(path.c_str(), 0444);
    // A protected file is told as ReadOnly, while a folder that takes no new file is told as
    // Permission below. The file is written first, since nothing can be made in the folder once
    // its mode is 0555.
    EXPECT_EQ(Files().CheckReplaceable(path).GetError(), TFileError::ReadOnly);
    ::chmod(temp.GetRoot().string().c_str(), 0555);
    EXPECT_EQ(Files().CheckReplaceable(temp.Path("new.cfg")).GetError(), TFileError::Permission);
}
#endif

}  // namespace
}  // namespace kel::test
