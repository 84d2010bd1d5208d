// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// What the editor keeps between runs in the user's settings store (the
// registry on Windows, ~/.config on Linux): the folder it last worked in.
// A setting is a convenience: one that can't be read or written is as if
// none was kept, and never stops a start.
#pragma once

#include <QSettings>

#include <memory>
#include <optional>
#include <string>

namespace kel {

// The user's own store, under the program's name.
std::unique_ptr<QSettings> UserSettings();

// Folder names are the file layer's bytes: a Shift-JIS name on Linux names
// the same folder again.
std::optional<std::string> RememberedFolder(QSettings& settings);
void RememberFolder(QSettings& settings, const std::string& folder);

}  // namespace kel
