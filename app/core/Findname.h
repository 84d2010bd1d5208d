// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Finding a row of a list by a part of its name, as the user reads the
// names: decoded from Shift-JIS, so a match is made of whole characters and
// never of a character's second byte; letters that have a case (Latin,
// full-width Latin, Greek, Cyrillic) match in either case, as find fields do.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kel {

// What the user looks for.
class TNameQuery {
public:
    // text: as typed, in UTF-8. A text with no Shift-JIS form is held by no
    // name, since every name is Shift-JIS; it is looked for as the one
    // converter writes it, so a look-alike typed (U+301C WAVE DASH) finds
    // the character the names show (U+FF5E).
    explicit TNameQuery(std::string_view text);

    // Nothing was typed: a find gives nothing, and nothing is missing.
    bool IsEmpty() const { return Empty; }
    // Whether name (Shift-JIS bytes) holds the text; an empty text is held by none.
    bool IsIn(std::string_view name) const;

private:
    friend struct TNameSearch;
    bool Empty = true;
    bool Findable = false;
    std::u16string Folded;
};

// Where a find goes from the row it starts at: the first match of the
// list, the next one after it or the previous one before it, each round
// the end of the list to its other end.
enum class TFindStep { First, Next, Previous };

// What a find gave.
struct TFoundName {
    static constexpr int None = -1;
    int Row = None;
    // Its place among the rows that match, from 1 in list order, and how
    // many rows match.
    int Place = 0;
    int Count = 0;

    friend bool operator==(const TFoundName&, const TFoundName&) = default;
};

// The row of rows (0 to rows - 1) whose name holds query, found by step
// from row from (None: no row, so Next gives the first and Previous the
// last). nameOf gives a row's name as Shift-JIS bytes. One pass over the
// names: each is read once.
TFoundName FindName(const TNameQuery& query, int rows, const std::function<std::string_view(int)>& nameOf,
                    TFindStep step, int from = TFoundName::None);

}  // namespace kel
