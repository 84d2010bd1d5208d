#include "Filecases.h"

#include "config/Kelcfg.h"
#include "config/Safefile.h"

#include <gtest/gtest.h>

namespace kel {
namespace {

test::TWriterCase CatalogueWriter()
{
    return {[](const std::string& path) {
                TKELConfigFile file;
                file.GetTop()->AddElement("item")->WriteInteger("Kind", 1);
                file.SaveToFile(path, false);
            },
            "[TOP]{[item]{<Kind>\"1\"}}"};
}

TEST(SafeFile, EveryFailingWriteStepLeavesTheOldFileAndNamesIt)
{
    test::CheckWriteFaults(CatalogueWriter());
}

TEST(SafeFile, WritesThroughLinksKeepsOwnerAndModeAndRespectsWriteProtection)
{
    test::CheckLinksOwnerModeAndProtection(CatalogueWriter());
}

TEST(SafeFile, TemporaryFileIsHiddenBesideTheRealFileAndNotAGameSave)
{
    test::TempDir temp;
    const std::string path = temp.Path("A.GRIMVAULT2");
    test::WriteFileBytes(path, "old");
    std::string tempName;
    {
        TSafeFileWriter writer(path);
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
        TSafeFileWriter writer(path);
        writer.Write("abandoned");
    }
    EXPECT_EQ(test::FolderEntries(temp.GetRoot()), std::vector<std::string>{"A.GRIMVAULT2"});
    EXPECT_EQ(test::ReadFileBytes(path), "new");
}

TEST(SafeFile, StaleTemporaryFilesOfOthersAreLeftAlone)
{
    test::TempDir temp;
    test::WriteFileBytes(temp.Path(".A.GRIMVAULT2.kelsave-abc123"), "someone else's");
    WriteFileSafely(temp.Path("A.GRIMVAULT2"), "mine");
    EXPECT_EQ(test::ReadFileBytes(temp.Path(".A.GRIMVAULT2.kelsave-abc123")), "someone else's");
}

}  // namespace
}  // namespace kel
