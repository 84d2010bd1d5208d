// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The target list's captions: no two ever show alike, for any names a
// folder can hold, and each reads as its name does.
#include "app/core/Savecaptions.h"

#include "sjis/Sjiscodec.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace kel::test {
namespace {

TEST(SaveCaptions, WhatShowsNothingIsLeftOutOfTheForm)
{
    const struct {
        std::string caption, shown;
    } cases[] = {
        {"Save", "Save"},
        {"Sa\u200Bve", "Save"},                     // a zero-width space
        {"Save\x01\x7F", "Save"},                   // control characters
        {"\u202ESave\u2066", "Save"},                // direction marks
        {" Save\u3000", "Save"},                     // blanks at either end
        {"Sa ve", "Sa ve"},                          // but not inside
        {"\u304B\u3099\u30CF\u309A", "\u304C\u30D1"},  // が, パ written with combining marks
        {"\u30A6\u3099\u30EF\u3099", "\u30F4\u30F7"},  // ヴ, ヷ
        {"A\u3099", "A\u3099"},                      // no kana to take the mark
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownForm(c.caption), c.shown) << c.caption;
}

// Names whose captions, suffixes and all, would meet.
TEST(SaveCaptions, SuffixedCaptionsNeverMeetAnotherName)
{
    const std::vector<std::vector<std::string>> sets = {
        // Two Latin-1 names, read alike, and a name spelled as their told-apart caption.
        {"caf\xE9", "caf\xFD", "caf\uFFFD  (Shift-JIS)  [63 61 66 E9]"},
        // A Shift-JIS name beside its UTF-8 twin, and a name spelled as the twin's caption.
        {"\x83\x41", "\u30A2", "\u30A2  (Shift-JIS)"},
        // Alike to the eye only.
        {"Save", "Sa\u200Bve", "Save "},
        {"\u30AC", "\u30AB\u3099"},
    };
    for (const auto& names : sets) {
        const std::vector<std::string> captions = SaveCaptions(names);
        ASSERT_EQ(captions.size(), names.size());
        std::set<std::string> forms;
        for (std::size_t i = 0; i < names.size(); ++i) {
            EXPECT_TRUE(forms.insert(ShownForm(captions[i])).second) << captions[i];
            EXPECT_EQ(captions[i].rfind(FileNameToUtf8(names[i]), 0), 0u) << "starts with its name: " << captions[i];
        }
    }
    EXPECT_EQ(SaveCaptions({"\x83\x41", "\u30A2"}), (std::vector<std::string>{"\u30A2  (Shift-JIS)", "\u30A2"}))
        << "the twin that is UTF-8 stays as it is";
}

// Random folders of names in UTF-8, in Shift-JIS and in broken bytes, with
// names made to meet the others' captions: never two alike.
TEST(SaveCaptions, NoFolderOfNamesShowsTwoAlike)
{
    std::mt19937 random(20261213);
    const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    const std::vector<std::string> utf8Pieces = {"a", "A", " ", "  ", "\u3000", "\u30A2", "\u30AB", "\u3099", "\u304B",
                                                  "\u6587", "\uFFFD", "\u200B", "\u00E9", "(Shift-JIS)", "[", "]", "\x01"};
    const auto piece = [&](int kind) -> std::string {
        switch (kind) {
        case 0:
            return utf8Pieces[pick(utf8Pieces.size())];
        case 1: {  // a Shift-JIS character, or a single byte
            const unsigned char lead = static_cast<unsigned char>(0x81 + pick(0x1F));
            const unsigned char trail = static_cast<unsigned char>(0x40 + pick(0xBC));
            return pick(3) == 0 ? std::string(1, static_cast<char>(0xA1 + pick(0x3F)))
                                : std::string{static_cast<char>(lead), static_cast<char>(trail)};
        }
        default:  // any byte but the ones no name holds
            for (;;) {
                const char byte = static_cast<char>(1 + pick(255));
                if (byte != '/')
                    return std::string(1, byte);
            }
        }
    };
    for (int round = 0; round < 2000; ++round) {
        std::set<std::string> folder;
        const std::size_t count = 1 + pick(12);
        while (folder.size() < count) {
            std::string name;
            const int kind = static_cast<int>(pick(3));
            for (std::size_t n = 1 + pick(4); n > 0; --n)
                name += piece(kind);
            folder.insert(name);
            // Another name spelled as a caption this folder may show.
            if (pick(3) == 0) {
                const std::vector<std::string> names(folder.begin(), folder.end());
                const std::vector<std::string> shown = SaveCaptions(names);
                folder.insert(shown[pick(shown.size())] + (pick(2) == 0 ? "" : utf8Pieces[pick(utf8Pieces.size())]));
            }
        }
        const std::vector<std::string> names(folder.begin(), folder.end());
        const std::vector<std::string> captions = SaveCaptions(names);
        ASSERT_EQ(captions.size(), names.size());
        std::set<std::string> forms;
        for (std::size_t i = 0; i < names.size(); ++i) {
            ASSERT_TRUE(forms.insert(ShownForm(captions[i])).second)
                << "round " << round << ": " << captions[i] << " shows alike";
            ASSERT_EQ(captions[i].rfind(FileNameToUtf8(names[i]), 0), 0u) << captions[i];
        }
    }
}

}  // namespace
}  // namespace kel::test
