// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Boxeditor.h"
#include "Savecaptions.h"

#include "config/Fileexception.h"
#include "config/Sysutils.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace kel {

namespace {

// What the file a write is about to replace holds, or nothing when it is
// not there. Another program's hold met there stops the write, so it is told
// as the write it stops.
TFileContent ReadBeforeWrite(TFileSystem& files, const std::string& fileName)
{
    TFileContent content;
    const TFileStatus read = files.Read(fileName, content);
    if (read.IsOk())
        return content;
    if (read.GetError() == TFileError::NotFound)
        return {};
    throw FileException(read.GetError() == TFileError::InUse ? TFileOperation::Write : TFileOperation::Read, fileName,
                        read);
}

}  // namespace

TItemBoxEditor::TItemBoxEditor(TFileSystem& files)
    : Files(files), Catalogue(std::make_unique<TKELConfigFile>()), Backups(files)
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
    TLoadedCatalogue loaded = ReadCatalogue(Files, fileName);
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
    const TFileContent current = ReadBeforeWrite(Files, CatalogueFileName);
    const TFileStamp& now = current.Stamp;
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
    if (!now.Exists || bytes != current.Bytes) {
        if (now.Exists && Backups.IsEnabled())
            Backups.Keep(BaseOfPath(CatalogueFileName), current.Bytes);
        ReplaceWhole(Files, CatalogueFileName, bytes, &now, &CatalogueStamp);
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
    ReadForSave.reset();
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
    TFileContent content;
    if (const TFileStatus read = Files.Read(fileName, content); !read.IsOk())
        throw FileException(TFileOperation::Read, fileName, read);
    TItemBoxFile image;
    image.Load(fileName, content);
    Adopt(image);
    SavedTarget = std::move(content);
    ReadForSave.reset();
    OpenIndex = index;
    History.ForgetSlotEdits();
}

bool TItemBoxEditor::IsTargetChangedOnDisk() const
{
    return IsTargetOpen() && ReadIfThere(Files, GetTargetFileName(OpenIndex)).Stamp != SavedTarget.Stamp;
}

bool TItemBoxEditor::IsTargetChangedBeforeSave()
{
    ReadForSave.reset();
    if (!IsTargetOpen())
        return false;
    ReadForSave = ReadBeforeWrite(Files, GetTargetFileName(OpenIndex));
    return ReadForSave->Stamp != SavedTarget.Stamp;
}

void TItemBoxEditor::SaveTarget()
{
    Require(IsTargetOpen(), "SaveTarget");
    const std::string& fileName = GetTargetFileName(OpenIndex);
    const TFileContent replaced = ReadForSave ? *std::exchange(ReadForSave, std::nullopt) : ReadBeforeWrite(Files, fileName);
    KeepReplacedVersion(fileName, replaced);
    TFileStamp written;
    ItemBox.Save(fileName, Files, &replaced.Stamp, &written);
    SavedTarget = {std::string(ItemBox.GetBytes()), written};
    History.MarkClean(TEditKind::Slots);
}

void TItemBoxEditor::KeepReplacedVersion(const std::string& fileName, const TFileContent& replaced) const
{
    if (Backups.IsEnabled() && replaced.Stamp.Exists)
        Backups.Keep(BaseOfPath(fileName), replaced.Bytes);
}

bool TItemBoxEditor::SaveTargetAs(const std::string& fileName, bool overwrite)
{
    Require(IsTargetOpen(), "SaveTargetAs");
    // The dialog refuses these; a path must never get this far.
    Require(SaveNameFault(TargetBaseName(fileName)) == TSaveNameFault::None, "SaveTargetAs");
    KeepReplacedVersion(fileName, ReadBeforeWrite(Files, fileName));
    ItemBox.Save(fileName, Files);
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
