// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Localetext.h"

#include <iconv.h>
#include <langinfo.h>

namespace kel {

std::string LocaleTextToUtf8(std::string_view text)
{
    const std::string codeset = nl_langinfo(CODESET);
    if (codeset == "UTF-8" || codeset == "ANSI_X3.4-1968")
        return std::string(text);
    // Messages are rare: a converter of their own is cheap enough.
    const iconv_t cd = iconv_open("UTF-8", codeset.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string(text);
    std::string utf8(text.size() * 4, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* out = utf8.data();
    std::size_t outLeft = utf8.size();
    const bool converted = iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    if (!converted)
        return std::string(text);
    utf8.resize(utf8.size() - outLeft);
    return utf8;
}

}  // namespace kel
