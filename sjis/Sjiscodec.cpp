// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sjiscodec.h"

#include "Jctype.h"
#include "Sjistables.h"

#include <cstdint>
#include <cstring>

namespace kel {

namespace {

constexpr char32_t Replacement = 0xFFFD;

// const TSjisTables GeneratedSjisTables, drawn at build time.
#include "Sjistables.inc"

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The UTF-8 character at the start of bytes and its length; length 0 for
// a broken sequence (overlong, surrogate, beyond U+10FFFF, cut short).
std::pair<char32_t, std::size_t> NextUtf8(std::string_view bytes)
{
    const auto b0 = static_cast<unsigned char>(bytes[0]);
    if (b0 < 0x80)
        return {b0, 1};
    std::size_t length = 0;
    char32_t c = 0;
    char32_t least = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2, c = b0 & 0x1F, least = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3, c = b0 & 0x0F, least = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4, c = b0 & 0x07, least = 0x10000;
    } else {
        return {0, 0};
    }
    if (bytes.size() < length)
        return {0, 0};
    for (std::size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if ((b & 0xC0) != 0x80)
            return {0, 0};
        c = c << 6 | (b & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return {0, 0};
    return {c, length};
}

void AppendSjis(std::string& out, std::uint16_t form)
{
    if (form >= 0x100)
        out += static_cast<char>(form >> 8);
    out += static_cast<char>(form & 0xFF);
}

void AppendEscapes(std::string& out, std::string_view bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        out.append("\\x").append(1, hex[b >> 4]).append(1, hex[b & 0xF]);
    }
}

// The form of c, or SjisNoForm.
std::uint16_t FormOf(char32_t c)
{
    return c < 0x10000 ? GeneratedSjisTables.Encode[c] : SjisNoForm;
}

// The length of the Shift-JIS character at the start of bytes and its
// character; length 1 with U+FFFD for a byte that starts none, or a pair
// without a character whose second byte is not ASCII (consumed with it).
std::pair<char32_t, std::size_t> NextSjis(std::string_view bytes, bool& broken)
{
    const auto b0 = static_cast<unsigned char>(bytes[0]);
    broken = false;
    if (!IsLeadByte(b0)) {
        const char32_t c = GeneratedSjisTables.Single[b0];
        broken = c == 0 && b0 != 0;
        return {broken ? Replacement : c, 1};
    }
    broken = true;
    if (bytes.size() < 2)
        return {Replacement, 1};
    const auto b1 = static_cast<unsigned char>(bytes[1]);
    if (!IsTrailByte(b1))
        return {Replacement, 1};
    const char16_t c = GeneratedSjisTables.Double[SjisLeadIndex(b0) * 0xBD + (b1 - 0x40)];
    if (c != 0) {
        broken = false;
        return {c, 2};
    }
    return {Replacement, b1 < 0x80 ? 1 : 2};
}

// Decodes sjis: each run of ASCII bytes goes to ascii(run) whole, every other
// character to other(c), one per byte or pair.
template <typename Ascii, typename Other>
void Decode(std::string_view sjis, Ascii ascii, Other other)
{
    for (std::size_t at = 0; at < sjis.size();) {
        std::size_t end = at;
        while (end < sjis.size() && static_cast<unsigned char>(sjis[end]) < 0x80)
            ++end;
        if (end > at)
            ascii(sjis.substr(at, end - at));
        at = end;
        if (at == sjis.size())
            break;
        bool broken = false;
        const auto [c, length] = NextSjis(sjis.substr(at), broken);
        other(c);
        at += length;
    }
}

// Encodes utf8 into out. A character without a form, or a byte of broken
// UTF-8 (length 0), goes to noForm(at, length, character), which says
// whether to go on.
template <typename Handler>
bool Encode(std::string_view utf8, std::string& out, Handler noForm)
{
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const auto [c, length] = NextUtf8(utf8.substr(at));
        const std::uint16_t form = length == 0 ? SjisNoForm : FormOf(c);
        if (form != SjisNoForm)
            AppendSjis(out, form);
        else if (!noForm(at, length, c))
            return false;
        at += length == 0 ? 1 : length;
    }
    return true;
}

}  // namespace

std::optional<std::string> Utf8ToSjis(std::string_view utf8, TSjisFailure* failure)
{
    std::string out;
    const bool whole = Encode(utf8, out, [&](std::size_t at, std::size_t length, char32_t c) {
        if (failure != nullptr)
            *failure = {at, length == 0 ? Replacement : c, length == 0};
        return false;
    });
    return whole ? std::optional<std::string>(std::move(out)) : std::nullopt;
}

std::string SjisToUtf8(std::string_view sjis)
{
    std::string out;
    out.reserve(sjis.size() * 3 / 2);
    Decode(
        sjis, [&](std::string_view ascii) { out.append(ascii); }, [&](char32_t c) { AppendUtf8(out, c); });
    return out;
}

std::size_t SjisToUtf16(std::string_view sjis, char16_t* out)
{
    char16_t* const start = out;
    Decode(
        sjis,
        [&](std::string_view ascii) {
            for (const char b : ascii)
                *out++ = static_cast<char16_t>(b);
        },
        // Code page 932 has nothing beyond the BMP.
        [&](char32_t c) { *out++ = static_cast<char16_t>(c < 0x10000 ? c : Replacement); });
    return static_cast<std::size_t>(out - start);
}

bool IsValidUtf8(std::string_view bytes)
{
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = NextUtf8(bytes.substr(at)).second;
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

std::string FileNameToUtf8(std::string_view name)
{
    return IsValidUtf8(name) ? std::string(name) : SjisToUtf8(name);
}

std::string Utf8ToReadableSjis(std::string_view utf8)
{
    std::string out;
    Encode(utf8, out, [&](std::size_t at, std::size_t length, char32_t) {
        AppendEscapes(out, utf8.substr(at, length == 0 ? 1 : length));
        return true;
    });
    return out;
}

std::string SjisToReadableSjis(std::string_view sjis)
{
    std::string out;
    for (std::size_t at = 0; at < sjis.size();) {
        bool broken = false;
        const std::size_t length = NextSjis(sjis.substr(at), broken).second;
        if (broken)
            AppendEscapes(out, sjis.substr(at, length));
        else
            out.append(sjis.substr(at, length));
        at += length;
    }
    return out;
}

std::size_t TUtf8Sniffer::Feed(std::string_view piece)
{
    const auto* const bytes = reinterpret_cast<const unsigned char*>(piece.data());
    const std::size_t size = piece.size();
    std::size_t found = std::string_view::npos;
    std::size_t start = 0;  // where the UTF-8 character being read began in piece
    for (std::size_t i = 0; Utf8 && i < size; ++i) {
        if (Need == 0 && Lead == 0) {
            // Runs of ASCII, 32 bytes at a time, then eight: most of a catalogue.
            constexpr std::uint64_t HighBits = 0x8080808080808080u;
            std::uint64_t words[4] = {};
            while (i + 32 <= size &&
                   (std::memcpy(words, bytes + i, 32), ((words[0] | words[1] | words[2] | words[3]) & HighBits) == 0))
                i += 32;
            while (i + 8 <= size && (std::memcpy(words, bytes + i, 8), (words[0] & HighBits) == 0))
                i += 8;
            while (i < size && bytes[i] < 0x80)
                ++i;
            if (i == size)
                break;
        }
        const unsigned char b = bytes[i];
        StepSjis(b);
        if (Need == 0) {
            if (b >= 0x80) {
                start = i;
                StartUtf8(b);
            }
        } else if (b < Low || b > High) {
            Utf8 = false;
        } else {
            Low = 0x80;
            High = 0xBF;
            if (--Need == 0) {
                if (!Multibyte)
                    found = start;
                Multibyte = true;
            }
        }
    }
    return found;
}

void TUtf8Sniffer::StepSjis(unsigned char b)
{
    if (!Sjis)
        return;
    bool broken = false;
    if (Lead != 0) {
        const char pair[] = {static_cast<char>(Lead), static_cast<char>(b)};
        NextSjis(std::string_view(pair, 2), broken);
        Lead = 0;
    } else if (IsLeadByte(b)) {
        Lead = b;
    } else if (b >= 0x80) {
        const char single = static_cast<char>(b);
        NextSjis(std::string_view(&single, 1), broken);
    }
    Sjis = !broken;
}

void TUtf8Sniffer::StartUtf8(unsigned char b)
{
    // The ranges of well-formed UTF-8: no overlong forms, no surrogates,
    // nothing beyond U+10FFFF.
    if (b >= 0xC2 && b <= 0xDF) {
        Need = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
        Need = 2;
        Low = b == 0xE0 ? 0xA0 : 0x80;
        High = b == 0xED ? 0x9F : 0xBF;
    } else if (b >= 0xF0 && b <= 0xF4) {
        Need = 3;
        Low = b == 0xF0 ? 0x90 : 0x80;
        High = b == 0xF4 ? 0x8F : 0xBF;
    } else {
        Utf8 = false;
    }
}

}  // namespace kel
