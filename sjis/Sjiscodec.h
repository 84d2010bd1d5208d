// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The project's one converter between Shift-JIS (code page 932) bytes and
// Unicode, as UTF-8. Every layer converts through it, so every place agrees.
//
// Encoding gives what glibc's CP932 table gives, the look-alikes included
// (U+301C WAVE DASH -> 81 60, U+2016 -> 81 61, U+2212 -> 81 7C, U+00A2 ->
// 81 91, U+00A3 -> 81 92, U+00AC -> 81 CA, U+2014 -> 81 5C), with one
// exception: a character that glibc writes as an ASCII byte standing for
// another character is refused (U+00A5 YEN SIGN would be 5C, which reads
// back as a backslash; U+203E OVERLINE would be 7E, a tilde). A character
// without a form makes the encoding fail; nothing is silently replaced.
//
// Decoding is plain CP932 and stateless (5C is a backslash, 81 60 is U+FF5E).
// A byte that starts no character, a lead byte whose second byte is missing
// or no trail byte, or a pair without a character, decodes as U+FFFD; an
// ASCII byte after a lead byte is never swallowed.
//
// Both directions run on tables drawn from glibc's CP932 converter when the
// project is built (Sjistables_gen.cpp).
#pragma once

#include "sjis/Kelsjis_export.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kel {

// Why an encoding failed.
struct TSjisFailure {
    std::size_t Offset = 0;   // where the character starts in the UTF-8 input
    char32_t Character = 0;   // the character without a form; U+FFFD for broken UTF-8
    bool BrokenUtf8 = false;  // the input was not valid UTF-8 there
};

// UTF-8 -> Shift-JIS; nullopt (and, when asked, which character) when a
// character has no Shift-JIS form or the input is not valid UTF-8.
KELSJIS_EXPORT std::optional<std::string> Utf8ToSjis(std::string_view utf8, TSjisFailure* failure = nullptr);

// Shift-JIS -> UTF-8, never failing (see above for broken bytes).
KELSJIS_EXPORT std::string SjisToUtf8(std::string_view sjis);
// The same as UTF-16 into out, which has room for sjis.size() units (every
// byte or pair gives one); returns how many it wrote.
KELSJIS_EXPORT std::size_t SjisToUtf16(std::string_view sjis, char16_t* out);

KELSJIS_EXPORT bool IsValidUtf8(std::string_view bytes);

// A file name's bytes as a person should read them: as UTF-8 when they are
// valid UTF-8, otherwise as Shift-JIS (names from Japanese Windows archives).
KELSJIS_EXPORT std::string FileNameToUtf8(std::string_view name);

// For texts shown to a person, such as a file name in a message: every
// character that has a Shift-JIS form in it, every other byte as a \xHH
// escape (two hex digits, upper case).
KELSJIS_EXPORT std::string Utf8ToReadableSjis(std::string_view utf8);
KELSJIS_EXPORT std::string SjisToReadableSjis(std::string_view sjis);

// Tells, from a text fed in pieces, whether it is UTF-8 rather than
// Shift-JIS, taking UTF-8 only on strong evidence: every byte belongs to
// well-formed UTF-8, some character takes more than one byte, and the bytes
// are not valid Shift-JIS (a byte that starts no character, a lead byte
// without its second byte, a pair without a character). Text that is valid
// both ways is Shift-JIS, the store's own encoding: what the store writes
// from Shift-JIS text reads back as it was written, 「鐚ｱ」 (E8 8A B1, which
// UTF-8 reads as 「花」) and half-width katakana such as "ﾃｽ" (UTF-8 "ý")
// included. Japanese in UTF-8 is hardly ever valid Shift-JIS: its third
// bytes break the pairs, so a few characters mostly decide.
class KELSJIS_EXPORT TUtf8Sniffer {
public:
    // Feeds the next piece. Returns the offset in piece of the text's first
    // multi-byte UTF-8 character when this piece completes it (0 when it
    // began in an earlier piece), npos otherwise.
    std::size_t Feed(std::string_view piece);
    // Whether more text could still make the answer yes.
    bool CanBeUtf8() const { return Utf8; }
    // The answer, once the whole text was fed.
    bool IsUtf8() const { return Utf8 && Need == 0 && Multibyte && (!Sjis || Lead != 0); }

private:
    void StepSjis(unsigned char b);
    void StartUtf8(unsigned char b);

    bool Utf8 = true;  // well-formed UTF-8 so far
    bool Sjis = true;  // well-formed Shift-JIS so far
    bool Multibyte = false;
    int Need = 0;       // continuation bytes the UTF-8 character still needs
    unsigned char Low = 0x80;  // the range of its next continuation byte
    unsigned char High = 0xBF;
    unsigned char Lead = 0;  // a Shift-JIS lead byte waiting for its trail
};

}  // namespace kel
