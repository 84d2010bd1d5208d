// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: a folder, a save, or nothing, after the desktop menu's
// --choose-folder or not; anything else is refused before a window opens.
#include "Savefiles.h"

#include "../config/Filecases.h"

#include "app/core/Startplace.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kel::test {
namespace {

TEST(StartPlace, FolderOrSaveOrNothing)
{
    TWorkingFolder folder;
    std::filesystem::create_directory(folder.Path("saves"));
    folder.WriteTarget("saves/A", {});
    folder.WriteTarget(JapaneseNameUnit, {});
    folder.WriteTarget(".hidden", {});
    WriteFileBytes(folder.Path("notes.txt"), "x");
    const struct {
        std::vector<std::string> arguments;
        std::string folder, target, problem;
        bool choose = false;
    } cases[] = {
        {{}, "", "", ""},
        // The desktop menu's start: ask, unless it was given a place.
        {{"--choose-folder"}, "", "", "", true},
        {{"--choose-folder", "saves"}, "saves", "", ""},
        {{"--choose-folder", "saves/A.GRIMVAULT2"}, "saves/", "A", ""},
        {{"--choose-folder", "a", "b"}, "", "", StartUsage},
        {{"--version", "saves"}, "", "", "--version: unknown option (" + std::string(StartUsage) + ")"},
        {{"saves", "--choose-folder"}, "", "", StartUsage},
        {{"-x"}, "", "", "-x: unknown option (" + std::string(StartUsage) + ")"},
        {{"saves"}, "saves", "", ""},
        {{"saves/A.GRIMVAULT2"}, "saves/", "A", ""},
        {{std::string(JapaneseNameUnit) + ".GRIMVAULT2"}, "", JapaneseNameUnit, ""},
        {{folder.Path("saves/A.GRIMVAULT2")}, folder.Path("saves") + "/", "A", ""},
        {{"missing.GRIMVAULT2"}, "", "", "missing.GRIMVAULT2: " + ReadReason("missing.GRIMVAULT2").GetBytes()},
        {{"notes.txt"}, "", "", "notes.txt: not a save (" + std::string(StartUsage) + ")"},
        // A name in Shift-JIS bytes is told in its letters, in UTF-8.
        {{"\x83\x65\x83\x58\x83\x67.GRIMVAULT2"}, "", "",
         "テスト.GRIMVAULT2: " + RealFileSystem().Exists("\x83\x65\x83\x58\x83\x67.GRIMVAULT2").GetReason().GetBytes()},
        {{".hidden.GRIMVAULT2"}, "", "", ".hidden.GRIMVAULT2: not a save (" + std::string(StartUsage) + ")"},
        {{"saves", "notes.txt"}, "", "", StartUsage},
        {{""}, "", "", StartUsage},
#ifdef _WIN32
        // As Explorer passes a double-clicked save: the full name, backslashes.
        {{folder.Path("saves") + "\\A.GRIMVAULT2"}, folder.Path("saves") + "\\", "A", ""},
        {{"saves\\A.GRIMVAULT2"}, "saves\\", "A", ""},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments[0]);
        std::string problem;
        const std::optional<TStartPlace> place = StartPlaceFromArguments(c.arguments, problem);
        EXPECT_EQ(problem, c.problem);
        ASSERT_EQ(place.has_value(), c.problem.empty());
        if (place) {
            EXPECT_EQ(place->Folder, c.folder);
            EXPECT_EQ(place->Target, c.target);
            EXPECT_EQ(place->ChooseFolder, c.choose);
        }
    }
}

// A drop names one save, with its folder unless it is the working folder's,
// or one folder; anything else opens nothing.
TEST(StartPlace, WhatADropOpens)
{
    TWorkingFolder folder;
    std::filesystem::create_directory(folder.Path("saves"));
    folder.WriteTarget("saves/A", {});
    folder.WriteTarget("Here", {});
    WriteFileBytes(folder.Path("notes.txt"), "x");
    const std::string saves = folder.Path("saves");
    const struct {
        std::vector<std::string> names;
        bool opens;
        std::string folder, target;
    } cases[] = {
        {{folder.Path(TargetFileName("Here"))}, true, "", "Here"},
        // The working folder by another path is the working folder still.
        {{saves + "/../" + TargetFileName("Here")}, true, "", "Here"},
        {{saves + "/" + TargetFileName("A")}, true, saves + "/", "A"},
        {{saves}, true, saves, ""},
        {{folder.Path("notes.txt")}, false, "", ""},
        {{folder.Path("gone.GRIMVAULT2")}, false, "", ""},
        {{folder.Path(TargetFileName("Here")), saves}, false, "", ""},
        {{}, false, "", ""},
        {{ChooseFolderOption}, false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names.empty() ? "(none)" : c.names[0]);
        const std::optional<TStartPlace> place = DroppedPlace(c.names);
        ASSERT_EQ(place.has_value(), c.opens);
        if (place) {
            EXPECT_EQ(place->Folder, c.folder);
            EXPECT_EQ(place->Target, c.target);
        }
    }
}

// A place the system will not look at is refused with its reason.
TEST(StartPlace, UnreadablePlaceIsRefusedWithTheReason)
{
    TWorkingFolder folder;
    TFailingFiles files;
    files.Fail(TOperation::Exists, Failure(TFileError::Permission, "the reason of the system"));
    std::string problem;
    EXPECT_FALSE(StartPlaceFromArguments({"."}, problem, files));
    EXPECT_EQ(problem, ".: the reason of the system");
}

}  // namespace
}  // namespace kel::test
