// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Catalogue.h"

#include "config/Kelcfg_tree.h"
#include "sjis/Sjiscodec.h"
#include "config/Sysutils.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace kel {

namespace {

constexpr const char* NoItemCaption = "- no item -";

const std::string& UndefinedCaption()
{
    static const std::string Undefined = Sjis("- 未定義のアイテム -");
    return Undefined;
}

// A slot's line: "no item" for an empty slot, else the caption of the item
// that names it (null: none does) and the count.
std::string LineOf(const TItemSlot& slot, const std::string* caption)
{
    if (slot.IsEmpty())
        return NoItemCaption;
    return (caption != nullptr ? *caption : UndefinedCaption()) + " [" + IntToStr(slot.Count) + "]";
}

TSlotKey KeyOf(std::uint32_t kind, std::uint32_t subType1, std::uint32_t subType2)
{
    return kind << 16 | subType1 << 8 | subType2;
}

}  // namespace

TItemCodes ReadItemCodes(const TKELConfigElement& item)
{
    TItemCodes codes;
    codes.Kind = item.ReadInteger("Kind");
    codes.SubType1 = item.ReadInteger("SubType1");
    codes.SubType2 = item.ReadInteger("SubType2");
    return codes;
}

void WriteItemCodes(TKELConfigElement& item, const TItemCodes& codes)
{
    item.WriteInteger("Kind", codes.Kind);
    item.WriteInteger("SubType1", codes.SubType1);
    item.WriteInteger("SubType2", codes.SubType2);
}

const TKELConfigElement* FindCatalogueItem(const TKELConfigElement& root,
                                           const std::function<bool(const TItemCodes&)>& match,
                                           const TKELConfigElement* skip)
{
    for (std::int32_t i = 0; i < root.GetElementCount(); ++i) {
        const TKELConfigElement* item = root.GetElements(i);
        if (item != skip && match(ReadItemCodes(*item)))
            return item;
    }
    return nullptr;
}

TKELConfigElement* AddCatalogueItem(TKELConfigElement& root, const std::string& caption, const TItemCodes& codes)
{
    TKELConfigElement* item = root.AddElement(caption);
    WriteItemCodes(*item, codes);
    return item;
}

TSlotKey SlotKeyOf(const TItemSlot& slot)
{
    return KeyOf(slot.Kind, slot.SubType1, slot.SubType2);
}

std::optional<TSlotKey> SlotKeyOf(const TItemCodes& codes)
{
    const auto byte = [](std::int32_t code) { return code >= 0 && code <= 0xFF; };
    if (!byte(codes.Kind) || !byte(codes.SubType1) || !byte(codes.SubType2))
        return std::nullopt;
    return KeyOf(static_cast<std::uint32_t>(codes.Kind), static_cast<std::uint32_t>(codes.SubType1),
                 static_cast<std::uint32_t>(codes.SubType2));
}

bool SlotHoldsItem(const TItemSlot& slot, const TItemCodes& codes)
{
    return SlotKeyOf(codes) == SlotKeyOf(slot);
}

std::vector<std::string> SlotLines(const TItemBoxFile& image, const TKELConfigElement& root,
                                   const TKELConfigElement* skip)
{
    // One walk of the catalogue for all slots, with the result of a walk per
    // slot: each slot takes the first item that names it, and an item that
    // cannot be read raises when some slot is still looking on reaching it,
    // as that slot's own walk would have.
    constexpr int slots = TItemBoxFile::SlotCount;
    std::array<const std::string*, slots> captions{};
    std::unordered_map<TSlotKey, std::vector<int>> waiting;  // key -> the slots it names
    for (int i = 0; i < slots; ++i) {
        const TItemSlot slot = image.Slot(i);
        if (!slot.IsEmpty())
            waiting[SlotKeyOf(slot)].push_back(i);
    }
    for (std::int32_t i = 0; !waiting.empty() && i < root.GetElementCount(); ++i) {
        const TKELConfigElement* item = root.GetElements(i);
        if (item == skip)
            continue;
        const std::optional<TSlotKey> key = SlotKeyOf(ReadItemCodes(*item));
        const auto found = key ? waiting.find(*key) : waiting.end();
        if (found == waiting.end())
            continue;
        for (const int slot : found->second)
            captions[static_cast<std::size_t>(slot)] = &item->GetCaption();
        waiting.erase(found);
    }

    std::vector<std::string> lines;
    lines.reserve(slots);
    for (int i = 0; i < slots; ++i)
        lines.push_back(LineOf(image.Slot(i), captions[static_cast<std::size_t>(i)]));
    return lines;
}

std::string_view SlotLineName(std::string_view line)
{
    // " [" and the count's digits, as LineOf writes them.
    const std::size_t open = line.rfind(" [");
    if (open == std::string_view::npos || line.size() < open + 4 || line.back() != ']')
        return line;
    const std::string_view digits = line.substr(open + 2, line.size() - open - 3);
    const bool count = std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    return count ? line.substr(0, open) : line;
}

TItemContent TItemContent::Of(const TKELConfigElement& element)
{
    TItemContent content;
    content.Caption = element.GetCaption();
    for (std::int32_t i = 0; i < element.GetValueCount(); ++i)
        content.Values.emplace_back(element.GetValues(i)->GetName(), element.GetValues(i)->GetText());
    for (std::int32_t i = 0; i < element.GetElementCount(); ++i)
        content.Children.push_back(Of(*element.GetElements(i)));
    return content;
}

std::vector<TItemContent> ItemContents(const TKELConfigElement& root)
{
    std::vector<TItemContent> items;
    for (std::int32_t i = 0; i < root.GetElementCount(); ++i)
        items.push_back(TItemContent::Of(*root.GetElements(i)));
    return items;
}

std::map<std::string, TItemContent> ItemsByCaption(const TKELConfigElement& root)
{
    std::map<std::string, TItemContent> items;
    for (std::int32_t i = 0; i < root.GetElementCount(); ++i)
        items.emplace(root.GetElements(i)->GetCaption(), TItemContent::Of(*root.GetElements(i)));
    return items;
}

TKELConfigElement* TItemContent::AddTo(TKELConfigElement& parent) const
{
    TKELConfigElement* element = parent.AddElement(Caption);
    for (const auto& [name, text] : Values)
        element->AddValue(name, text);
    for (const TItemContent& child : Children)
        child.AddTo(*element);
    return element;
}

void TItemContent::SetOn(TKELConfigElement& element) const
{
    element.SetCaption(Caption);
    element.ClearValues();
    for (const auto& [name, text] : Values)
        element.AddValue(name, text);
}

void TItemContent::SetCodes(const TItemCodes& codes)
{
    const std::pair<const char*, std::int32_t> written[] = {
        {"Kind", codes.Kind}, {"SubType1", codes.SubType1}, {"SubType2", codes.SubType2}};
    for (const auto& one : written) {
        const std::string name = one.first;
        const auto value = std::find_if(Values.begin(), Values.end(), [&](const auto& v) { return v.first == name; });
        if (value != Values.end())
            value->second = IntToStr(one.second);
        else
            Values.emplace_back(name, IntToStr(one.second));
    }
}

TItemDraft DraftOfItem(const TKELConfigElement& item)
{
    const TItemCodes codes = ReadItemCodes(item);
    return {SjisToUtf8(item.GetCaption()), IntToStr(codes.Kind), IntToStr(codes.SubType1), IntToStr(codes.SubType2)};
}

TItemCheck CheckItemDraft(const TKELConfigElement& root, const TItemDraft& draft, const TKELConfigElement* item,
                          std::string* caption, TItemCodes* codes)
{
    if (draft.Name.empty())
        return {TItemRule::NameMissing, TItemField::Name};
    TItemCodes read;
    const std::pair<const std::string*, std::int32_t*> fields[] = {
        {&draft.Kind, &read.Kind}, {&draft.SubType1, &read.SubType1}, {&draft.SubType2, &read.SubType2}};
    for (std::size_t i = 0; i < 3; ++i)
        if (!TryStrToInt(*fields[i].first, *fields[i].second))
            return {TItemRule::CodeNotANumber, static_cast<TItemField>(static_cast<int>(TItemField::Kind) + i)};
    if (read.Kind < 1 || read.Kind > 255)
        return {TItemRule::KindOutOfRange, TItemField::Kind};
    for (const auto& [code, field] : {std::pair{read.SubType1, TItemField::SubType1}, {read.SubType2, TItemField::SubType2}})
        if (code < 0 || code > 255)
            return {TItemRule::SubTypeOutOfRange, field};
    // All three codes of each item are read, so a broken item is found
    // wherever it stands; a stored code that is no number reads as the
    // user's own.
    try {
        if (FindCatalogueItem(root, [&](const TItemCodes& other) { return other == read; }, item) != nullptr)
            return {TItemRule::CodesTaken, TItemField::Kind};
    } catch (const EConvertError&) {
        return {TItemRule::CodeNotANumber, TItemField::None};
    }
    // An untouched name keeps its bytes, even where the file held a broken sequence.
    const bool untouched = item != nullptr && draft.Name == SjisToUtf8(item->GetCaption());
    const std::optional<std::string> bytes = untouched ? item->GetCaption() : Utf8ToSjis(draft.Name);
    if (!bytes)
        return {TItemRule::NameNotShiftJis, TItemField::Name};
    const TKELConfigElement* named = root.FindElement(*bytes);
    if (named != nullptr && named != item)
        return {TItemRule::NameTaken, TItemField::Name};
    if (caption != nullptr)
        *caption = *bytes;
    if (codes != nullptr)
        *codes = read;
    return {};
}

std::string NewItemName(const TKELConfigElement& root)
{
    static const std::string stem = Sjis("新しいアイテム");
    std::string name = stem;
    for (int n = 1; root.FindElement(name) != nullptr; ++n)
        name = stem + "(" + IntToStr(n) + ")";
    return name;
}

}  // namespace kel
