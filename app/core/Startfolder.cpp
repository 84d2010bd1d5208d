// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Startfolder.h"

namespace kel {

namespace {

// Readable means listed: a folder that is there but can't be listed would
// open as an empty list of saves.
bool CanBeRead(const std::string& folder, TFileSystem& files)
{
    return files.List(folder, {}, [](const TFolderEntry&) {}).IsOk();
}

}  // namespace

TStartFolderChoice StartFolderChoice(const std::optional<std::string>& remembered, TFileSystem& files)
{
    if (!remembered || remembered->empty())
        return {};
    if (CanBeRead(*remembered, files))
        return {*remembered, {}};
    // Up to the root, which is its own folder.
    for (std::string folder = *remembered;;) {
        const std::string above = FolderOfPath(folder);
        if (above == folder || above == ".")
            return {};
        if (CanBeRead(above, files))
            return {{}, above};
        folder = above;
    }
}

}  // namespace kel
