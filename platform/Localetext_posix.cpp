// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Localetext.h"

#include <iconv.h>
#include <langinfo.h>

namespace kel {

namespace {

// text from the encoding from to the encoding to; as it stands when it
// cannot be converted. Messages are rare: a converter of their own is cheap
// enough.
std::string Converted(std::string_view text, const std::string& to, const std::string& from)
{
    const iconv_t cd = iconv_open(to.c_str(), from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string(text);
    std::string converted(text.size() * 4, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* out = converted.data();
    std::size_t outLeft = converted.size();
    const bool done = iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    if (!done)
        return std::string(text);
    converted.resize(converted.size() - outLeft);
    return converted;
}

bool IsUtf8OrAscii(const std::string& codeset)
{
    return codeset == "UTF-8" || codeset == "ANSI_X3.4-1968";
}

}  // namespace

std::string LocaleTextToUtf8(std::string_view text)
{
    const std::string codeset = nl_langinfo(CODESET);
    return IsUtf8OrAscii(codeset) ? std::string(text) : Converted(text, "UTF-8", codeset);
}

std::string Utf8ToLocaleText(std::string_view utf8)
{
    const std::string codeset = nl_langinfo(CODESET);
    // What the locale has no form for shows as a question mark.
    return IsUtf8OrAscii(codeset) ? std::string(utf8) : Converted(utf8, codeset + "//TRANSLIT", "UTF-8");
}

}  // namespace kel
