// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Startfolder.h"

#include "Workingfolder.h"

namespace kel {

TStartFolderChoice StartFolderChoice(const std::optional<std::string>& remembered, TFileSystem& files)
{
    if (!remembered || remembered->empty())
        return {};
    if (CanWorkIn(*remembered, files).IsOk())
        return {*remembered, {}};
    // Up to the root, which is its own folder.
    for (std::string folder = *remembered;;) {
        const std::string above = FolderOfPath(folder);
        if (above == folder || above == ".")
            return {};
        if (CanWorkIn(above, files).IsOk())
            return {{}, above};
        folder = above;
    }
}

}  // namespace kel
