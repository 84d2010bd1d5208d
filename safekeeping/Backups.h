// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the version of a file that the editor is about to replace, in the
// user's data folder and never beside the file: a folder for each working
// folder, and in it the newest KeptPerFile versions of each file, named
// after the file and the time ("Factory.cfg.20261213-101500-123").
#pragma once

#include "config/Filelayer.h"

#include <string>
#include <string_view>
#include <vector>

namespace kel {

// The name of the working folder's own folder in the user's data folder:
// its last name and a short hash of its whole path, so two game folders
// never mix. Raises Exception when the working folder cannot be resolved.
std::string WorkingFolderPlace(TFileLayer& layer);

// Makes path and every folder above it that is missing; raises Exception
// naming the one that could not be made.
void MakeFolders(TFileLayer& layer, const std::string& path);

// What a kept version of fileName is named before its time stamp: the name
// itself, or, where the name and the stamp would be longer than nameMax
// bytes, its first bytes, '~' and a hash of the whole name.
std::string VersionStem(const std::string& fileName, long nameMax);

// A kept version of a file: where it is and when it was replaced.
struct TKeptFile {
    std::string Path;   // bytes
    std::string Stamp;  // "YYYYMMDD-HHMMSS-mmm", local time
};

class TBackupStore {
public:
    static constexpr int KeptPerFile = 10;

    explicit TBackupStore(TFileLayer& layer) : Layer(&layer) {}

    // folder: where backups go (bytes); empty keeps none.
    void SetFolder(std::string folder) { Folder = std::move(folder); }
    const std::string& GetFolder() const { return Folder; }
    bool IsEnabled() const { return !Folder.empty(); }

    // Keeps bytes as the version of fileName (a name in the working folder)
    // replaced now, drops that file's oldest versions beyond KeptPerFile and
    // returns the backup's path; when the newest backup holds these bytes
    // already, returns that one. Raises Exception naming the backup when it
    // cannot be written; no file of the user's has changed then.
    std::string Keep(const std::string& fileName, std::string_view bytes) const;
    // fileName's kept versions, newest first; none when none were kept.
    // Looks only: nothing is made or written. Raises Exception naming the
    // folder when it is there but cannot be listed.
    std::vector<TKeptFile> Kept(const std::string& fileName) const;
    // Where this working folder's versions are kept, made or not yet.
    // Raises Exception when the working folder cannot be resolved.
    std::string KeptFolder() const { return PlaceFolder(); }

private:
    std::string PlaceFolder() const { return Folder + "/" + WorkingFolderPlace(*Layer); }
    // fileName's versions in place (by their stem), oldest first; none when
    // it cannot be listed, with the reason in error when asked for.
    std::vector<std::string> Versions(const std::string& place, const std::string& stem, int* error = nullptr) const;

    TFileLayer* Layer;
    std::string Folder;
};

}  // namespace kel
