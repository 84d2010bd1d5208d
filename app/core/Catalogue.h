// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The item catalogue as the editor uses it: how an item's codes are stored,
// which item names a slot of the item box, and the name a new item gets.
// The catalogue's items are the children of its root element.
#pragma once

#include "Itembox.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kel {

class TKELConfigElement;

// The three codes that identify an item, as the catalogue holds them.
struct TItemCodes {
    std::int32_t Kind = 0;
    std::int32_t SubType1 = 0;
    std::int32_t SubType2 = 0;

    friend bool operator==(const TItemCodes&, const TItemCodes&) = default;
};

// Reads Kind, SubType1 and SubType2 in that order; raises the integer-read
// error of the first that is missing or not an integer.
TItemCodes ReadItemCodes(const TKELConfigElement& item);
// Writes Kind, SubType1 and SubType2 in that order.
void WriteItemCodes(TKELConfigElement& item, const TItemCodes& codes);
// The first item of root, in list order and passing over skip, whose codes
// match; null when none does. Each item's codes are read as the walk reaches
// it, so an item that cannot be read raises where the walk meets it.
const TKELConfigElement* FindCatalogueItem(const TKELConfigElement& root,
                                           const std::function<bool(const TItemCodes&)>& match,
                                           const TKELConfigElement* skip = nullptr);
// Appends a catalogue item to root; raises the duplicate-caption error.
TKELConfigElement* AddCatalogueItem(TKELConfigElement& root, const std::string& caption, const TItemCodes& codes);

// The one slot matcher. A slot and an item match when their keys are equal;
// an item whose codes a slot's bytes cannot hold (outside 0..255) has no key
// and matches no slot.
using TSlotKey = std::uint32_t;
TSlotKey SlotKeyOf(const TItemSlot& slot);
std::optional<TSlotKey> SlotKeyOf(const TItemCodes& codes);
bool SlotHoldsItem(const TItemSlot& slot, const TItemCodes& codes);

// The line of each slot of image, in slot order: "- no item -" for an empty
// slot, else the caption of the first item of root (passing over skip) that
// names it, or "- 未定義のアイテム -", and the count in brackets. Raises the
// integer-read error of an item that a slot still looking for its name
// reaches.
std::vector<std::string> SlotLines(const TItemBoxFile& image, const TKELConfigElement& root,
                                   const TKELConfigElement* skip = nullptr);
// The name a slot's line shows: the line without the count in brackets
// that a filled slot's line ends with.
std::string_view SlotLineName(std::string_view line);

// Everything an item holds, to put it back as it was.
struct TItemContent {
    std::string Caption;
    std::vector<std::pair<std::string, std::string>> Values;  // name, text
    std::vector<TItemContent> Children;

    static TItemContent Of(const TKELConfigElement& element);
    // Appends a copy to parent; raises the duplicate-caption error.
    TKELConfigElement* AddTo(TKELConfigElement& parent) const;
    // Gives element this caption and these values; its children stay.
    // Raises the duplicate-caption error with element unchanged.
    void SetOn(TKELConfigElement& element) const;
    // codes written as WriteItemCodes writes them.
    void SetCodes(const TItemCodes& codes);

    friend bool operator==(const TItemContent&, const TItemContent&) = default;
};

// The catalogue's items as contents: in their order, and by caption.
std::vector<TItemContent> ItemContents(const TKELConfigElement& root);
std::map<std::string, TItemContent> ItemsByCaption(const TKELConfigElement& root);

// An item as the item dialog shows and collects it: the name as UTF-8 and
// the codes as typed. Nothing in the catalogue changes until a draft found
// valid is applied.
struct TItemDraft {
    std::string Name;
    std::string Kind;
    std::string SubType1;
    std::string SubType2;

    friend bool operator==(const TItemDraft&, const TItemDraft&) = default;
};

// The field a check is about, and the rule it broke.
enum class TItemField { None, Name, Kind, SubType1, SubType2 };
enum class TItemRule {
    Valid,
    NameMissing,
    CodeNotANumber,     // also a stored code of another item that is no number
    KindOutOfRange,     // 1..255
    SubTypeOutOfRange,  // 0..255
    CodesTaken,         // another item has these three codes
    NameNotShiftJis,    // a character without a Shift-JIS form
    NameTaken,          // another item has this name
};
struct TItemCheck {
    TItemRule Rule = TItemRule::Valid;
    TItemField Field = TItemField::None;

    bool IsValid() const { return Rule == TItemRule::Valid; }
    friend bool operator==(const TItemCheck&, const TItemCheck&) = default;
};

// Checks a draft against the catalogue.
using TDraftCheck = std::function<TItemCheck(const TItemDraft&)>;

// The draft shown for item.
TItemDraft DraftOfItem(const TKELConfigElement& item);
// Checks draft as item of root (null: a new item), in this order: the name
// is given, the codes are numbers, the kind is 1..255, the subtypes 0..255,
// no other item has the codes, the name has a Shift-JIS form, no other item
// has the name. A name left as shown keeps its bytes, a broken sequence
// included. When valid, caption and codes (when given) receive what to
// store. Raises the integer-read error of another item that lacks a code,
// which the duplicate-codes check must read.
TItemCheck CheckItemDraft(const TKELConfigElement& root, const TItemDraft& draft, const TKELConfigElement* item,
                          std::string* caption = nullptr, TItemCodes* codes = nullptr);

// The first free name of 新しいアイテム, 新しいアイテム(1), ... among root's
// items (Shift-JIS).
std::string NewItemName(const TKELConfigElement& root);

}  // namespace kel
