// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Startfolder.h"

#include <vector>

namespace kel {

namespace {

// Readable means listed: a folder that is there but can't be listed would
// open as an empty list of saves.
bool CanBeRead(const std::string& folder, TFileLayer& layer)
{
    std::vector<std::string> names;
    return layer.ListFolder(folder.c_str(), names) == 0;
}

}  // namespace

TStartFolderChoice StartFolderChoice(const std::optional<std::string>& remembered, TFileLayer& layer)
{
    if (!remembered || remembered->empty())
        return {};
    if (CanBeRead(*remembered, layer))
        return {*remembered, {}};
    // Up to the root, which is its own folder.
    for (std::string folder = *remembered;;) {
        const std::string above = FolderOfPath(folder);
        if (above == folder || above == ".")
            return {};
        if (CanBeRead(above, layer))
            return {{}, above};
        folder = above;
    }
}

}  // namespace kel
