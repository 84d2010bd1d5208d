// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Savecaptions.h"

#include "sjis/Sjiscodec.h"

#include <cstdio>
#include <unordered_map>

namespace kel {

namespace {

// The next character of UTF-8 text at i, moving i past it; a byte that
// starts no character stands for itself.
char32_t NextCharacter(std::string_view text, std::size_t& i)
{
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length <= 1 || i + static_cast<std::size_t>(length) > text.size()) {
        ++i;
        return lead;
    }
    char32_t c = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k)
        c = c << 6 | (byte(i + static_cast<std::size_t>(k)) & 0x3F);
    i += static_cast<std::size_t>(length);
    return c;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Characters that take no room: controls, format and direction marks,
// fillers, variation selectors, tags.
bool ShowsNothing(char32_t c)
{
    constexpr std::pair<char32_t, char32_t> ranges[] = {
        {0x0000, 0x001F}, {0x007F, 0x009F}, {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x061C, 0x061C},
        {0x115F, 0x1160}, {0x17B4, 0x17B5}, {0x180B, 0x180F}, {0x200B, 0x200F}, {0x202A, 0x202E},
        {0x2060, 0x206F}, {0x3164, 0x3164}, {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0},
        {0xFFF0, 0xFFF8}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
    };
    for (const auto& [first, last] : ranges)
        if (c >= first && c <= last)
            return true;
    return false;
}

bool IsBlank(char32_t c)
{
    return c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
           c == 0x202F || c == 0x205F || c == 0x3000;
}

// The kana a kana and a combining voiced (U+3099) or semi-voiced (U+309A)
// mark show as; 0 when they show as two.
char32_t Voiced(char32_t kana, char32_t mark)
{
    const bool katakana = kana >= 0x30A1 && kana <= 0x30F6;
    const char32_t h = katakana ? kana - 0x60 : kana;  // its hiragana
    const bool haRow = h >= 0x306F && h <= 0x307B && (h - 0x306F) % 3 == 0;
    if (mark == 0x309A)
        return haRow ? kana + 2 : 0;
    if (mark != 0x3099)
        return 0;
    if ((h >= 0x304B && h <= 0x3061 && h % 2 == 1) || h == 0x3064 || h == 0x3066 || h == 0x3068 || haRow ||
        kana == 0x309D || kana == 0x30FD)
        return kana + 1;
    if (h == 0x3046)
        return kana + 0x4E;  // ゔ, ヴ
    if (kana >= 0x30EF && kana <= 0x30F2)
        return kana + 8;  // ヷ to ヺ
    return 0;
}

// Bytes as hexadecimal pairs, for names that no decoding tells apart.
std::string HexBytes(const std::string& bytes)
{
    std::string out;
    for (const char c : bytes) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned char>(c));
        out += out.empty() ? "" : " ";
        out += pair;
    }
    return out;
}

}  // namespace

std::string ShownForm(std::string_view caption)
{
    std::vector<char32_t> shown;
    for (std::size_t i = 0; i < caption.size();) {
        const char32_t c = NextCharacter(caption, i);
        if (ShowsNothing(c))
            continue;
        const char32_t voiced = shown.empty() ? 0 : Voiced(shown.back(), c);
        if (voiced != 0)
            shown.back() = voiced;
        else
            shown.push_back(c);
    }
    std::size_t first = 0;
    std::size_t last = shown.size();
    while (first < last && IsBlank(shown[first]))
        ++first;
    while (last > first && IsBlank(shown[last - 1]))
        --last;
    std::string form;
    for (std::size_t i = first; i < last; ++i)
        AppendUtf8(form, shown[i]);
    return form;
}

std::vector<std::string> SaveCaptions(const std::vector<std::string>& baseNames)
{
    // How far each caption is told apart: 0 the name, 1 "(Shift-JIS)" added
    // (Shift-JIS names only), 2 the bytes added too. The bytes end every
    // caption of level 2, and no two names have the same bytes, so these
    // show alike with no other caption; each round raises a caption that
    // shows alike with another, so the rounds end, with none alike.
    std::vector<int> levels(baseNames.size(), 0);
    const auto caption = [&](std::size_t i) {
        const std::string& name = baseNames[i];
        std::string text = FileNameToUtf8(name);
        if (levels[i] >= 1 && !IsValidUtf8(name))
            text += "  (Shift-JIS)";
        if (levels[i] == 2)
            text += "  [" + HexBytes(name) + "]";
        return text;
    };
    std::vector<std::string> captions(baseNames.size());
    for (bool alike = true; alike;) {
        std::unordered_map<std::string, std::vector<std::size_t>> byForm;
        for (std::size_t i = 0; i < baseNames.size(); ++i) {
            captions[i] = caption(i);
            byForm[ShownForm(captions[i])].push_back(i);
        }
        alike = false;
        for (const auto& [form, group] : byForm) {
            if (group.size() < 2)
                continue;
            alike = true;
            // A Shift-JIS name beside its UTF-8 twin says which it is first.
            bool sjis = false;
            for (const std::size_t i : group)
                if (levels[i] == 0 && !IsValidUtf8(baseNames[i]))
                    levels[i] = 1, sjis = true;
            if (!sjis)
                for (const std::size_t i : group)
                    levels[i] = 2;
        }
    }
    return captions;
}

}  // namespace kel
