// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the converter's tables from the C library's CP932 converter and
// writes them as C++ source, once at build time, so that a program does not
// build them at every start.
#include "Jctype.h"
#include "Sjistables.h"

#include <iconv.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace kel {
namespace {

class TTableBuilder {
public:
    std::array<char32_t, 256>& Single;
    std::array<char16_t, 60 * 0xBD>& Double;
    std::array<std::uint16_t, 0x10000>& Encode;

    explicit TTableBuilder(TSjisTables& tables) : Single(tables.Single), Double(tables.Double), Encode(tables.Encode)
    {
        Single.fill(0);
        Double.fill(0);
        Encode.fill(SjisNoForm);
        Converter decoder("UTF-32LE", "CP932");
        for (unsigned b = 0; b < 0x100; ++b) {
            const char bytes[] = {static_cast<char>(b)};
            if (!IsLeadByte(static_cast<unsigned char>(b)))
                Single[b] = b == 0 ? 0 : decoder.Decode(bytes, 1);
        }
        for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
            if (!IsLeadByte(static_cast<unsigned char>(lead)))
                continue;
            for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
                const char bytes[] = {static_cast<char>(lead), static_cast<char>(trail)};
                const char32_t c = IsTrailByte(static_cast<unsigned char>(trail)) ? decoder.Decode(bytes, 2) : 0;
                if (c < 0x10000)  // CP932 has no character beyond the BMP
                    Double[SjisLeadIndex(static_cast<unsigned char>(lead)) * 0xBD + (trail - 0x40)] =
                        static_cast<char16_t>(c);
            }
        }
        Encode[0] = 0;
        Converter encoder("CP932", "UTF-32LE");
        for (char32_t c = 1; c < 0x10000; ++c) {
            unsigned char bytes[4];
            if (!IsSurrogate(c))
                SetForm(c, bytes, static_cast<std::size_t>(encoder.Encode(c, bytes)));
        }
    }

    static bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

    void SetForm(char32_t c, const unsigned char* bytes, std::size_t length)
    {
        if (length == 1 && (c < 0x80 || bytes[0] >= 0x80))
            Encode[c] = bytes[0];
        else if (length == 2)
            Encode[c] = static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
        // One ASCII byte for another character would read back as that
        // ASCII character: refused.
    }

    class Converter {
    public:
        Converter(const char* to, const char* from) : Handle(iconv_open(to, from))
        {
            if (Handle == reinterpret_cast<iconv_t>(-1))
                throw std::runtime_error("the C library has no CP932 converter");
        }
        ~Converter() { iconv_close(Handle); }
        Converter(const Converter&) = delete;
        Converter& operator=(const Converter&) = delete;

        // The one character of bytes, or 0.
        char32_t Decode(const char* bytes, std::size_t length)
        {
            char32_t c = 0;
            char* out = reinterpret_cast<char*>(&c);
            std::size_t outLeft = sizeof c;
            return Run(bytes, length, out, outLeft) && outLeft == 0 ? c : 0;
        }

        // The length of c's form in bytes (up to 4), or 0.
        int Encode(char32_t c, unsigned char* bytes)
        {
            char in[4];
            std::memcpy(in, &c, 4);  // UTF-32LE on the little-endian machines we build for
            char* out = reinterpret_cast<char*>(bytes);
            std::size_t outLeft = 4;
            return Run(in, 4, out, outLeft) ? static_cast<int>(4 - outLeft) : 0;
        }

    private:
        bool Run(const char* in, std::size_t length, char*& out, std::size_t& outLeft)
        {
            iconv(Handle, nullptr, nullptr, nullptr, nullptr);
            char* input = const_cast<char*>(in);
            return iconv(Handle, &input, &length, &out, &outLeft) != static_cast<std::size_t>(-1) && length == 0;
        }

        iconv_t Handle;
    };
};

template <typename Array>
void WriteArray(std::FILE* out, const Array& values)
{
    std::fputs("    {{", out);
    for (std::size_t i = 0; i < values.size(); ++i)
        std::fprintf(out, "%s%lu", i == 0 ? "\n        " : i % 16 == 0 ? ",\n        " : ", ",
                     static_cast<unsigned long>(values[i]));
    std::fputs("}},\n", out);
}

}  // namespace
}  // namespace kel

// Usage: sjis-tables-gen OUTPUT. Writes beside OUTPUT, then renames, so a
// failed run never leaves half a table behind.
int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    try {
        auto tables = std::make_unique<kel::TSjisTables>();
        kel::TTableBuilder builder(*tables);
        const std::string temporary = std::string(argv[1]) + ".part";
        std::FILE* out = std::fopen(temporary.c_str(), "w");
        if (out == nullptr)
            return 1;
        std::fputs("// Generated at build time from the C library's CP932 converter.\n", out);
        std::fputs("const TSjisTables GeneratedSjisTables = {\n", out);
        kel::WriteArray(out, tables->Single);
        kel::WriteArray(out, tables->Double);
        kel::WriteArray(out, tables->Encode);
        std::fputs("};\n", out);
        if (std::fclose(out) != 0 || std::rename(temporary.c_str(), argv[1]) != 0)
            return 1;
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sjis-tables-gen: %s\n", e.what());
        return 1;
    }
}
