// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/Kelcfg.h"

#include <gtest/gtest.h>

#include <string>

namespace kel {
namespace {

struct EscapeCase {
    std::string text;
    std::string specials;
    bool doubleByte;
    std::string expected;
};

TEST(EscapeText, WritesSequencesForControlsBackslashAndSpecials)
{
    using namespace std::string_literals;
    const EscapeCase cases[] = {
        {"\t\n\\", "[]", true, "\\t\\n\\\\"},
        {"\a\b\v\f\r", "", true, "\\a\\b\\v\\f\\r"},
        {"a]b", "[]", true, "a\\]b"},
        {"a]b", "<>", true, "a]b"},
        {"say \"hi\"", "\"", true, "say \\\"hi\\\""},
        {"\x01\x1F\x7F\x80\xFF", "", true, "\x01\x1F\x7F\x80\xFF"},
        {"\x95\x5C", "[]", true, "\x95\x5C"},
        {"\x95\x5C", "[]", false, "\x95\\\\"},
        {"\x81\x5D", "[]", true, "\x81\x5D"},
        {"\x81\x5D", "[]", false, "\x81\\]"},
        // A lead byte alone is escaped, so the reader cannot pair it with
        // what follows: the end, a delimiter, an escape or a non-trail byte.
        {"ab\x95", "", true, "ab\\\x95"},
        {"x\x82>", "<>", true, "x\\\x82\\>"},
        {"x\x82\"", "\"", true, "x\\\x82\\\""},
        {"\x82\nz", "", true, "\\\x82\\nz"},
        {"\x82\x30", "", true, "\\\x82\x30"},
        // With a trail byte behind it, even a delimiter or a backslash, it
        // is a character and stands as it is.
        {"x\x82]", "[]", true, "x\x82]"},
        {"\x82\\", "", true, "\x82\\"},
        {"ab\x95", "", false, "ab\x95"},
        {"ab\0cd"s, "", true, "ab"},
        // A byte after a complete character starts afresh.
        {"\x95\x5C\x5C", "", true, "\x95\x5C\\\\"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeText(c.text, c.specials, c.doubleByte), c.expected) << c.text;
}

struct TokenCase {
    std::string input;
    char terminator;
    bool doubleByte;
    std::string expected;
    std::size_t consumed;
};

TEST(ReadToken, UndoesEscapesAndStopsAfterTerminator)
{
    const TokenCase cases[] = {
        {"\x95\x5C\x5D", ']', true, "\x95\x5C", 3},
        {"a\\]b]rest", ']', true, "a]b", 5},
        {"\\q", ']', true, "q", 2},
        {"\\n\\t\\a\\b\\f\\r\\v", '"', true, "\n\t\a\b\f\r\x0B", 14},
        {"abc", ']', true, "abc", 3},
        {"", ']', true, "", 0},
        {"]", ']', true, "", 1},
        {"ab\\", ']', true, "ab", 3},
        {"\x95\x5C]", ']', false, "\x95]", 3},
        {"\x95\\]x]", ']', false, "\x95]x", 5},
        // A lead byte directly after a completed character is a lead byte again.
        {"\x81\x81\x81]", ']', true, "\x81\x81\x81]", 4},
    };
    for (const auto& c : cases) {
        TMemoryByteStream stream(c.input);
        EXPECT_EQ(ReadToken(stream, c.terminator, c.doubleByte), c.expected) << c.input;
        EXPECT_EQ(stream.GetPosition(), c.consumed) << c.input;
    }
}

TEST(EscapeText, RoundTripsThroughReadToken)
{
    const std::string texts[] = {"plain", "\x95\x5C\x83\x5D[x]\\", "\"\n\t\r", "", "\xE0\x40\xFC\xFC",
                                 "x\x82", "\x82\nz", "\x82\\", "\x82]\x82>\x82\"", "\x81\x81\x81"};
    const std::pair<std::string, char> fields[] = {{"[]", ']'}, {"<>", '>'}, {"\"", '"'}};
    for (bool doubleByte : {true, false})
        for (const auto& text : texts)
            for (const auto& [specials, terminator] : fields) {
                const std::string escaped = EscapeText(text, specials, doubleByte) + terminator + "tail";
                TMemoryByteStream stream(escaped);
                EXPECT_EQ(ReadToken(stream, terminator, doubleByte), text);
            }
}

}  // namespace
}  // namespace kel
