// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Startplace.h"

#include "Savenames.h"
#include "Workingfolder.h"

#include "sjis/Sjiscodec.h"

namespace kel {

std::optional<TStartPlace> StartPlaceFromArguments(const std::vector<std::string>& given, std::string& problem,
                                                   TFileSystem& files)
{
    const bool choose = !given.empty() && given[0] == ChooseFolderOption;
    const std::vector<std::string> arguments(given.begin() + (choose ? 1 : 0), given.end());
    if (arguments.empty())
        return TStartPlace{{}, {}, choose};
    if (arguments[0].starts_with("-")) {
        problem = FileNameToUtf8(arguments[0]) + ": unknown option (" + StartUsage + ")";
        return std::nullopt;
    }
    if (arguments.size() > 1 || arguments[0].empty()) {
        problem = StartUsage;
        return std::nullopt;
    }
    const std::string& place = arguments[0];
    TEntryType type = TEntryType::Other;
    if (const TFileStatus there = files.Exists(place, &type); !there.IsOk()) {
        problem = FileNameToUtf8(place) + ": " + there.GetReason().GetBytes();
        return std::nullopt;
    }
    if (type == TEntryType::Folder)
        return TStartPlace{place, {}};

    // Split as the system splits a path (on Windows at "\\" and a drive too).
    const std::string name = BaseOfPath(place);
    const std::string folder = place.substr(0, place.size() - name.size());
    // Only what the target list shows can be opened.
    if (!IsSaveFileName(name)) {
        problem = FileNameToUtf8(place) + ": not a save (" + StartUsage + ")";
        return std::nullopt;
    }
    return TStartPlace{folder, TargetBaseName(name)};
}

std::optional<TStartPlace> DroppedPlace(const std::vector<std::string>& names, TFileSystem& files)
{
    // A name is taken as it is, never as an option.
    if (names.size() != 1 || names[0].empty() || names[0] == ChooseFolderOption)
        return std::nullopt;
    std::string problem;
    std::optional<TStartPlace> place = StartPlaceFromArguments(names, problem, files);
    if (place && !place->Target.empty() && (place->Folder.empty() || IsWorkingFolder(place->Folder, files)))
        place->Folder.clear();
    return place;
}

}  // namespace kel
