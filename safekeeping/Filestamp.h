// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// What a file held when we read it, so that before replacing it we can tell
// whether another program changed it since: which file it was (device and
// inode; on Windows, volume and file index) and its bytes (their size and a
// hash). A file replaced by another with the same bytes counts as changed:
// someone else wrote it.
#pragma once

#include "config/Filelayer.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kel {

struct TFileStamp {
    bool Exists = false;
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::uint64_t Size = 0;
    std::uint64_t Hash = 0;

    friend bool operator==(const TFileStamp&, const TFileStamp&) = default;
};

// FNV-1a, 64 bits: small, and plenty to tell an edited file from the one we
// read. Chain blocks by passing the previous result as hash.
inline constexpr std::uint64_t FileHashStart = 0xcbf29ce484222325ULL;
std::uint64_t HashBytes(std::string_view bytes, std::uint64_t hash = FileHashStart);

// The stamp of what fileName names now (links followed); a name that names
// nothing, a dangling link included, gives a stamp that does not exist.
// When bytes is given it receives the file's bytes. Raises Exception naming
// the file, as TReadFile does, when it exists but cannot be read whole.
TFileStamp StampFile(TFileLayer& layer, const std::string& fileName, std::string* bytes = nullptr);

}  // namespace kel
