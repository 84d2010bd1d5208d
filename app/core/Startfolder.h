// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Which folder a start from the desktop menu works in: the one it last
// worked in, while that can still be read; otherwise the player is asked.
#pragma once

#include "platform/Filesystem.h"

#include <optional>
#include <string>

namespace kel {

struct TStartFolderChoice {
    // Open this folder without asking; empty: ask.
    std::string Open;
    // Where the chooser starts when it asks: the nearest folder of the
    // remembered one, itself or above it, that can be read; empty: the home.
    std::string AskFrom;
};

// Folder names are bytes, as the file system takes them.
TStartFolderChoice StartFolderChoice(const std::optional<std::string>& remembered,
                                     TFileSystem& files = RealFileSystem());

}  // namespace kel
