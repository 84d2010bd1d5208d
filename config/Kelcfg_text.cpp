#include "Kelcfg_text.h"

#include "Jctype.h"

namespace kel {

bool DoubleByteAware = true;

namespace {

// The letter that stands for a control byte, or 0 when the byte has none.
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

}  // namespace

std::string EscapeText(std::string_view text, std::string_view specials, bool doubleByteAware)
{
    text = text.substr(0, text.find('\0'));
    std::string out;
    out.reserve(text.size() * 2 + 1);
    bool afterLead = false;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (doubleByteAware && afterLead && IsTrailByte(c)) {
            out += ch;
            afterLead = false;
        } else if (doubleByteAware && IsLeadByte(c)) {
            out += ch;
            afterLead = true;
        } else {
            afterLead = false;
            if (const char letter = EscapeLetter(c)) {
                out += '\\';
                out += letter;
            } else if (specials.find(ch) != std::string_view::npos) {
                out += '\\';
                out += ch;
            } else {
                out += ch;
            }
        }
    }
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
