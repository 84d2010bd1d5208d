#include "Sysutils.h"

#include <iconv.h>

#include <cerrno>
#include <charconv>
#include <stdexcept>

namespace kel {

std::string Sjis(std::string_view utf8)
{
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("CP932 conversion is not available");
    std::string out(utf8.size() * 2 + 1, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* dst = out.data();
    size_t outLeft = out.size();
    const size_t rc = iconv(cd, &in, &inLeft, &dst, &outLeft);
    iconv_close(cd);
    if (rc == static_cast<size_t>(-1))
        throw std::runtime_error("text has no CP932 form");
    out.resize(out.size() - outLeft);
    return out;
}

bool TryStrToInt(const std::string& text, std::int32_t& value)
{
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars takes the minus sign and digits only; we reject a lone sign,
    // trailing bytes and anything out of range.
    if (first == last || (*first == '-' && first + 1 == last))
        return false;
    if (*first != '-' && (*first < '0' || *first > '9'))
        return false;
    std::int32_t parsed = 0;
    const auto [end, ec] = std::from_chars(first, last, parsed, 10);
    if (ec != std::errc() || end != last)
        return false;
    value = parsed;
    return true;
}

std::int32_t StrToInt(const std::string& text)
{
    std::int32_t value = 0;
    if (!TryStrToInt(text, value))
        throw EConvertError("'" + text + "'" + Sjis(" は整数ではありません"));
    return value;
}

std::string IntToStr(std::int64_t value)
{
    return std::to_string(value);
}

}  // namespace kel
