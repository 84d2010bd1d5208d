// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Test helpers for configuration trees.
#pragma once

#include "config/Kelcfg.h"
#include "platform/Pathbytes.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace kel::test {

// A readable, exact picture of a tree for comparing and for failure output.
inline void DescribeTree(const TKELConfigElement& e, std::ostringstream& out, int depth = 0)
{
    out << std::string(depth * 2, ' ') << '[' << e.GetCaption() << "]\n";
    for (int i = 0; i < e.GetValueCount(); ++i)
        out << std::string(depth * 2 + 2, ' ') << '<' << e.GetValues(i)->GetName() << "> {"
            << e.GetValues(i)->GetText() << "}\n";
    for (int i = 0; i < e.GetElementCount(); ++i)
        DescribeTree(*e.GetElements(i), out, depth + 1);
}

inline std::string DescribeTree(const TKELConfigElement& e)
{
    std::ostringstream out;
    DescribeTree(e, out);
    return out.str();
}

// A path's bytes as the file layer takes them (UTF-8 on Windows).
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

}  // namespace kel::test
