// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The editor as main() runs it, started in a folder whose Factory.cfg is
// something that cannot be read as a file.
#include "Savefiles.h"
#include "Scriptedseam.h"

#include "app/windows/Application.h"
#include "app/windows/Mainf.h"

#include <QApplication>
#include <QTimer>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>

namespace kel::test {
namespace {

namespace fs = std::filesystem;

TEST(Startup, CatalogueThatIsNoFileIsReportedAndLeftAlone)
{
    const struct {
        const char* what;
        void (*make)(const std::string& path);
        fs::file_type type;
    } cases[] = {
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, fs::file_type::fifo},
        {"a folder", [](const std::string& path) { fs::create_directory(path); }, fs::file_type::directory},
        {"a device", [](const std::string& path) { fs::create_symlink("/dev/null", path); }, fs::file_type::character},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TWorkingFolder folder;
        c.make(folder.Path(FactoryFileName));
        TScriptedSeam seam;
        // The window closes as soon as the loop runs, as if the user closed it.
        QTimer::singleShot(0, qApp, [] { QApplication::closeAllWindows(); });
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(RunEditorWindows(), 0);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
        ASSERT_EQ(seam.Messages.size(), 1u) << "reported at start, and not again at exit";
        EXPECT_EQ(seam.Messages[0].icon, QMessageBox::Critical);
        EXPECT_TRUE(seam.Messages[0].text.contains(QLatin1String(FactoryFileName)))
            << seam.Messages[0].text.toStdString();
        EXPECT_EQ(fs::status(folder.Path(FactoryFileName)).type(), c.type);
    }
}

// A save given on the command line is open when the window shows.
TEST(Startup, GivenSaveIsOpened)
{
    TWorkingFolder folder;
    folder.WriteTarget("A", {});
    folder.WriteTarget("B", {{2, 5, 1, 0, 0}});
    TScriptedSeam seam;
    std::string open;
    int rows = 0;
    QTimer::singleShot(0, qApp, [&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<TMainForm*>(window)) {
                open = TargetBaseName(form->GetEditor().GetTargetFileName(form->GetEditor().GetOpenTarget()));
                rows = static_cast<int>(form->GetEditor().GetSlotLines().size());
            }
        QApplication::closeAllWindows();
    });
    EXPECT_EQ(RunEditorWindows("B"), 0);
    EXPECT_EQ(open, "B");
    EXPECT_EQ(rows, 64);
    EXPECT_TRUE(seam.Messages.empty());
}

// A save given on the command line that the list does not hold (gone since
// it was named) is not passed over in silence: the user is told over the
// window, once it shows.
TEST(Startup, GivenSaveNotListedIsTold)
{
    TWorkingFolder folder;
    folder.WriteTarget("A", {});
    TScriptedSeam seam;
    bool shownFirst = false;
    QTimer::singleShot(0, qApp, [&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            shownFirst |= qobject_cast<TMainForm*>(window) != nullptr && window->isVisible() && seam.Messages.empty();
    });
    QTimer::singleShot(0, qApp, [] { QTimer::singleShot(0, qApp, [] { QApplication::closeAllWindows(); }); });
    EXPECT_EQ(RunEditorWindows("Gone"), 0);
    EXPECT_TRUE(shownFirst);
    ASSERT_EQ(seam.Messages.size(), 1u);
    EXPECT_EQ(seam.Messages[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(seam.Messages[0].text.startsWith(QStringLiteral("Gone.GRIMVAULT2 は、"))) << seam.Messages[0].text.toStdString();
}

// The working folder's own name is bytes like every file name: in a folder
// from a Japanese archive (its name in Shift-JIS), the saves are listed and
// the one given at start is open.
TEST(Startup, FolderNamedInShiftJisListsItsSaves)
{
    TWorkingFolder root;
    root.WriteTarget("A", {});
    root.WriteTarget("B", {{2, 5, 1, 0, 0}});
    const fs::path folder = root.GetRoot() / "\x83\x5A\x81\x5B\x83\x75";  // セーブ
    fs::create_directory(folder);
    for (const char* name : {"A", "B"})
        fs::rename(root.Path(TargetFileName(name)), folder / TargetFileName(name));
    fs::current_path(folder);  // as the editor does with the folder it is given
    TScriptedSeam seam;
    int targets = 0;
    std::string open;
    QTimer::singleShot(0, qApp, [&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<TMainForm*>(window)) {
                const TItemBoxEditor& editor = form->GetEditor();
                targets = editor.GetTargetCount();
                if (editor.IsTargetOpen())
                    open = TargetBaseName(editor.GetTargetFileName(editor.GetOpenTarget()));
            }
        QApplication::closeAllWindows();
    });
    EXPECT_EQ(RunEditorWindows("B"), 0);
    EXPECT_EQ(targets, 2);
    EXPECT_EQ(open, "B");
    EXPECT_TRUE(seam.Messages.empty());
}

}  // namespace
}  // namespace kel::test
