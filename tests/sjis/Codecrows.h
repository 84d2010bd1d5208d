// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The converter's answers, one row a text, shared by every entry point's
// test so that all of them are held to the same table.
#pragma once

#include <string>

namespace kel::test {

// One row: a text (UTF-8) and its Shift-JIS bytes. A text without a form
// has no bytes; bytes that do not decode whole have their text's form.
struct CodecRow {
    const char* what;
    std::string utf8;
    std::string sjis;
    bool encodes = true;    // utf8 -> sjis
    bool decodes = true;    // sjis -> utf8
    char32_t refused = 0;   // the character an encoding reports
    std::string readable = {};  // what shows of broken bytes in a message
};

inline const CodecRow CodecRows[] = {
    {"ASCII, backslash and tilde", "A-z \\ ~", "A-z \\ ~"},
    {"half-width kana", "ｱｲｳﾟ", "\xB1\xB2\xB3\xDF"},
    {"kana", "アイテム", "\x83\x41\x83\x43\x83\x65\x83\x80"},
    {"kanji", "新しいアイテム", "\x90\x56\x82\xB5\x82\xA2\x83\x41\x83\x43\x83\x65\x83\x80"},
    {"kanji whose second byte is 5C", "表", "\x95\x5C"},
    {"81 60 is the full-width tilde", "～", "\x81\x60"},
    {"WAVE DASH", "\u301C", "\x81\x60", true, false},
    {"DOUBLE VERTICAL LINE", "\u2016", "\x81\x61", true, false},
    {"MINUS SIGN", "\u2212", "\x81\x7C", true, false},
    {"CENT SIGN", "\u00A2", "\x81\x91", true, false},
    {"POUND SIGN", "\u00A3", "\x81\x92", true, false},
    {"NOT SIGN", "\u00AC", "\x81\xCA", true, false},
    {"EM DASH", "\u2014", "\x81\x5C", true, false},
    {"YEN SIGN would read back as a backslash", "a\u00A5", "", false, false, 0xA5},
    {"OVERLINE would read back as a tilde", "\u203E", "", false, false, 0x203E},
    {"Hangul", "ab한", "", false, false, 0xD55C},
    {"beyond the BMP", "🙂", "", false, false, 0x1F642},
    {"lone lead byte at the end", "ab\uFFFD", "ab\x81", false, true, 0, "ab\\x81"},
    {"lead byte before a byte that is no trail", "\uFFFD x", "\x81\x20x", false, true, 0, "\\x81 x"},
    {"pair without a character, ASCII second byte kept", "\uFFFD@b", "\x85\x40" "b", false, true, 0,
     "\\x85@b"},
    {"pair without a character, both bytes taken", "\uFFFDb", "\x85\x80" "b", false, true, 0, "\\x85\\x80b"},
    {"bytes that start nothing", "\uFFFD\uFFFD\uFFFDa", "\x80\xA0\xFD" "a", false, true, 0,
     "\\x80\\xA0\\xFDa"},
};

}  // namespace kel::test
