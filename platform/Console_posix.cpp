// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// A POSIX program always has its standard streams: a terminal, a file, a
// log the desktop keeps. They take the locale's encoding.
#include "Console.h"
#include "Localetext.h"

#include <cstdio>

namespace kel {

bool PrintForUser(std::string_view utf8, bool error)
{
    std::FILE* stream = error ? stderr : stdout;
    const std::string text = Utf8ToLocaleText(utf8);
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
    return true;
}

}  // namespace kel
