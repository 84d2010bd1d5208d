// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The kept versions through the editor's core: listed newest first against
// what is open, brought back as one step of the history, refused with their
// reason when they cannot come back, and nothing written by looking.
#include "Editorprobe.h"
#include "Savefiles.h"

#include "app/core/Boxeditor.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kel {
void PrintTo(const TVersionLine& line, std::ostream* out)
{
    *out << '{' << line.Text << (line.Differs ? ", differs}" : "}");
}
}  // namespace kel

namespace kel::test {
namespace {

class Versions : public ::testing::Test {
protected:
    TWorkingFolder folder;
    TempDir data;
    TItemBoxEditor editor;
    std::string backups = data.Path("backups");

    void SetUp() override
    {
        folder.WriteTarget("Save", {{0, 7, 1, 0, 0}, {1, 9, 2, 0, 0}});
        folder.WriteFactory({{"A", {7, 0, 0}}, {"B", {9, 0, 0}}});
        editor.SetBackupFolder(backups);
        editor.LoadCatalogue(FactoryFileName);
        editor.SetTargets({TargetFileName("Save")});
        editor.OpenTarget(0);
    }
    std::string SaveBytes() const { return ReadFileBytes(folder.Path("Save.GRIMVAULT2")); }
    // A file in the folder the versions are kept in, as a kept version of fileName.
    void PlantVersion(const std::string& fileName, const std::string& stamp, const std::string& bytes) const
    {
        const std::string place = editor.GetVersionsFolder();
        std::filesystem::create_directories(PathOfBytes(place));
        WriteFileBytes(place + "/" + fileName + "." + stamp, bytes);
    }
    static TItemBoxEditor::TItemDialog Confirm(const std::string& caption, int kind)
    {
        return [=](const TItemDraft& shown, const TDraftCheck&) {
            TItemDraft typed = shown;
            typed.Name = caption;
            typed.Kind = std::to_string(kind);
            return std::optional<TItemDraft>(typed);
        };
    }
};

// Two SAVEs keep two versions; each is compared with the open save as it is
// now, unsaved edits and all, slot by slot.
TEST_F(Versions, SaveVersionsNewestFirstAgainstTheOpenSave)
{
    const std::string original = SaveBytes();
    editor.ClearSlot(0);
    editor.SaveTarget();
    editor.ClearSlot(1);
    editor.SaveTarget();
    editor.FillSlot(5, 0, 3);  // unsaved

    const std::vector<TKeptVersion> versions = editor.ListSaveVersions();
    ASSERT_EQ(versions.size(), 2u);
    EXPECT_LT(versions[1].Time, versions[0].Time + "~") << "newest first";
    EXPECT_EQ(versions[0].SlotsDiffering, 2) << "slot 1, and the unsaved slot 5";
    EXPECT_EQ(versions[1].SlotsDiffering, 3);
    EXPECT_EQ(versions[1].Bytes, original);
    for (const TKeptVersion& version : versions) {
        EXPECT_TRUE(version.CanComeBack());
        EXPECT_FALSE(version.OtherBytesDiffer);
        EXPECT_EQ(version.Time.size(), std::string("2026/12/14 10:15:00").size());
        ASSERT_EQ(version.Then.size(), 64u);
        ASSERT_EQ(version.Now.size(), 64u);
        for (std::size_t slot = 0; slot < 64; ++slot)
            EXPECT_EQ(version.Then[slot].Differs, version.Now[slot].Differs);
    }
    EXPECT_EQ(versions[1].Then[0], (TVersionLine{"A [1]", true}));
    EXPECT_EQ(versions[1].Now[0], (TVersionLine{"- no item -", true}));
    EXPECT_EQ(versions[1].Then[2], (TVersionLine{"- no item -", false}));
    EXPECT_EQ(versions[1].Now[5], (TVersionLine{"A [3]", true}));
}

// The version becomes the open save's bytes as one unsaved edit: the file
// is untouched until SAVE, one undo takes it back, one redo brings it again,
// and SAVE writes it byte for byte.
TEST_F(Versions, ASaveVersionComesBackAsOneUnsavedEdit)
{
    const std::string original = SaveBytes();
    editor.ClearSlot(0);
    editor.ClearSlot(1);
    editor.SaveTarget();
    const std::string saved = SaveBytes();

    const std::vector<TKeptVersion> versions = editor.ListSaveVersions();
    ASSERT_EQ(versions.size(), 1u);
    editor.RestoreSaveVersion(versions[0]);
    EXPECT_TRUE(editor.IsModified());
    EXPECT_EQ(editor.GetSlotLines()[0], "A [1]");
    EXPECT_EQ(SaveBytes(), saved) << "nothing written until SAVE";
    editor.Undo();
    EXPECT_EQ(editor.GetSlotLines()[0], "- no item -") << "undone in one step";
    EXPECT_FALSE(editor.IsModified());
    editor.Redo();
    EXPECT_EQ(editor.GetSlotLines()[1], "B [2]");
    editor.SaveTarget();
    EXPECT_EQ(SaveBytes(), original);
    EXPECT_EQ(editor.ListSaveVersions().size(), 2u) << "the SAVE kept what it replaced";
}

// Bytes outside the item box are told apart, and come back too.
TEST_F(Versions, OtherBytesAreComparedAndBroughtBack)
{
    std::string other = SaveBytes();
    other[0x10] = '\x01';
    PlantVersion("Save.GRIMVAULT2", "20261201-080000-000", other);
    const std::vector<TKeptVersion> versions = editor.ListSaveVersions();
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(versions[0].Time, "2026/12/01 08:00:00");
    EXPECT_EQ(versions[0].SlotsDiffering, 0);
    EXPECT_TRUE(versions[0].OtherBytesDiffer);
    editor.RestoreSaveVersion(versions[0]);
    editor.SaveTarget();
    EXPECT_EQ(SaveBytes(), other);
}

// A version that cannot be read whole, or is no save, is listed with the
// store's words, and cannot come back; the others around it can.
TEST_F(Versions, AVersionThatIsNoSaveIsListedWithItsReason)
{
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"short", std::string(2047, '\0')},
        {"long", std::string(2049, '\0')},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(PathOfBytes(backups));
        PlantVersion("Save.GRIMVAULT2", "20261201-080000-000", SaveBytes());
        PlantVersion("Save.GRIMVAULT2", "20261202-080000-000", c.bytes);
        const std::vector<TKeptVersion> versions = editor.ListSaveVersions();
        ASSERT_EQ(versions.size(), 2u) << "not skipped";
        EXPECT_EQ(versions[0].Refusal, TVersionRefusal::Unreadable);
        EXPECT_NE(versions[0].Detail.find("Save.GRIMVAULT2"), std::string::npos) << versions[0].Detail;
        EXPECT_TRUE(versions[1].CanComeBack());
        EXPECT_THROW(editor.RestoreSaveVersion(versions[0]), std::exception);
        EXPECT_FALSE(editor.IsModified());
    }
}

// The catalogue's version replaces the items as one edit, undone in one
// step, and is written at the close as every catalogue edit is.
TEST_F(Versions, ACatalogueVersionComesBackAsOneEdit)
{
    ASSERT_TRUE(editor.CreateItem(Confirm("C", 11)));
    ASSERT_EQ(editor.SaveCatalogue(), TCatalogueSave::Written);
    editor.RemoveItem(0);  // A
    ASSERT_TRUE(editor.EditItem(0, Confirm("B", 12)));
    ASSERT_TRUE(editor.CreateItem(Confirm("D", 13)));

    const std::vector<TKeptVersion> versions = editor.ListCatalogueVersions();
    ASSERT_EQ(versions.size(), 1u);
    const TKeptVersion& kept = versions[0];
    // The version kept is the file the save replaced: A and B.
    EXPECT_EQ(kept.ItemsOnlyThen, 1) << "A";
    EXPECT_EQ(kept.ItemsChanged, 1) << "B";
    EXPECT_EQ(kept.ItemsOnlyNow, 2) << "C and D";
    EXPECT_EQ(kept.Then, (std::vector<TVersionLine>{{"A", true}, {"B", true}}));
    EXPECT_EQ(kept.Now, (std::vector<TVersionLine>{{"B", true}, {"C", true}, {"D", true}}));
    const std::string file = ReadFileBytes(folder.Path(FactoryFileName));

    editor.RestoreCatalogueVersion(kept);
    EXPECT_EQ(TItemBoxEditorProbe::FactoryCaptions(editor), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(ReadFileBytes(folder.Path(FactoryFileName)), file) << "written at the close, not before";
    editor.Undo();
    EXPECT_EQ(TItemBoxEditorProbe::FactoryCaptions(editor), (std::vector<std::string>{"B", "C", "D"})) << "one step";
    editor.Redo();
    ASSERT_EQ(editor.SaveCatalogue(), TCatalogueSave::Written);
    EXPECT_EQ(ReadFileBytes(folder.Path(FactoryFileName)), kept.Bytes);
}

// A catalogue version the reader would not read whole, or a catalogue that
// is read-only for the run, cannot come back; it is still listed.
TEST_F(Versions, CatalogueVersionsThatCannotComeBackSayWhy)
{
    PlantVersion(FactoryFileName, "20261201-080000-000", "[TOP] {\r\n  [A] {\r\n    <Kind> \"7\"\r\n  }\r\n  junk\r\n}\r\n");
    PlantVersion(FactoryFileName, "20261202-080000-000", "[TOP] {\r\n  [A] {\r\n  }\r\n  [A] {\r\n  }\r\n}\r\n");
    std::vector<TKeptVersion> versions = editor.ListCatalogueVersions();
    ASSERT_EQ(versions.size(), 2u);
    EXPECT_EQ(versions[0].Refusal, TVersionRefusal::Unreadable) << "a duplicate caption";
    EXPECT_FALSE(versions[0].Detail.empty());
    EXPECT_EQ(versions[1].Refusal, TVersionRefusal::NotUnderstood) << "text the reader skipped";
    EXPECT_FALSE(versions[1].Detail.empty());
    EXPECT_THROW(editor.RestoreCatalogueVersion(versions[1]), std::exception);

    // Another editor holds the folder: this one's catalogue is read-only.
    TItemBoxEditor other;
    other.SetBackupFolder(backups);
    ASSERT_TRUE(other.LoadCatalogue(FactoryFileName).has_value());
    PlantVersion(FactoryFileName, "20261203-080000-000", ReadFileBytes(folder.Path(FactoryFileName)));
    versions = other.ListCatalogueVersions();
    ASSERT_EQ(versions.size(), 3u);
    EXPECT_EQ(versions[0].Refusal, TVersionRefusal::CatalogueReadOnly);
    EXPECT_TRUE(versions[0].IsLikeNow());
}

// A version listed but gone by the time it is read (another editor pruned
// it, or it is a link to nothing) keeps its row and says so; it is never a
// version with no items or slots that could be brought back.
TEST_F(Versions, AVersionThatIsGoneSaysSoAndCannotComeBack)
{
    // Listed, but pruned before it is read.
    class TPrunedMeanwhile : public TFileSystemWrapper {
    public:
        TPrunedMeanwhile() : TFileSystemWrapper(RealFileSystem()) {}
        std::string Gone;
        TFileStatus List(const std::string& folder, std::string_view pattern,
                         const std::function<void(const TFolderEntry&)>& found) override
        {
            const TFileStatus result = TFileSystemWrapper::List(folder, pattern, found);
            if (result.IsOk())
                found(TFolderEntry{Gone, 0, 0, 0});
            return result;
        }
    };
    // The fixture's editor lets go of the folder's catalogue for the one looking.
    editor.AdoptCatalogue({});
    for (const bool catalogue : {true, false}) {
        SCOPED_TRACE(catalogue ? "the catalogue's" : "the save's");
        const std::string fileName = catalogue ? std::string(FactoryFileName) : TargetFileName("Save");
        std::filesystem::remove_all(PathOfBytes(backups));
        PlantVersion(fileName, "20261201-080000-000", catalogue ? ReadFileBytes(folder.Path(FactoryFileName)) : SaveBytes());
        TPrunedMeanwhile layer;
        layer.Gone = fileName + ".20261203-080000-000";
        TItemBoxEditor looking(layer);
        looking.SetBackupFolder(backups);
        looking.LoadCatalogue(FactoryFileName);
        looking.SetTargets({TargetFileName("Save")});
        looking.OpenTarget(0);
        std::vector<std::string> gone = {"the pruned one"};
#ifndef _WIN32
        const std::string dangling = fileName + ".20261202-080000-000";
        std::filesystem::create_symlink("nowhere", PathOfBytes(looking.GetVersionsFolder() + "/" + dangling));
        gone.push_back("the dangling link");
#endif
        const std::vector<TKeptVersion> versions = catalogue ? looking.ListCatalogueVersions() : looking.ListSaveVersions();
        ASSERT_EQ(versions.size(), gone.size() + 1) << "every row stays";
        for (std::size_t i = 0; i < gone.size(); ++i) {
            SCOPED_TRACE(gone[i]);
            EXPECT_EQ(versions[i].Refusal, TVersionRefusal::Missing);
            EXPECT_FALSE(versions[i].CanComeBack());
            EXPECT_FALSE(versions[i].IsLikeNow());
            EXPECT_TRUE(versions[i].Then.empty()) << "nothing shown as its content";
            EXPECT_THROW(catalogue ? looking.RestoreCatalogueVersion(versions[i]) : looking.RestoreSaveVersion(versions[i]),
                         std::exception);
        }
        EXPECT_TRUE(versions.back().CanComeBack()) << "the one that is there";
        EXPECT_EQ(TItemBoxEditorProbe::FactoryCaptions(looking), (std::vector<std::string>{"A", "B"}));
        EXPECT_FALSE(looking.IsCatalogueChanged());
        EXPECT_FALSE(looking.IsModified());
    }
}

// Versions that are there but cannot be listed are told, never taken for none.
TEST_F(Versions, AFolderOfVersionsThatCannotBeListedIsTold)
{
    class TUnlistable : public TFileSystemWrapper {
    public:
        TUnlistable() : TFileSystemWrapper(RealFileSystem()) {}
        std::string Refused;
        TFileStatus List(const std::string& folder, std::string_view pattern,
                         const std::function<void(const TFolderEntry&)>& found) override
        {
            if (folder == Refused)
                return TFileStatus(TFileError::Permission, TUtf8Text("refused"));
            return TFileSystemWrapper::List(folder, pattern, found);
        }
    } layer;
    TItemBoxEditor looking(layer);
    looking.SetBackupFolder(backups);
    looking.SetTargets({TargetFileName("Save")});
    looking.OpenTarget(0);
    layer.Refused = looking.GetVersionsFolder();
    PlantVersion("Save.GRIMVAULT2", "20261201-080000-000", SaveBytes());
    EXPECT_THROW(looking.ListSaveVersions(), Exception);
    EXPECT_THROW(looking.ListCatalogueVersions(), Exception);
}

// Looking makes no folder and writes nothing; none kept is an empty list.
TEST_F(Versions, LookingWritesNothing)
{
    EXPECT_TRUE(editor.ListSaveVersions().empty());
    EXPECT_TRUE(editor.ListCatalogueVersions().empty());
    EXPECT_FALSE(std::filesystem::exists(PathOfBytes(backups)));
    EXPECT_TRUE(editor.GetButtons(TItemBoxEditor::NoSelection, TItemBoxEditor::NoSelection).SaveVersions);
    TItemBoxEditor closed;
    closed.SetBackupFolder(backups);
    EXPECT_FALSE(closed.GetButtons(TItemBoxEditor::NoSelection, TItemBoxEditor::NoSelection).SaveVersions)
        << "no save open";
    EXPECT_TRUE(closed.GetButtons(TItemBoxEditor::NoSelection, TItemBoxEditor::NoSelection).CatalogueVersions);
}

}  // namespace
}  // namespace kel::test
