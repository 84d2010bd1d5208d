// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's edits: of slots and of the catalogue, and their history.
#include "Boxeditor.h"

#include "sjis/Sjiscodec.h"
#include "config/Sysutils.h"

#include <algorithm>
#include <utility>

namespace kel {

void TItemBoxEditor::ClearSlot(int slot)
{
    Require(GetButtons(slot, NoSelection).TargetRemove, "ClearSlot");
    TItemBoxFile image = ItemBox;
    image.ClearSlot(slot);
    ApplySlotEdit(image);
}

void TItemBoxEditor::FillSlot(int slot, int item, std::int32_t count)
{
    Require(GetButtons(slot, item).ToTarget, "FillSlot");
    // All three codes first: an item that lacks one leaves the slot alone.
    const TItemCodes codes = ReadItemCodes(*Items().GetElements(item));
    TItemBoxFile image = ItemBox;
    image.FillSlot(slot, codes.Kind, std::clamp(count, 1, 255), codes.SubType1, codes.SubType2);
    ApplySlotEdit(image);
}

void TItemBoxEditor::ApplySlotEdit(const TItemBoxFile& image)
{
    const TItemBoxFile before = ItemBox;
    Adopt(image);
    Record(TEditKind::Slots, [this, before] { Adopt(before); }, [this, image] { Adopt(image); });
}

void TItemBoxEditor::Adopt(const TItemBoxFile& image)
{
    std::vector<std::string> lines = kel::SlotLines(image, Items());
    ItemBox = image;
    SlotLines = std::move(lines);
}

void TItemBoxEditor::RecomputeAfterCatalogueChange(const std::function<void()>& undo)
{
    if (!IsTargetOpen())
        return;
    try {
        SlotLines = kel::SlotLines(ItemBox, Items());
    } catch (...) {
        undo();
        throw;
    }
}

TTakeOutcome TItemBoxEditor::TakeToFactory(int slot)
{
    Require(GetButtons(slot, NoSelection).ToFactory, "TakeToFactory");
    const TItemSlot taken = ItemBox.Slot(slot);
    TKELConfigElement& root = Items();
    if (FindCatalogueItem(root, [&](const TItemCodes& codes) { return SlotHoldsItem(taken, codes); }) != nullptr)
        return TTakeOutcome::AlreadyCatalogued;
    TItemContent content{NewItemName(root), {}, {}};
    content.SetCodes({taken.Kind, taken.SubType1, taken.SubType2});
    const int index = GetItemCount();
    InsertItem(index, content);
    Record(TEditKind::Catalogue, [this, index] { DeleteItem(index); }, [this, index, content] { InsertItem(index, content); });
    return TTakeOutcome::Taken;
}

bool TItemBoxEditor::CreateItem(const TItemDialog& dialog)
{
    Require(!ReadOnly, "CreateItem");
    const TItemDraft shown{SjisToUtf8(NewItemName(Items())), "0", "0", "0"};
    const std::optional<TItemDraft> confirmed =
        dialog(shown, [this](const TItemDraft& draft) { return CheckDraft(draft, NoSelection); });
    if (!confirmed)
        return false;
    TItemContent content;
    TItemCodes codes;
    Require(CheckItemDraft(Items(), *confirmed, nullptr, &content.Caption, &codes).IsValid(), "CreateItem");
    content.SetCodes(codes);
    const int index = GetItemCount();
    InsertItem(index, content);
    Record(TEditKind::Catalogue, [this, index] { DeleteItem(index); }, [this, index, content] { InsertItem(index, content); });
    return true;
}

bool TItemBoxEditor::EditItem(int item, const TItemDialog& dialog)
{
    Require(GetButtons(NoSelection, item).FactoryEdit, "EditItem");
    const std::optional<TItemDraft> confirmed =
        dialog(DraftOf(item), [this, item](const TItemDraft& draft) { return CheckDraft(draft, item); });
    if (!confirmed)
        return false;
    const TKELConfigElement& edited = *Items().GetElements(item);
    const TItemContent before = TItemContent::Of(edited);
    TItemContent after = before;
    TItemCodes codes;
    Require(CheckItemDraft(Items(), *confirmed, &edited, &after.Caption, &codes).IsValid(), "EditItem");
    after.SetCodes(codes);
    if (after == before)
        return true;
    SetItem(item, after);
    Record(TEditKind::Catalogue, [this, item, before] { SetItem(item, before); }, [this, item, after] { SetItem(item, after); });
    return true;
}

void TItemBoxEditor::RemoveItem(int item)
{
    Require(GetButtons(NoSelection, item).FactoryRemove, "RemoveItem");
    const TItemContent content = TItemContent::Of(*Items().GetElements(item));
    DeleteItem(item);
    Record(TEditKind::Catalogue, [this, item, content] { InsertItem(item, content); }, [this, item] { DeleteItem(item); });
}

TItemDraft TItemBoxEditor::DraftOf(int item) const
{
    return DraftOfItem(*Items().GetElements(item));
}

TItemCheck TItemBoxEditor::CheckDraft(const TItemDraft& draft, int item) const
{
    return CheckItemDraft(Items(), draft, item == NoSelection ? nullptr : Items().GetElements(item));
}

void TItemBoxEditor::InsertItem(int index, const TItemContent& content)
{
    TKELConfigElement& root = Items();
    content.AddTo(root);
    root.MoveElement(root.GetElementCount() - 1, index);
    RecomputeAfterCatalogueChange([&root, index] { root.DeleteElement(index); });
}

void TItemBoxEditor::DeleteItem(int index)
{
    TKELConfigElement& root = Items();
    // The lines without the item first: a slot it named may now reach an
    // unreadable item further on.
    std::vector<std::string> lines;
    if (IsTargetOpen())
        lines = kel::SlotLines(ItemBox, root, root.GetElements(index));
    root.DeleteElement(index);
    if (IsTargetOpen())
        SlotLines = std::move(lines);
}

void TItemBoxEditor::SetItem(int index, const TItemContent& content)
{
    TKELConfigElement& item = *Items().GetElements(index);
    const TItemContent before = TItemContent::Of(item);
    content.SetOn(item);
    RecomputeAfterCatalogueChange([&] { before.SetOn(item); });
}

void TItemBoxEditor::Undo()
{
    Require(CanUndo(), "Undo");
    History.Undo();
}

void TItemBoxEditor::Redo()
{
    Require(CanRedo(), "Redo");
    History.Redo();
}

}  // namespace kel
