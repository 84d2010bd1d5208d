// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Filestamp.h"

#include "config/Fileerrors.h"
#include "config/Filelayer.h"

#include "platform/Fileidentity.h"
#include "platform/Posixnames.h"

#include <cerrno>
#include <string_view>

namespace kel {

std::uint64_t HashBytes(std::string_view bytes, std::uint64_t hash)
{
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

TFileStamp StampFile(TFileLayer& layer, const std::string& fileName, std::string* bytes)
{
    TFileStamp stamp;
    if (layer.Access(fileName.c_str(), F_OK) != 0) {
        if (errno == ENOENT)
            return stamp;
        throw ReadFailure(fileName, errno);
    }
    TReadFile file(layer, fileName);
    TFileIdentity identity;
    if (IdentifyFile(layer, file.GetFd(), identity) != 0)
        throw ReadFailure(fileName, errno);
    stamp.Exists = true;
    stamp.Device = identity.Device;
    stamp.Inode = identity.Index;
    stamp.Hash = FileHashStart;
    if (bytes != nullptr)
        bytes->clear();
    char buffer[1 << 16];
    while (const std::size_t got = file.Read(buffer, sizeof buffer)) {
        const std::string_view block(buffer, got);
        stamp.Hash = HashBytes(block, stamp.Hash);
        stamp.Size += got;
        if (bytes != nullptr)
            bytes->append(block);
    }
    return stamp;
}

}  // namespace kel
