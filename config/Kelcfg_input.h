// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The reader's view of a block source: the bytes with every carriage return
// dropped, the blanks and comments between constructs, and escaped tokens,
// copied from the block in runs rather than byte by byte. It also keeps what
// the load found that the reader did not understand, by line.
#pragma once

#include "Kelcfg_file.h"
#include "sjis/Sjiscodec.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace kel {

// The bytes that end a run of a token's plain bytes, for one terminator.
class TTokenStops {
public:
    TTokenStops(char terminator, bool doubleByteAware);
    bool operator[](unsigned char c) const { return Stops[c]; }
    char GetTerminator() const { return Terminator; }

private:
    bool Stops[256];
    char Terminator;
};

// What a load found beyond blanks, comments and what the reader takes in.
// A byte-order mark is reported first, then UTF-8 text, which explains what
// the reader made of it; otherwise the reader's first finding in the text.
enum class TLoadFinding {
    None,
    ByteOrderMark,  // the text starts with UTF-8's byte-order mark
    Utf8Text,       // the text is UTF-8, not Shift-JIS (TUtf8Sniffer)
    Skipped,        // a byte the reader skipped over
    Unclosed,       // the text ended inside an element
    AfterEnd,       // text after the first element's end, which is never read
};

class TTextInput {
public:
    static constexpr int EndOfFile = -1;

    // Fetches the first block at once, so a source that fails at once fails
    // before anything else happens. A block is fetched only when a byte is
    // needed and the one before is used up, so a read error surfaces at the
    // same point of the reading as with one byte at a time.
    explicit TTextInput(TBlockSource& source);

    // The next byte that is not blank and not in a comment, or EndOfFile.
    int SkipBlanks();
    // Appends the token up to its unescaped terminator (consumed) or the end
    // of input to token, undoing the escapes (as ReadToken does).
    void AppendToken(const TTokenStops& stops, std::string& token);

    // The byte SkipBlanks just returned was skipped over, not understood.
    void NoteSkipped() { Note(TLoadFinding::Skipped, LineAt(Cur - 1)); }
    // Marks the byte SkipBlanks just returned: the start of a construct an
    // error may be found in after reading on. Its line is counted only when
    // asked for, or when its block is about to go.
    void Mark()
    {
        MarkAt = Cur - 1;
        MarkLine = 0;
    }
    // The marked byte's line (1-based).
    std::int64_t GetMarkedLine() const { return MarkLine != 0 ? MarkLine : LineAt(MarkAt); }
    // The text ended inside an element.
    void NoteUnclosed();
    // Once the reader is done: looks at the rest of the text, reading on only
    // while the source says that more follows, so that a source which
    // cannot tell is asked for nothing more than before.
    void CheckRest();
    // The finding to report and its line (1-based); None when there is none.
    std::pair<TLoadFinding, std::int64_t> GetFinding() const;

private:
    int NextByte();
    bool Refill();
    void Take(std::string_view block);
    std::int64_t LineAt(const char* at) const;
    void Note(TLoadFinding finding, std::int64_t line);
    bool StartsWithByteOrderMark() const { return Head == "\xEF\xBB\xBF"; }

    TBlockSource& Source;
    const char* Cur;
    const char* End;
    bool AtEnd = false;
    bool CheckingRest = false;

    std::int64_t LinesBefore = 0;  // line feeds before the block in hand
    std::int64_t LinesInBlock = 0;
    char LastByte = '\n';
    std::string Head;  // the text's first bytes, up to three
    TUtf8Sniffer Sniffer;
    std::int64_t Utf8Line = 0;
    const char* MarkAt = nullptr;  // in the block in hand while MarkLine is 0
    std::int64_t MarkLine = 0;
    TLoadFinding Finding = TLoadFinding::None;
    std::int64_t FindingLine = 0;
};

}  // namespace kel
