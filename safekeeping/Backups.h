// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the version of a file that the editor is about to replace, in the
// user's data folder and never beside the file: a folder for each working
// folder, in it a folder for each file, named as the file is, and there the
// file's newest KeptPerFile versions. A version is named by its number in
// the file's order and by when it was kept, in UTC
// ("Save.GRIMVAULT2/00000012-20261213-011500-123Z"): the number decides the
// order and what goes, so a clock set back or a new time zone never puts
// the newest version first in line to go.
//
// Earlier releases named a version after the file and the local time, beside
// the files' folders ("Factory.cfg.20261213-101500-123", a long name cut and
// hashed). Those are still listed and pruned, in the order of their times,
// as older than every numbered version.
#pragma once

#include "platform/Filesystem.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kel {

// The name of the working folder's own folder in the user's data folder:
// its last name and a short hash of its whole path, so two game folders
// never mix. Raises Exception when the working folder cannot be resolved.
std::string WorkingFolderPlace(TFileSystem& files);

// Makes path and every folder above it that is missing; raises Exception
// naming the one that could not be made.
void MakeFolders(TFileSystem& files, const std::string& path);

// A numbered version's name: its place in its file's order, and when it was
// kept (to the millisecond).
struct TVersionName {
    std::uint64_t Number = 0;
    // In milliseconds, which hold any year a name can (the clock's own unit may not).
    std::chrono::sys_time<std::chrono::milliseconds> When;
};
// "NNNNNNNN-YYYYMMDD-HHMMSS-mmmZ": the number in at least eight digits, the
// time in UTC.
std::string VersionName(const TVersionName& version);
// Only a name VersionName writes, for a time from 1970 to 9999; nothing otherwise.
std::optional<TVersionName> ReadVersionName(std::string_view name);

// What an earlier release named fileName's versions before their time
// stamp: the name itself, or, where the name and the stamp would be longer
// than longest bytes, its first bytes, '~' and a hash of the whole name.
std::string VersionStem(const std::string& fileName, std::size_t longest);

// A kept version of a file: where it is and when it was kept.
struct TKeptFile {
    std::string Path;   // bytes
    std::string Stamp;  // "YYYYMMDD-HHMMSS-mmm", local time
};

class TBackupStore {
public:
    static constexpr int KeptPerFile = 10;

    explicit TBackupStore(TFileSystem& files) : Files(&files) {}

    // folder: where backups go (bytes); empty keeps none.
    void SetFolder(std::string folder) { Folder = std::move(folder); }
    const std::string& GetFolder() const { return Folder; }
    bool IsEnabled() const { return !Folder.empty(); }

    // fileName is a name in the working folder, without a folder.
    // Keeps bytes as fileName's newest version, drops its oldest versions
    // beyond KeptPerFile and returns the backup's path, a file that is
    // there; when the newest version holds these bytes already, returns
    // that one. Raises Exception naming the backup when it cannot be
    // written or is gone at once; no file of the user's has changed then.
    std::string Keep(const std::string& fileName, std::string_view bytes) const;
    // The same for the file at path, which is moved in, not copied: its
    // bytes are kept as they are, read or not. Raises Exception naming the
    // backup when it cannot be moved; path is as it was then.
    std::string KeepByMoving(const std::string& fileName, const std::string& path) const;
    // fileName's kept versions, newest first; none when none were kept.
    // Looks only: nothing is made or written. Raises Exception naming the
    // folder when it is there but cannot be listed.
    std::vector<TKeptFile> Kept(const std::string& fileName) const;
    // Where this working folder's versions are kept, made or not yet.
    // Raises Exception when the working folder cannot be resolved.
    std::string KeptFolder() const { return PlaceFolder(); }

private:
    std::string PlaceFolder() const { return Folder + "/" + WorkingFolderPlace(*Files); }
    // Where fileName's next version goes, its folder made; its versions listed.
    std::string NextVersion(const std::string& place, const std::string& fileName) const;
    // Drops the oldest versions beyond KeptPerFile, never backup, and makes
    // sure backup is there.
    void Prune(const std::string& place, const std::string& fileName, const std::string& backup) const;

    TFileSystem* Files;
    std::string Folder;
};

}  // namespace kel
