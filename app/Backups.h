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

private:
    // The folder for the working folder's backups: its last name and a
    // short hash of its whole path, so two game folders never mix.
    std::string PlaceFolder() const;
    // fileName's versions in place, oldest first; none when it cannot be listed.
    std::vector<std::string> Versions(const std::string& place, const std::string& fileName) const;

    TFileLayer* Layer;
    std::string Folder;
};

}  // namespace kel
