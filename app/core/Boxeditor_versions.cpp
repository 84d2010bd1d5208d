// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's side of the kept versions: listing them against what is
// open, and bringing one back as a single edit.
#include "Boxeditor.h"

#include "config/Fileexception.h"
#include "config/Sysutils.h"

#include <map>

namespace kel {

namespace {

bool OtherBytesDiffer(const TItemBoxFile& a, const TItemBoxFile& b)
{
    constexpr std::size_t BoxEnd = TItemBoxFile::ItemBoxOffset + 4 * TItemBoxFile::SlotCount;
    const std::string_view first = a.GetBytes();
    const std::string_view second = b.GetBytes();
    return first.substr(0, TItemBoxFile::ItemBoxOffset) != second.substr(0, TItemBoxFile::ItemBoxOffset) ||
           first.substr(BoxEnd) != second.substr(BoxEnd);
}

// Each line's mark: whether the other side lacks it or holds it otherwise.
std::vector<TVersionLine> MarkedCaptions(const TKELConfigElement& root,
                                         const std::map<std::string, TItemContent>& other, int& differing)
{
    std::vector<TVersionLine> lines;
    for (std::int32_t i = 0; i < root.GetElementCount(); ++i) {
        const TKELConfigElement& item = *root.GetElements(i);
        const auto found = other.find(item.GetCaption());
        const bool differs = found == other.end() || !(found->second == TItemContent::Of(item));
        differing += found == other.end() ? 1 : 0;
        lines.push_back({item.GetCaption(), differs});
    }
    return lines;
}

// Why a kept version could not be read: gone since it was listed (pruned by
// another editor) or a link to nothing, or unreadable for the store's reason.
void Refuse(TKeptVersion& version, const std::exception& error)
{
    const auto* failure = dynamic_cast<const Exception*>(&error);
    const bool gone = failure != nullptr && failure->GetKind() == TErrorKind::FileNotFound;
    version.Refusal = gone ? TVersionRefusal::Missing : TVersionRefusal::Unreadable;
    version.Detail = error.what();
    version.Bytes.clear();
}

}  // namespace

std::string VersionTime(const std::string& stamp)
{
    if (stamp.size() < 15)
        return stamp;
    return stamp.substr(0, 4) + "/" + stamp.substr(4, 2) + "/" + stamp.substr(6, 2) + " " + stamp.substr(9, 2) + ":" +
           stamp.substr(11, 2) + ":" + stamp.substr(13, 2);
}

std::vector<TKeptVersion> TItemBoxEditor::ListSaveVersions() const
{
    Require(IsTargetOpen(), "ListSaveVersions");
    std::vector<TKeptVersion> versions;
    if (!Backups.IsEnabled())
        return versions;
    for (const TKeptFile& kept : Backups.Kept(BaseOfPath(GetTargetFileName(OpenIndex)))) {
        TKeptVersion& version = versions.emplace_back();
        version.Path = kept.Path;
        version.Time = VersionTime(kept.Stamp);
        for (const std::string& line : SlotLines)
            version.Now.push_back({line, false});
        TItemBoxFile image;
        std::vector<std::string> lines;
        try {
            image.Load(kept.Path, Files);
            lines = kel::SlotLines(image, Items());
        } catch (const std::exception& error) {
            Refuse(version, error);
            continue;
        }
        version.Bytes = image.GetBytes();
        version.OtherBytesDiffer = OtherBytesDiffer(image, ItemBox);
        for (int slot = 0; slot < TItemBoxFile::SlotCount; ++slot) {
            const bool differs = image.Slot(slot) != ItemBox.Slot(slot);
            version.SlotsDiffering += differs ? 1 : 0;
            version.Then.push_back({lines[static_cast<std::size_t>(slot)], differs});
            version.Now[static_cast<std::size_t>(slot)].Differs = differs;
        }
    }
    return versions;
}

std::vector<TKeptVersion> TItemBoxEditor::ListCatalogueVersions() const
{
    std::vector<TKeptVersion> versions;
    if (!Backups.IsEnabled())
        return versions;
    const std::map<std::string, TItemContent> ours = ItemsByCaption(Items());
    for (const TKeptFile& kept : Backups.Kept(BaseOfPath(CatalogueFileName))) {
        TKeptVersion& version = versions.emplace_back();
        version.Path = kept.Path;
        version.Time = VersionTime(kept.Stamp);
        std::unique_ptr<TKELConfigFile> file;
        try {
            TFileContent content;
            if (const TFileStatus read = Files.Read(kept.Path, content); !read.IsOk())
                throw FileException(TFileOperation::Read, kept.Path, read);
            version.Bytes = std::move(content.Bytes);
            file = CatalogueFromBytes(version.Bytes);
        } catch (const std::exception& error) {
            Refuse(version, error);
            continue;
        }
        const TKELConfigElement& theirs = *file->GetTop();
        version.Then = MarkedCaptions(theirs, ours, version.ItemsOnlyThen);
        version.Now = MarkedCaptions(Items(), ItemsByCaption(theirs), version.ItemsOnlyNow);
        for (const TVersionLine& line : version.Then)
            version.ItemsChanged += line.Differs && ours.contains(line.Text) ? 1 : 0;
        // A catalogue read only in part is never brought back whole.
        if (!file->GetLoadWarning().empty()) {
            version.Refusal = TVersionRefusal::NotUnderstood;
            version.Detail = file->GetLoadWarning();
        } else if (ReadOnly) {
            version.Refusal = TVersionRefusal::CatalogueReadOnly;
        }
    }
    return versions;
}

void TItemBoxEditor::RestoreSaveVersion(const TKeptVersion& version)
{
    TItemBoxFile image;
    Require(IsTargetOpen() && version.CanComeBack() && image.SetBytes(version.Bytes), "RestoreSaveVersion");
    if (image.GetImage() != ItemBox.GetImage())
        ApplySlotEdit(image);
}

void TItemBoxEditor::RestoreCatalogueVersion(const TKeptVersion& version)
{
    Require(!ReadOnly && version.CanComeBack(), "RestoreCatalogueVersion");
    const std::vector<TItemContent> before = ItemContents(Items());
    const std::vector<TItemContent> after = ItemContents(*CatalogueFromBytes(version.Bytes)->GetTop());
    if (after == before)
        return;
    ReplaceItems(after);
    Record(TEditKind::Catalogue, [this, before] { ReplaceItems(before); }, [this, after] { ReplaceItems(after); });
}

void TItemBoxEditor::FillItems(TKELConfigElement& root, const std::vector<TItemContent>& contents)
{
    while (root.GetElementCount() > 0)
        root.DeleteElement(root.GetElementCount() - 1);
    for (const TItemContent& content : contents)
        content.AddTo(root);
}

void TItemBoxEditor::ReplaceItems(const std::vector<TItemContent>& items)
{
    TKELConfigElement& root = Items();
    const std::vector<TItemContent> before = ItemContents(root);
    try {
        FillItems(root, items);
    } catch (...) {
        FillItems(root, before);
        throw;
    }
    RecomputeAfterCatalogueChange([&] { FillItems(root, before); });
}

}  // namespace kel
