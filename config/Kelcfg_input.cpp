#include "Kelcfg_input.h"

#include "Jctype.h"

#include <cstring>

namespace kel {

TTokenStops::TTokenStops(char terminator, bool doubleByteAware) : Terminator(terminator)
{
    for (unsigned b = 0; b < 256; ++b) {
        const auto c = static_cast<unsigned char>(b);
        Stops[b] = c == '\r' || c == '\\' || c == static_cast<unsigned char>(terminator) ||
                   (doubleByteAware && IsLeadByte(c));
    }
}

TTextInput::TTextInput(TBlockSource& source) : Source(source)
{
    const std::string_view block = Source.NextBlock();
    Cur = block.data();
    End = Cur + block.size();
}

bool TTextInput::Refill()
{
    if (AtEnd)
        return false;
    const std::string_view block = Source.NextBlock();
    Cur = block.data();
    End = Cur + block.size();
    AtEnd = block.empty();
    return !AtEnd;
}

int TTextInput::NextByte()
{
    for (;;) {
        while (Cur != End) {
            const auto c = static_cast<unsigned char>(*Cur++);
            if (c != '\r')
                return c;
        }
        if (!Refill())
            return EndOfFile;
    }
}

int TTextInput::SkipBlanks()
{
    for (;;) {
        while (Cur != End) {
            const auto c = static_cast<unsigned char>(*Cur++);
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
                continue;
            if (c != '#')
                return c;
            // A comment runs up to and including the next line feed.
            for (;;) {
                const void* lf = std::memchr(Cur, '\n', static_cast<std::size_t>(End - Cur));
                if (lf != nullptr) {
                    Cur = static_cast<const char*>(lf) + 1;
                    break;
                }
                Cur = End;
                if (!Refill())
                    return EndOfFile;
            }
        }
        if (!Refill())
            return EndOfFile;
    }
}

void TTextInput::AppendToken(const TTokenStops& stops, std::string& token)
{
    for (;;) {
        const char* const run = Cur;
        while (Cur != End) {
            const auto b = static_cast<unsigned char>(*Cur);
            if (!stops[b]) {
                ++Cur;
                continue;
            }
            // A lead byte with its trail byte right behind it stays in the
            // run: Japanese text is mostly such pairs.
            if (!IsLeadByte(b) || End - Cur < 2 || !IsTrailByte(static_cast<unsigned char>(Cur[1])))
                break;
            Cur += 2;
        }
        token.append(run, Cur);
        if (Cur == End) {
            if (!Refill())
                return;
            continue;
        }
        const char c = *Cur++;
        if (c == '\r')
            continue;
        if (c == stops.GetTerminator())
            return;
        if (c == '\\') {
            const int next = NextByte();
            if (next == EndOfFile)
                return;
            token += UnescapeLetter(static_cast<char>(next));
            continue;
        }
        // A lead byte: the trail byte after it stands as it is; any other
        // byte is read afresh (NextByte left it just behind Cur).
        token += c;
        const int next = NextByte();
        if (next == EndOfFile)
            return;
        if (IsTrailByte(static_cast<unsigned char>(next)))
            token += static_cast<char>(next);
        else
            --Cur;
    }
}

}  // namespace kel
