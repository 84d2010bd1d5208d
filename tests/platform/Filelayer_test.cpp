// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The system's file layer keeps the same promises on every platform: names
// as bytes (UTF-8 on Windows), paths past Windows' 260 characters, a lock
// that stops a second writer but no reader, and a stamp that tells a file
// put in another's place.
#include "../config/Filecases.h"

#include "config/Filelayer.h"
#include "safekeeping/Backups.h"
#include "safekeeping/Filestamp.h"
#include "config/Safefile.h"
#include "platform/Posixnames.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace kel {
namespace {

std::string ReadThroughLayer(const std::string& path)
{
    TReadFile file(RealFileLayer(), path);
    std::string bytes;
    char buffer[4096];
    while (const std::size_t got = file.Read(buffer, sizeof buffer))
        bytes.append(buffer, got);
    return bytes;
}

// A folder chain deep enough that the file's path passes 260 characters.
std::string DeepFolder(const test::TempDir& temp)
{
    TFileLayer& layer = RealFileLayer();
    std::string folder = temp.Path("");
    folder.pop_back();
    for (int level = 0; level < 4; ++level) {
        folder += "/" + std::string(80, static_cast<char>('a' + level));
        EXPECT_EQ(layer.Mkdir(folder.c_str(), 0755), 0) << std::strerror(errno);
    }
    return folder;
}

TEST(FileLayer, NamesInJapaneseAndLongPathsAreWrittenListedReadAndStamped)
{
    test::TempDir temp;
    const struct {
        const char* what;
        std::string folder;
    } places[] = {
        {"a plain folder", temp.Path("plain")},
        {"a path past 260 characters", DeepFolder(temp)},
    };
    RealFileLayer().Mkdir(places[0].folder.c_str(), 0755);
    for (const auto& place : places) {
        SCOPED_TRACE(place.what);
        for (const std::string name : {"SAMPLE.GRIMVAULT2", "ぼうけんのしょ.GRIMVAULT2", "Factory.cfg"}) {
            SCOPED_TRACE(name);
            const std::string path = place.folder + "/" + name;
            WriteFileSafely(RealFileLayer(), path, "first");
            const TFileStamp first = StampFile(RealFileLayer(), path);
            WriteFileSafely(RealFileLayer(), path, "second version");
            EXPECT_EQ(ReadThroughLayer(path), "second version");
            std::string bytes;
            const TFileStamp second = StampFile(RealFileLayer(), path, &bytes);
            EXPECT_EQ(bytes, "second version");
            EXPECT_TRUE(second.Exists);
            EXPECT_EQ(second.Size, 14u);
            EXPECT_NE(first, second);
            std::vector<std::string> names;
            ASSERT_EQ(RealFileLayer().ListFolder(place.folder.c_str(), names), 0) << std::strerror(errno);
            EXPECT_NE(std::find(names.begin(), names.end(), name), names.end());
            EXPECT_EQ(RealFileLayer().Unlink(path.c_str()), 0) << std::strerror(errno);
        }
    }
}

// Works in a folder as the current one, and goes back to the one before.
class TWorkingFolder {
public:
    explicit TWorkingFolder(const std::string& folder) { std::filesystem::current_path(test::PathOf(folder)); }
    ~TWorkingFolder() { std::filesystem::current_path(Before); }
    TWorkingFolder(const TWorkingFolder&) = delete;
    TWorkingFolder& operator=(const TWorkingFolder&) = delete;

private:
    const std::filesystem::path Before = std::filesystem::current_path();
};

// A save folder deep past 260 characters as the working folder: a short
// name in it is long in full, and still names its file for every call, as
// the backups' name for the folder does.
TEST(FileLayer, ShortNamesWorkInAWorkingFolderPast260Characters)
{
    test::TempDir temp;
    const std::string folder = DeepFolder(temp);
    ASSERT_GT(folder.size(), 300u);
    const TWorkingFolder here(folder);
    TFileLayer& layer = RealFileLayer();
    const std::string name = "SAMPLE.GRIMVAULT2";
    WriteFileSafely(layer, name, "first");
    WriteFileSafely(layer, name, "second version");
    EXPECT_EQ(ReadThroughLayer(name), "second version");
    struct stat status {};
    ASSERT_EQ(layer.Stat(name.c_str(), &status), 0) << std::strerror(errno);
    EXPECT_EQ(status.st_size, 14);
    std::vector<std::string> names;
    ASSERT_EQ(layer.ListFolder(".", names), 0) << std::strerror(errno);
    EXPECT_EQ(names, std::vector<std::string>{name});

    std::string resolved;
    ASSERT_EQ(layer.RealPath(".", resolved), 0) << std::strerror(errno);
    std::string named;
    ASSERT_EQ(layer.RealPath(folder.c_str(), named), 0) << std::strerror(errno);
    EXPECT_EQ(resolved, named);
    EXPECT_EQ(BaseOfPath(resolved), std::string(80, 'd'));
    EXPECT_EQ(BaseOfPath(FolderOfPath(resolved)), std::string(80, 'c'));
    std::string file;
    ASSERT_EQ(layer.RealPath(name.c_str(), file), 0) << std::strerror(errno);
    EXPECT_EQ(FolderOfPath(file), resolved);
    EXPECT_EQ(BaseOfPath(file), name);
    EXPECT_EQ(WorkingFolderPlace(layer).substr(0, 81), std::string(80, 'd') + "-");
}

TEST(FileLayer, AFilePutInAnothersPlaceWithTheSameBytesHasAnotherStamp)
{
    test::TempDir temp;
    const std::string path = temp.Path("A.GRIMVAULT2");
    test::WriteFileBytes(path, "same bytes");
    const TFileStamp before = StampFile(RealFileLayer(), path);
    EXPECT_EQ(StampFile(RealFileLayer(), path), before) << "the stamp of an unchanged file stays";
    test::WriteFileBytes(temp.Path("other"), "same bytes");
    ASSERT_EQ(RealFileLayer().Rename(temp.Path("other").c_str(), path.c_str()), 0) << std::strerror(errno);
    const TFileStamp after = StampFile(RealFileLayer(), path);
    EXPECT_EQ(after.Hash, before.Hash);
    EXPECT_NE(after, before);
}

TEST(FileLayer, ALockStopsASecondHolderButNoReader)
{
    test::TempDir temp;
    const std::string path = temp.Path("Factory.cfg");
    test::WriteFileBytes(path, "[TOP]{}");
    TFileLayer& layer = RealFileLayer();
    TFd first(layer, layer.Open(path.c_str(), O_RDWR | O_CLOEXEC, 0));
    TFd second(layer, layer.Open(path.c_str(), O_RDWR | O_CLOEXEC, 0));
    ASSERT_TRUE(first && second) << std::strerror(errno);
    ASSERT_EQ(layer.Flock(first.Get(), LOCK_EX | LOCK_NB), 0) << std::strerror(errno);
    EXPECT_EQ(layer.Flock(second.Get(), LOCK_EX | LOCK_NB), -1);
    EXPECT_EQ(errno, EWOULDBLOCK);
    EXPECT_EQ(ReadThroughLayer(path), "[TOP]{}") << "the locked file stays readable";
    WriteFileSafely(layer, temp.Path("beside"), "a file beside it is written as ever");
    // The lock ends with its descriptor.
    first = TFd();
    EXPECT_EQ(layer.Flock(second.Get(), LOCK_EX | LOCK_NB), 0) << std::strerror(errno);
}

// A folder's lock, which keeps a second editor from writing its catalogue.
TEST(FileLayer, AFoldersLockStopsASecondHolderUntilTheFirstCloses)
{
    test::TempDir temp;
    TFileLayer& layer = RealFileLayer();
    const std::string folder = temp.Path("saves");
    ASSERT_EQ(layer.Mkdir(folder.c_str(), 0755), 0);
    TFd first(layer, layer.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    TFd second(layer, layer.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    ASSERT_TRUE(first && second) << std::strerror(errno);
    ASSERT_EQ(layer.Flock(first.Get(), LOCK_EX | LOCK_NB), 0) << std::strerror(errno);
    EXPECT_EQ(layer.Flock(second.Get(), LOCK_EX | LOCK_NB), -1);
    EXPECT_EQ(errno, EWOULDBLOCK);
    WriteFileSafely(layer, folder + "/Factory.cfg", "[TOP]{}");
    first = TFd();
    EXPECT_EQ(layer.Flock(second.Get(), LOCK_EX | LOCK_NB), 0) << std::strerror(errno);
}

TEST(FileLayer, PathsSplitIntoFolderAndName)
{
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
std::wstring Wide(const std::string& utf8)
{
    return test::PathOf(utf8).wstring();
}

// What Windows marks on a file stays through a replace, as the user set it;
// the read-only mark refuses the replace.
TEST(FileLayer, AReplacedFileKeepsItsAttributesAndReadOnlyRefuses)
{
    test::TempDir temp;
    const std::string path = temp.Path("セーブ.GRIMVAULT2");
    test::WriteFileBytes(path, "old");
    ASSERT_TRUE(::SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    WriteFileSafely(RealFileLayer(), path, "new");
    EXPECT_EQ(test::ReadFileBytes(path), "new");
    EXPECT_NE(::GetFileAttributesW(Wide(path).c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);

    ASSERT_TRUE(::SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(RealFileLayer().Access(path.c_str(), W_OK), -1);
    EXPECT_EQ(errno, EACCES);
    const Exception e = test::ErrorOf([&] { WriteFileSafely(RealFileLayer(), path, "newer"); });
    EXPECT_EQ(e.GetKind(), TErrorKind::Permission);
    EXPECT_EQ(test::ReadFileBytes(path), "new");
    EXPECT_EQ(test::FolderEntries(temp.GetRoot()).size(), 1u);
    ::SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(FileLayer, BytesThatAreNotUtf8NameNoFile)
{
    test::TempDir temp;
    const std::string sjis = temp.Path("") + "\x83\x65\x83\x58\x83\x67.cfg";
    EXPECT_EQ(RealFileLayer().Open(sjis.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644), -1);
    EXPECT_EQ(errno, EILSEQ);
    EXPECT_TRUE(test::FolderEntries(temp.GetRoot()).empty());
}
#endif

}  // namespace
}  // namespace kel
