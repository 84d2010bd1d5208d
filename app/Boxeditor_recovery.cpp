// The editor's side of recovery: what a run would lose, and bringing back
// what a run that ended without a clean end left.
#include "Boxeditor.h"

#include "config/Sysutils.h"

#include <map>

namespace kel {

namespace {

// The items of a catalogue by caption.
std::map<std::string, TItemContent> ItemsByCaption(const TKELConfigElement& root)
{
    // emplace keeps the first of several items with the same caption; later ones are left out of
    // the comparison.
    std::map<std::string, TItemContent> items;
    for (std::int32_t i = 0; i < root.GetElementCount(); ++i)
        items.emplace(root.GetElements(i)->GetCaption(), TItemContent::Of(*root.GetElements(i)));
    return items;
}

// Raises when the bytes cannot be parsed. CompareCatalogue turns that into a misfit, and
// RestoreItems runs only after that comparison has succeeded.
std::unique_ptr<TKELConfigFile> ReadRecoveredCatalogue(const TRecoveredCatalogue& recovered)
{
    auto file = std::make_unique<TKELConfigFile>();
    TMemoryBlockSource source(recovered.Bytes);
    file->LoadFromStream(source);
    return file;
}

std::string_view SlotOf(std::string_view image, int slot)
{
    // Four bytes a slot: slot 3 starts 12 bytes after ItemBoxOffset. The result is a view into
    // image, so image must outlive it; an image too short to reach the slot raises, which is why
    // CompareSave tests the sizes first.
    return image.substr(TItemBoxFile::ItemBoxOffset + 4 * static_cast<std::size_t>(slot), 4);
}

}  // namespace

TRecoveryState TItemBoxEditor::RecoverySnapshot()
{
    TRecoveryState state;
    // Edits that ended up back at the bytes of SavedBox would lose nothing, so Modified alone is
    // not enough.
    if (IsTargetOpen() && IsModified() && ItemBox.GetImage() != SavedBox.GetImage()) {
        const auto& image = ItemBox.GetImage();
        // The stamp goes along so that a later run can tell whether the file is still the version
        // these edits were made on.
        state.Save = TRecoveredSave{GetTargetFileName(OpenIndex), TargetStamp,
                                    std::string(reinterpret_cast<const char*>(image.data()), image.size())};
    }
    if (!ReadOnly && IsCatalogueChanged()) {
        // Slot edits come far more often than catalogue edits: the bytes are
        // made once for each state of the catalogue.
        if (CachedEdit != LastCatalogueEdit()) {
            // CachedEdit is set only after this succeeds, so a failure leaves the cache marked as
            // out of date.
            CachedCatalogue = Catalogue->SaveToBytes(true);
            CachedEdit = LastCatalogueEdit();
        }
        state.Catalogue = TRecoveredCatalogue{CatalogueFileName, CatalogueStamp, CachedCatalogue};
    }
    return state;
}

int TItemBoxEditor::FindTargetFile(const std::string& fileName) const
{
    // Compares whole file names, where FindTarget compares base names.
    for (int i = 0; i < GetTargetCount(); ++i)
        if (GetTargetFileName(i) == fileName)
            return i;
    return NoSelection;
}

void TItemBoxEditor::CompareSave(const TRecoveredSave& recovered, TRecoveryOffer& offer, std::string& onDisk) const
{
    offer.SaveFileName = recovered.FileName;
    // A save that is not among the present targets counts as missing, even if a file of that name
    // exists.
    if (FindTargetFile(recovered.FileName) == NoSelection) {
        offer.SaveMisfit = TRecoveryMisfit::SaveMissing;
        return;
    }
    TFileStamp now;
    try {
        // Also fills onDisk, the bytes that the slots are compared with here and in RestoreSlots.
        now = StampFile(Layer, recovered.FileName, &onDisk);
    } catch (const Exception&) {
        // A file that cannot be read is treated like one that is gone.
        now.Exists = false;
    }
    if (!now.Exists) {
        offer.SaveMisfit = TRecoveryMisfit::SaveMissing;
    } else if (now != recovered.Stamp || onDisk.size() != TItemBoxFile::ImageSize ||
               recovered.Image.size() != TItemBoxFile::ImageSize) {
        // The size tests also protect the SlotOf calls below from running past the end of either
        // image.
        offer.SaveMisfit = TRecoveryMisfit::SaveChanged;
    } else if (IsModified()) {
        // Restoring reopens the save from disk, which would throw away the edits made in this run.
        offer.SaveMisfit = TRecoveryMisfit::SaveBusy;
    } else {
        // Only the slots are compared; differences elsewhere in the image are neither counted nor
        // brought back.
        for (int slot = 0; slot < TItemBoxFile::SlotCount; ++slot)
            offer.SlotCount += SlotOf(onDisk, slot) != SlotOf(recovered.Image, slot) ? 1 : 0;
    }
}

void TItemBoxEditor::CompareCatalogue(const TRecoveredCatalogue& recovered, TRecoveryOffer& offer) const
{
    if (ReadOnly) {
        offer.CatalogueMisfit = TRecoveryMisfit::CatalogueReadOnly;
        return;
    }
    // The recovered items were edited from one version of this file; with another version on disk,
    // restoring them could undo changes made since.
    if (recovered.FileName != CatalogueFileName || recovered.Stamp != CatalogueStamp) {
        offer.CatalogueMisfit = TRecoveryMisfit::CatalogueChanged;
        return;
    }
    std::unique_ptr<TKELConfigFile> file;
    try {
        file = ReadRecoveredCatalogue(recovered);
    } catch (const std::exception&) {
        offer.CatalogueMisfit = TRecoveryMisfit::CatalogueUnreadable;
        return;
    }
    // Items are paired by caption. With A and B here and a changed A and a C recovered, Changed
    // gets A, Added gets C and Removed gets B; a renamed item therefore shows as one removed and
    // one added.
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
    std::string onDisk;
    if (state.Save)
        CompareSave(*state.Save, offer, onDisk);
    if (state.Catalogue)
        CompareCatalogue(*state.Catalogue, offer);
    return offer;
}

TRecoveryOffer TItemBoxEditor::Restore(const TRecoveryState& state)
{
    TRecoveryOffer offer;
    if (state.Save) {
        std::string onDisk;
        // Compared afresh, so a file that has changed since ExamineRecovery is noticed before
        // anything is restored.
        CompareSave(*state.Save, offer, onDisk);
        // On a misfit the recovered bytes go to the backups and their path to KeptAside; with
        // backups off, KeptAside stays empty. The catalogue below is handled alike.
        if (offer.SaveMisfit == TRecoveryMisfit::None)
            RestoreSlots(*state.Save, FindTargetFile(state.Save->FileName), onDisk);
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

void TItemBoxEditor::RestoreSlots(const TRecoveredSave& recovered, int index, const std::string& onDisk)
{
    // Starts from the file's own image, then applies each slot that differs as an edit of its own.
    OpenTarget(index);
    for (int slot = 0; slot < TItemBoxFile::SlotCount; ++slot) {
        const std::string_view bytes = SlotOf(recovered.Image, slot);
        if (bytes == SlotOf(onDisk, slot))
            continue;
        TItemBoxFile image = ItemBox;
        const auto byte = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
        // The stored byte order is kind, count, first and second sub type, the same as FillSlot's
        // arguments.
        image.FillSlot(slot, byte(0), byte(1), byte(2), byte(3));
        ApplySlotEdit(image);
    }
}

void TItemBoxEditor::RestoreItems(const TRecoveredCatalogue& recovered)
{
    const std::unique_ptr<TKELConfigFile> file = ReadRecoveredCatalogue(recovered);
    const TKELConfigElement& theirs = *file->GetTop();
    // Removed first, from the end, so the rows of the rest stay put.
    for (int index = GetItemCount() - 1; index >= 0; --index) {
        if (theirs.FindElement(Items().GetElements(index)->GetCaption()) != nullptr)
            continue;
        // Copied before the delete, because undoing needs the content after the element is gone.
        const TItemContent content = TItemContent::Of(*Items().GetElements(index));
        DeleteItem(index);
        // The first function undoes, the second does it again. Both capture by value, as they
        // outlive this loop, and their row number fits only if later edits are undone first.
        Record(false, [this, index, content] { InsertItem(index, content); }, [this, index] { DeleteItem(index); });
    }
    for (std::int32_t i = 0; i < theirs.GetElementCount(); ++i) {
        const TItemContent content = TItemContent::Of(*theirs.GetElements(i));
        const TKELConfigElement* ours = Items().FindElement(content.Caption);
        if (ours == nullptr) {
            // Read before the insert, so it is the row the new item gets at the end of the list.
            const int index = GetItemCount();
            InsertItem(index, content);
            Record(false, [this, index] { DeleteItem(index); }, [this, index, content] { InsertItem(index, content); });
            continue;
        }
        const TItemContent before = TItemContent::Of(*ours);
        // Items that are already the same record no edit.
        if (before == content)
            continue;
        int index = 0;
        // Turns the element into the row number SetItem takes; ours comes from this same list, so
        // the search ends.
        while (Items().GetElements(index) != ours)
            ++index;
        SetItem(index, content);
        Record(false, [this, index, before] { SetItem(index, before); }, [this, index, content] { SetItem(index, content); });
    }
}

}  // namespace kel
