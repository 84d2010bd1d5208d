// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the editor starts: the working folder, a folder given on the
// command line, or the folder of a save given there (which is then opened).
#pragma once

#include "platform/Filesystem.h"

#include <optional>
#include <string>
#include <vector>

namespace kel {

struct TStartPlace {
    std::string Folder;  // bytes; empty: the working folder as it is
    std::string Target;  // base name (bytes) of the save to open; empty: none
    // Started from the desktop menu with nothing to open: ask for the folder.
    bool ChooseFolder = false;
};

inline constexpr const char* ChooseFolderOption = "--choose-folder";
inline constexpr const char* StartUsage = "Usage: grimvault2-editor [--choose-folder] [FOLDER | NAME.GRIMVAULT2]";

// From the arguments after the program name, as the system passed them
// (bytes, whatever their encoding). Nothing, with the reason in problem,
// when they name no folder or save: UTF-8, the names given shown by the one
// rule for a file's name. --choose-folder, first, asks for the
// folder only when no folder or save follows it (the desktop entry passes
// a dropped file after it).
std::optional<TStartPlace> StartPlaceFromArguments(const std::vector<std::string>& arguments, std::string& problem,
                                                   TFileSystem& files = RealFileSystem());

// What the names dropped on the window open: one folder, to move to; or one
// save, with its folder, empty when it is the working folder. Nothing for
// anything else (several names, a file that is no save, a name that is gone).
std::optional<TStartPlace> DroppedPlace(const std::vector<std::string>& names, TFileSystem& files = RealFileSystem());

}  // namespace kel
