// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Findname.h"

#include "sjis/Sjiscodec.h"

#include <algorithm>
#include <optional>

namespace kel {

namespace {

// The small letter of a capital that Shift-JIS can write; any other
// character as it is.
char16_t SmallLetter(char16_t c)
{
    const bool capital = (c >= u'A' && c <= u'Z') || (c >= u'Ａ' && c <= u'Ｚ') ||
                         (c >= u'Α' && c <= u'Ω' && c != 0x03A2) || (c >= u'А' && c <= u'Я');
    if (capital)
        return static_cast<char16_t>(c + 0x20);
    return c == u'Ё' ? u'ё' : c;
}

// sjis decoded into shown, as the list shows it, with its letters small.
void Fold(std::string_view sjis, std::u16string& shown)
{
    // Every byte or pair gives one unit.
    shown.resize(sjis.size());
    shown.resize(SjisToUtf16(sjis, shown.data()));
    std::transform(shown.begin(), shown.end(), shown.begin(), SmallLetter);
}

}  // namespace

// One find's names, decoded one after the other into one buffer.
struct TNameSearch {
    const TNameQuery& Query;
    std::u16string Shown;

    bool Holds(std::string_view name)
    {
        if (!Query.Findable)
            return false;
        Fold(name, Shown);
        return Shown.find(Query.Folded) != std::u16string::npos;
    }
};

TNameQuery::TNameQuery(std::string_view text) : Empty(text.empty())
{
    const std::optional<std::string> sjis = Empty ? std::nullopt : Utf8ToSjis(text);
    Findable = sjis.has_value();
    if (Findable)
        Fold(*sjis, Folded);
}

bool TNameQuery::IsIn(std::string_view name) const
{
    return TNameSearch{*this, {}}.Holds(name);
}

TFoundName FindName(const TNameQuery& query, int rows, const std::function<std::string_view(int)>& nameOf,
                    TFindStep step, int from)
{
    TNameSearch search{query, {}};
    int first = TFoundName::None, last = TFoundName::None;
    int after = TFoundName::None, before = TFoundName::None;
    // Matches up to from, and before it.
    int upToFrom = 0, beforeFrom = 0;
    int count = 0;
    for (int row = 0; row < rows; ++row) {
        if (!search.Holds(nameOf(row)))
            continue;
        ++count;
        if (first == TFoundName::None)
            first = row;
        last = row;
        if (row < from) {
            before = row;
            ++beforeFrom;
        }
        if (row <= from)
            ++upToFrom;
        else if (after == TFoundName::None)
            after = row;
    }
    if (count == 0)
        return {};
    switch (step) {
    case TFindStep::Next:
        if (after != TFoundName::None)
            return {after, upToFrom + 1, count};
        break;
    case TFindStep::Previous:
        if (before != TFoundName::None)
            return {before, beforeFrom, count};
        return {last, count, count};
    case TFindStep::First:
        break;
    }
    return {first, 1, count};
}

}  // namespace kel
