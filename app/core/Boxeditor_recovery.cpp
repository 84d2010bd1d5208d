// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's side of recovery: what a run would lose, and bringing back
// what a run that ended without a clean end left.
#include "Boxeditor.h"

#include "config/Sysutils.h"

#include <algorithm>
#include <map>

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

}  // namespace

TRecoveryState TItemBoxEditor::RecoverySnapshot()
{
    TRecoveryState state;
    if (IsTargetOpen() && IsModified() && ItemBox.GetImage() != SavedBox.GetImage())
        state.Save = TRecoveredSave{GetTargetFileName(OpenIndex), TargetStamp, std::string(ItemBox.GetBytes())};
    if (!ReadOnly && IsCatalogueChanged()) {
        // Slot edits come far more often than catalogue edits: the bytes are
        // made once for each state of the catalogue.
        if (CachedEdit != LastCatalogueEdit()) {
            CachedCatalogue = Catalogue->SaveToBytes(true);
            CachedEdit = LastCatalogueEdit();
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

void TItemBoxEditor::CompareSave(const TRecoveredSave& recovered, TRecoveryOffer& offer) const
{
    offer.SaveFileName = recovered.FileName;
    if (FindTargetFile(recovered.FileName) == NoSelection) {
        offer.SaveMisfit = TRecoveryMisfit::SaveMissing;
        return;
    }
    TFileStamp now;
    std::string onDisk;
    try {
        now = StampFile(Layer, recovered.FileName, &onDisk);
    } catch (const Exception&) {
        now.Exists = false;
    }
    TItemBoxFile file;
    TItemBoxFile kept;
    if (!now.Exists)
        offer.SaveMisfit = TRecoveryMisfit::SaveMissing;
    else if (now != recovered.Stamp || !file.SetBytes(onDisk) || !kept.SetBytes(recovered.Image))
        offer.SaveMisfit = TRecoveryMisfit::SaveChanged;
    else if (IsModified())
        offer.SaveMisfit = TRecoveryMisfit::SaveBusy;
    else
        offer.SlotCount = SlotsApart(file, kept);
}

void TItemBoxEditor::CompareCatalogue(const TRecoveredCatalogue& recovered, TRecoveryOffer& offer) const
{
    if (ReadOnly) {
        offer.CatalogueMisfit = TRecoveryMisfit::CatalogueReadOnly;
        return;
    }
    if (recovered.FileName != CatalogueFileName || recovered.Stamp != CatalogueStamp) {
        offer.CatalogueMisfit = TRecoveryMisfit::CatalogueChanged;
        return;
    }
    std::unique_ptr<TKELConfigFile> file;
    try {
        file = CatalogueFromBytes(recovered.Bytes);
    } catch (const std::exception&) {
        offer.CatalogueMisfit = TRecoveryMisfit::CatalogueUnreadable;
        return;
    }
    const std::map<std::string, TItemContent> ours = ItemsByCaption(Items());
    const TKELConfigElement& theirs = *file->GetTop();
    for (std::int32_t i = 0; i < theirs.GetElementCount(); ++i) {
        const TKELConfigElement& item = *theirs.GetElements(i);
        const auto found = ours.find(item.GetCaption());
        if (found == ours.end())
            offer.Added.push_back(item.GetCaption());
        else if (!(found->second == TItemContent::Of(item)))
            offer.Changed.push_back(item.GetCaption());
    }
    for (const auto& [caption, content] : ours)
        if (theirs.FindElement(caption) == nullptr)
            offer.Removed.push_back(caption);
}

TRecoveryOffer TItemBoxEditor::ExamineRecovery(const TRecoveryState& state) const
{
    TRecoveryOffer offer;
    if (state.Save)
        CompareSave(*state.Save, offer);
    if (state.Catalogue)
        CompareCatalogue(*state.Catalogue, offer);
    return offer;
}

TRecoveryOffer TItemBoxEditor::Restore(const TRecoveryState& state)
{
    TRecoveryOffer offer;
    if (state.Save) {
        CompareSave(*state.Save, offer);
        if (offer.SaveMisfit == TRecoveryMisfit::None)
            RestoreSlots(*state.Save, FindTargetFile(state.Save->FileName));
        else if (Backups.IsEnabled())
            offer.KeptAside.push_back(Backups.Keep(BaseOfPath(state.Save->FileName), state.Save->Image));
    }
    if (state.Catalogue) {
        CompareCatalogue(*state.Catalogue, offer);
        if (offer.CatalogueMisfit == TRecoveryMisfit::None)
            RestoreItems(*state.Catalogue);
        else if (Backups.IsEnabled())
            offer.KeptAside.push_back(Backups.Keep(BaseOfPath(state.Catalogue->FileName), state.Catalogue->Bytes));
    }
    return offer;
}

void TItemBoxEditor::RestoreSlots(const TRecoveredSave& recovered, int index)
{
    // Opened, the save shows the file as CompareSave found it; each slot the
    // kept image holds otherwise becomes an edit of its own.
    OpenTarget(index);
    TItemBoxFile kept;
    kept.SetBytes(recovered.Image);
    for (int slot = 0; slot < TItemBoxFile::SlotCount; ++slot) {
        const TItemSlot wanted = kept.Slot(slot);
        if (wanted == ItemBox.Slot(slot))
            continue;
        TItemBoxFile image = ItemBox;
        image.FillSlot(slot, wanted.Kind, wanted.Count, wanted.SubType1, wanted.SubType2);
        ApplySlotEdit(image);
    }
}

void TItemBoxEditor::RestoreItems(const TRecoveredCatalogue& recovered)
{
    const std::unique_ptr<TKELConfigFile> file = CatalogueFromBytes(recovered.Bytes);
    const TKELConfigElement& theirs = *file->GetTop();
    // Removed first, from the end, so the rows of the rest stay put.
    for (int index = GetItemCount() - 1; index >= 0; --index) {
        if (theirs.FindElement(Items().GetElements(index)->GetCaption()) != nullptr)
            continue;
        const TItemContent content = TItemContent::Of(*Items().GetElements(index));
        DeleteItem(index);
        Record(false, [this, index, content] { InsertItem(index, content); }, [this, index] { DeleteItem(index); });
    }
    for (std::int32_t i = 0; i < theirs.GetElementCount(); ++i) {
        const TItemContent content = TItemContent::Of(*theirs.GetElements(i));
        const TKELConfigElement* ours = Items().FindElement(content.Caption);
        if (ours == nullptr) {
            const int index = GetItemCount();
            InsertItem(index, content);
            Record(false, [this, index] { DeleteItem(index); }, [this, index, content] { InsertItem(index, content); });
            continue;
        }
        const TItemContent before = TItemContent::Of(*ours);
        if (before == content)
            continue;
        int index = 0;
        while (Items().GetElements(index) != ours)
            ++index;
        SetItem(index, content);
        Record(false, [this, index, before] { SetItem(index, before); }, [this, index, content] { SetItem(index, content); });
    }
}

}  // namespace kel
