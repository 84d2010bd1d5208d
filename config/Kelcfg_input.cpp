// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelcfg_input.h"

#include "sjis/Jctype.h"

#include <algorithm>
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
    Take(Source.NextBlock());
}

bool TTextInput::Refill()
{
    if (AtEnd || (CheckingRest && !Source.HasMoreBlocks()))
        return false;
    // The source may reuse the block's memory for the next one.
    if (MarkAt != nullptr && MarkLine == 0)
        MarkLine = LineAt(MarkAt);
    Take(Source.NextBlock());
    AtEnd = Cur == End;
    return !AtEnd;
}

// Each block is looked at once as it arrives, whole: its line feeds counted
// and its bytes shown to the sniffer, before the source reuses its memory.
// Nothing else counts the whole block again.
void TTextInput::Take(std::string_view block)
{
    Cur = block.data();
    End = Cur + block.size();
    LinesBefore += LinesInBlock;
    LinesInBlock = std::count(Cur, End, '\n');
    if (block.empty())
        return;
    LastByte = block.back();
    if (Head.size() < 3)
        Head.append(block.substr(0, 3 - Head.size()));
    const std::size_t utf8At = Sniffer.Feed(block);
    if (utf8At != std::string_view::npos)
        Utf8Line = LineAt(Cur + utf8At);
}

// Counted back from the block's end: the byte asked about is mostly the
// mark, which lies near the end when the next block is fetched.
std::int64_t TTextInput::LineAt(const char* at) const
{
    return LinesBefore + LinesInBlock - std::count(at, End, '\n') + 1;
}

void TTextInput::Note(TLoadFinding finding, std::int64_t line)
{
    if (Finding != TLoadFinding::None)
        return;
    Finding = finding;
    FindingLine = line;
}

void TTextInput::NoteUnclosed()
{
    // The file's last line; a final line feed ends it and starts none.
    Note(TLoadFinding::Unclosed, LinesBefore + LinesInBlock + (LastByte == '\n' ? 0 : 1));
}

void TTextInput::CheckRest()
{
    CheckingRest = true;
    const int c = SkipBlanks();
    // A DOS end-of-file mark ends the text; what follows it is no text.
    if (c != EndOfFile && c != 0x1A)
        Note(TLoadFinding::AfterEnd, LineAt(Cur - 1));
    // Whether the text is UTF-8 takes all of it.
    while (Sniffer.CanBeUtf8() && !StartsWithByteOrderMark()) {
        Cur = End;
        if (!Refill())
            break;
    }
}

std::pair<TLoadFinding, std::int64_t> TTextInput::GetFinding() const
{
    if (StartsWithByteOrderMark())
        return {TLoadFinding::ByteOrderMark, 1};
    if (Sniffer.IsUtf8())
        return {TLoadFinding::Utf8Text, Utf8Line};
    return {Finding, FindingLine};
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
