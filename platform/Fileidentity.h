// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Which file an open descriptor is, so that a file put in another's place
// tells itself apart even with the same bytes.
#pragma once

#include "config/Filelayer.h"

#include <cstdint>

namespace kel {

struct TFileIdentity {
    std::uint64_t Device = 0;  // on Windows, the volume's serial number
    std::uint64_t Index = 0;  // the inode; on Windows, the file index
};

// Through the layer's Fstat, so a test can make it fail; -1 and errno then.
int IdentifyFile(TFileLayer& layer, int fd, TFileIdentity& identity);

}  // namespace kel
