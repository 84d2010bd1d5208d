// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The start from the desktop menu: the folder last worked in is opened
// without asking while it can be read, else the player is asked; whatever the
// start works in is remembered, and a setting never stops the start.
#include "tests/core/Savefiles.h"
#include "Scriptedseam.h"

#include "app/core/Startplace.h"
#include "app/windows/Application.h"
#include "app/windows/Settings.h"

#include "platform/Pathbytes.h"
#include "components/Qtfilenames.h"

#include <QFileDialog>

#include <gtest/gtest.h>

#include <filesystem>

namespace kel::test {
namespace {

class StartFolder : public ::testing::Test {
protected:
    TWorkingFolder folder;
    TempDir store;
    // The chooser shows what Qt can name: UTF-8 on Linux.
    std::string saves = folder.Path("セーブ データ");
    QSettings settings{QString::fromStdString(store.Path("settings.ini")), QSettings::IniFormat};

    void SetUp() override { std::filesystem::create_directory(PathOfBytes(saves)); }
    static std::string Here() { return BytesOfPath(std::filesystem::current_path()); }
    // A start as the desktop menu makes it; false when it ends unstarted.
    bool MenuStart()
    {
        TStartPlace place;
        place.ChooseFolder = true;
        std::string problem;
        const bool started = EnterStartFolder(place, settings, problem);
        EXPECT_EQ(problem, "");
        return started;
    }
    void Choose(const std::string& chosen, QString* startedIn = nullptr)
    {
        seam.Accept<QFileDialog>([chosen, startedIn](QFileDialog* d) {
            EXPECT_EQ(d->fileMode(), QFileDialog::Directory);
            if (startedIn != nullptr)
                *startedIn = d->directory().absolutePath();
            const QString name = FileNameText(QByteArray::fromStdString(chosen));
            d->setDirectory(name);
            d->selectFile(name);
        });
    }
    TScriptedSeam seam;
};

TEST_F(StartFolder, AskedOnceThenOpenedWithoutAsking)
{
    Choose(saves);
    ASSERT_TRUE(MenuStart());
    EXPECT_EQ(seam.DialogsShown, 1);
    const std::string worked = Here();
    EXPECT_EQ(worked, BytesOfPath(std::filesystem::canonical(PathOfBytes(saves))));
    EXPECT_EQ(RememberedFolder(settings), worked);

    std::filesystem::current_path(folder.GetRoot());
    ASSERT_TRUE(MenuStart());
    EXPECT_EQ(seam.DialogsShown, 1) << "asked again";
    EXPECT_EQ(Here(), worked);
}

// Gone: asked again, from the folder that held it; cancelled, nothing starts
// and what was remembered stays.
TEST_F(StartFolder, GoneFolderIsAskedForFromWhatIsLeft)
{
    const std::string gone = saves + "/gone";
    RememberFolder(settings, gone);
    seam.Cancel();
    EXPECT_FALSE(MenuStart());
    EXPECT_EQ(seam.DialogsShown, 1);
    EXPECT_EQ(RememberedFolder(settings), gone);
}

TEST_F(StartFolder, ChooserStartsInTheNearestFolderLeft)
{
    RememberFolder(settings, saves + "/gone/deeper");
    QString startedIn;
    Choose(saves, &startedIn);
    ASSERT_TRUE(MenuStart());
    EXPECT_EQ(FileNameBytes(startedIn).toStdString(), BytesOfPath(std::filesystem::canonical(PathOfBytes(saves))));
}

// A folder given, as a double-clicked save gives its folder, is the one the
// next menu start opens.
TEST_F(StartFolder, FolderGivenIsRemembered)
{
    TStartPlace given;
    given.Folder = folder.Path(JapaneseNameUnit);  // Shift-JIS bytes on Linux
    std::filesystem::create_directory(PathOfBytes(given.Folder));
    std::string problem;
    ASSERT_TRUE(EnterStartFolder(given, settings, problem));
    EXPECT_EQ(RememberedFolder(settings), Here());
    EXPECT_EQ(seam.DialogsShown, 0);
}

// Names round-trip as bytes: a Shift-JIS folder on Linux is the same folder
// again, not one of replacement characters.
TEST_F(StartFolder, NamesAreKeptByteForByte)
{
    std::vector<std::string> names = {"C:/Users/プレイヤー/GRIM VAULT 2", "/home/player/saves", "a=b;c,\"d\"\\e"};
#ifndef _WIN32
    names.push_back("/home/player/\x83\x5A\x81\x5B\x83\x75");  // セーブ in Shift-JIS
    names.push_back("/home/\xFF\xFE broken");
#endif
    for (const std::string& name : names) {
        RememberFolder(settings, name);
        QSettings again(settings.fileName(), QSettings::IniFormat);
        EXPECT_EQ(RememberedFolder(again), name);
    }
}

// A damaged or unwritable store is as if nothing was kept.
TEST_F(StartFolder, BrokenSettingsNeverStopTheStart)
{
    WriteFileBytes(store.Path("damaged.ini"), std::string("\xFF\x00[[[LastFolder\n=\x01", 18));
    QSettings damaged(QString::fromStdString(store.Path("damaged.ini")), QSettings::IniFormat);
    EXPECT_EQ(RememberedFolder(damaged), std::nullopt);
    damaged.setValue("LastFolder", 42);
    EXPECT_EQ(RememberedFolder(damaged), std::nullopt);

    // Its file is a folder: nothing can be written there.
    std::filesystem::create_directory(store.Path("unwritable.ini"));
    QSettings unwritable(QString::fromStdString(store.Path("unwritable.ini")), QSettings::IniFormat);
    TStartPlace given;
    given.Folder = saves;
    std::string problem;
    EXPECT_TRUE(EnterStartFolder(given, unwritable, problem));
    EXPECT_EQ(problem, "");
    EXPECT_EQ(Here(), BytesOfPath(std::filesystem::canonical(PathOfBytes(saves))));
}

}  // namespace
}  // namespace kel::test
