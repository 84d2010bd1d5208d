// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Codecrows.h"

#include "sjis/Jctype.h"
#include "sjis/Sjiscodec.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace kel {
namespace {

std::string Utf8Of(char32_t c)
{
    if (c < 0x80)
        return std::string(1, static_cast<char>(c));
    if (c < 0x800)
        return {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
    return {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
            static_cast<char>(0x80 | (c & 0x3F))};
}

// The UTF-16 decoding, written back as UTF-8 (it is all in the BMP).
std::string Utf16DecodingAsUtf8(const std::string& sjis)
{
    std::u16string units(sjis.size(), u'\0');
    units.resize(SjisToUtf16(sjis, units.data()));
    std::string utf8;
    for (const char16_t unit : units)
        utf8 += Utf8Of(unit);
    return utf8;
}

TEST(Jctype, TablesFollowCodePage932)
{
    for (unsigned b = 0; b < 256; ++b) {
        EXPECT_EQ(LeadByteTable[b], (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) << b;
        EXPECT_EQ(TrailByteTable[b], (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC)) << b;
    }
    EXPECT_FALSE(TrailByteTable[0x7F]);
}

TEST(Sjiscodec, EveryEntryPointGivesTheSameAnswers)
{
    for (const test::CodecRow& row : test::CodecRows) {
        SCOPED_TRACE(row.what);
        TSjisFailure failure;
        const auto encoded = Utf8ToSjis(row.utf8, &failure);
        if (row.encodes) {
            EXPECT_EQ(encoded, row.sjis);
            EXPECT_EQ(Utf8ToReadableSjis(row.utf8), row.sjis);
        } else {
            EXPECT_EQ(encoded, std::nullopt);
            EXPECT_NE(Utf8ToReadableSjis(row.utf8).find("\\x"), std::string::npos);
        }
        if (row.refused != 0) {
            EXPECT_EQ(failure.Character, row.refused);
            EXPECT_EQ(failure.Offset, row.utf8.find_first_of("\xC2\xE2\xED\xF0"));
            EXPECT_FALSE(failure.BrokenUtf8);
        }
        if (row.decodes) {
            EXPECT_EQ(SjisToUtf8(row.sjis), row.utf8);
            EXPECT_EQ(Utf16DecodingAsUtf8(row.sjis), row.utf8);
            EXPECT_EQ(SjisToReadableSjis(row.sjis), row.readable.empty() ? row.sjis : row.readable);
        }
    }
}

TEST(Sjiscodec, BrokenUtf8IsRefusedAndReportedWhere)
{
    for (const std::string& broken : {std::string("ok\xC0\xAF"), std::string("ok\xED\xA0\x80"),
                                      std::string("ok\xE3\x81"), std::string("ok\xFF")}) {
        TSjisFailure failure;
        EXPECT_EQ(Utf8ToSjis(broken, &failure), std::nullopt);
        EXPECT_TRUE(failure.BrokenUtf8);
        EXPECT_EQ(failure.Offset, 2u);
        EXPECT_FALSE(IsValidUtf8(broken));
    }
    EXPECT_TRUE(IsValidUtf8("テスト"));
}

// Every character with a form reads back as itself, except the look-alikes,
// which read back as the character CP932 gives their bytes.
TEST(Sjiscodec, EncodingThenDecodingGivesTheCharacterOrItsCp932Twin)
{
    const std::map<char32_t, char32_t> twins = {{0x301C, 0xFF5E}, {0x2016, 0x2225}, {0x2212, 0xFF0D},
                                                {0xA2, 0xFFE0},   {0xA3, 0xFFE1},   {0xAC, 0xFFE2},
                                                {0x2014, 0x2015}};
    int withForm = 0;
    for (char32_t c = 1; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const std::string utf8 = Utf8Of(c);
        const auto sjis = Utf8ToSjis(utf8);
        if (!sjis)
            continue;
        ++withForm;
        const auto twin = twins.find(c);
        const std::string expected = twin == twins.end() ? utf8 : Utf8Of(twin->second);
        ASSERT_EQ(SjisToUtf8(*sjis), expected) << std::hex << static_cast<unsigned>(c);
        ASSERT_EQ(Utf16DecodingAsUtf8(*sjis), expected) << std::hex << static_cast<unsigned>(c);
    }
    EXPECT_GT(withForm, 7000);
}

#ifdef _WIN32
// Character by character, Windows' own code page 932 gives the same bytes,
// without its best-fit guesses, but for those one ASCII byte would stand for,
// and for two known sets: the JIS forms we also take (as the C library's
// CP932 does), and the single bytes Windows gives to a control and to four
// private-use characters, which no name or item holds.
TEST(Sjiscodec, EncodingIsWindowsCodePage932CharacterByCharacter)
{
    std::vector<unsigned> differ;
    for (char32_t c = 1; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const wchar_t wide = static_cast<wchar_t>(c);
        char bytes[8];
        BOOL usedDefault = FALSE;
        const int size = ::WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, &wide, 1, bytes, sizeof bytes, nullptr,
                                               &usedDefault);
        std::optional<std::string> expected;
        if (size > 0 && !usedDefault)
            expected = std::string(bytes, static_cast<std::size_t>(size));
        if (expected && expected->size() == 1 && c >= 0x80 && static_cast<unsigned char>((*expected)[0]) < 0x80)
            expected.reset();
        if (Utf8ToSjis(Utf8Of(c)) != expected)
            differ.push_back(static_cast<unsigned>(c));
    }
    const std::vector<unsigned> known = {
        0x80, 0xA2, 0xA3, 0xAC, 0x2014, 0x2016, 0x2212, 0x301C, 0xF8F0, 0xF8F1, 0xF8F2, 0xF8F3,
    };
    EXPECT_EQ(differ, known);
}
#else
// Character by character, the C library's own CP932 converter gives the same
// bytes, but for those one ASCII byte would stand for.
TEST(Sjiscodec, EncodingIsTheCLibrarysCharacterByCharacter)
{
    const iconv_t handle = iconv_open("CP932", "UTF-8");
    ASSERT_NE(handle, reinterpret_cast<iconv_t>(-1));
    for (char32_t c = 1; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        std::string utf8 = Utf8Of(c);
        char bytes[8];
        char* in = utf8.data();
        std::size_t inLeft = utf8.size();
        char* out = bytes;
        std::size_t outLeft = sizeof bytes;
        iconv(handle, nullptr, nullptr, nullptr, nullptr);
        std::optional<std::string> expected;
        if (iconv(handle, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1))
            expected = std::string(bytes, sizeof bytes - outLeft);
        if (expected && expected->size() == 1 && c >= 0x80 && static_cast<unsigned char>((*expected)[0]) < 0x80)
            expected.reset();
        ASSERT_EQ(Utf8ToSjis(utf8), expected) << std::hex << static_cast<unsigned>(c);
    }
    iconv_close(handle);
}
#endif

// Whole, or one byte at a time (every character split across pieces), the
// sniffer gives the same answer; the first UTF-8 character is found where it
// starts, or at the start of the piece that completes it.
TEST(Sjiscodec, Utf8IsToldFromShiftJis)
{
    const std::string japanese = "[TOP] {\n  [新しいアイテム] {\n    <Memo> \"ﾃｽﾄ、全角ＡＢＣ～\"\n  }\n}\n";
    const std::string sjis = *Utf8ToSjis(japanese);
    const struct {
        const char* what;
        std::string text;
        bool utf8;
        std::size_t first;  // offset of the first multi-byte UTF-8 character
    } cases[] = {
        {"Japanese in UTF-8", japanese, true, japanese.find("新")},
        {"the same in Shift-JIS", sjis, false, 0},
        {"ASCII only", "[TOP] { <Kind> \"1\" }", false, 0},
        {"nothing", "", false, 0},
        {"Cyrillic in UTF-8, broken as Shift-JIS", "<Имя> \"я\"", true, 1},
        // Valid both ways with two-byte characters only: the store's own encoding.
        {"half-width katakana ﾃｽﾄｰ in Shift-JIS", "<\xC3\xBD\xC4\xB0>", false, 0},
        {"Latin in UTF-8 that is also half-width katakana", "Caf\xC3\xA9", false, 0},
        {"kanji in UTF-8 that is also Shift-JIS: 花 as 鐚ｱ", "[\xE8\x8A\xB1]", false, 0},
        {"UTF-8 whose third byte breaks the Shift-JIS pairs: あ", "[\xE3\x81\x82]", true, 1},
        {"UTF-8 ending on a Shift-JIS lead byte: アも", "a\xE3\x82\xA2\xE3\x82\x82", true, 1},
        {"UTF-8, then a Shift-JIS character", japanese + sjis, false, 0},
        {"UTF-8 cut inside its last character", japanese + "\xE3\x81", false, 0},
        {"an overlong form", "\xE3\x81\x82\xC0\xAF", false, 0},
        {"a surrogate", "\xE3\x81\x82\xED\xA0\x80", false, 0},
        {"a character of four bytes", "a\xF0\x9F\x98\x80", true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TUtf8Sniffer whole;
        const std::size_t first = whole.Feed(c.text);
        EXPECT_EQ(whole.IsUtf8(), c.utf8);
        TUtf8Sniffer bytes;
        for (std::size_t i = 0; i < c.text.size(); ++i)
            bytes.Feed(c.text.substr(i, 1));
        EXPECT_EQ(bytes.IsUtf8(), c.utf8);
        if (!c.utf8)
            continue;
        EXPECT_EQ(first, c.first);
        TUtf8Sniffer before;
        EXPECT_EQ(before.Feed(c.text.substr(0, c.first - 1)), std::string::npos);
        EXPECT_EQ(before.Feed(c.text.substr(c.first - 1)), 1u);
        TUtf8Sniffer inside;
        EXPECT_EQ(inside.Feed(c.text.substr(0, c.first + 1)), std::string::npos);
        EXPECT_EQ(inside.Feed(c.text.substr(c.first + 1)), 0u);
    }
}

}  // namespace
}  // namespace kel
