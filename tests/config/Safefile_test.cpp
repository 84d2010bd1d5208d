// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Filecases.h"

#include "config/Kelcfg.h"
#include "config/Safefile.h"

#include <gtest/gtest.h>

#include "platform/Posixnames.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace kel {
namespace {

test::TWriterCase CatalogueWriter()
{
    return {[](const std::string& path, TFileLayer& layer) {
                TKELConfigFile file;
                file.GetTop()->AddElement("item")->WriteInteger("Kind", 1);
                file.SaveToFile(path, false, layer);
            },
            "[TOP]{[item]{<Kind>\"1\"}}"};
}

TEST(SafeFile, EveryFailingWriteStepLeavesTheOldFileAndNamesIt)
{
    test::CheckWriteFaults(CatalogueWriter());
}

#ifndef _WIN32
TEST(SafeFile, WritesThroughLinksKeepsOwnerAndModeAndRespectsWriteProtection)
{
    test::CheckLinksOwnerModeAndProtection(CatalogueWriter());
}

TEST(SafeFile, ReplacedFileKeepsGroupModeAttributesAndAcl)
{
    test::CheckWhatAReplacedFileKeeps(CatalogueWriter());
}
#endif

// Records the names of our side files as they are made, and whether the
// old version got its second name.
class TSideNameWatch : public test::TFaultLayer {
public:
    std::vector<std::string> Made;
    int Links = 0;

    int Open(const char* path, int flags, mode_t mode) override
    {
        const int fd = TFaultLayer::Open(path, flags, mode);
        if ((flags & O_CREAT) != 0 && fd >= 0)
            Made.push_back(std::filesystem::path(path).filename().string());
        return fd;
    }
    int Link(const char* from, const char* to) override
    {
        const int result = TFaultLayer::Link(from, to);
        if (result == 0) {
            ++Links;
            Made.push_back(std::filesystem::path(to).filename().string());
        }
        return result;
    }
};

// A name as long as the folder takes still has hidden side files, short
// enough, that say whose they are.
TEST(SafeFile, SideFilesOfTheLongestNameFitTheFolder)
{
    test::TempDir temp;
    const long limit = RealFileLayer().Pathconf(temp.GetRoot().string().c_str(), _PC_NAME_MAX);
    ASSERT_GT(limit, 16);
    const std::string name = std::string(static_cast<std::size_t>(limit) - 4, 'x') + ".cfg";
    test::WriteFileBytes(temp.Path(name), "old");
    TSideNameWatch watch;
    WriteFileSafely(watch, temp.Path(name), "new");
    EXPECT_EQ(watch.Links, 1) << "the old version had its second name while the rename was made durable";
    ASSERT_EQ(watch.Made.size(), 2u);
    for (const std::string& side : watch.Made) {
        EXPECT_EQ(side.size(), static_cast<std::size_t>(limit)) << side;
        EXPECT_EQ(side.rfind("." + name.substr(0, 100), 0), 0u) << side;
    }
    EXPECT_NE(watch.Made[0].find(".kelsave-"), std::string::npos);
    EXPECT_NE(watch.Made[1].find(".kelkeep-"), std::string::npos);
    EXPECT_EQ(test::ReadFileBytes(temp.Path(name)), "new");
    EXPECT_EQ(test::FolderEntries(temp.GetRoot()), std::vector<std::string>{name});
}

TEST(SafeFile, TemporaryFileIsHiddenBesideTheRealFileAndNotAGameSave)
{
    test::TempDir temp;
    const std::string path = temp.Path("A.GRIMVAULT2");
    test::WriteFileBytes(path, "old");
    std::string tempName;
    {
        TSafeFileWriter writer(RealFileLayer(), path);
        writer.Write("new");
        const auto entries = test::FolderEntries(temp.GetRoot());
        ASSERT_EQ(entries.size(), 2u);
        tempName = entries[0];
        writer.Commit();
    }
    EXPECT_EQ(tempName.rfind(".A.GRIMVAULT2.kelsave-", 0), 0u) << tempName;
    EXPECT_EQ(tempName.size(), std::string(".A.GRIMVAULT2.kelsave-").size() + 6);
    EXPECT_EQ(test::ReadFileBytes(path), "new");
    // Nothing committed: the temporary file goes, the old one stays.
    {
        TSafeFileWriter writer(RealFileLayer(), path);
        writer.Write("abandoned");
    }
    EXPECT_EQ(test::FolderEntries(temp.GetRoot()), std::vector<std::string>{"A.GRIMVAULT2"});
    EXPECT_EQ(test::ReadFileBytes(path), "new");
}

// Removes nothing: a side file that cannot be taken away again.
class TNoUnlink : public test::TFaultLayer {
public:
    int Unlink(const char*) override { return Failed(EBUSY); }
};

#ifndef _WIN32
// Following a link can fail, and so can removing our side files after
// another step failed: the first error is the one reported, and the old
// file stays whole.
TEST(SafeFile, FailedLinkStepsAndCleanupKeepTheOldFileAndTheFirstError)
{
    const struct {
        const char* what;
        test::TStep step;
        int error;
        bool unlinkFails;
        std::size_t leftBehind;  // side files that could not be removed
    } cases[] = {
        {"look at the file a link names", test::TStep::Lstat, EACCES, false, 0},
        {"read the link", test::TStep::ReadLink, EIO, false, 0},
        {"write, and the temporary file stays", test::TStep::Write, ENOSPC, true, 1},
        {"rename, and the old version's second name stays", test::TStep::Rename, EIO, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir temp;
        test::WriteFileBytes(temp.Path("real"), "old");
        std::filesystem::create_symlink("real", temp.GetRoot() / "link");
        TNoUnlink noUnlink;
        test::TFaultLayer plain;
        test::TFaultLayer& layer = c.unlinkFails ? noUnlink : plain;
        layer.Step = c.step;
        // The link's own lstat comes first; the file it names, second.
        layer.Nth = c.step == test::TStep::Lstat ? 2 : 1;
        layer.Error = c.error;
        const std::string message = test::MessageOf([&] { WriteFileSafely(layer, temp.Path("link"), "new"); });
        EXPECT_NE(message.find(temp.Path("link")), std::string::npos) << message;
        EXPECT_NE(message.find(std::strerror(c.error)), std::string::npos) << message;
        EXPECT_EQ(message.find(std::strerror(EBUSY)), std::string::npos) << message;
        EXPECT_GE(layer.Calls(c.step), layer.Nth) << "the step was never reached";
        EXPECT_EQ(test::ReadFileBytes(temp.Path("real")), "old");
        EXPECT_TRUE(std::filesystem::is_symlink(temp.GetRoot() / "link"));
        EXPECT_EQ(test::FolderEntries(temp.GetRoot()).size(), 2 + c.leftBehind);
    }
}
#endif

// Another program holding the file (the Windows layer's EBUSY, after it
// waited) stops the save at the step that meets it, says so, and leaves
// the folder as it was; at the old version's second name, before any
// rename is tried.
TEST(SafeFile, AFileAnotherProgramHoldsIsNotReplacedAndNothingIsLeft)
{
    const struct {
        const char* what;
        test::TStep step;
        int openFlags;
        int renames;  // tried
    } cases[] = {
        {"the check for write permission", test::TStep::Open, O_WRONLY, 0},
        {"the old version's second name", test::TStep::Link, 0, 0},
        {"the rename", test::TStep::Rename, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir temp;
        const std::string path = temp.Path("A.GRIMVAULT2");
        test::WriteFileBytes(path, "old");
        test::TFaultLayer layer;
        layer.Step = c.step;
        layer.Nth = 1;
        layer.OpenFlags = c.openFlags;
        layer.Error = EBUSY;
        const Exception e = test::ErrorOf([&] { WriteFileSafely(layer, path, "new"); });
        EXPECT_EQ(e.GetKind(), TErrorKind::InUse);
        EXPECT_EQ(e.GetMessage(), InUseWriteMessage(path));
        EXPECT_EQ(layer.Calls(c.step), 1);
        EXPECT_EQ(layer.Calls(test::TStep::Rename), c.renames);
        EXPECT_EQ(test::ReadFileBytes(path), "old");
        EXPECT_EQ(test::FolderEntries(temp.GetRoot()), std::vector<std::string>{"A.GRIMVAULT2"});
    }
}

TEST(SafeFile, StaleTemporaryFilesOfOthersAreLeftAlone)
{
    test::TempDir temp;
    test::WriteFileBytes(temp.Path(".A.GRIMVAULT2.kelsave-abc123"), "someone else's");
    WriteFileSafely(RealFileLayer(), temp.Path("A.GRIMVAULT2"), "mine");
    EXPECT_EQ(test::ReadFileBytes(temp.Path(".A.GRIMVAULT2.kelsave-abc123")), "someone else's");
}

}  // namespace
}  // namespace kel
