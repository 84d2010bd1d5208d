// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The editor as main() runs it, started in a folder whose Factory.cfg is
// something that cannot be read as a file.
#include "tests/core/Savefiles.h"
#include "Scriptedseam.h"

#include "app/windows/Application.h"
#include "app/windows/Mainf.h"

#include <QApplication>
#include <QTimer>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <optional>

namespace kel::test {
namespace {

namespace fs = std::filesystem;

// Closes the windows as a user would once the start has said what it had
// to: its boxes come once the window is up.
void CloseAfterTheStart()
{
    QTimer::singleShot(0, qApp, [] { QTimer::singleShot(0, qApp, [] { QApplication::closeAllWindows(); }); });
}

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
        CloseAfterTheStart();
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(RunEditorWindows(), 0);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
        ASSERT_EQ(seam.Messages.size(), 1u) << "reported at start, and not again at exit";
        EXPECT_TRUE(ShownOver<TMainForm>(seam.Messages[0])) << "over the window, once it is up";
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

// What the start has to say is said once the window is up, over it, as
// every dialog is: a save given on the command line that the list does not
// hold (gone since it was named) or that cannot be opened (not 2048 bytes),
// a catalogue another editor holds. No save is open behind the box.
TEST(Startup, EachBoxOfTheStartComesOverTheWindowOnceItIsUp)
{
    const struct {
        const char* what;
        const char* target;
        QMessageBox::Icon icon;
        const char* text;
    } cases[] = {
        {"a save not listed", "Gone", QMessageBox::Warning, "Gone.GRIMVAULT2 は、"},
        {"a save that cannot be opened", "Short", QMessageBox::Critical, "Short.GRIMVAULT2"},
        {"a catalogue another editor holds", "", QMessageBox::Critical, "ほかのエディタ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TWorkingFolder folder;
        folder.WriteTarget("A", {});
        WriteFileBytes(folder.Path(TargetFileName("Short")), std::string(10, '\0'));
        folder.WriteFactory({{"A", {1, 0, 0}}});
        // The other editor, which holds the folder's catalogue.
        std::optional<TMainForm> other;
        if (*c.target == '\0')
            other.emplace();
        TScriptedSeam seam;
        bool open = true;
        QTimer::singleShot(0, qApp, [&] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* form = qobject_cast<TMainForm*>(window); form != nullptr && form->isVisible())
                    open = form->GetEditor().IsTargetOpen();
        });
        CloseAfterTheStart();
        EXPECT_EQ(RunEditorWindows(c.target), 0);
        ASSERT_EQ(seam.Messages.size(), 1u);
        EXPECT_TRUE(ShownOver<TMainForm>(seam.Messages[0])) << "over the window, once it is up";
        if (other) {
            EXPECT_NE(seam.Messages[0].parent, &*other) << "over its own window";
        }
        EXPECT_EQ(seam.Messages[0].icon, c.icon);
        EXPECT_TRUE(seam.Messages[0].text.contains(QString::fromUtf8(c.text))) << seam.Messages[0].text.toStdString();
        EXPECT_FALSE(open);
    }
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
