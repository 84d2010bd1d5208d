// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Boxeditor.h"
#include "Savecaptions.h"

#include "config/Fileerrors.h"
#include "config/Safefile.h"
#include "config/Sysutils.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <utility>

namespace kel {

namespace {

// A look at the file a write is about to replace. Another program's hold met
// there stops the write, so it is told as the write it stops.
TFileStamp StampBeforeWrite(TFileLayer& layer, const std::string& fileName, std::string* bytes = nullptr)
{
    try {
        return StampFile(layer, fileName, bytes);
    } catch (const Exception& error) {
        if (error.GetKind() != TErrorKind::InUse)
            throw;
        throw WriteFailure(fileName, EBUSY);
    }
}

// After our own write: what the file holds now. When it cannot be read back,
// a stamp that matches nothing, so the next replace asks first.
TFileStamp StampAfterWrite(TFileLayer& layer, const std::string& fileName)
{
    try {
        return StampFile(layer, fileName);
    } catch (const std::exception&) {
        TFileStamp unknown;
        unknown.Exists = true;
        unknown.Size = ~std::uint64_t{0};
        return unknown;
    }
}

}  // namespace

TItemBoxEditor::TItemBoxEditor(TFileLayer& layer)
    : Layer(layer), Catalogue(std::make_unique<TKELConfigFile>()), Backups(layer)
{
}

void TItemBoxEditor::Require(bool enabled, const char* operation)
{
    if (!enabled)
        throw std::logic_error(std::string(operation) + " is not possible in this state");
}

TItemBoxEditor::~TItemBoxEditor() = default;

std::optional<TCatalogueProblem> TItemBoxEditor::LoadCatalogue(const std::string& fileName)
{
    TLoadedCatalogue loaded = ReadCatalogue(Layer, fileName);
    std::optional<TCatalogueProblem> problem = loaded.Problem;
    AdoptCatalogue(std::move(loaded));
    return problem;
}

void TItemBoxEditor::AdoptCatalogue(TLoadedCatalogue loaded)
{
    Catalogue = std::move(loaded.File);
    CatalogueFileName = std::move(loaded.FileName);
    CatalogueStamp = loaded.Stamp;
    FolderLock = std::move(loaded.FolderLock);
    ReadOnly = loaded.Problem.has_value();
    CachedEdit = NoCachedEdit;
    History.Clear();
    if (IsTargetOpen())
        SlotLines = kel::SlotLines(ItemBox, Items());
}

TCatalogueSave TItemBoxEditor::SaveCatalogue(bool replaceChanged)
{
    if (ReadOnly)
        return TCatalogueSave::NotWritten;
    std::string current;
    const TFileStamp now = StampBeforeWrite(Layer, CatalogueFileName, &current);
    if (now != CatalogueStamp) {
        // Nothing of ours would be lost by leaving the other version be.
        if (!IsCatalogueChanged())
            return TCatalogueSave::NotWritten;
        if (!replaceChanged)
            return TCatalogueSave::ChangedOnDisk;
    } else if (!now.Exists && !IsCatalogueChanged()) {
        return TCatalogueSave::NotWritten;
    }
    Items().SortElements(false);
    CachedEdit = NoCachedEdit;
    const std::string bytes = Catalogue->SaveToBytes(true);
    if (!now.Exists || bytes != current) {
        if (now.Exists && Backups.IsEnabled())
            Backups.Keep(BaseOfPath(CatalogueFileName), current);
        WriteFileSafely(Layer, CatalogueFileName, bytes);
        CatalogueStamp = StampAfterWrite(Layer, CatalogueFileName);
    }
    History.MarkClean(TEditKind::Catalogue);
    return TCatalogueSave::Written;
}

std::string TItemBoxEditor::KeepCatalogueAside()
{
    return Backups.Keep(BaseOfPath(CatalogueFileName), Catalogue->SaveToBytes(true));
}

void TItemBoxEditor::SetTargets(std::vector<std::string> fileNames)
{
    Targets = std::move(fileNames);
    OpenIndex = NoSelection;
    SlotLines.clear();
    History.ForgetSlotEdits();
}

const std::string& TItemBoxEditor::GetTargetFileName(int index) const
{
    return Targets.at(static_cast<std::size_t>(index));
}

std::string TItemBoxEditor::GetTargetName(int index) const
{
    return TargetBaseName(GetTargetFileName(index));
}

std::vector<std::string> TItemBoxEditor::GetTargetCaptions() const
{
    std::vector<std::string> names;
    for (int i = 0; i < GetTargetCount(); ++i)
        names.push_back(GetTargetName(i));
    return SaveCaptions(names);
}

int TItemBoxEditor::FindTarget(const std::string& name) const
{
    for (int i = 0; i < GetTargetCount(); ++i)
        if (GetTargetName(i) == name)
            return i;
    return NoSelection;
}

void TItemBoxEditor::OpenTarget(int index)
{
    const std::string& fileName = GetTargetFileName(index);
    // Stamped before it is read: a change in between is then seen as one.
    const TFileStamp stamp = StampFile(Layer, fileName);
    TItemBoxFile image;
    image.Load(fileName, Layer);
    Adopt(image);
    SavedBox = image;
    OpenIndex = index;
    TargetStamp = stamp;
    History.ForgetSlotEdits();
}

bool TItemBoxEditor::IsTargetChangedOnDisk() const
{
    return IsTargetOpen() && StampFile(Layer, GetTargetFileName(OpenIndex)) != TargetStamp;
}

bool TItemBoxEditor::IsTargetChangedBeforeSave() const
{
    return IsTargetOpen() && StampBeforeWrite(Layer, GetTargetFileName(OpenIndex)) != TargetStamp;
}

void TItemBoxEditor::SaveTarget()
{
    Require(IsTargetOpen(), "SaveTarget");
    const std::string& fileName = GetTargetFileName(OpenIndex);
    KeepReplacedVersion(fileName);
    ItemBox.Save(fileName, Layer);
    SavedBox = ItemBox;
    History.MarkClean(TEditKind::Slots);
    TargetStamp = StampAfterWrite(Layer, fileName);
}

void TItemBoxEditor::KeepReplacedVersion(const std::string& fileName) const
{
    if (!Backups.IsEnabled())
        return;
    std::string bytes;
    if (StampBeforeWrite(Layer, fileName, &bytes).Exists)
        Backups.Keep(BaseOfPath(fileName), bytes);
}

bool TItemBoxEditor::SaveTargetAs(const std::string& fileName, bool overwrite)
{
    Require(IsTargetOpen(), "SaveTargetAs");
    // The dialog refuses these; a path must never get this far.
    Require(SaveNameFault(TargetBaseName(fileName)) == TSaveNameFault::None, "SaveTargetAs");
    KeepReplacedVersion(fileName);
    ItemBox.Save(fileName, Layer);
    // The file exists from here on, whatever the reopening below does.
    if (!overwrite)
        Targets.push_back(fileName);
    const int index = FindTarget(TargetBaseName(fileName));
    if (index != NoSelection)
        OpenTarget(index);
    History.MarkClean(TEditKind::Slots);
    return index != NoSelection;
}

std::int32_t TItemBoxEditor::CountFromText(const std::string& text)
{
    std::int32_t count = 1;
    if (!TryStrToInt(text, count))
        count = 1;
    return std::clamp(count, 1, 255);
}

TEditorButtons TItemBoxEditor::GetButtons(int slot, int item) const
{
    const bool slotSelected = IsTargetOpen() && slot >= 0 && slot < TItemBoxFile::SlotCount;
    const bool filled = slotSelected && !ItemBox.Slot(slot).IsEmpty();
    const bool itemSelected = item >= 0 && item < GetItemCount();
    TEditorButtons buttons;
    buttons.SaveAs = IsTargetOpen();
    buttons.Save = IsModified();
    buttons.TargetRemove = filled;
    buttons.ToFactory = filled && !ReadOnly;
    buttons.ToTarget = itemSelected && slotSelected && !filled;
    buttons.FactoryCreate = !ReadOnly;
    buttons.FactoryEdit = itemSelected && !ReadOnly;
    buttons.FactoryRemove = itemSelected && !ReadOnly;
    buttons.SaveVersions = IsTargetOpen() && Backups.IsEnabled();
    buttons.CatalogueVersions = Backups.IsEnabled();
    return buttons;
}

}  // namespace kel
