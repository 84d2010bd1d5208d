// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue's text (Shift-JIS bytes) at the screen, through the
// project's one converter.
#pragma once

#include <QString>

#include <optional>
#include <string>

namespace kel {

// Decodes code page 932 bytes; a broken sequence shows as a replacement
// character instead of swallowing what follows.
QString FromSjis(const std::string& bytes);

// The code page 932 form of text, or nothing when a character has none.
std::optional<std::string> ToSjis(const QString& text);

}  // namespace kel
