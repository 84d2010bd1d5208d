// The command line: a folder, a save, or nothing; anything else is refused
// before a window opens.
#include "Savefiles.h"

#include "app/Startplace.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kel::test {
namespace {

TEST(StartPlace, FolderOrSaveOrNothing)
{
    TWorkingFolder folder;
    std::filesystem::create_directory(folder.Path("saves"));
    folder.WriteTarget("saves/A", {});
    folder.WriteTarget("\x83\x41", {});  // ア in Shift-JIS
    folder.WriteTarget(".hidden", {});
    WriteFileBytes(folder.Path("notes.txt"), "x");
    const struct {
        std::vector<std::string> arguments;
        std::string folder, target, problem;
    } cases[] = {
        {{}, "", "", ""},
        {{"saves"}, "saves", "", ""},
        {{"saves/A.GRIMVAULT2"}, "saves/", "A", ""},
        {{"\x83\x41.GRIMVAULT2"}, "", "\x83\x41", ""},
        {{folder.Path("saves/A.GRIMVAULT2")}, folder.Path("saves") + "/", "A", ""},
        {{"missing.GRIMVAULT2"}, "", "", "missing.GRIMVAULT2: No such file or directory"},
        {{"notes.txt"}, "", "", "notes.txt: not a save (Usage: grimvault2-editor [FOLDER | NAME.GRIMVAULT2])"},
        {{".hidden.GRIMVAULT2"}, "", "", ".hidden.GRIMVAULT2: not a save (Usage: grimvault2-editor [FOLDER | NAME.GRIMVAULT2])"},
        {{"saves", "notes.txt"}, "", "", StartUsage},
        {{""}, "", "", StartUsage},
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
        }
    }
}

}  // namespace
}  // namespace kel::test
