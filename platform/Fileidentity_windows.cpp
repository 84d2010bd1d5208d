// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fileidentity.h"

#include "Widepath_windows.h"

#include <windows.h>

namespace kel {

int IdentifyFile(TFileLayer& layer, int fd, TFileIdentity& identity)
{
    struct stat status {};
    if (layer.Fstat(fd, &status) != 0)
        return -1;
    // The stat's inode holds only the index's low bits.
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(reinterpret_cast<HANDLE>(::_get_osfhandle(fd)), &info))
        return windows::FailFromSystem();
    identity.Device = info.dwVolumeSerialNumber;
    identity.Index = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
    return 0;
}

}  // namespace kel
