// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// A POSIX program always has its standard streams: a terminal, a file, a
// log the desktop keeps. They take the locale's encoding.
#include "app/windows/Console.h"

#include <cstdio>

namespace kel {

bool PrintForUser(const QString& text, bool error)
{
    std::FILE* stream = error ? stderr : stdout;
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
    return true;
}

}  // namespace kel
