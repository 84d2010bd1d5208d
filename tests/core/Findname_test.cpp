// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Finding a row by a part of its name, as the names read on the screen,
// without a QApplication.
#include "app/core/Catalogue.h"
#include "app/core/Findname.h"
#include "config/Kelcfg.h"
#include "config/Sysutils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kel {
namespace {

TEST(FindName, AMatchIsOfWholeCharactersAsTheNameReads)
{
    struct {
        const char* text;  // UTF-8, as typed
        std::string name;  // Shift-JIS bytes
        bool found;
    } cases[] = {
        {"ソード", Sjis("ロングソード"), true},
        {"ロング", Sjis("ロングソード"), true},
        {"薬", Sjis("回復の薬"), true},
        {"ソードロ", Sjis("ロングソード"), false},
        // A second byte that is an ASCII byte is no character of its own.
        {"\\", Sjis("ソ"), false},
        {"\\", "C:\\", true},
        {"a", Sjis("ア"), false},
        {"A", Sjis("ア"), false},
        // 表示 is 95 5C 8E A6: a byte search for \示 (5C 8E A6) would find it.
        {"\\示", Sjis("表示"), false},
        // Letters in either case, each width as it is.
        {"sword", "Long SWORD", true},
        {"SWORD", "Long sword", true},
        {"ｓｗｏｒｄ", Sjis("ＳＷＯＲＤ"), true},
        {"sword", Sjis("ＳＷＯＲＤ"), false},
        {"ω", Sjis("Ω"), true},
        {"ДЁ", Sjis("дё"), true},
        {"ｱ", Sjis("ア"), false},
        // The look-alike typed finds the character the name shows.
        {"〜", Sjis("～"), true},
        // Broken bytes read as a replacement character, and what follows
        // them as itself; a replacement character has no Shift-JIS form.
        {"1", "\x81" "1", true},
        {"\xEF\xBF\xBD", "\x81" "1", false},
        // No Shift-JIS form, or no UTF-8 at all: held by no name.
        {"😀", Sjis("ロングソード"), false},
        {"\xFF", "\xFF", false},
        {"", "Sword", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TNameQuery(c.text).IsIn(c.name), c.found);
    }
    EXPECT_TRUE(TNameQuery("").IsEmpty());
    EXPECT_FALSE(TNameQuery("😀").IsEmpty()) << "typed, though nothing holds it";
}

TEST(FindName, StepsRoundTheListAndCountTheMatches)
{
    const std::vector<std::string> names = {"Sword", "Shield", "Long sword", "Bow", "Short Sword"};
    int read = 0;
    const auto nameOf = [&](int row) -> std::string_view {
        ++read;
        return names.at(static_cast<std::size_t>(row));
    };
    const int rows = static_cast<int>(names.size());
    constexpr int None = TFoundName::None;
    struct {
        const char* text;
        TFindStep step;
        int from;
        TFoundName found;
    } cases[] = {
        {"sword", TFindStep::First, 3, {0, 1, 3}},
        {"sword", TFindStep::Next, None, {0, 1, 3}},
        {"sword", TFindStep::Next, 0, {2, 2, 3}},
        {"sword", TFindStep::Next, 1, {2, 2, 3}},
        {"sword", TFindStep::Next, 4, {0, 1, 3}},
        {"sword", TFindStep::Previous, None, {4, 3, 3}},
        {"sword", TFindStep::Previous, 2, {0, 1, 3}},
        {"sword", TFindStep::Previous, 3, {2, 2, 3}},
        {"sword", TFindStep::Previous, 0, {4, 3, 3}},
        // The one match is found again from itself.
        {"bow", TFindStep::Next, 3, {3, 1, 1}},
        {"bow", TFindStep::Previous, 3, {3, 1, 1}},
        {"axe", TFindStep::Next, 0, {}},
        {"", TFindStep::First, None, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " from " + std::to_string(c.from) + " step " +
                     std::to_string(static_cast<int>(c.step)));
        read = 0;
        const TFoundName found = FindName(TNameQuery(c.text), rows, nameOf, c.step, c.from);
        EXPECT_EQ(found.Row, c.found.Row);
        EXPECT_EQ(found.Place, c.found.Place);
        EXPECT_EQ(found.Count, c.found.Count);
        EXPECT_LE(read, rows) << "each name is read at most once";
    }
    EXPECT_EQ(FindName(TNameQuery("sword"), 0, nameOf, TFindStep::Next), TFoundName{});
}

// A slot is found by the name its line shows, never by its count.
TEST(FindName, ASlotsNameIsItsLineWithoutTheCount)
{
    TKELConfigElement root{nullptr, "TOP"};
    AddCatalogueItem(root, "Potion", {1, 0, 0});
    AddCatalogueItem(root, Sjis("名 [3]"), {2, 0, 0});
    TItemBoxFile box;
    box.FillSlot(1, 1, 12, 0, 0);
    box.FillSlot(2, 2, 5, 0, 0);
    box.FillSlot(3, 9, 1, 0, 0);
    const std::vector<std::string> lines = SlotLines(box, root);
    const std::string expected[] = {"- no item -", "Potion", Sjis("名 [3]"), Sjis("- 未定義のアイテム -")};
    for (std::size_t slot = 0; slot < std::size(expected); ++slot)
        EXPECT_EQ(SlotLineName(lines[slot]), expected[slot]) << lines[slot];
    for (const char* line : {"Potion [x]", "Potion []", "]"})
        EXPECT_EQ(SlotLineName(line), line) << "not a count";
    EXPECT_EQ(FindName(TNameQuery("1"), 64, [&](int slot) { return SlotLineName(lines.at(std::size_t(slot))); },
                       TFindStep::First),
              TFoundName{})
        << "the count 12 is not searched";
}

}  // namespace
}  // namespace kel
