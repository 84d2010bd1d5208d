// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The editor without its windows: the open save, the catalogue, the list of
// saves, the modified flag and every rule of the main window. What the
// window shows comes from here as data, and every operation is all or
// nothing: it computes its whole result first and commits it only when all
// of it succeeded, so after an error nothing shown or stored has changed.
#pragma once

#include "safekeeping/Backups.h"
#include "Catalogue.h"
#include "Catalogueload.h"
#include "Edithistory.h"
#include "Itembox.h"
#include "safekeeping/Recovery.h"
#include "Savenames.h"
#include "Versions.h"

#include "config/Kelcfg_file.h"
#include "platform/Filesystem.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kel {

// Why part of a run's recovery cannot be brought back here.
enum class TRecoveryMisfit {
    None,
    SaveMissing,         // the save is no longer in the folder
    SaveChanged,         // another program wrote the save since
    SaveBusy,            // another save's edits are open already
    CatalogueChanged,    // another program wrote Factory.cfg since
    CatalogueReadOnly,   // the catalogue is read-only for this run
    CatalogueUnreadable, // the recovery's catalogue could not be read whole
    // An item of ours lacks its codes, so that a slot looking for its name
    // cannot be named: one of the save's own slots with our catalogue, or
    // once the run's catalogue edits are made.
    SaveUnlistable,
    CatalogueUnlistable,
};

// What a run's recovery holds, as the user is asked about it, and after
// Restore, what became of it.
struct TRecoveryOffer {
    std::string SaveFileName;  // bytes; empty when the run left no save edits
    int SlotCount = 0;         // slots that differ from the file, when it fits
    TRecoveryMisfit SaveMisfit = TRecoveryMisfit::None;
    // Catalogue items by caption (Shift-JIS): added, changed, removed.
    std::vector<std::string> Added, Changed, Removed;
    TRecoveryMisfit CatalogueMisfit = TRecoveryMisfit::None;
    // The run's entries that no longer apply, set aside while the rest comes
    // back: its items whose codes cannot be read (captions), and its slots
    // (0-based) that an item of ours without codes keeps from being named.
    std::vector<std::string> ItemsSetAside;
    std::vector<int> SlotsSetAside;
    // After Restore: where what did not fit or was set aside was kept.
    std::vector<std::string> KeptAside;

    bool HasCatalogue() const
    {
        return !Added.empty() || !Changed.empty() || !Removed.empty() || !ItemsSetAside.empty() ||
               CatalogueMisfit != TRecoveryMisfit::None;
    }
    bool IsEmpty() const { return SaveFileName.empty() && !HasCatalogue(); }
};

// Which buttons of the main window are enabled.
struct TEditorButtons {
    bool SaveAs = false;
    bool Save = false;
    bool TargetRemove = false;
    bool ToFactory = false;
    bool ToTarget = false;
    bool FactoryCreate = false;
    bool FactoryEdit = false;
    bool FactoryRemove = false;
    // The kept versions of the open save, and of the catalogue.
    bool SaveVersions = false;
    bool CatalogueVersions = false;

    friend bool operator==(const TEditorButtons&, const TEditorButtons&) = default;
};

// What became of the catalogue at the end of a run.
enum class TCatalogueSave {
    Written,
    // Nothing to write: read-only, unchanged since another program changed
    // the file, or no file and nothing added.
    NotWritten,
    // The file changed on disk since it was read and ours has changes too:
    // the caller asks, then calls again with replaceChanged or keeps ours aside.
    ChangedOnDisk,
};

// What taking a slot to the factory did.
enum class TTakeOutcome {
    Taken,
    AlreadyCatalogued,  // an item with the slot's codes is there: nothing changed
};

class TItemBoxEditor {
public:
    // Runs the item property dialog from the draft shown; gives the draft
    // the user confirmed (which passed check), or nothing on cancel.
    using TItemDialog = std::function<std::optional<TItemDraft>(const TItemDraft& shown, const TDraftCheck& check)>;
    static constexpr int NoSelection = -1;

    // Every file the editor touches goes through files, which must outlive it.
    explicit TItemBoxEditor(TFileSystem& files = RealFileSystem());
    ~TItemBoxEditor();
    TItemBoxEditor(const TItemBoxEditor&) = delete;
    TItemBoxEditor& operator=(const TItemBoxEditor&) = delete;

    // Start and end of a run.
    // Where the versions of files replaced go (see TBackupStore); none by default.
    void SetBackupFolder(std::string folder) { Backups.SetFolder(std::move(folder)); }
    // Loads the catalogue when fileName names anything, holding the lock on
    // its folder for the run; see ReadCatalogue for when the catalogue is
    // read-only for the run, with the problem returned.
    std::optional<TCatalogueProblem> LoadCatalogue(const std::string& fileName);
    // The same in two steps: ReadCatalogue, on any thread, then this, on
    // the editor's; what to say is loaded.Problem.
    void AdoptCatalogue(TLoadedCatalogue loaded);
    // Sorts the items by caption and replaces the catalogue's file, keeping
    // the version replaced as a backup; writes nothing when the file already
    // holds those bytes. See TCatalogueSave for what is not written. Raises
    // when the file cannot be replaced; the old one is whole then.
    TCatalogueSave SaveCatalogue(bool replaceChanged = false);
    // Keeps the catalogue as a backup instead of writing it, when the user
    // keeps the other program's version; returns where it went.
    std::string KeepCatalogueAside();
    bool IsCatalogueChanged() const { return !History.IsClean(TEditKind::Catalogue); }
    // The saves found, as file names (bytes, relative to the working folder).
    void SetTargets(std::vector<std::string> fileNames);

    // The saves.
    int GetTargetCount() const { return static_cast<int>(Targets.size()); }
    const std::string& GetTargetFileName(int index) const;
    // What the target list shows, as UTF-8 (SaveCaptions): each base name
    // decoded as UTF-8, or as Shift-JIS when it is not UTF-8; where names
    // would show alike, what tells them apart is added, so no two show alike.
    std::vector<std::string> GetTargetCaptions() const;
    // The first save whose base name equals name byte for byte, or NoSelection.
    int FindTarget(const std::string& name) const;
    int GetOpenTarget() const { return OpenIndex; }
    bool IsTargetOpen() const { return OpenIndex != NoSelection; }
    bool IsModified() const { return !History.IsClean(TEditKind::Slots); }

    // The target side. Each raises on failure with nothing changed.
    void OpenTarget(int index);
    // Whether the open save's file holds something else than what was read
    // or last written (other bytes, another size, another file, none).
    bool IsTargetChangedOnDisk() const;
    // The same, asked before SAVE: another program's hold met there is told
    // as the SAVE it stops. What it read is what the next SaveTarget keeps
    // as a backup and replaces.
    bool IsTargetChangedBeforeSave();
    // Replaces the open save's file, keeping the version replaced as a
    // backup, only while the file holds what was read for it (by
    // IsTargetChangedBeforeSave just before, or else now): the file is read
    // once. The caller has asked first when IsTargetChangedBeforeSave.
    void SaveTarget();
    // Writes the image to fileName, lists it unless it overwrote a file, and
    // reopens the save of that base name when one is listed: true then.
    bool SaveTargetAs(const std::string& fileName, bool overwrite);
    void ClearSlot(int slot);
    // Fills an empty slot from catalogue item `item`; the count is limited to 1..255.
    void FillSlot(int slot, int item, std::int32_t count);
    // The count typed by the user: a number, or 1 when the text is none.
    static std::int32_t CountFromText(const std::string& text);

    // The factory side.
    bool IsCatalogueReadOnly() const { return ReadOnly; }
    // Catalogues the slot's item under NewItemName.
    TTakeOutcome TakeToFactory(int slot);
    // Runs dialog from a new item's draft (NewItemName, codes 0, 0, 0) and
    // appends the item the user confirmed.
    bool CreateItem(const TItemDialog& dialog);
    // Runs dialog from item's draft and applies the one confirmed.
    bool EditItem(int item, const TItemDialog& dialog);
    void RemoveItem(int item);

    // Undo and redo of every edit of slots and of the catalogue, newest
    // first. Opening a save drops the history of slot edits; SAVE marks the
    // clean point of the modified flag. Each raises, with nothing changed,
    // when the slots cannot be listed afterwards.
    bool CanUndo() const { return History.CanUndo(); }
    bool CanRedo() const { return History.CanRedo(); }
    void Undo();
    void Redo();

    // Recovery after a run that ended without a clean end.
    // What the run would lose if it ended now: the open save's unsaved
    // slots and the catalogue's unsaved edits; empty when nothing.
    TRecoveryState RecoverySnapshot();
    // What state would bring back here, what of it no longer fits and what
    // would be set aside. Reads the save; changes nothing.
    TRecoveryOffer ExamineRecovery(const TRecoveryState& state) const;
    // Brings back what fits as unsaved edits, each slot and item undoable on
    // its own (the items as one edit when there are more than the history
    // holds): the save is opened with its slots as the run left them, the
    // catalogue gets the run's added, changed and removed items. What does
    // not fit, or was set aside, is kept as a backup (see KeptAside). The
    // whole is worked out before anything changes, in time in proportion to
    // the catalogue: raises, with nothing changed, only when what must be
    // kept cannot be.
    TRecoveryOffer Restore(const TRecoveryState& state);
    // A run's recovery file that is damaged, or could not be brought back,
    // goes where no later start offers it again (TLeftRecovery::SetAside):
    // the backup folder when it can. Returns where.
    std::string SetAsideRecovery(TLeftRecovery& left) const { return left.SetAside(Files, Backups); }

    // Kept versions (Versions.h), newest first: each read now and compared
    // with what is open; one that cannot come back says why. Nothing is
    // written by looking. Raise only when the versions' folder is there but
    // cannot be listed. The save's need an open save.
    std::vector<TKeptVersion> ListSaveVersions() const;
    std::vector<TKeptVersion> ListCatalogueVersions() const;
    // Brings version back as one unsaved edit, undone in one step: the open
    // save takes its bytes, the catalogue its items. Written as every edit
    // is: the save at SAVE, the catalogue at the close. Raises, with nothing
    // changed, when it cannot come back or the slots cannot be listed after.
    void RestoreSaveVersion(const TKeptVersion& version);
    void RestoreCatalogueVersion(const TKeptVersion& version);
    // Where this working folder's versions are kept; raises when the
    // working folder cannot be resolved.
    std::string GetVersionsFolder() const { return Backups.KeptFolder(); }

    // What the window shows.
    // One line a slot while a save is open, none before.
    const std::vector<std::string>& GetSlotLines() const { return SlotLines; }
    int GetItemCount() const { return Items().GetElementCount(); }
    // The caption of the item in row, 0 to GetItemCount() - 1, without a copy.
    const std::string& GetFactoryCaption(int row) const { return Items().GetElements(row)->GetCaption(); }
    TEditorButtons GetButtons(int slot, int item) const;

private:
    // The tests' view of the image and the tree, which the window never needs.
    friend struct TItemBoxEditorProbe;

    // An operation whose button is disabled was asked for: a fault of the caller.
    static void Require(bool enabled, const char* operation);
    TKELConfigElement& Items() const { return *Catalogue->GetTop(); }
    std::string GetTargetName(int index) const;
    // The draft of catalogue item `item`; raises the integer-read error of
    // an item that lacks a code.
    TItemDraft DraftOf(int item) const;
    // CheckItemDraft for the item in row `item` (NoSelection: a new item).
    TItemCheck CheckDraft(const TItemDraft& draft, int item) const;
    // Records an edit that was just done.
    void Record(TEditKind kind, std::function<void()> undo, std::function<void()> redo)
    {
        History.Record(kind, std::move(undo), std::move(redo));
    }

    // After a catalogue change: new slot lines, or the change undone by undo.
    void RecomputeAfterCatalogueChange(const std::function<void()>& undo);
    // Lists image's slots first; only when that succeeds does image become
    // the open image, with its lines.
    void Adopt(const TItemBoxFile& image);
    // A slot edit: the new image adopted and recorded.
    void ApplySlotEdit(const TItemBoxFile& image);
    // Catalogue edits, done and undone: each all or nothing.
    void InsertItem(int index, const TItemContent& content);
    void DeleteItem(int index);
    void SetItem(int index, const TItemContent& content);
    // The catalogue's items become items, all or nothing.
    void ReplaceItems(const std::vector<TItemContent>& items);
    // root's items become contents, whatever they were.
    static void FillItems(TKELConfigElement& root, const std::vector<TItemContent>& contents);

    // Keeps what fileName holds now as a backup, if it holds anything.
    void KeepReplacedVersion(const std::string& fileName, const TFileContent& replaced) const;
    // The listed save whose file name is fileName, or NoSelection.
    int FindTargetFile(const std::string& fileName) const;
    // A restore worked out whole (Boxeditor_recovery.cpp).
    struct TRestorePlan;
    TRestorePlan PlanRestore(const TRecoveryState& state) const;
    // The recovery's save against its file, and its catalogue against ours.
    void PlanSave(const TRecoveredSave& recovered, TRestorePlan& plan) const;
    void PlanCatalogue(const TRecoveredCatalogue& recovered, TRestorePlan& plan) const;
    // Sets aside what would leave a slot that cannot be named.
    void PlanSlots(TRestorePlan& plan) const;
    // Makes the plan the editor's state, with its edits in the history.
    void CommitRestore(const TRestorePlan& plan);

    TFileSystem& Files;
    TItemBoxFile ItemBox;
    // What the open save's file held when read or last written: its bytes
    // and its stamp.
    TFileContent SavedTarget;
    // What IsTargetChangedBeforeSave read of the open save, for the SAVE
    // that follows it.
    std::optional<TFileContent> ReadForSave;
    std::vector<std::string> SlotLines;
    std::unique_ptr<TKELConfigFile> Catalogue;
    std::string CatalogueFileName;
    TFileStamp CatalogueStamp;
    // The catalogue's bytes for recovery, as of the catalogue edit
    // CachedEdit; NoCachedEdit after an adopt or a sort.
    static constexpr std::uint64_t NoCachedEdit = ~std::uint64_t{0};
    std::string CachedCatalogue;
    std::uint64_t CachedEdit = NoCachedEdit;
    // Held for the run: the one editor that may write this folder's catalogue.
    TFileLock FolderLock;
    bool ReadOnly = false;
    TBackupStore Backups;
    std::vector<std::string> Targets;
    int OpenIndex = NoSelection;
    TEditHistory History;
};

}  // namespace kel
