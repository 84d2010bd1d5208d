// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// What a file held when it was read, so that before replacing it we can tell
// whether another program changed it since: which file it was (device and
// inode; on Windows, volume and file index) and its bytes (their size and a
// hash). A file replaced by another with the same bytes counts as changed:
// someone else wrote it.
#pragma once

#include <cstdint>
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
// read. Chain pieces by passing the previous result as hash.
inline constexpr std::uint64_t FileHashStart = 0xcbf29ce484222325ULL;

constexpr std::uint64_t HashBytes(std::string_view bytes, std::uint64_t hash = FileHashStart)
{
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

// The stamp of a file, which device and index tell, that holds bytes.
constexpr TFileStamp StampOf(std::uint64_t device, std::uint64_t index, std::string_view bytes)
{
    return TFileStamp{true, device, index, bytes.size(), HashBytes(bytes)};
}

}  // namespace kel
