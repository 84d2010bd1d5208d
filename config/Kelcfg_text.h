// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Escaped text: the backslash form that lets any byte string stand between
// the delimiters of the configuration file, aware of Shift-JIS characters
// whose second byte may equal a backslash or a delimiter.
#pragma once

#include "config/Kelconfig_export.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kel {

// Process-wide switch between the double-byte-aware and the plain variant.
KELCONFIG_EXPORT extern bool DoubleByteAware;

// A source of bytes, one at a time; ReadByte gives 0..255, or -1 at the end.
class KELCONFIG_EXPORT TByteStream {
public:
    virtual ~TByteStream() = default;
    virtual int ReadByte() = 0;
};

class KELCONFIG_EXPORT TMemoryByteStream : public TByteStream {
public:
    explicit TMemoryByteStream(std::string_view bytes) : Bytes(bytes) {}
    int ReadByte() override
    {
        return Position < Bytes.size() ? static_cast<unsigned char>(Bytes[Position++]) : -1;
    }
    std::size_t GetPosition() const { return Position; }

private:
    std::string_view Bytes;
    std::size_t Position = 0;
};

// The letter that stands for a control byte or the backslash after a
// backslash, or 0 when the byte has none.
KELCONFIG_EXPORT char EscapeLetter(unsigned char c);
// The byte a backslash sequence stands for: the control byte of a letter of
// "abfnrtv", otherwise the letter itself.
KELCONFIG_EXPORT char UnescapeLetter(char letter);

// EscapeText's rules for one set of specials and one variant, as a table of
// what each byte becomes, so that runs of plain bytes are copied at once.
class KELCONFIG_EXPORT TEscaper {
public:
    TEscaper(std::string_view specials, bool doubleByteAware);
    // Appends the escaped form of text to out.
    void AppendTo(std::string& out, std::string_view text) const;

private:
    // Per byte: Plain, Stop (the zero byte), Lead, or the letter that
    // follows the backslash.
    std::uint16_t Action[256];
};

// The text up to its first zero byte, with control bytes, the backslash and
// the bytes of specials written as backslash sequences. In the double-byte
// variant a lead byte that no trail byte follows is escaped too, so that
// ReadToken gives back every byte string without a zero byte unchanged.
KELCONFIG_EXPORT std::string EscapeText(std::string_view text, std::string_view specials, bool doubleByteAware);
KELCONFIG_EXPORT std::string EscapeText(std::string_view text, std::string_view specials);

// Reads up to and including terminator (not returned) or the end of input,
// undoing the escapes. A backslash at the very end of input adds nothing.
KELCONFIG_EXPORT std::string ReadToken(TByteStream& stream, char terminator, bool doubleByteAware);
KELCONFIG_EXPORT std::string ReadToken(TByteStream& stream, char terminator);

}  // namespace kel
