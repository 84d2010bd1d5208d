// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The recovery file and a run's catalogue, read and restored.
#include "Editor_fuzz_bodies.h"

#include "app/core/Boxeditor.h"
#include "safekeeping/Recovery.h"
#include "tests/core/Editorprobe.h"

#include "config/Fileexception.h"
#include "config/Sysutils.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

namespace kel::fuzz {

namespace {

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// A working folder of the run's own: a save and a catalogue, in a second
// one with an item that lacks its codes, which keeps slots from being named.
struct TFolder {
    // Image holds the bytes written to Save, which undo must bring back. The stamps are those of
    // the files on disk, so that a state can be made to fit them.
    std::string Save;
    std::string Factory;
    TFileStamp SaveStamp;
    TFileStamp FactoryStamp;
    std::string Image;
};

// Makes both folders when constructed and removes them when destroyed. Inputs share them, so the
// files must stay as they were first written.
class TFolders {
public:
    TFolders()
    {
        std::random_device random;
        // The random number keeps fuzzers that run at the same time out of each other's folders.
        Root = std::filesystem::temp_directory_path() / ("kel-fuzz-restore-" + std::to_string(random()));
        for (const bool broken : {false, true}) {
            const std::filesystem::path folder = Root / (broken ? "broken" : "whole");
            std::filesystem::create_directories(folder);
            // The flag is the index: false is 0, the whole folder, and true is 1, the broken one.
            TFolder& made = Made[broken];
            made.Save = (folder / "Save.GRIMVAULT2").string();
            made.Factory = (folder / "Factory.cfg").string();
            TItemBoxFile image;
            // Two filled slots, of kinds 1 and 2 with subtype 0, which are the items A and B of
            // the catalogue written below.
            image.FillSlot(0, 1, 1, 0, 0);
            image.FillSlot(1, 2, 2, 0, 0);
            made.Image = image.GetBytes();
            ReplaceWhole(RealFileSystem(), made.Save, made.Image);
            // The text of one catalogue item. Empty codes leave an item with no fields, which is
            // what makes the broken catalogue broken.
            const auto item = [](const char* caption, const char* codes) {
                return std::string("  [") + caption + "] {\r\n" + codes + "  }\r\n";
            };
            const auto codes = [](int kind, int subType1) {
                return "    <Kind> \"" + std::to_string(kind) + "\"\r\n    <SubType1> \"" + std::to_string(subType1) +
                       "\"\r\n    <SubType2> \"0\"\r\n";
            };
            ReplaceWhole(RealFileSystem(), made.Factory,
                            "[TOP] {\r\n" + item("A", codes(1, 0).c_str()) + item("B", codes(2, 0).c_str()) +
                                item("C", codes(3, 1).c_str()) + (broken ? item("(Broken)", "") : "") + "}\r\n");
            // Read back after both files are written, since the stamp comes from the file on disk.
            made.SaveStamp = ReadIfThere(RealFileSystem(), made.Save).Stamp;
            made.FactoryStamp = ReadIfThere(RealFileSystem(), made.Factory).Stamp;
        }
    }
    ~TFolders()
    {
        // The overload with an error code does not throw on a failed removal; an exception leaving
        // a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(Root, ignored);
    }
    const TFolder& Get(bool broken) const { return Made[broken]; }

private:
    std::filesystem::path Root;
    TFolder Made[2];
};

const TFolder& Folder(bool broken)
{
    // Made at the first call and kept for the whole run, so that an input does not pay for writing
    // files. A normal exit removes the folders; an abort runs no destructors and leaves them.
    static const TFolders folders;
    return folders.Get(broken);
}

bool SameOffer(const TRecoveryOffer& a, const TRecoveryOffer& b)
{
    // KeptAside is left out: it is no part of this comparison, and CheckRestore tests it by
    // itself.
    return a.SaveFileName == b.SaveFileName && a.SlotCount == b.SlotCount && a.SaveMisfit == b.SaveMisfit &&
           a.Added == b.Added && a.Changed == b.Changed && a.Removed == b.Removed &&
           a.CatalogueMisfit == b.CatalogueMisfit && a.ItemsSetAside == b.ItemsSetAside &&
           a.SlotsSetAside == b.SlotsSetAside;
}

// Restores state in a fresh editor on the folder, which keeps no backups:
// Restore must finish as the offer said, and undo lead back to the files.
void CheckRestore(const TRecoveryState& state, const TFolder& folder)
{
    TItemBoxEditor editor;
    editor.LoadCatalogue(folder.Factory);
    editor.SetTargets({folder.Save});
    // Taken before the restore: the items as the file gives them, which the undo steps must lead
    // back to.
    const std::vector<TItemContent> files = ItemContents(TItemBoxEditorProbe::Catalogue(editor));
    const TRecoveryOffer offered = editor.ExamineRecovery(state);
    TRecoveryOffer done;
    try {
        done = editor.Restore(state);
    } catch (const std::exception&) {
        Fail("Restore raised with nothing to keep");
    }
    if (!SameOffer(offered, done) || !done.KeptAside.empty())
        Fail("Restore did otherwise than its offer said");
    // The save opens only if the state has one and it fits. Then target 0 is open with 64 slot
    // lines; otherwise there are no lines at all.
    const bool opened = state.Save && done.SaveMisfit == TRecoveryMisfit::None;
    if (opened != (editor.GetOpenTarget() == 0) || editor.GetSlotLines().size() != (opened ? 64u : 0u))
        Fail("the save is open otherwise than the offer said");
    const auto contents = [&] { return ItemContents(TItemBoxEditorProbe::Catalogue(editor)); };
    const auto image = [&] { return std::string(TItemBoxEditorProbe::ItemBox(editor).GetBytes()); };
    const std::vector<TItemContent> restored = contents();
    const std::string restoredImage = image();
    // Each step back; one that cannot list the slots after it changes nothing.
    const auto step = [&](void (TItemBoxEditor::*move)()) {
        const std::vector<TItemContent> was = contents();
        const std::string wasImage = image();
        try {
            (editor.*move)();
            return true;
        } catch (const Exception&) {
            if (contents() != was || image() != wasImage)
                Fail("a step that failed changed something");
            return false;
        }
    };
    // A failed step leaves things as they were, so trying it again could go on for ever; the check
    // ends there instead.
    while (editor.CanUndo())
        if (!step(&TItemBoxEditor::Undo))
            return;
    // The slots are compared with the file only when the save was opened; otherwise the file's
    // slots were never in the editor.
    if (contents() != files || (opened && image() != folder.Image) || editor.IsModified() || editor.IsCatalogueChanged())
        Fail("undo does not lead back to the files");
    while (editor.CanRedo())
        if (!step(&TItemBoxEditor::Redo))
            return;
    if (contents() != restored || image() != restoredImage)
        Fail("redo does not lead to the restore");
}

}  // namespace

void RunJournalInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // An odd size takes the broken folder, an even one the whole, so both are reached without
    // giving up a byte of the input.
    const TFolder& folder = Folder(size % 2 == 1);
    if (const std::optional<TRecoveryState> state = DecodeRecovery(bytes)) {
        if (EncodeRecovery(*state) != bytes)
            Fail("decoded what the encoder does not write");
        // File names and stamps stay as the input has them here, so this also tries states that do
        // not fit the folder's files.
        CheckRestore(*state, folder);
    }
    if (size < 8)
        return;
    // The same with a checksum that holds, and the folder's own names and stamps.
    std::string held(bytes.substr(0, size - 8));
    // The last eight bytes give way to the hash of all before them, lowest byte first: a hash of
    // 0x0102 is stored as 02 01 and six zeros. Changed bytes would hardly ever carry a matching
    // checksum by chance.
    const std::uint64_t hash = HashBytes(held);
    for (int i = 0; i < 8; ++i)
        held += static_cast<char>((hash >> (8 * i)) & 0xFF);
    std::optional<TRecoveryState> state = DecodeRecovery(held);
    if (!state)
        return;
    // This must come before the names and stamps are replaced, as the state would then no longer
    // encode to these bytes.
    if (EncodeRecovery(*state) != held)
        Fail("decoded what the encoder does not write");
    // With the folder's own name and stamp the state belongs to files that are there, so the
    // restore can get further than a misfit.
    if (state->Save) {
        state->Save->FileName = folder.Save;
        state->Save->Stamp = folder.SaveStamp;
    }
    if (state->Catalogue) {
        state->Catalogue->FileName = folder.Factory;
        state->Catalogue->Stamp = folder.FactoryStamp;
    }
    CheckRestore(*state, folder);
}

void RunCatalogueInput(const std::uint8_t* data, std::size_t size)
{
    const TFolder& folder = Folder(size % 2 == 1);
    TRecoveryState state;
    state.Catalogue = TRecoveredCatalogue{folder.Factory, folder.FactoryStamp,
                                          std::string(reinterpret_cast<const char*>(data), size)};
    // The run's slots, four bytes each from the first: where, kind, count, subtype.
    TItemBoxFile image;
    // Starting from the folder's own save leaves the slots the input does not name as they are on
    // disk.
    image.SetBytes(folder.Image);
    // At most eight slots, from whole groups of four; ten bytes give two. The same bytes also
    // begin the catalogue: "[TOP" gives kind 84 % 5 = 4, count 79 and subtype 80 % 3 = 2. Kinds 0
    // and 4 are in neither of the folder's catalogues.
    for (std::size_t i = 0; i + 4 <= size && i < 32; i += 4)
        image.FillSlot(data[i] % TItemBoxFile::SlotCount, data[i + 1] % 5, data[i + 2], data[i + 3] % 3, 0);
    state.Save = TRecoveredSave{folder.Save, folder.SaveStamp, std::string(image.GetBytes())};
    CheckRestore(state, folder);
}

}  // namespace kel::fuzz
