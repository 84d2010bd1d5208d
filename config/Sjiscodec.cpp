#include "Sjiscodec.h"

#include "Jctype.h"

#include <iconv.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace kel {

namespace {

constexpr char32_t Replacement = 0xFFFD;
constexpr std::uint16_t NoForm = 0xFFFF;  // FF starts no Shift-JIS character

// Lead bytes 81-9F and E0-FC, numbered 0..59.
int LeadIndex(unsigned char b)
{
    return b <= 0x9F ? b - 0x81 : b - 0xE0 + 0x1F;
}

class TTables {
public:
    static const TTables& Get()
    {
        static const TTables tables;
        return tables;
    }

    // The character of a single byte that is no lead byte; 0 for none.
    std::array<char32_t, 256> Single{};
    // The character of lead and trail (trail 40-FC); 0 for none.
    std::vector<char16_t> Double = std::vector<char16_t>(60 * 0xBD, 0);
    // The bytes of each BMP character: one byte, or lead * 256 + trail.
    std::vector<std::uint16_t> Encode = std::vector<std::uint16_t>(0x10000, NoForm);

private:
    TTables()
    {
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
                    Double[LeadIndex(static_cast<unsigned char>(lead)) * 0xBD + (trail - 0x40)] =
                        static_cast<char16_t>(c);
            }
        }
        Encode[0] = 0;
        if (!EncodeAllAtOnce()) {
            Converter encoder("CP932", "UTF-32LE");
            for (char32_t c = 1; c < 0x10000; ++c) {
                unsigned char bytes[4];
                if (!IsSurrogate(c))
                    SetForm(c, bytes, static_cast<std::size_t>(encoder.Encode(c, bytes)));
            }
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

    // The whole BMP through one conversion that skips what has no form, as a
    // call a character takes a while: each character is followed by a line
    // feed, which no other character's form holds, so the output splits back
    // into one form a character. False when it did not come out so.
    bool EncodeAllAtOnce()
    {
        std::vector<char32_t> input;
        input.reserve(2 * 0x10000);
        for (char32_t c = 1; c < 0x10000; ++c)
            if (!IsSurrogate(c) && c != U'\n') {
                input.push_back(c);
                input.push_back(U'\n');
            }
        const iconv_t handle = iconv_open("CP932//IGNORE", "UTF-32LE");
        if (handle == reinterpret_cast<iconv_t>(-1))
            return false;
        std::vector<char> output(input.size() * 2);
        char* in = reinterpret_cast<char*>(input.data());
        std::size_t inLeft = input.size() * sizeof(char32_t);
        char* out = output.data();
        std::size_t outLeft = output.size();
        // Skipping, the C library reports an error and may stop early: go on
        // while it makes progress.
        while (inLeft > 0) {
            const std::size_t before = inLeft;
            if (iconv(handle, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1) || inLeft == before)
                break;
        }
        iconv_close(handle);
        if (inLeft != 0)
            return false;
        std::size_t at = 0;
        const std::size_t end = output.size() - outLeft;
        for (std::size_t i = 0; i < input.size(); i += 2) {
            const std::size_t start = at;
            while (at < end && output[at] != '\n')
                ++at;
            if (at == end)
                return false;
            SetForm(input[i], reinterpret_cast<const unsigned char*>(output.data() + start), at - start);
            ++at;
        }
        Encode[U'\n'] = '\n';
        return at == end;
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

// The form of c, or NoForm.
std::uint16_t FormOf(const TTables& tables, char32_t c)
{
    return c < 0x10000 ? tables.Encode[c] : NoForm;
}

// The length of the Shift-JIS character at the start of bytes and its
// character; length 1 with U+FFFD for a byte that starts none, or a pair
// without a character whose second byte is not ASCII (consumed with it).
std::pair<char32_t, std::size_t> NextSjis(const TTables& tables, std::string_view bytes, bool& broken)
{
    const auto b0 = static_cast<unsigned char>(bytes[0]);
    broken = false;
    if (!IsLeadByte(b0)) {
        const char32_t c = tables.Single[b0];
        broken = c == 0 && b0 != 0;
        return {broken ? Replacement : c, 1};
    }
    broken = true;
    if (bytes.size() < 2)
        return {Replacement, 1};
    const auto b1 = static_cast<unsigned char>(bytes[1]);
    if (!IsTrailByte(b1))
        return {Replacement, 1};
    const char16_t c = tables.Double[LeadIndex(b0) * 0xBD + (b1 - 0x40)];
    if (c != 0) {
        broken = false;
        return {c, 2};
    }
    return {Replacement, b1 < 0x80 ? 1 : 2};
}

// Encodes utf8 into out. A character without a form, or a byte of broken
// UTF-8 (length 0), goes to noForm(at, length, character), which says
// whether to go on.
template <typename Handler>
bool Encode(std::string_view utf8, std::string& out, Handler noForm)
{
    const TTables& tables = TTables::Get();
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const auto [c, length] = NextUtf8(utf8.substr(at));
        const std::uint16_t form = length == 0 ? NoForm : FormOf(tables, c);
        if (form != NoForm)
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
    const TTables& tables = TTables::Get();
    std::string out;
    out.reserve(sjis.size() * 3 / 2);
    for (std::size_t at = 0; at < sjis.size();) {
        // Runs of ASCII go across whole.
        std::size_t ascii = at;
        while (ascii < sjis.size() && static_cast<unsigned char>(sjis[ascii]) < 0x80)
            ++ascii;
        out.append(sjis.substr(at, ascii - at));
        at = ascii;
        if (at == sjis.size())
            break;
        bool broken = false;
        const auto [c, length] = NextSjis(tables, sjis.substr(at), broken);
        AppendUtf8(out, c);
        at += length;
    }
    return out;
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
    const TTables& tables = TTables::Get();
    std::string out;
    for (std::size_t at = 0; at < sjis.size();) {
        bool broken = false;
        const std::size_t length = NextSjis(tables, sjis.substr(at), broken).second;
        if (broken)
            AppendEscapes(out, sjis.substr(at, length));
        else
            out.append(sjis.substr(at, length));
        at += length;
    }
    return out;
}

}  // namespace kel
