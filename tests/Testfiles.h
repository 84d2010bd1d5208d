// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Files as a test writes and checks them, past the file system under test:
// a path's bytes (UTF-8 on Windows), whole files, a folder's entries.
#pragma once

#include "platform/Pathbytes.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kel::test {

inline std::filesystem::path PathOf(const std::string& bytes)
{
    return PathOfBytes(bytes);
}

inline std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(PathOf(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(PathOf(path), std::ios::binary) << bytes;
}

inline std::vector<std::string> FolderEntries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(BytesOfPath(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace kel::test
