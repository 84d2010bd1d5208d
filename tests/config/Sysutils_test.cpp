// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/Sysutils.h"

#include <gtest/gtest.h>

#include <climits>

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
