// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Savenames.h"

#include <string_view>

namespace kel {

std::string TargetMask()
{
    return std::string("*") + TargetExtension;
}

bool IsSaveFileName(const std::string& fileName)
{
    // The bare extension starts with '.' too: hidden, and no base name.
    return fileName.ends_with(TargetExtension) && !fileName.starts_with('.');
}

std::string TargetFileName(const std::string& baseName)
{
    return baseName + TargetExtension;
}

std::string TargetBaseName(const std::string& fileName)
{
    const auto dot = fileName.rfind('.');
    return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

TSaveNameFault SaveNameFault(const std::string& baseName)
{
    if (baseName.empty())
        return TSaveNameFault::Empty;
    if (baseName.find('/') != std::string::npos)
        return TSaveNameFault::Slash;
    if (baseName.find('\0') != std::string::npos)
        return TSaveNameFault::Nul;
    if (baseName[0] == '.')
        return TSaveNameFault::Dot;
    if (TargetFileName(baseName).size() > MaxFileNameBytes)
        return TSaveNameFault::TooLong;
    // ASCII blanks and the ideographic space a Japanese input method types.
    std::string_view rest = baseName;
    while (!rest.empty()) {
        if (rest[0] == ' ' || rest[0] == '\t')
            rest.remove_prefix(1);
        else if (rest.starts_with("\xE3\x80\x80"))
            rest.remove_prefix(3);
        else
            return TSaveNameFault::None;
    }
    return TSaveNameFault::Blank;
}

}  // namespace kel
