// The reader's view of a block source: the bytes with every carriage return
// dropped, the blanks and comments between constructs, and escaped tokens,
// copied from the block in runs rather than byte by byte.
#pragma once

#include "Kelcfg_file.h"

#include <string>
#include <string_view>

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

private:
    int NextByte();
    bool Refill();

    TBlockSource& Source;
    const char* Cur;
    const char* End;
    bool AtEnd = false;
};

}  // namespace kel
