// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The system's own texts (strerror's, for one) as UTF-8, and UTF-8 text in
// the encoding the system's streams take.
#pragma once

#include <string>
#include <string_view>

namespace kel {

// text, in the encoding the system gives its messages in, as UTF-8; as it
// stands when it cannot be converted.
std::string LocaleTextToUtf8(std::string_view text);
// utf8 in the locale's encoding (the ANSI code page on Windows); what it has
// no form for shows as a question mark, and text that cannot be converted
// stays as it stands.
std::string Utf8ToLocaleText(std::string_view utf8);

}  // namespace kel
