// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fileidentity.h"

namespace kel {

int IdentifyFile(TFileLayer& layer, int fd, TFileIdentity& identity)
{
    struct stat status {};
    if (layer.Fstat(fd, &status) != 0)
        return -1;
    identity.Device = static_cast<std::uint64_t>(status.st_dev);
    identity.Index = static_cast<std::uint64_t>(status.st_ino);
    return 0;
}

}  // namespace kel
