// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// A start from the desktop menu opens the folder it last worked in, and asks
// only when that is gone or can't be read: then from the nearest one left.
#include "Savefiles.h"

#include "tests/Failingfiles.h"

#include "app/core/Startfolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kel::test {
namespace {

TEST(StartFolder, RememberedWhileItCanBeReadElseAskedFromWhatIsLeft)
{
    TWorkingFolder folder;
    const std::string saves = folder.Path(std::string("saves") + JapaneseNameUnit);
    std::filesystem::create_directory(PathOfBytes(saves));
    WriteFileBytes(folder.Path("notes.txt"), "x");
    const struct {
        const char* name;
        std::optional<std::string> remembered;
        std::string open, askFrom;
    } cases[] = {
        {"none remembered", std::nullopt, "", ""},
        {"an empty setting", std::string(), "", ""},
        {"there", saves, saves, ""},
        {"gone", saves + "/gone", "", saves},
        {"gone, and the folders above it", saves + "/a/b/c", "", saves},
        {"a file, not a folder", folder.Path("notes.txt"), "", BytesOfPath(folder.GetRoot())},
        {"a name of no folder", "nowhere-at-all", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TStartFolderChoice choice = StartFolderChoice(c.remembered);
        EXPECT_EQ(choice.Open, c.open);
        EXPECT_EQ(choice.AskFrom, c.askFrom);
    }
}

// A folder that is there but can't be listed would show no saves: ask, from
// the folder above it.
TEST(StartFolder, UnreadableRememberedFolderIsAskedFor)
{
    TWorkingFolder folder;
    std::filesystem::create_directory(folder.Path("saves"));
    TFailingFiles files;
    files.Fail(TOperation::List, Failure(TFileError::Permission));
    const TStartFolderChoice choice = StartFolderChoice(folder.Path("saves"), files);
    EXPECT_EQ(choice.Open, "");
    EXPECT_EQ(choice.AskFrom, BytesOfPath(folder.GetRoot()));
}

}  // namespace
}  // namespace kel::test
