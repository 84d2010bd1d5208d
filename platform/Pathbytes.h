// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// A file's name as the file system's bytes (any bytes on POSIX, UTF-8 on
// Windows) and as a std::filesystem path, one from the other: through
// char8_t, which a Windows path takes as UTF-8 rather than in the ANSI
// code page, and a POSIX path keeps byte for byte.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kel {

inline std::filesystem::path PathOfBytes(std::string_view bytes)
{
    return std::filesystem::path(std::u8string(bytes.begin(), bytes.end()));
}

inline std::string BytesOfPath(const std::filesystem::path& path)
{
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}

}  // namespace kel
