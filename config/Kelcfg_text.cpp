// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelcfg_text.h"

#include "sjis/Jctype.h"

namespace kel {

bool DoubleByteAware = true;

char EscapeLetter(unsigned char c)
{
    switch (c) {
    case 0x07: return 'a';
    case 0x08: return 'b';
    case 0x09: return 't';
    case 0x0A: return 'n';
    case 0x0B: return 'v';
    case 0x0C: return 'f';
    case 0x0D: return 'r';
    case 0x5C: return '\\';
    default: return 0;
    }
}

char UnescapeLetter(char letter)
{
    switch (letter) {
    case 'a': return 0x07;
    case 'b': return 0x08;
    case 'f': return 0x0C;
    case 'n': return 0x0A;
    case 'r': return 0x0D;
    case 't': return 0x09;
    case 'v': return 0x0B;
    default: return letter;
    }
}

namespace {

// Outside the byte range, so that any byte may be a special.
constexpr std::uint16_t Plain = 0;
constexpr std::uint16_t Stop = 0x100;
constexpr std::uint16_t Lead = 0x101;
}  // namespace

TEscaper::TEscaper(std::string_view specials, bool doubleByteAware)
{
    for (unsigned b = 0; b < 256; ++b) {
        const auto c = static_cast<unsigned char>(b);
        if (c == 0)
            Action[b] = Stop;
        else if (doubleByteAware && IsLeadByte(c))
            Action[b] = Lead;
        else if (const char letter = EscapeLetter(c))
            Action[b] = static_cast<unsigned char>(letter);
        else if (specials.find(static_cast<char>(c)) != std::string_view::npos)
            Action[b] = c;
        else
            Action[b] = Plain;
    }
}

void TEscaper::AppendTo(std::string& out, std::string_view text) const
{
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char* const run = p;
        while (p < end && Action[static_cast<unsigned char>(*p)] == Plain)
            ++p;
        out.append(run, p);
        if (p == end)
            return;
        const std::uint16_t action = Action[static_cast<unsigned char>(*p)];
        if (action == Stop)
            return;
        if (action == Lead) {
            // A lead byte and the trail byte after it stand as they are. A
            // lead byte alone is escaped: bare, the reader would take the
            // byte after it (a delimiter, an escape's backslash) as its trail.
            if (p + 1 < end && IsTrailByte(static_cast<unsigned char>(p[1]))) {
                out.append(p, 2);
                p += 2;
            } else {
                out += '\\';
                out += *p++;
            }
            continue;
        }
        out += '\\';
        out += static_cast<char>(action);
        ++p;
    }
}

std::string EscapeText(std::string_view text, std::string_view specials, bool doubleByteAware)
{
    std::string out;
    out.reserve(text.size() * 2 + 1);
    TEscaper(specials, doubleByteAware).AppendTo(out, text);
    return out;
}

std::string EscapeText(std::string_view text, std::string_view specials)
{
    return EscapeText(text, specials, DoubleByteAware);
}

std::string ReadToken(TByteStream& stream, char terminator, bool doubleByteAware)
{
    std::string token;
    bool afterLead = false;
    for (int c = stream.ReadByte(); c >= 0; c = stream.ReadByte()) {
        const auto byte = static_cast<unsigned char>(c);
        if (doubleByteAware && afterLead && IsTrailByte(byte)) {
            token += static_cast<char>(byte);
            afterLead = false;
        } else if (doubleByteAware && IsLeadByte(byte)) {
            token += static_cast<char>(byte);
            afterLead = true;
        } else {
            afterLead = false;
            if (byte == '\\') {
                const int next = stream.ReadByte();
                if (next < 0)
                    break;
                token += UnescapeLetter(static_cast<char>(next));
            } else if (byte == static_cast<unsigned char>(terminator)) {
                break;
            } else {
                token += static_cast<char>(byte);
            }
        }
    }
    return token;
}

std::string ReadToken(TByteStream& stream, char terminator)
{
    return ReadToken(stream, terminator, DoubleByteAware);
}

}  // namespace kel
