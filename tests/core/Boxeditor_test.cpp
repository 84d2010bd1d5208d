// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's rules, without windows: what it shows, what each operation
// changes, and that a failed operation changes nothing.
#include "Editorprobe.h"
#include "Savefiles.h"

#include "app/core/Boxeditor.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kel::test {
namespace {

const std::string NoItem = "- no item -";
const std::string Undefined = Sjis("- 未定義のアイテム -");

class Editor : public ::testing::Test {
protected:
    TWorkingFolder folder;
    TItemBoxEditor editor;
    std::optional<TCatalogueProblem> problem;

    void Start(const std::vector<std::string>& baseNames = {})
    {
        problem = editor.LoadCatalogue(FactoryFileName);
        std::vector<std::string> fileNames;
        for (const auto& name : baseNames)
            fileNames.push_back(TargetFileName(name));
        editor.SetTargets(fileNames);
    }
    void Open(const std::string& baseName)
    {
        const int index = editor.FindTarget(baseName);
        ASSERT_GE(index, 0) << baseName;
        editor.OpenTarget(index);
    }
    std::string Line(int slot) const { return editor.GetSlotLines().at(static_cast<std::size_t>(slot)); }
    // SAVE AS, SAVE, REMOVE, To Factory, To Item Box, CREATE, EDIT, REMOVE (factory).
    std::string Buttons(int slot, int item) const
    {
        const TEditorButtons b = editor.GetButtons(slot, item);
        std::string state;
        for (bool on : {b.SaveAs, b.Save, b.TargetRemove, b.ToFactory, b.ToTarget, b.FactoryCreate, b.FactoryEdit,
                        b.FactoryRemove})
            state += on ? '1' : '0';
        return state;
    }
    // Everything the window shows or the next SAVE would write.
    std::string State() const
    {
        std::string state = std::to_string(editor.GetOpenTarget()) + (editor.IsModified() ? "*" : "") + "\n";
        for (int i = 0; i < editor.GetTargetCount(); ++i)
            state += editor.GetTargetFileName(i) + "\n";
        for (const auto& line : editor.GetSlotLines())
            state += line + "\n";
        state += DescribeTree(TItemBoxEditorProbe::Catalogue(editor));
        const auto& image = TItemBoxEditorProbe::ItemBox(editor).GetImage();
        return state + std::string(image.begin(), image.end());
    }
    // An item dialog that confirms after changing the item as asked.
    static TItemBoxEditor::TItemDialog Confirm(const std::string& caption, TItemCodes codes)
    {
        return [=](const TItemDraft&, const TDraftCheck& check) {
            const TItemDraft typed{caption, std::to_string(codes.Kind), std::to_string(codes.SubType1),
                                   std::to_string(codes.SubType2)};
            EXPECT_TRUE(check(typed).IsValid()) << caption;
            return std::optional<TItemDraft>(typed);
        };
    }
    static std::optional<TItemDraft> Cancel(const TItemDraft&, const TDraftCheck&) { return std::nullopt; }
};

TEST_F(Editor, StartsWithoutCatalogueOrSave)
{
    Start();
    EXPECT_FALSE(problem);
    EXPECT_FALSE(editor.IsCatalogueReadOnly());
    EXPECT_EQ(editor.GetItemCount(), 0);
    EXPECT_FALSE(editor.IsTargetOpen());
    EXPECT_TRUE(editor.GetSlotLines().empty());
    EXPECT_EQ(Buttons(-1, -1), "00000100");
}

TEST_F(Editor, ListsCatalogueInStoredOrderAndSavesByBaseName)
{
    folder.WriteFactory({{"剣", {5, 0, 0}}, {"Apple", {1, 0, 0}}});
    Start({"B", "A", "x.y"});
    EXPECT_EQ(TItemBoxEditorProbe::FactoryCaptions(editor), (std::vector<std::string>{Sjis("剣"), "Apple"}));
    EXPECT_EQ(TargetBaseName(editor.GetTargetFileName(0)), "B");
    EXPECT_EQ(TargetBaseName(editor.GetTargetFileName(2)), "x.y");
    EXPECT_EQ(editor.FindTarget("A"), 1);
    EXPECT_EQ(editor.FindTarget("a"), TItemBoxEditor::NoSelection) << "byte for byte";
}

TEST_F(Editor, OpeningNamesEachSlotByTheFirstMatchingItem)
{
    folder.WriteFactory({{"剣", {5, 1, 2}}, {"Same codes", {5, 1, 2}}});
    folder.WriteTarget("Save", {{0, 5, 15, 1, 2}, {1, 5, 0, 1, 3}, {2, 0, 9, 5, 1}, {63, 5, 255, 1, 2}});
    Start({"Save"});
    Open("Save");
    ASSERT_EQ(editor.GetSlotLines().size(), 64u);
    EXPECT_EQ(Line(0), Sjis("剣") + " [15]");
    EXPECT_EQ(Line(1), Undefined + " [0]");
    EXPECT_EQ(Line(2), NoItem);
    EXPECT_EQ(Line(63), Sjis("剣") + " [255]");
    EXPECT_FALSE(editor.IsModified());
}

TEST_F(Editor, ButtonsFollowTheSelections)
{
    folder.WriteFactory({{"剣", {5, 0, 0}}});
    folder.WriteTarget("Save", {{0, 5, 1, 0, 0}});
    Start({"Save"});
    EXPECT_EQ(Buttons(0, 0), "00000111") << "no save open: no slot to select";
    Open("Save");
    const struct {
        int slot, item;
        std::string buttons;
    } cases[] = {
        {0, -1, "10110100"},  // a filled slot
        {1, -1, "10000100"},  // an empty slot, no item
        {1, 0, "10001111"},   // an empty slot and an item: << To Item Box
        {0, 0, "10110111"},   // a filled slot and an item: never << To Item Box
        {-1, 0, "10000111"},  // an item alone
        {64, 1, "10000100"},  // rows that do not exist
    };
    for (const auto& c : cases)
        EXPECT_EQ(Buttons(c.slot, c.item), c.buttons) << "slot " << c.slot << " item " << c.item;
    editor.ClearSlot(0);
    EXPECT_EQ(Buttons(-1, -1), "11000100") << "SAVE follows the modified flag";
}

TEST_F(Editor, ClearSaveAndReopen)
{
    folder.WriteTarget("Save", {{0, 7, 1, 0, 0}});
    Start({"Save"});
    Open("Save");
    editor.ClearSlot(0);
    EXPECT_EQ(Line(0), NoItem);
    EXPECT_TRUE(editor.IsModified());
    EXPECT_EQ(folder.SlotBytes("Save", 0), std::string("\x07\x01\0\0", 4)) << "nothing written before SAVE";
    Open("Save");
    EXPECT_EQ(Line(0), Undefined + " [1]") << "reopening drops the change";
    editor.ClearSlot(0);
    editor.SaveTarget();
    EXPECT_FALSE(editor.IsModified());
    EXPECT_EQ(folder.SlotBytes("Save", 0), std::string(4, '\0'));
}

TEST_F(Editor, UnreadableSavesAreRefusedAndNothingChanges)
{
    folder.WriteTarget("Good", {{0, 7, 1, 0, 0}});
    WriteFileBytes(folder.Path("Short.GRIMVAULT2"), std::string(100, '\0'));
    WriteFileBytes(folder.Path("Long.GRIMVAULT2"), std::string(2049, '\0'));
    std::filesystem::create_directory(folder.Path("Folder.GRIMVAULT2"));
    Start({"Good", "Short", "Long", "Folder", "Missing"});
    Open("Good");
    editor.ClearSlot(0);
    const std::string before = State();
    for (const std::string name : {"Short", "Long", "Folder", "Missing"}) {
        try {
            Open(name);
            ADD_FAILURE() << name << " was opened";
        } catch (const Exception& e) {
            EXPECT_NE(e.GetMessage().find(name + ".GRIMVAULT2"), std::string::npos) << e.GetMessage();
        }
        EXPECT_EQ(State(), before) << name;
    }
    editor.SaveTarget();
    EXPECT_EQ(folder.SlotBytes("Good", 0), std::string(4, '\0'));
    EXPECT_EQ(ReadFileBytes(folder.Path("Short.GRIMVAULT2")).size(), 100u);
}

TEST_F(Editor, FailedSaveKeepsTheChangeAndTheOldFile)
{
    folder.WriteTarget("Save", {{0, 7, 1, 0, 0}});
    Start({"Save"});
    Open("Save");
    editor.ClearSlot(0);
    const std::string original = ReadFileBytes(folder.Path("Save.GRIMVAULT2"));
    std::filesystem::rename(folder.Path("Save.GRIMVAULT2"), folder.Path("kept"));
    std::filesystem::create_directory(folder.Path("Save.GRIMVAULT2"));
    EXPECT_THROW(editor.SaveTarget(), Exception);
    EXPECT_TRUE(editor.IsModified());
    EXPECT_EQ(ReadFileBytes(folder.Path("kept")), original);
}

// Saves named on other systems: each entry opens and saves exactly its own
// file, and the list shows names a person can read and tell apart.
TEST_F(Editor, FileNamesAreBytesThatNameTheirFiles)
{
    const struct {
        std::string baseName;
        std::string caption;
    } saves[] = {
#ifdef _WIN32
        // Windows' names are Unicode: the layer gives them as UTF-8.
        {"アイテム", "アイテム"},
        {"caf\uFFFD", "caf\uFFFD"},
        {"文字", "文字"},
#else
        {"\x83\x41\x83\x43\x83\x65\x83\x80", "アイテム  (Shift-JIS)"},
        {"アイテム", "アイテム"},
        {"caf\xE9", "caf\uFFFD  (Shift-JIS)  [63 61 66 E9]"},  // Latin-1
        {"caf\uFFFD", "caf\uFFFD"},
        {"caf\xFD", "caf\uFFFD  (Shift-JIS)  [63 61 66 FD]"},
        {"\x95\xB6\x8E\x9A", "文字"},  // Shift-JIS, unlike any other
#endif
    };
    std::vector<std::string> baseNames;
    for (int i = 0; const auto& save : saves) {
        folder.WriteTarget(save.baseName, {{0, 7, ++i, 0, 0}});
        baseNames.push_back(save.baseName);
    }
    Start(baseNames);
    std::vector<std::string> expected;
    for (const auto& save : saves)
        expected.push_back(save.caption);
    EXPECT_EQ(editor.GetTargetCaptions(), expected);

    for (int i = 0; const auto& save : saves) {
        Open(save.baseName);
        EXPECT_EQ(TItemBoxEditorProbe::ItemBox(editor).GetImage()[0x5C4 + 1], ++i) << save.caption;
        editor.ClearSlot(0);
        editor.SaveTarget();
        EXPECT_EQ(folder.SlotBytes(save.baseName, 0), std::string(4, '\0')) << save.caption;
    }
#ifdef _WIN32
    const std::string copy = "コピー";
#else
    const std::string copy = "\x83\x52\x83\x73\x81\x5B";  // コピー in Shift-JIS
#endif
    EXPECT_TRUE(editor.SaveTargetAs(TargetFileName(copy), false));
    EXPECT_TRUE(std::filesystem::is_regular_file(PathOf(folder.Path(TargetFileName(copy)))));
    EXPECT_EQ(editor.GetTargetCaptions().back(), "コピー");
}

TEST_F(Editor, SaveAsListsNewFilesAndReopensListedOnes)
{
    folder.WriteTarget("A", {{0, 7, 1, 0, 0}});
    folder.WriteTarget("B", {});
    Start({"A", "B"});
    Open("A");
    editor.ClearSlot(0);

    EXPECT_TRUE(editor.SaveTargetAs("Copy.GRIMVAULT2", false));
    EXPECT_EQ(editor.GetTargetCount(), 3);
    EXPECT_EQ(editor.GetOpenTarget(), 2);
    EXPECT_FALSE(editor.IsModified());
    EXPECT_EQ(folder.SlotBytes("Copy", 0), std::string(4, '\0'));
    EXPECT_EQ(folder.SlotBytes("A", 0), std::string("\x07\x01\0\0", 4));

    EXPECT_TRUE(editor.SaveTargetAs("B.GRIMVAULT2", true));
    EXPECT_EQ(editor.GetTargetCount(), 3) << "an overwritten save is listed once";
    EXPECT_EQ(editor.GetOpenTarget(), 1);

    // A file the finder did not list is written; the open save stays.
    Open("A");
    editor.ClearSlot(0);
    folder.WriteTarget("Late", {{0, 9, 9, 9, 9}});
    EXPECT_FALSE(editor.SaveTargetAs("Late.GRIMVAULT2", true));
    EXPECT_EQ(editor.GetTargetCount(), 3);
    EXPECT_EQ(editor.GetOpenTarget(), 0);
    EXPECT_FALSE(editor.IsModified());
    EXPECT_EQ(folder.SlotBytes("Late", 0), std::string(4, '\0'));
}

TEST_F(Editor, TakingSlotsToTheFactoryNamesThemInSequence)
{
    folder.WriteFactory({{"剣", {10, 1, 2}}});
    folder.WriteTarget("Save", {{0, 10, 5, 1, 2}, {1, 11, 1, 0, 0}, {2, 12, 1, 0, 0}, {3, 13, 1, 0, 0},
                                {4, 14, 1, 0, 0}});
    Start({"Save"});
    Open("Save");
    const std::string before = State();
    EXPECT_EQ(editor.TakeToFactory(0), TTakeOutcome::AlreadyCatalogued);
    EXPECT_EQ(State(), before);
    for (int slot : {1, 2, 3})
        EXPECT_EQ(editor.TakeToFactory(slot), TTakeOutcome::Taken);
    const std::string stem = Sjis("新しいアイテム");
    EXPECT_EQ(TItemBoxEditorProbe::FactoryCaptions(editor),
              (std::vector<std::string>{Sjis("剣"), stem, stem + "(1)", stem + "(2)"}));
    EXPECT_EQ(Line(2), stem + "(1) [1]");
    const TKELConfigElement& second = *TItemBoxEditorProbe::Catalogue(editor).GetElements(2);
    EXPECT_EQ(ReadItemCodes(second), (TItemCodes{12, 0, 0}));
    EXPECT_EQ(second.GetValues(0)->GetName(), "Kind");
    EXPECT_EQ(second.GetValues(2)->GetName(), "SubType2");
    EXPECT_FALSE(editor.IsModified()) << "the save itself did not change";

    ASSERT_TRUE(editor.EditItem(1, Confirm("renamed", {11, 1, 0})));
    EXPECT_EQ(editor.TakeToFactory(4), TTakeOutcome::Taken);
    EXPECT_EQ(TItemBoxEditorProbe::FactoryCaptions(editor).back(), stem) << "a freed name is used again";
}

TEST_F(Editor, CountTextFallsBackToOneAndIsLimited)
{
    const struct {
        std::string text;
        std::int32_t count;
    } cases[] = {{"0", 1}, {"-5", 1}, {"300", 255}, {"abc", 1}, {"", 1}, {"255", 255}, {"17", 17},
                 {" 17", 1}, {"99999999999", 1}};
    for (const auto& c : cases)
        EXPECT_EQ(TItemBoxEditor::CountFromText(c.text), c.count) << '"' << c.text << '"';
}

TEST_F(Editor, FillingAnEmptySlotFromAnItem)
{
    folder.WriteFactory({{"剣", {10, 1, 2}}});
    folder.WriteTarget("Save", {{5, 1, 1, 0, 0}});
    Start({"Save"});
    Open("Save");
    editor.FillSlot(0, 0, 300);
    const TItemSlot slot = TItemBoxEditorProbe::ItemBox(editor).Slot(0);
    EXPECT_EQ((std::vector<int>{slot.Kind, slot.Count, slot.SubType1, slot.SubType2}),
              (std::vector<int>{10, 255, 1, 2}));
    EXPECT_EQ(Line(0), Sjis("剣") + " [255]");
    EXPECT_TRUE(editor.IsModified());
    EXPECT_THROW(editor.FillSlot(5, 0, 1), std::logic_error) << "a filled slot is never filled over";
}

TEST_F(Editor, CreatingAnItemKeepsItOnlyWhenConfirmed)
{
    folder.WriteFactory({{"A", {1, 0, 0}}});
    folder.WriteTarget("Save", {{0, 9, 2, 0, 0}});
    Start({"Save"});
    Open("Save");
    const std::string before = State();
    EXPECT_FALSE(editor.CreateItem([](const TItemDraft& shown, const TDraftCheck&) {
        EXPECT_EQ(shown, (TItemDraft{"新しいアイテム", "0", "0", "0"}));
        return std::optional<TItemDraft>();
    }));
    EXPECT_EQ(State(), before) << "a cancelled item leaves no trace";
    EXPECT_THROW(editor.CreateItem([](const TItemDraft&, const TDraftCheck&) -> std::optional<TItemDraft> {
        throw Exception("broken");
    }),
                 Exception);
    EXPECT_EQ(State(), before) << "nor does one ended by an error";
    EXPECT_EQ(NewItemName(TItemBoxEditorProbe::Catalogue(editor)), Sjis("新しいアイテム"));

    ASSERT_TRUE(editor.CreateItem(Confirm("鎧", {9, 0, 0})));
    EXPECT_EQ(TItemBoxEditorProbe::FactoryCaptions(editor), (std::vector<std::string>{"A", Sjis("鎧")}));
    EXPECT_EQ(Line(0), Sjis("鎧") + " [2]");
}

TEST_F(Editor, EditingAnItemRenamesItsSlots)
{
    folder.WriteFactory({{"A", {1, 0, 0}}, {"B", {2, 0, 0}}});
    folder.WriteTarget("Save", {{0, 1, 1, 0, 0}, {1, 3, 1, 0, 0}});
    Start({"Save"});
    Open("Save");
    EXPECT_FALSE(editor.EditItem(0, Cancel));
    ASSERT_TRUE(editor.EditItem(0, Confirm("C", {3, 0, 0})));
    EXPECT_EQ(TItemBoxEditorProbe::FactoryCaptions(editor), (std::vector<std::string>{"C", "B"}));
    EXPECT_EQ(Line(0), Undefined + " [1]");
    EXPECT_EQ(Line(1), "C [1]");
}

TEST_F(Editor, RemovingAnItemUnnamesItsSlots)
{
    folder.WriteFactory({{"A", {1, 0, 0}}, {"B", {1, 0, 0}}, {"C", {3, 0, 0}}});
    folder.WriteTarget("Save", {{0, 1, 1, 0, 0}, {1, 3, 1, 0, 0}});
    Start({"Save"});
    Open("Save");
    editor.RemoveItem(0);
    EXPECT_EQ(Line(0), "B [1]") << "the next item with the codes";
    editor.RemoveItem(1);
    EXPECT_EQ(Line(1), Undefined + " [1]");
    EXPECT_EQ(TItemBoxEditorProbe::FactoryCaptions(editor), std::vector<std::string>{"B"});
}

// A catalogue whose second item lacks Kind: a slot that the first item does
// not name reaches it and cannot be named.
class AllOrNothing : public Editor {
protected:
    void SetUp() override
    {
        WriteFileBytes(folder.Path(FactoryFileName),
                       "[TOP]{[Good]{<Kind>\"1\"<SubType1>\"0\"<SubType2>\"0\"}[Broken]{<SubType1>\"0\"}"
                       "[Late]{<Kind>\"5\"<SubType1>\"0\"<SubType2>\"0\"}}");
        folder.WriteTarget("A", {{0, 1, 4, 0, 0}});
        folder.WriteTarget("B", {{0, 9, 9, 9, 9}});
        Start({"A", "B"});
        Open("A");
    }
};

TEST_F(AllOrNothing, OpeningASaveThatCannotBeListedKeepsTheOpenOne)
{
    editor.FillSlot(3, 0, 2);
    const std::string before = State();
    EXPECT_THROW(Open("B"), Exception);
    EXPECT_EQ(State(), before);
    const std::string b = ReadFileBytes(folder.Path("B.GRIMVAULT2"));
    editor.SaveTarget();
    EXPECT_EQ(folder.SlotBytes("A", 3), std::string("\x01\x02\0\0", 4)) << "SAVE writes what is shown";
    EXPECT_EQ(ReadFileBytes(folder.Path("B.GRIMVAULT2")), b);
}

TEST_F(AllOrNothing, FailedStepsChangeNothing)
{
    const std::string before = State();
    const struct {
        const char* step;
        std::function<void()> run;
    } steps[] = {
        {"fill from the broken item", [&] { editor.FillSlot(3, 1, 1); }},
        {"fill from an item after the broken one", [&] { editor.FillSlot(3, 2, 1); }},
        {"remove the item that names a slot", [&] { editor.RemoveItem(0); }},
        {"recode the item that names a slot", [&] { editor.EditItem(0, Confirm("Other", {2, 0, 0})); }},
    };
    for (const auto& step : steps) {
        EXPECT_THROW(step.run(), Exception) << step.step;
        EXPECT_EQ(State(), before) << step.step;
    }
}

TEST_F(Editor, ExitWritesTheCatalogueSortedWithCrLf)
{
    folder.WriteFactory({{"b", {2, 0, 0}}, {"新しいアイテム", {1, 0, 0}}, {"B", {3, 0, 0}}});
    Start();
    editor.SaveCatalogue();
    const auto item = [](const std::string& caption, int kind) {
        return "  [" + caption + "] {\r\n    <Kind> \"" + std::to_string(kind) +
               "\"\r\n    <SubType1> \"0\"\r\n    <SubType2> \"0\"\r\n  }\r\n";
    };
    EXPECT_EQ(ReadFileBytes(folder.Path(FactoryFileName)),
              "[TOP] {\r\n" + item("B", 3) + item("b", 2) + item(Sjis("新しいアイテム"), 1) + "}\r\n");
}

// No file is made where there was none and nothing was added; once an item
// was added (and removed again) the root is written as the format has it.
TEST_F(Editor, ExitWithoutCatalogueWritesOnlyWhatWasMade)
{
    Start();
    EXPECT_EQ(editor.SaveCatalogue(), TCatalogueSave::NotWritten);
    EXPECT_FALSE(std::filesystem::exists(folder.Path(FactoryFileName)));
    ASSERT_TRUE(editor.CreateItem(Confirm("X", {1, 0, 0})));
    editor.RemoveItem(0);
    EXPECT_EQ(editor.SaveCatalogue(), TCatalogueSave::Written);
    EXPECT_EQ(ReadFileBytes(folder.Path(FactoryFileName)), "[TOP] {\r\n}\r\n");
}

// A catalogue that cannot be read: the items read whole are shown, nothing
// of the catalogue can change, and the file is kept as it is.
TEST_F(Editor, UnreadableCatalogueIsReadOnlyAndKept)
{
    const std::string whole = "[A]{<Kind>\"1\"<SubType1>\"0\"<SubType2>\"0\"}[B]{<Kind>\"2\"<SubType1>\"0\"<SubType2>\"0\"}";
    const struct {
        const char* why;
        std::string text;
        std::string message;
    } cases[] = {
        {"a duplicate caption", "[TOP]{" + whole + "[A]{<Kind>\"3\"}}", "TKELConfigElement: Caption 'A'"},
        {"a duplicate value name", "[TOP]{" + whole + "[C]{<Kind>\"2\"<Kind>\"3\"}}", "TKELConfigValue: Name `Kind'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TWorkingFolder here;
        WriteFileBytes(here.Path(FactoryFileName), c.text);
        here.WriteTarget("Save", {{0, 1, 1, 0, 0}});
        TItemBoxEditor fresh;
        const std::optional<TCatalogueProblem> problem = fresh.LoadCatalogue(FactoryFileName);
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->Kind, TCatalogueProblemKind::Unreadable);
        EXPECT_EQ(problem->Detail.rfind(c.message, 0), 0u) << problem->Detail;
        EXPECT_TRUE(problem->Partial) << "the window says only the items read are shown";
        EXPECT_TRUE(fresh.IsCatalogueReadOnly());
        EXPECT_EQ(TItemBoxEditorProbe::FactoryCaptions(fresh), (std::vector<std::string>{"A", "B"}));

        fresh.SetTargets({"Save.GRIMVAULT2"});
        fresh.OpenTarget(0);
        const TEditorButtons filled = fresh.GetButtons(0, 0);
        EXPECT_TRUE(filled.TargetRemove);
        EXPECT_FALSE(filled.ToFactory || filled.FactoryCreate || filled.FactoryEdit || filled.FactoryRemove);
        EXPECT_TRUE(fresh.GetButtons(1, 1).ToTarget) << "the target side works";
        fresh.FillSlot(1, 1, 3);
        EXPECT_EQ(fresh.GetSlotLines()[1], "B [3]");
        EXPECT_THROW(fresh.TakeToFactory(0), std::logic_error);

        fresh.SaveCatalogue();
        EXPECT_EQ(ReadFileBytes(here.Path(FactoryFileName)), c.text);
    }
}

TEST_F(Editor, CatalogueThatIsNoFileIsReadOnlyAndLeftAlone)
{
    std::filesystem::create_directory(folder.Path(FactoryFileName));
    Start();
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->Detail.find(FactoryFileName), std::string::npos) << problem->Detail;
    EXPECT_TRUE(editor.IsCatalogueReadOnly());
    EXPECT_EQ(editor.GetItemCount(), 0);
    editor.SaveCatalogue();
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path(FactoryFileName)));
}

// Each edit undone gives back exactly the state before it, and redone the
// state after: image, slot lines, catalogue, buttons and the modified flag.
TEST_F(Editor, EveryEditUndoesAndRedoesExactly)
{
    folder.WriteFactory({{"A", {1, 0, 0}}, {"B", {2, 0, 0}}, {"C", {3, 0, 0}}});
    folder.WriteTarget("Save", {{0, 1, 4, 0, 0}, {1, 9, 9, 9, 9}, {2, 3, 1, 0, 0}});
    Start({"Save"});
    Open("Save");
    const struct {
        const char* edit;
        std::function<void()> run;
    } edits[] = {
        {"clear a slot", [&] { editor.ClearSlot(0); }},
        {"fill a slot", [&] { editor.FillSlot(5, 1, 7); }},
        {"take a slot to the factory", [&] { ASSERT_EQ(editor.TakeToFactory(1), TTakeOutcome::Taken); }},
        {"create an item", [&] { ASSERT_TRUE(editor.CreateItem(Confirm("D", {9, 9, 0}))); }},
        {"edit an item", [&] { ASSERT_TRUE(editor.EditItem(0, Confirm("Z", {3, 1, 0}))); }},
        {"rename an item only", [&] { ASSERT_TRUE(editor.EditItem(1, Confirm("B2", {2, 0, 0}))); }},
        {"remove the first item", [&] { editor.RemoveItem(0); }},
        {"remove an item in the middle", [&] { editor.RemoveItem(1); }},
        {"remove the last item", [&] { editor.RemoveItem(editor.GetItemCount() - 1); }},
    };
    const auto all = [&] { return State() + "\n" + Buttons(0, 0) + Buttons(5, 1); };
    std::vector<std::string> states{all()};
    for (const auto& e : edits) {
        SCOPED_TRACE(e.edit);
        const std::string before = all();
        e.run();
        const std::string after = all();
        ASSERT_NE(after, before);
        ASSERT_TRUE(editor.CanUndo());
        editor.Undo();
        EXPECT_EQ(all(), before);
        ASSERT_TRUE(editor.CanRedo());
        editor.Redo();
        EXPECT_EQ(all(), after);
        EXPECT_FALSE(editor.CanRedo());
        states.push_back(after);
    }
    // The whole run back to the start, and forward again.
    for (auto state = states.rbegin() + 1; state != states.rend(); ++state) {
        editor.Undo();
        EXPECT_EQ(all(), *state);
    }
    EXPECT_FALSE(editor.CanUndo());
    EXPECT_FALSE(editor.IsModified());
    for (auto state = states.begin() + 1; state != states.end(); ++state) {
        editor.Redo();
        EXPECT_EQ(all(), *state);
    }
}

// SAVE marks the clean point: the modified flag follows undo and redo, and
// a new edit after undoing past it never comes back to clean.
TEST_F(Editor, ModifiedFollowsTheCleanPoint)
{
    folder.WriteFactory({{"A", {1, 0, 0}}});
    folder.WriteTarget("Save", {{0, 1, 4, 0, 0}, {1, 1, 2, 0, 0}});
    folder.WriteTarget("Other", {});
    Start({"Save", "Other"});
    Open("Save");
    editor.ClearSlot(0);
    editor.SaveTarget();
    EXPECT_FALSE(editor.IsModified());
    editor.Undo();
    EXPECT_TRUE(editor.IsModified()) << "the save holds the cleared slot";
    editor.Redo();
    EXPECT_FALSE(editor.IsModified());
    editor.Undo();
    editor.ClearSlot(1);
    EXPECT_TRUE(editor.IsModified());
    editor.Undo();
    EXPECT_TRUE(editor.IsModified()) << "the saved state cannot be reached again";
    EXPECT_FALSE(editor.CanRedo() && (editor.Redo(), !editor.IsModified()));

    // Opening a save drops the slot edits; catalogue edits stay undoable.
    ASSERT_TRUE(editor.CreateItem(Confirm("New", {5, 0, 0})));
    editor.FillSlot(2, 1, 1);
    Open("Other");
    EXPECT_FALSE(editor.IsModified());
    ASSERT_TRUE(editor.CanUndo());
    editor.Undo();
    EXPECT_EQ(TItemBoxEditorProbe::FactoryCaptions(editor), std::vector<std::string>{"A"});
    EXPECT_FALSE(editor.IsModified());
    EXPECT_FALSE(editor.CanUndo()) << "the slot edits went with their save";
}

// A step that cannot list the slots afterwards changes nothing and stays
// where it was in the history: here the removed broken item would come back
// before the item that names the save opened since.
TEST_F(Editor, FailedUndoChangesNothing)
{
    WriteFileBytes(folder.Path(FactoryFileName),
                   "[TOP]{[Broken]{<SubType1>\"0\"}[X]{<Kind>\"7\"<SubType1>\"0\"<SubType2>\"0\"}}");
    folder.WriteTarget("Empty", {});
    folder.WriteTarget("Save", {{0, 7, 1, 0, 0}});
    Start({"Empty", "Save"});
    Open("Empty");
    editor.RemoveItem(0);
    Open("Save");
    const std::string before = State();
    EXPECT_THROW(editor.Undo(), Exception);
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(editor.CanUndo());
    EXPECT_FALSE(editor.CanRedo());
}

}  // namespace
}  // namespace kel::test
