// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The names of a save folder's files: what makes a name a save's, and the
// catalogue's name beside them. One home for the convention, used by the
// finder's set-up, the command line, save-as, the core, the demo folder, the
// tests and the benchmarks.
#pragma once

#include <cstddef>
#include <string>

namespace kel {

// The catalogue beside the saves, and the ending that makes a file a save.
inline constexpr const char* FactoryFileName = "Factory.cfg";
inline constexpr const char* TargetExtension = ".GRIMVAULT2";

// The finder's mask for a folder's saves.
std::string TargetMask();
// A save the target list shows and the command line opens: a name ending in
// the extension, case and all, that is not hidden (the finder leaves out
// names starting with '.'). For a name without its folder, as bytes.
bool IsSaveFileName(const std::string& fileName);

// A save's file name from its base name, and the base name shown for a file:
// the name without the text from its last dot on.
std::string TargetFileName(const std::string& baseName);
std::string TargetBaseName(const std::string& fileName);

// What makes a typed base name unfit to name a save in the working folder.
enum class TSaveNameFault {
    None,
    Empty,
    Blank,      // blanks only: a name nobody can tell apart in the list
    Slash,      // a path into another folder, not a name
    Nul,        // ends the name the system sees
    Dot,        // starts with '.': "." and ".." are folders, the rest hidden files the list leaves out
    TooLong,    // the file name would be longer than a folder takes
};
// The longest file name, in bytes, that the usual file systems take.
inline constexpr std::size_t MaxFileNameBytes = 255;
// For a base name as UTF-8 bytes.
TSaveNameFault SaveNameFault(const std::string& baseName);

}  // namespace kel
