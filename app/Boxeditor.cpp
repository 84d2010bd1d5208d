/*
 * Holds the state behind the editor window: the item catalogue, the list of saves, and the open
 * save's image with a text line for each slot. Slot edits are made on a copy of the image and
 * handed to Adopt, which works out the lines before it changes a member. Catalogue edits are made
 * in place and taken back when the lines cannot be worked out again. GetButtons decides what a
 * selected slot or item allows, and the operations on them test it again through Require before
 * they touch anything.
 */
#include "Boxeditor.h"

#include "config/Sjiscodec.h"
#include "config/Sysutils.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace kel {

namespace {

// An operation whose button is disabled was asked for: a fault of the caller.
void Require(bool enabled, const char* operation)
{
    if (!enabled)
        throw std::logic_error(std::string(operation) + " is not possible in this state");
}

// Bytes as hexadecimal pairs, for names that no decoding tells apart.
std::string HexBytes(const std::string& bytes)
{
    std::string out;
    for (const char c : bytes) {
        char pair[4];
        // Without the cast a byte such as 0x83 could be sign-extended to FFFFFF83 and cut to FFF
        // by the buffer.
        std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned char>(c));
        out += out.empty() ? "" : " ";
        out += pair;
    }
    return out;
}

// Adds to each caption that is not unique what suffix gives it.
template <typename Suffix>
void TellApart(std::vector<std::string>& captions, Suffix suffix)
{
    // Counted before any caption changes, so both of two equal captions get a suffix, not just the
    // second.
    std::unordered_map<std::string, int> uses;
    for (const std::string& caption : captions)
        ++uses[caption];
    for (std::size_t i = 0; i < captions.size(); ++i)
        if (uses[captions[i]] > 1)
            captions[i] += suffix(i);
}

// What an item holds, so a confirmed edit can be taken back.
class TItemSnapshot {
public:
    // Takes the caption and the value texts only; value names and nested elements are not kept.
    explicit TItemSnapshot(const TKELConfigElement& item) : Caption(item.GetCaption())
    {
        for (std::int32_t i = 0; i < item.GetValueCount(); ++i)
            Texts.push_back(item.GetValues(i)->GetText());
    }

    // Values keep their names when the dialog writes them; new ones go last.
    void Restore(TKELConfigElement& item) const
    {
        // Values beyond the saved number were added since and go, last one first. The saved ones
        // must still be there in the same order, because texts are put back by position.
        const auto kept = static_cast<std::int32_t>(Texts.size());
        while (item.GetValueCount() > kept)
            item.DeleteValue(item.GetValueCount() - 1);
        for (std::int32_t i = 0; i < kept; ++i)
            item.GetValues(i)->SetText(Texts[static_cast<std::size_t>(i)]);
        item.SetCaption(Caption);
    }

private:
    std::string Caption;
    std::vector<std::string> Texts;
};

}  // namespace

TItemBoxEditor::TItemBoxEditor() = default;

TItemBoxEditor::~TItemBoxEditor() = default;

std::optional<std::string> TItemBoxEditor::LoadCatalogue(const std::string& fileName)
{
    CatalogueFileName = fileName;
    std::error_code ignored;
    // Anything of that name is read, so that what cannot be read is reported
    // and never replaced; only nothing at all means a new, empty catalogue.
    if (std::filesystem::status(fileName, ignored).type() == std::filesystem::file_type::not_found)
        return std::nullopt;
    try {
        Catalogue.LoadFromFile(fileName);
        return std::nullopt;
    } catch (const std::exception& error) {
        // From here on SaveCatalogue does nothing and the factory edits are refused, so a partly
        // read catalogue cannot replace the file.
        ReadOnly = true;
        DropUnfinishedItems();
        return error.what() +
               Sjis("\n\nアイテム工場には、読み込めたアイテムだけを表示します。"
                    "この実行中はアイテム工場を変更できません。ファイルはそのまま残します。");
    }
}

void TItemBoxEditor::DropUnfinishedItems()
{
    const TKELConfigElement* unfinished = Catalogue.GetUnfinishedElement();
    TKELConfigElement& root = Items();
    if (unfinished == nullptr || unfinished == &root)
        return;
    // Reading may have stopped inside a nested element; the climb ends at the item directly below
    // the root, which is dropped whole.
    while (unfinished->GetParent() != &root)
        unfinished = unfinished->GetParent();
    // Matched by address, so another item of the same caption stays. Going down keeps the index
    // valid after a delete shortens the list.
    for (std::int32_t i = root.GetElementCount() - 1; i >= 0; --i)
        if (root.GetElements(i) == unfinished)
            root.DeleteElement(i);
}

void TItemBoxEditor::SaveCatalogue()
{
    if (ReadOnly)
        return;
    // Sorts the live catalogue, not a copy, so a row number taken before a save may name another
    // item after it.
    Items().SortElements(false);
    Catalogue.SaveToFile(CatalogueFileName, true);
}

void TItemBoxEditor::SetTargets(std::vector<std::string> fileNames)
{
    // OpenIndex counts in the old list, so a new list leaves no save open.
    Targets = std::move(fileNames);
    OpenIndex = NoSelection;
    SlotLines.clear();
    Modified = false;
}

const std::string& TItemBoxEditor::GetTargetFileName(int index) const
{
    // A negative index becomes a huge one in the cast, so at() raises std::out_of_range for it as
    // well.
    return Targets.at(static_cast<std::size_t>(index));
}

std::string TItemBoxEditor::GetTargetName(int index) const
{
    return TargetBaseName(GetTargetFileName(index));
}

std::vector<std::string> TItemBoxEditor::GetTargetCaptions() const
{
    std::vector<std::string> captions;
    for (int i = 0; i < GetTargetCount(); ++i)
        captions.push_back(FileNameToUtf8(GetTargetName(i)));
    // A Shift-JIS name beside its UTF-8 twin says which it is; names that
    // still read alike (broken bytes) show their bytes.
    const auto name = [this](std::size_t i) { return GetTargetName(static_cast<int>(i)); };
    TellApart(captions, [&](std::size_t i) { return std::string(IsValidUtf8(name(i)) ? "" : "  (Shift-JIS)"); });
    // Counts afresh, so captions that the first suffix made unique get no bytes added.
    TellApart(captions, [&](std::size_t i) { return "  [" + HexBytes(name(i)) + "]"; });
    return captions;
}

int TItemBoxEditor::FindTarget(const std::string& name) const
{
    // Compares the raw bytes of the names, not the captions shown; the first match wins.
    for (int i = 0; i < GetTargetCount(); ++i)
        if (GetTargetName(i) == name)
            return i;
    return NoSelection;
}

void TItemBoxEditor::OpenTarget(int index)
{
    TItemBoxFile image;
    // Loaded into a local image: when loading or Adopt raises, the save that was open stays open
    // with its edits.
    image.Load(GetTargetFileName(index));
    Adopt(image, false);
    OpenIndex = index;
}

void TItemBoxEditor::SaveTarget()
{
    Require(IsTargetOpen(), "SaveTarget");
    // When this raises, Modified stays set and the edits still count as unsaved.
    ItemBox.Save(GetTargetFileName(OpenIndex));
    Modified = false;
}

bool TItemBoxEditor::SaveTargetAs(const std::string& fileName, bool overwrite)
{
    Require(IsTargetOpen(), "SaveTargetAs");
    // The dialog refuses these; a path must never get this far.
    Require(SaveNameFault(TargetBaseName(fileName)) == TSaveNameFault::None, "SaveTargetAs");
    ItemBox.Save(fileName);
    // The file exists from here on, whatever the reopening below does.
    if (!overwrite)
        Targets.push_back(fileName);
    // An overwritten save is already in the list and is found by its base name. If the name is not
    // listed, the file has been written but the former target stays open, and the caller gets
    // false.
    const int index = FindTarget(TargetBaseName(fileName));
    if (index != NoSelection)
        OpenTarget(index);
    Modified = false;
    return index != NoSelection;
}

void TItemBoxEditor::ClearSlot(int slot)
{
    Require(GetButtons(slot, NoSelection).TargetRemove, "ClearSlot");
    TItemBoxFile image = ItemBox;
    image.ClearSlot(slot);
    Adopt(image, true);
}

std::int32_t TItemBoxEditor::CountFromText(const std::string& text)
{
    std::int32_t count = 1;
    if (!TryStrToInt(text, count))
        count = 1;
    // A slot keeps its count in one byte: "0" gives 1, "300" gives 255, and text that is not a
    // number gives 1.
    return std::clamp(count, 1, 255);
}

void TItemBoxEditor::FillSlot(int slot, int item, std::int32_t count)
{
    Require(GetButtons(slot, item).ToTarget, "FillSlot");
    // All three codes first: an item that lacks one leaves the slot alone.
    const TItemCodes codes = ReadItemCodes(*Items().GetElements(item));
    TItemBoxFile image = ItemBox;
    // Clamped again because count need not come from CountFromText, and the image keeps only the
    // low byte: 256 would be stored as 0.
    image.FillSlot(slot, codes.Kind, std::clamp(count, 1, 255), codes.SubType1, codes.SubType2);
    Adopt(image, true);
}

void TItemBoxEditor::Adopt(const TItemBoxFile& image, bool modified)
{
    // Raises when a slot is still without a name on reaching an item whose codes cannot be read.
    // Nothing has been assigned by then, so image and lines keep matching.
    std::vector<std::string> lines = image.SlotLines(Items());
    ItemBox = image;
    SlotLines = std::move(lines);
    Modified = modified;
}

// The catalogue has already changed when this is called. On failure undo puts it back and the
// exception goes on to the caller; with no save open there are no lines to renew.
void TItemBoxEditor::RecomputeAfterCatalogueChange(const std::function<void()>& undo)
{
    if (!IsTargetOpen())
        return;
    try {
        SlotLines = ItemBox.SlotLines(Items());
    } catch (...) {
        undo();
        throw;
    }
}

bool TItemBoxEditor::TakeToFactory(int slot)
{
    Require(GetButtons(slot, NoSelection).ToFactory, "TakeToFactory");
    const TItemSlot taken = ItemBox.Slot(slot);
    TKELConfigElement& root = Items();
    // Only the three codes are compared, not the count: two slots with 5 and 9 of one item give a
    // single factory entry.
    if (FindCatalogueItem(root, [&](const TItemCodes& codes) { return SlotHoldsItem(taken, codes); }) != nullptr)
        return false;
    TKELConfigElement* item = AddCatalogueItem(root, NewItemName(), {taken.Kind, taken.SubType1, taken.SubType2});
    RecomputeAfterCatalogueChange([item] { item->Remove(); });
    return true;
}

bool TItemBoxEditor::CreateItem(const TItemDialog& dialog)
{
    Require(!ReadOnly, "CreateItem");
    // The item joins the catalogue before the dialog opens, since the dialog works on the live
    // element; refusing or failing must therefore remove it again.
    TKELConfigElement* item = AddCatalogueItem(Items(), NewItemName(), {0, 0, 0});
    bool confirmed = false;
    try {
        confirmed = dialog(item);
    } catch (...) {
        // No half-made item with codes 0, 0, 0 stays behind.
        item->Remove();
        throw;
    }
    if (!confirmed) {
        item->Remove();
        return false;
    }
    RecomputeAfterCatalogueChange([item] { item->Remove(); });
    return true;
}

bool TItemBoxEditor::EditItem(int item, const TItemDialog& dialog)
{
    Require(GetButtons(NoSelection, item).FactoryEdit, "EditItem");
    TKELConfigElement* edited = Items().GetElements(item);
    // Taken before the dialog writes into the live item. A dialog that returns false must have
    // left the item alone, because nothing is restored then.
    const TItemSnapshot before(*edited);
    if (!dialog(edited))
        return false;
    RecomputeAfterCatalogueChange([&] { before.Restore(*edited); });
    return true;
}

void TItemBoxEditor::RemoveItem(int item)
{
    Require(GetButtons(NoSelection, item).FactoryRemove, "RemoveItem");
    TKELConfigElement& root = Items();
    // The lines without the item first: a slot it named may now reach an
    // unreadable item further on, and the item cannot be put back.
    std::vector<std::string> lines;
    // The item is still in the catalogue here and is merely skipped, so an exception leaves
    // catalogue and lines unchanged.
    if (IsTargetOpen())
        lines = ItemBox.SlotLines(root, root.GetElements(item));
    root.DeleteElement(item);
    if (IsTargetOpen())
        SlotLines = std::move(lines);
}

std::string TItemBoxEditor::NewItemName() const
{
    static const std::string stem = Sjis("新しいアイテム");
    std::string name = stem;
    // Takes the lowest free number: the bare name first, then (1), (2) and so on; a number freed
    // by a removal is used again.
    for (int n = 1; Items().FindElement(name) != nullptr; ++n)
        name = stem + "(" + IntToStr(n) + ")";
    return name;
}

std::vector<std::string> TItemBoxEditor::GetFactoryCaptions() const
{
    std::vector<std::string> captions;
    captions.reserve(static_cast<std::size_t>(GetItemCount()));
    for (int row = 0; row < GetItemCount(); ++row)
        captions.push_back(GetFactoryCaption(row));
    return captions;
}

// An index out of range, NoSelection included, turns the buttons that need it off instead of
// raising, so callers pass NoSelection for the side that does not matter.
TEditorButtons TItemBoxEditor::GetButtons(int slot, int item) const
{
    const bool slotSelected = IsTargetOpen() && slot >= 0 && slot < TItemBoxFile::SlotCount;
    // Slot raises for a bad index, so slotSelected has to be tested first.
    const bool filled = slotSelected && !ItemBox.Slot(slot).IsEmpty();
    const bool itemSelected = item >= 0 && item < GetItemCount();
    TEditorButtons buttons;
    buttons.SaveAs = IsTargetOpen();
    buttons.Save = Modified;
    buttons.TargetRemove = filled;
    buttons.ToFactory = filled && !ReadOnly;
    // Does not ask for ReadOnly: filling a slot reads the catalogue but leaves it unchanged.
    buttons.ToTarget = itemSelected && slotSelected && !filled;
    buttons.FactoryCreate = !ReadOnly;
    buttons.FactoryEdit = itemSelected && !ReadOnly;
    buttons.FactoryRemove = itemSelected && !ReadOnly;
    return buttons;
}

}  // namespace kel
