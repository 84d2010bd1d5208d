// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sysutils.h"

#include "sjis/Sjiscodec.h"

#include <charconv>
#include <stdexcept>

namespace kel {

std::string Sjis(std::string_view utf8)
{
    TSjisFailure failure;
    if (auto bytes = Utf8ToSjis(utf8, &failure))
        return std::move(*bytes);
    throw std::logic_error("our own text has no Shift-JIS form at byte " + std::to_string(failure.Offset));
}

std::string Exception::GetUtf8Message() const
{
    // Escaping the broken bytes first leaves the converter nothing to replace.
    return SjisToUtf8(SjisToReadableSjis(Message));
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
        throw EConvertError(TErrorKind::Rule, "'" + text + "'" + Sjis(" は整数ではありません"));
    return value;
}

std::string IntToStr(std::int64_t value)
{
    return std::to_string(value);
}

}  // namespace kel
