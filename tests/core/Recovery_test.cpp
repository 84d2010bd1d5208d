// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Work kept across a run that ended without a clean end: what the recovery
// file holds, what the next start on the folder finds, and what it brings
// back, down to each undoable edit; what no longer fits is said and kept.
#include "Editorprobe.h"
#include "Savefiles.h"

#include "app/core/Boxeditor.h"
#include "config/Fileexception.h"
#include "safekeeping/Recovery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>

namespace kel::test {
namespace {

TItemBoxEditor::TItemDialog Named(const std::string& caption, const char* kind)
{
    return [=](const TItemDraft& shown, const TDraftCheck&) {
        TItemDraft typed = shown;
        typed.Name = caption;
        typed.Kind = kind;
        return std::optional<TItemDraft>(typed);
    };
}

class Recovery : public ::testing::Test {
protected:
    TWorkingFolder folder;
    TempDir data;
    std::string recovery = data.Path("recovery");

    void SetUp() override
    {
        folder.WriteTarget("Save", {{0, 7, 1, 0, 0}, {5, 3, 2, 0, 0}});
        folder.WriteTarget("Other", {});
        folder.WriteFactory({{"A", {1, 0, 0}}, {"B", {2, 0, 0}}, {"C", {3, 0, 0}}});
    }

    static std::unique_ptr<TItemBoxEditor> Start(const std::string& backups = {})
    {
        auto editor = std::make_unique<TItemBoxEditor>();
        editor->SetBackupFolder(backups);
        editor->LoadCatalogue(FactoryFileName);
        editor->SetTargets({TargetFileName("Save"), TargetFileName("Other")});
        return editor;
    }

    // A run that journals what it would lose and then dies: its editor and
    // journal go without a clean end.
    void Crash(const std::function<void(TItemBoxEditor&)>& work)
    {
        auto editor = Start();
        work(*editor);
        TRecoveryJournal journal(RealFileSystem(), recovery);
        journal.Write(EncodeRecovery(editor->RecoverySnapshot()));
    }

    // The next start: the one journal left, read.
    TRecoveryState Left()
    {
        TRecoveryJournal journal(RealFileSystem(), recovery);
        std::vector<TLeftRecovery> left = journal.FindLeft();
        EXPECT_EQ(left.size(), 1u);
        if (left.empty())
            return {};
        std::optional<TRecoveryState> state = DecodeRecovery(left.front().Bytes);
        EXPECT_TRUE(state.has_value());
        return state.value_or(TRecoveryState{});
    }

    static std::string Slot(const TItemBoxEditor& editor, int slot)
    {
        const TItemSlot s = TItemBoxEditorProbe::ItemBox(editor).Slot(slot);
        return {char(s.Kind), char(s.Count), char(s.SubType1), char(s.SubType2)};
    }
};

TEST_F(Recovery, SnapshotHoldsOnlyWhatWouldBeLost)
{
    auto editor = Start();
    EXPECT_TRUE(editor->RecoverySnapshot().IsEmpty()) << "nothing done";
    editor->OpenTarget(0);
    editor->ClearSlot(0);
    TRecoveryState state = editor->RecoverySnapshot();
    ASSERT_TRUE(state.Save.has_value());
    EXPECT_EQ(state.Save->FileName, TargetFileName("Save"));
    EXPECT_FALSE(state.Catalogue.has_value());
    editor->Undo();
    EXPECT_TRUE(editor->RecoverySnapshot().IsEmpty()) << "undone to what the file holds";
    editor->Redo();
    editor->SaveTarget();
    EXPECT_TRUE(editor->RecoverySnapshot().IsEmpty()) << "saved";

    editor->RemoveItem(0);
    state = editor->RecoverySnapshot();
    ASSERT_TRUE(state.Catalogue.has_value());
    EXPECT_EQ(state.Catalogue->Bytes.find("[A]"), std::string::npos);
    editor->SaveCatalogue();
    EXPECT_TRUE(editor->RecoverySnapshot().IsEmpty()) << "written";
}

TEST_F(Recovery, RestoreBringsBackEachEditUndoable)
{
    Crash([](TItemBoxEditor& run) {
        run.OpenTarget(0);
        run.ClearSlot(0);
        run.FillSlot(7, 2, 99);
        run.RemoveItem(1);  // B
        ASSERT_TRUE(run.EditItem(1, Named("C", "30")));
        ASSERT_TRUE(run.CreateItem(Named("\xE6\x96\xB0", "40")));
    });
    auto next = Start();
    const TRecoveryState state = Left();
    const TRecoveryOffer offer = next->ExamineRecovery(state);
    EXPECT_EQ(offer.SaveFileName, TargetFileName("Save"));
    EXPECT_EQ(offer.SlotCount, 2);
    EXPECT_EQ(offer.Added, std::vector<std::string>{"\x90\x56"});
    EXPECT_EQ(offer.Changed, std::vector<std::string>{"C"});
    EXPECT_EQ(offer.Removed, std::vector<std::string>{"B"});
    EXPECT_FALSE(next->IsModified()) << "examining changes nothing";

    const TRecoveryOffer done = next->Restore(state);
    EXPECT_TRUE(done.KeptAside.empty());
    EXPECT_EQ(next->GetOpenTarget(), 0);
    EXPECT_TRUE(next->IsModified());
    EXPECT_TRUE(next->IsCatalogueChanged());
    EXPECT_EQ(Slot(*next, 0), std::string(4, '\0'));
    EXPECT_EQ(Slot(*next, 7), std::string("\x03\x63\x00\x00", 4));
    EXPECT_EQ(TItemBoxEditorProbe::FactoryCaptions(*next), (std::vector<std::string>{"A", "C", "\x90\x56"}));
    EXPECT_EQ(next->GetSlotLines()[5], Sjis("- 未定義のアイテム - [2]")) << "C's old codes name nothing now";

    // Five edits, each undone on its own, back to the files as they are.
    // (Bytes outside the item box, as a version brought back leaves them,
    // would be one more: see ARestoreBringsBackTheBytesOutsideTheBox.)
    int steps = 0;
    while (next->CanUndo()) {
        next->Undo();
        ++steps;
    }
    EXPECT_EQ(steps, 5);
    EXPECT_FALSE(next->IsModified());
    EXPECT_FALSE(next->IsCatalogueChanged());
    EXPECT_EQ(TItemBoxEditorProbe::FactoryCaptions(*next), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(Slot(*next, 0), std::string("\x07\x01\x00\x00", 4));
}

// What changed since the run ended is said, kept aside, and the rest restored.
TEST_F(Recovery, WhatNoLongerFitsIsSaidAndKept)
{
    const struct {
        const char* what;
        std::function<void(TWorkingFolder&)> since;
        TRecoveryMisfit save, catalogue;
    } cases[] = {
        {"nothing", [](TWorkingFolder&) {}, TRecoveryMisfit::None, TRecoveryMisfit::None},
        {"the save rewritten", [](TWorkingFolder& f) { f.WriteTarget("Save", {{9, 9, 9, 9, 9}}); },
         TRecoveryMisfit::SaveChanged, TRecoveryMisfit::None},
        {"the save gone", [](TWorkingFolder& f) { std::filesystem::remove(f.Path("Save.GRIMVAULT2")); },
         TRecoveryMisfit::SaveMissing, TRecoveryMisfit::None},
        {"Factory.cfg edited", [](TWorkingFolder& f) { f.WriteFactory({{"Hand", {9, 0, 0}}}); },
         TRecoveryMisfit::None, TRecoveryMisfit::CatalogueChanged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TWorkingFolder here;
        TempDir kept;
        here.WriteTarget("Save", {{0, 7, 1, 0, 0}});
        here.WriteTarget("Other", {});
        here.WriteFactory({{"A", {1, 0, 0}}});
        recovery = kept.Path("recovery");
        Crash([](TItemBoxEditor& run) {
            run.OpenTarget(0);
            run.ClearSlot(0);
            ASSERT_TRUE(run.CreateItem(Named("New", "5")));
        });
        c.since(here);
        auto next = Start(kept.Path("backups"));
        const TRecoveryState state = Left();
        const TRecoveryOffer offer = next->ExamineRecovery(state);
        EXPECT_EQ(offer.SaveMisfit, c.save);
        EXPECT_EQ(offer.CatalogueMisfit, c.catalogue);
        const TRecoveryOffer done = next->Restore(state);
        const std::size_t misfits = (c.save != TRecoveryMisfit::None) + (c.catalogue != TRecoveryMisfit::None);
        ASSERT_EQ(done.KeptAside.size(), misfits);
        EXPECT_EQ(next->IsModified(), c.save == TRecoveryMisfit::None);
        EXPECT_EQ(next->IsCatalogueChanged(), c.catalogue == TRecoveryMisfit::None);
        if (c.save != TRecoveryMisfit::None) {
            EXPECT_EQ(ReadFileBytes(done.KeptAside.front()), state.Save->Image);
        }
        if (c.catalogue != TRecoveryMisfit::None) {
            EXPECT_EQ(ReadFileBytes(done.KeptAside.back()), state.Catalogue->Bytes);
        }
    }
}

// An entry of the run that no longer applies is set aside, named and kept,
// and the rest comes back; nothing is half done, and every later start goes
// on. Only an item that lacks its codes can keep a slot from being named:
// the run's own is set aside; one of ours keeps back the run's slots that
// would meet it, or the run's catalogue, or its save, whichever it is.
TEST_F(Recovery, EntriesThatNoLongerApplyAreSetAsideAndTheRestComesBack)
{
    const auto item = [](const std::string& caption, int kind) {
        std::string text = "  [" + caption + "] {\r\n";
        if (kind >= 0)
            text += "    <Kind> \"" + std::to_string(kind) + "\"\r\n    <SubType1> \"0\"\r\n    <SubType2> \"0\"\r\n";
        return text + "  }\r\n";
    };
    const auto catalogue = [](const std::string& items) { return "[TOP] {\r\n" + items + "}\r\n"; };
    const struct {
        const char* what;
        std::string ours;             // Factory.cfg
        std::vector<TSlotBytes> file;  // the save
        std::vector<TSlotBytes> run;   // the run's slots
        std::string theirs;           // the run's catalogue
        std::vector<std::string> itemsSetAside;
        std::vector<int> slotsSetAside;
        TRecoveryMisfit save, catalogue;
        std::vector<std::string> after;  // the items restored
    } cases[] = {
        {"the run's item lacks its codes, a slot no item names", item("A", 1) + item("B", 2),
         {{0, 1, 1, 0, 0}}, {{0, 0, 0, 0, 0}, {3, 200, 4, 0, 0}},
         item("A", 1) + item("B", 20) + item("Broken", -1) + item("D", 4), {"Broken"}, {},
         TRecoveryMisfit::None, TRecoveryMisfit::None, {"A", "B", "D"}},
        {"ours lacks its codes, the run's slot would meet it", item("A", 1) + item("B", 2) + item("Broken", -1),
         {{0, 1, 1, 0, 0}}, {{1, 2, 5, 0, 0}, {3, 200, 4, 0, 0}},
         item("A", 1) + item("B", 2) + item("Broken", -1) + item("D", 4), {}, {3},
         TRecoveryMisfit::None, TRecoveryMisfit::None, {"A", "B", "Broken", "D"}},
        {"the run's removal leaves a slot of the file to meet ours", item("A", 1) + item("B", 2) + item("Broken", -1),
         {{0, 2, 1, 0, 0}}, {{1, 1, 5, 0, 0}},
         item("A", 1) + item("Broken", -1), {}, {},
         TRecoveryMisfit::None, TRecoveryMisfit::CatalogueUnlistable, {"A", "B", "Broken"}},
        {"a slot of the file meets ours, whatever the run did", item("(Broken)", -1) + item("A", 1),
         {{0, 1, 1, 0, 0}}, {{1, 1, 5, 0, 0}},
         item("(Broken)", -1) + item("A", 1) + item("D", 4), {}, {},
         TRecoveryMisfit::SaveUnlistable, TRecoveryMisfit::None, {"(Broken)", "A", "D"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TWorkingFolder here;
        TempDir kept;
        WriteFileBytes(here.Path(FactoryFileName), catalogue(c.ours));
        here.WriteTarget("Save", c.file);
        here.WriteTarget("Other", {});
        TItemBoxFile image;
        image.Load(TargetFileName("Save"));
        for (const TSlotBytes& s : c.run)
            image.FillSlot(s.slot, s.kind, s.count, s.subType1, s.subType2);
        TRecoveryState state;
        state.Save = TRecoveredSave{TargetFileName("Save"), ReadIfThere(RealFileSystem(), TargetFileName("Save")).Stamp,
                                    std::string(image.GetBytes())};
        state.Catalogue = TRecoveredCatalogue{FactoryFileName, ReadIfThere(RealFileSystem(), FactoryFileName).Stamp,
                                              catalogue(c.theirs)};

        auto next = Start(kept.Path("backups"));
        const TRecoveryOffer offer = next->ExamineRecovery(state);
        EXPECT_EQ(offer.ItemsSetAside, c.itemsSetAside);
        EXPECT_EQ(offer.SlotsSetAside, c.slotsSetAside);
        EXPECT_EQ(offer.SaveMisfit, c.save);
        EXPECT_EQ(offer.CatalogueMisfit, c.catalogue);
        const TRecoveryOffer done = next->Restore(state);
        EXPECT_EQ(done.ItemsSetAside, c.itemsSetAside) << "named after the restore too";
        EXPECT_EQ(done.SlotsSetAside, c.slotsSetAside);
        EXPECT_EQ(TItemBoxEditorProbe::FactoryCaptions(*next), c.after);
        const bool saveBack = c.save == TRecoveryMisfit::None;
        ASSERT_EQ(next->GetOpenTarget(), saveBack ? 0 : TItemBoxEditor::NoSelection);
        if (saveBack) {
            for (const TSlotBytes& s : c.run) {
                const bool aside = std::find(c.slotsSetAside.begin(), c.slotsSetAside.end(), s.slot) != c.slotsSetAside.end();
                const std::string run = {char(s.kind), char(s.count), char(s.subType1), char(s.subType2)};
                EXPECT_EQ(Slot(*next, s.slot), aside ? here.SlotBytes("Save", s.slot) : run) << "slot " << s.slot;
            }
        }
        // What was set aside or kept back is kept as a backup, the run's bytes whole.
        std::vector<std::string> keptBytes;
        for (const std::string& path : done.KeptAside)
            keptBytes.push_back(ReadFileBytes(path));
        std::vector<std::string> wanted;
        if (!c.slotsSetAside.empty() || !saveBack)
            wanted.push_back(state.Save->Image);
        if (!c.itemsSetAside.empty() || c.catalogue != TRecoveryMisfit::None)
            wanted.push_back(state.Catalogue->Bytes);
        EXPECT_EQ(keptBytes, wanted);
        // Each edit undone on its own, back to the files.
        while (next->CanUndo())
            next->Undo();
        EXPECT_FALSE(next->IsModified());
        EXPECT_FALSE(next->IsCatalogueChanged());
        EXPECT_EQ(next->SaveCatalogue(), TCatalogueSave::Written);
        EXPECT_EQ(ReadFileBytes(here.Path(FactoryFileName)), catalogue(c.ours)) << "the catalogue as it was";
    }
}

// Restore finishes or changes nothing: when what no longer applies cannot
// be kept, it raises before anything changed.
TEST_F(Recovery, ARestoreThatCannotKeepWhatIsSetAsideChangesNothing)
{
    Crash([](TItemBoxEditor& run) {
        run.OpenTarget(0);
        run.ClearSlot(0);
    });
    const TRecoveryState left = Left();
    TRecoveryState state = left;
    state.Catalogue = TRecoveredCatalogue{FactoryFileName, ReadIfThere(RealFileSystem(), FactoryFileName).Stamp,
                                          "[TOP] {\r\n  [A] {\r\n  }\r\n}\r\n"};
    WriteFileBytes(data.Path("file"), "not a folder");
    auto next = Start(data.Path("file/backups"));
    next->OpenTarget(1);
    EXPECT_THROW(next->Restore(state), Exception);
    EXPECT_EQ(next->GetOpenTarget(), 1);
    EXPECT_FALSE(next->CanUndo());
    EXPECT_FALSE(next->IsCatalogueChanged());
    EXPECT_EQ(TItemBoxEditorProbe::FactoryCaptions(*next), (std::vector<std::string>{"A", "B", "C"}));
}

// More item edits than the history holds come back as one edit, so that
// undo still leads back to the files.
TEST_F(Recovery, ARestoreLargerThanTheHistoryIsOneEdit)
{
    std::vector<TCatalogueItem> items;
    for (int i = 0; i < 1500; ++i)
        items.push_back({"I" + std::to_string(i), {1 + i % 255, i / 255, 0}});
    folder.WriteFactory(items);
    Crash([](TItemBoxEditor& run) {
        run.OpenTarget(0);
        run.ClearSlot(0);
        while (run.GetItemCount() > 300)
            run.RemoveItem(run.GetItemCount() - 1);
    });
    auto next = Start();
    const TRecoveryOffer done = next->Restore(Left());
    EXPECT_EQ(done.Removed.size(), 1200u);
    EXPECT_EQ(next->GetItemCount(), 300);
    next->Undo();
    EXPECT_EQ(next->GetItemCount(), 1500) << "the items in one step";
    EXPECT_TRUE(next->IsModified());
    next->Undo();
    EXPECT_FALSE(next->CanUndo());
    EXPECT_FALSE(next->IsModified());
    EXPECT_FALSE(next->IsCatalogueChanged());
    EXPECT_TRUE(TItemBoxEditorProbe::FactoryCaptions(*next) == TItemBoxEditorProbe::FactoryCaptions(*Start()))
        << "as the file holds them";
}

// A recovery file that is damaged or could not be brought back goes where
// no later start offers it again, bytes whole: the backup folder, or, when
// there is none, beside it under another ending.
TEST_F(Recovery, AFileThatCannotBeUsedIsKeptWhereNoStartOffersIt)
{
    for (const bool backups : {true, false}) {
        SCOPED_TRACE(backups ? "to the backups" : "beside it");
        TempDir kept;
        Crash([](TItemBoxEditor& run) {
            run.OpenTarget(0);
            run.ClearSlot(0);
        });
        std::vector<TLeftRecovery> left = TRecoveryJournal(RealFileSystem(), recovery).FindLeft();
        ASSERT_EQ(left.size(), 1u);
        auto next = Start(backups ? kept.Path("backups") : std::string());
        const std::string where = next->SetAsideRecovery(left.front());
        EXPECT_EQ(ReadFileBytes(where), left.front().Bytes);
        EXPECT_EQ(where.rfind(kept.Path("backups"), 0) == 0, backups) << where;
        EXPECT_TRUE(TRecoveryJournal(RealFileSystem(), recovery).FindLeft().empty()) << "never offered again";
        EXPECT_FALSE(std::filesystem::exists(PathOfBytes(left.front().JournalPath)));
        EXPECT_FALSE(std::filesystem::exists(PathOfBytes(left.front().LockPath)));
    }
}

// A run that brought a version back left bytes outside the item box
// otherwise: they come back too, as one edit of their own.
TEST_F(Recovery, ARestoreBringsBackTheBytesOutsideTheBox)
{
    Crash([](TItemBoxEditor& run) {
        run.OpenTarget(0);
        std::string image(TItemBoxEditorProbe::ItemBox(run).GetBytes());
        image[0x10] = '\x01';
        image[0x5C4] = '\0';  // slot 0 emptied too
        TKeptVersion version;
        version.Bytes = image;
        run.RestoreSaveVersion(version);
    });
    auto next = Start();
    const TRecoveryState state = Left();
    next->Restore(state);
    EXPECT_EQ(TItemBoxEditorProbe::ItemBox(*next).GetBytes(), state.Save->Image);
    next->Undo();
    EXPECT_EQ(Slot(*next, 0), std::string("\x07\x01\x00\x00", 4)) << "the slot first";
    EXPECT_EQ(TItemBoxEditorProbe::ItemBox(*next).GetBytes()[0x10], '\x01');
    next->Undo();
    EXPECT_EQ(TItemBoxEditorProbe::ItemBox(*next).GetBytes(), ReadFileBytes(folder.Path("Save.GRIMVAULT2")));
    EXPECT_FALSE(next->CanUndo());
}

TEST_F(Recovery, ARunningEditorKeepsItsOwn)
{
    auto editor = Start();
    editor->OpenTarget(0);
    editor->ClearSlot(0);
    TRecoveryJournal running(RealFileSystem(), recovery);
    running.Write(EncodeRecovery(editor->RecoverySnapshot()));
    TRecoveryJournal second(RealFileSystem(), recovery);
    EXPECT_TRUE(second.FindLeft().empty()) << "owned by a running editor";

    // A second run's file beside it is its own too; once it has ended, it is left.
    {
        TRecoveryJournal other(RealFileSystem(), recovery);
        other.Write(EncodeRecovery(editor->RecoverySnapshot()));
        EXPECT_TRUE(second.FindLeft().empty());
    }
    std::vector<TLeftRecovery> left = second.FindLeft();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(second.FindLeft().empty()) << "held by the one that found it";
    left.front().Drop(RealFileSystem());
    EXPECT_TRUE(second.FindLeft().empty());

    running.Finish();
    EXPECT_TRUE(second.FindLeft().empty()) << "a clean end leaves nothing";
    EXPECT_TRUE(std::filesystem::is_empty(std::filesystem::directory_iterator(recovery)->path()));
}

// Names up to the file system's 255 bytes, in ASCII and in Shift-JIS, are
// opened, edited, saved, saved as and backed up.
TEST_F(Recovery, LongSaveNamesAreSavedAndBackedUp)
{
    for (const std::size_t length : {240u, 244u, 250u, 255u}) {
        for (const char* unit : {"a", JapaneseNameUnit}) {
            SCOPED_TRACE(std::to_string(length) + (unit[1] ? " Japanese" : " ASCII"));
            TWorkingFolder here;
            TempDir kept;
            std::string name;
            while (name.size() + std::strlen(unit) <= length - std::strlen(TargetExtension))
                name += unit;
            const std::string fileName = name + TargetExtension;
            WriteFileBytes(here.Path(fileName), ReadFileBytes(folder.Path("Save.GRIMVAULT2")));
            TItemBoxEditor editor;
            editor.SetBackupFolder(kept.Path("backups"));
            editor.LoadCatalogue(FactoryFileName);
            editor.SetTargets({fileName});
            editor.OpenTarget(0);
            for (int i = 0; i < 12; ++i) {
                i % 2 == 0 ? editor.ClearSlot(0) : editor.Undo();
                editor.SaveTarget();
            }
            EXPECT_EQ(ReadFileBytes(here.Path(fileName)).size(), 2048u);
            // Through the file system, which takes paths past Windows' 260 characters.
            TBackupStore store(RealFileSystem());
            store.SetFolder(kept.Path("backups"));
            std::vector<std::string> backups;
            ASSERT_TRUE(RealFileSystem()
                            .List(store.KeptFolder() + "/" + fileName, "*",
                                  [&](const TFolderEntry& entry) {
                                      if (entry.Name != "." && entry.Name != "..")
                                          backups.push_back(entry.Name);
                                  })
                            .IsOk());
            EXPECT_EQ(backups.size(), std::size_t{TBackupStore::KeptPerFile}) << "the oldest go, long names or not";
            EXPECT_EQ(store.Kept(fileName).size(), backups.size());
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(here.GetRoot()), {}), 1)
                << "nothing of ours left beside the save";

            const std::string shorter = name.substr(0, name.size() - std::strlen(unit)) + TargetExtension;
            editor.ClearSlot(0);
            editor.SaveTargetAs(shorter, false);
            EXPECT_EQ(ReadFileBytes(here.Path(shorter)).size(), 2048u);
        }
    }
}

// A working folder whose own name takes all 255 bytes: its saves are saved
// and backed up, and its recovery file is written, found and removed.
#ifndef _WIN32
// (Windows keeps a working folder's path within 260 characters.)
TEST_F(Recovery, WorkingFolderOfTheLongestNameKeepsEverything)
{
    for (const char* unit : {"a", "\x83\x41"}) {
        SCOPED_TRACE(unit[1] ? "Shift-JIS" : "ASCII");
        std::string name;
        while (name.size() + std::strlen(unit) <= 255)
            name += unit;
        name.resize(255, 'z');
        const std::filesystem::path inside = std::filesystem::current_path() / name;
        std::filesystem::create_directory(inside);
        for (const char* file : {"Save.GRIMVAULT2", "Factory.cfg"})
            std::filesystem::copy_file(file, inside / file);
        const std::filesystem::path outside = std::filesystem::current_path();
        std::filesystem::current_path(inside);
        {
            TempDir kept;
            auto editor = Start(kept.Path("backups"));
            editor->OpenTarget(0);
            editor->ClearSlot(0);
            TRecoveryJournal journal(RealFileSystem(), recovery);
            journal.Write(EncodeRecovery(editor->RecoverySnapshot()));
            EXPECT_EQ(TRecoveryJournal(RealFileSystem(), recovery).FindLeft().size(), 0u) << "its owner runs";
            editor->SaveTarget();
            EXPECT_EQ(Slot(*editor, 0), std::string(4, '\0'));
            EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator(kept.Path("backups")), {}), 3)
                << "the folder's place, the save's folder in it and its one backup";
            journal.Finish();
        }
        EXPECT_EQ(TRecoveryJournal(RealFileSystem(), recovery).FindLeft().size(), 0u) << "a clean end removes it";
        std::filesystem::current_path(outside);
        EXPECT_EQ(ReadFileBytes((inside / "Save.GRIMVAULT2").string()).substr(0x5C4, 4), std::string(4, '\0'));
    }
}
#endif

}  // namespace
}  // namespace kel::test
