// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "../sjis/Codecrows.h"

#include "config/Fileexception.h"
#include "config/Sysutils.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

namespace kel {
namespace {

TEST(Sjis, MatchesKnownCodePage932Bytes)
{
    EXPECT_EQ(Sjis("新しいアイテム"),
              "\x90\x56\x82\xB5\x82\xA2\x83\x41\x83\x43\x83\x65\x83\x80");
    EXPECT_EQ(Sjis("表"), "\x95\x5C");
    EXPECT_EQ(Sjis("～"), "\x81\x60");
    EXPECT_EQ(Sjis("ASCII stays"), "ASCII stays");
}

// Our own texts and file names in messages go through the one converter, so
// they give its answers: a text without a form is refused, or escaped.
TEST(Sjis, GivesTheConvertersAnswers)
{
    for (const test::CodecRow& row : test::CodecRows) {
        SCOPED_TRACE(row.what);
        if (row.encodes) {
            EXPECT_EQ(Sjis(row.utf8), row.sjis);
            EXPECT_EQ(SjisFileName(row.utf8), row.sjis);
        } else {
            EXPECT_THROW(Sjis(row.utf8), std::logic_error);
        }
    }
}

TEST(Sjis, FileNamesInMessagesAreReadableWhateverTheirBytes)
{
    // UTF-8, Shift-JIS (not valid UTF-8) and Latin-1 names.
    EXPECT_EQ(SjisFileName("テスト.GRIMVAULT2"), Sjis("テスト.GRIMVAULT2"));
    EXPECT_EQ(SjisFileName("\x83\x65\x83\x58\x83\x67.GRIMVAULT2"), Sjis("テスト.GRIMVAULT2"));
    EXPECT_EQ(SjisFileName("caf\xE9.cfg"), "caf\\xE9.cfg");
    EXPECT_EQ(SjisFileName("smile🙂.cfg"), "smile\\xF0\\x9F\\x99\\x82.cfg");
}

struct ConversionCase {
    const char* text;
    bool valid;
    std::int32_t value;
};

TEST(StrToInt, AcceptsOnlyPlainSignedDecimal)
{
    const ConversionCase cases[] = {
        {"0", true, 0},          {"12", true, 12},
        {"-5", true, -5},        {"007", true, 7},
        {"2147483647", true, INT32_MAX},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0}, {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {"", false, 0},          {"-", false, 0},
        {"+5", false, 0},        {" 5", false, 0},
        {"5 ", false, 0},        {"0x10", false, 0},
        {"abc", false, 0},       {"1e3", false, 0},
    };
    for (const auto& c : cases) {
        std::int32_t value = 0;
        EXPECT_EQ(TryStrToInt(c.text, value), c.valid) << '"' << c.text << '"';
        if (c.valid) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(StrToInt, ErrorMessageQuotesTheText)
{
    try {
        StrToInt("abc");
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.GetMessage(), "'abc' " + Sjis("は整数ではありません"));
    }
}

TEST(IntToStr, WritesPlainDecimal)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-5), "-5");
    EXPECT_EQ(IntToStr(12), "12");
}

}  // namespace
}  // namespace kel
