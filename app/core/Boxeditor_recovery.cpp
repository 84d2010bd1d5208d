// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's side of recovery: what a run would lose, and bringing back
// what a run that ended without a clean end left. A restore is worked out
// whole first (what fits, what no longer applies and is set aside), then
// committed, so it finishes or changes nothing.
#include "Boxeditor.h"
#include "Restoreplan.h"

#include "config/Sysutils.h"

#include <algorithm>
#include <memory>

namespace kel {

namespace {

// How many slots a differs from b in.
int SlotsApart(const TItemBoxFile& a, const TItemBoxFile& b)
{
    int count = 0;
    for (int slot = 0; slot < TItemBoxFile::SlotCount; ++slot)
        count += a.Slot(slot) != b.Slot(slot) ? 1 : 0;
    return count;
}

// Whether every slot of image can be named from root.
bool CanName(const TItemBoxFile& image, const TKELConfigElement& root)
{
    try {
        (void)SlotLines(image, root);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

void PutSlot(TItemBoxFile& image, int slot, const TItemSlot& wanted)
{
    image.FillSlot(slot, wanted.Kind, wanted.Count, wanted.SubType1, wanted.SubType2);
}

}  // namespace

// What Restore would do, worked out in full; nothing has changed yet.
struct TItemBoxEditor::TRestorePlan {
    TRecoveryOffer Offer;
    // The save to open, when its edits fit: its row, what its file holds
    // (read once, with its stamp), the run's image, and the image to open:
    // the run's, less the slots set aside.
    int SaveIndex = NoSelection;
    TFileStamp SaveStamp;
    TItemBoxFile SaveFile;
    TItemBoxFile RunImage;
    TItemBoxFile SaveImage;
    // The run's catalogue, when its edits fit, and how it differs from ours.
    std::shared_ptr<const TKELConfigFile> Theirs;
    TItemDiff Diff;
};

TRecoveryState TItemBoxEditor::RecoverySnapshot()
{
    TRecoveryState state;
    if (IsTargetOpen() && IsModified() && ItemBox.GetBytes() != SavedTarget.Bytes)
        state.Save = TRecoveredSave{GetTargetFileName(OpenIndex), SavedTarget.Stamp, std::string(ItemBox.GetBytes())};
    if (!ReadOnly && IsCatalogueChanged()) {
        // Slot edits come far more often than catalogue edits: the bytes are
        // made once for each state of the catalogue.
        const std::uint64_t edit = History.LastEdit(TEditKind::Catalogue);
        if (CachedEdit != edit) {
            CachedCatalogue = Catalogue->SaveToBytes(true);
            CachedEdit = edit;
        }
        state.Catalogue = TRecoveredCatalogue{CatalogueFileName, CatalogueStamp, CachedCatalogue};
    }
    return state;
}

int TItemBoxEditor::FindTargetFile(const std::string& fileName) const
{
    const auto found = std::find(Targets.begin(), Targets.end(), fileName);
    return found == Targets.end() ? NoSelection : static_cast<int>(found - Targets.begin());
}

void TItemBoxEditor::PlanSave(const TRecoveredSave& recovered, TRestorePlan& plan) const
{
    TRecoveryOffer& offer = plan.Offer;
    offer.SaveFileName = recovered.FileName;
    const int index = FindTargetFile(recovered.FileName);
    if (index == NoSelection) {
        offer.SaveMisfit = TRecoveryMisfit::SaveMissing;
        return;
    }
    TFileContent onDisk;
    const bool read = Files.Read(recovered.FileName, onDisk).IsOk();
    const TFileStamp now = read ? onDisk.Stamp : TFileStamp{};
    if (!now.Exists)
        offer.SaveMisfit = TRecoveryMisfit::SaveMissing;
    else if (now != recovered.Stamp || !plan.SaveFile.SetBytes(onDisk.Bytes) || !plan.RunImage.SetBytes(recovered.Image))
        offer.SaveMisfit = TRecoveryMisfit::SaveChanged;
    else if (IsModified())
        offer.SaveMisfit = TRecoveryMisfit::SaveBusy;
    if (offer.SaveMisfit != TRecoveryMisfit::None)
        return;
    plan.SaveIndex = index;
    plan.SaveStamp = now;
    plan.SaveImage = plan.RunImage;
}

void TItemBoxEditor::PlanCatalogue(const TRecoveredCatalogue& recovered, TRestorePlan& plan) const
{
    TRecoveryOffer& offer = plan.Offer;
    if (ReadOnly) {
        offer.CatalogueMisfit = TRecoveryMisfit::CatalogueReadOnly;
        return;
    }
    if (recovered.FileName != CatalogueFileName || recovered.Stamp != CatalogueStamp) {
        offer.CatalogueMisfit = TRecoveryMisfit::CatalogueChanged;
        return;
    }
    try {
        plan.Theirs = CatalogueFromBytes(recovered.Bytes);
    } catch (const std::exception&) {
    }
    // What the store wrote reads back whole; anything less is not brought back in part.
    if (plan.Theirs == nullptr || !plan.Theirs->GetLoadWarning().empty()) {
        plan.Theirs.reset();
        offer.CatalogueMisfit = TRecoveryMisfit::CatalogueUnreadable;
        return;
    }
    const TKELConfigElement& theirs = *plan.Theirs->GetTop();
    plan.Diff = DiffItems(Items(), theirs);
    for (const int row : plan.Diff.Removed)
        offer.Removed.push_back(Items().GetElements(row)->GetCaption());
    for (const int row : plan.Diff.Added)
        offer.Added.push_back(theirs.GetElements(row)->GetCaption());
    for (const auto& [ours, row] : plan.Diff.Changed)
        offer.Changed.push_back(theirs.GetElements(row)->GetCaption());
    for (const int row : plan.Diff.SetAside)
        offer.ItemsSetAside.push_back(theirs.GetElements(row)->GetCaption());
}

void TItemBoxEditor::PlanSlots(TRestorePlan& plan) const
{
    // Only an item that lacks its codes can keep a slot from being named,
    // and the run's items that lack them are set aside already: the walk
    // below is for a catalogue that has such an item of its own.
    for (;;) {
        const bool items = plan.Theirs != nullptr;
        const bool save = plan.SaveIndex != NoSelection;
        const TItemBoxFile* image = save ? &plan.SaveImage : IsTargetOpen() ? &ItemBox : nullptr;
        if (image == nullptr || StaysReadable(Items(), items ? plan.Diff : TItemDiff{}))
            return;
        TKELConfigFile after;
        if (items)
            for (const TItemContent& item : ItemsAfter(ItemContents(Items()), *plan.Theirs->GetTop(), plan.Diff))
                item.AddTo(*after.GetTop());
        const TKELConfigElement& root = items ? *after.GetTop() : Items();
        // Each slot the run filled that cannot be named stays as the file has it.
        plan.SaveImage = plan.RunImage;
        plan.Offer.SlotsSetAside.clear();
        for (int slot = 0; save && slot < TItemBoxFile::SlotCount; ++slot) {
            if (plan.RunImage.Slot(slot) == plan.SaveFile.Slot(slot))
                continue;
            TItemBoxFile alone;
            PutSlot(alone, slot, plan.RunImage.Slot(slot));
            if (!CanName(alone, root)) {
                PutSlot(plan.SaveImage, slot, plan.SaveFile.Slot(slot));
                plan.Offer.SlotsSetAside.push_back(slot);
            }
        }
        if (CanName(*image, root))
            return;
        // A slot of the file itself: with our catalogue it cannot be named
        // here at all (the save is set aside), or the catalogue's edits
        // would leave it unnamed (they are).
        if (items && (!save || CanName(plan.SaveFile, Items()))) {
            plan.Offer.CatalogueMisfit = TRecoveryMisfit::CatalogueUnlistable;
            plan.Offer.Added.clear();
            plan.Offer.Changed.clear();
            plan.Offer.Removed.clear();
            plan.Offer.ItemsSetAside.clear();
            plan.Offer.SlotsSetAside.clear();
            plan.SaveImage = plan.RunImage;
            plan.Theirs.reset();
        } else if (save) {
            plan.Offer.SaveMisfit = TRecoveryMisfit::SaveUnlistable;
            plan.Offer.SlotsSetAside.clear();
            plan.SaveIndex = NoSelection;
        } else {
            return;
        }
    }
}

TItemBoxEditor::TRestorePlan TItemBoxEditor::PlanRestore(const TRecoveryState& state) const
{
    TRestorePlan plan;
    if (state.Save)
        PlanSave(*state.Save, plan);
    if (state.Catalogue)
        PlanCatalogue(*state.Catalogue, plan);
    PlanSlots(plan);
    if (plan.SaveIndex != NoSelection)
        plan.Offer.SlotCount = SlotsApart(plan.SaveFile, plan.SaveImage);
    return plan;
}

TRecoveryOffer TItemBoxEditor::ExamineRecovery(const TRecoveryState& state) const
{
    return PlanRestore(state).Offer;
}

TRecoveryOffer TItemBoxEditor::Restore(const TRecoveryState& state)
{
    TRestorePlan plan = PlanRestore(state);
    TRecoveryOffer& offer = plan.Offer;
    // What does not come back is kept first: should that fail, nothing has changed.
    if (Backups.IsEnabled()) {
        if (state.Save && (offer.SaveMisfit != TRecoveryMisfit::None || !offer.SlotsSetAside.empty()))
            offer.KeptAside.push_back(Backups.Keep(BaseOfPath(state.Save->FileName), state.Save->Image));
        if (state.Catalogue && (offer.CatalogueMisfit != TRecoveryMisfit::None || !offer.ItemsSetAside.empty()))
            offer.KeptAside.push_back(Backups.Keep(BaseOfPath(state.Catalogue->FileName), state.Catalogue->Bytes));
    }
    CommitRestore(plan);
    return offer;
}

void TItemBoxEditor::CommitRestore(const TRestorePlan& plan)
{
    // Many removals, each moving the rows after it, take longer than filling the list anew.
    constexpr std::size_t RemovalsInPlace = 64;
    const bool save = plan.SaveIndex != NoSelection;
    const bool items = plan.Theirs != nullptr && plan.Diff.EditCount() > 0;
    const auto before =
        std::make_shared<const std::vector<TItemContent>>(items ? ItemContents(Items()) : std::vector<TItemContent>{});
    const TKELConfigElement* theirs = items ? plan.Theirs->GetTop() : nullptr;
    // The items once, and the slots named once against them.
    const TItemBoxFile* image = save ? &plan.SaveImage : IsTargetOpen() ? &ItemBox : nullptr;
    std::vector<std::string> lines;
    try {
        if (items && plan.Diff.Removed.size() > RemovalsInPlace)
            FillItems(Items(), ItemsAfter(*before, *theirs, plan.Diff));
        else if (items)
            ApplyItems(Items(), *theirs, plan.Diff);
        if (image != nullptr)
            lines = kel::SlotLines(*image, Items());
    } catch (...) {
        if (items)
            FillItems(Items(), *before);
        throw;
    }
    std::size_t slotEdits = 0;
    if (save) {
        // Opened as the file is; then the run's bytes outside the item box
        // (a version brought back) are one edit, each slot it held otherwise another.
        OpenIndex = plan.SaveIndex;
        SavedTarget = {std::string(plan.SaveFile.GetBytes()), plan.SaveStamp};
        ReadForSave.reset();
        History.ForgetSlotEdits();
        TItemBoxFile was = plan.SaveFile;
        TItemBoxFile outside = plan.SaveImage;
        for (int slot = 0; slot < TItemBoxFile::SlotCount; ++slot)
            PutSlot(outside, slot, was.Slot(slot));
        if (outside.GetImage() != was.GetImage()) {
            Record(TEditKind::Slots, [this, was] { Adopt(was); }, [this, outside] { Adopt(outside); });
            was = outside;
            ++slotEdits;
        }
        for (int slot = 0; slot < TItemBoxFile::SlotCount; ++slot) {
            if (plan.SaveImage.Slot(slot) == was.Slot(slot))
                continue;
            TItemBoxFile next = was;
            PutSlot(next, slot, plan.SaveImage.Slot(slot));
            Record(TEditKind::Slots, [this, was] { Adopt(was); }, [this, next] { Adopt(next); });
            was = next;
            ++slotEdits;
        }
        ItemBox = plan.SaveImage;
    }
    if (image != nullptr)
        SlotLines = std::move(lines);
    if (!items)
        return;
    // Each item an edit of its own while the history holds them all; else one for all.
    if (plan.Diff.EditCount() + slotEdits > TEditHistory::Limit) {
        Record(TEditKind::Catalogue, [this, before] { ReplaceItems(*before); },
               [this, before, run = plan.Theirs, diff = plan.Diff] { ReplaceItems(ItemsAfter(*before, *run->GetTop(), diff)); });
        return;
    }
    for (TItemStep& step : ItemSteps(*before, *theirs, plan.Diff)) {
        const int index = step.Index;
        switch (step.Kind) {
        case TItemStep::TKind::Remove:
            Record(TEditKind::Catalogue, [this, index, content = std::move(step.Before)] { InsertItem(index, content); },
                   [this, index] { DeleteItem(index); });
            break;
        case TItemStep::TKind::Add:
            Record(TEditKind::Catalogue, [this, index] { DeleteItem(index); },
                   [this, index, content = std::move(step.After)] { InsertItem(index, content); });
            break;
        case TItemStep::TKind::Change:
            Record(TEditKind::Catalogue, [this, index, content = std::move(step.Before)] { SetItem(index, content); },
                   [this, index, content = std::move(step.After)] { SetItem(index, content); });
            break;
        }
    }
}

}  // namespace kel
