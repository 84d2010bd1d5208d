// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The kept versions from the main window, worked from the keyboard: the
// window lists them newest first, shows the one selected beside what is
// open, and brings one back as one edit that undo takes back.
#include "Editorfixture.h"

#include "app/windows/Keptd.h"
#include "app/windows/Windowtexts.h"

#include <QAction>
#include <QApplication>

namespace kel::test {
namespace {

class VersionsWindow : public TEditorFixture {
protected:
    void SetUp() override
    {
        folder.WriteTarget("Save", {{0, 7, 1, 0, 0}, {1, 9, 2, 0, 0}});
        folder.WriteFactory({{"A", {7, 0, 0}}, {"B", {9, 0, 0}}});
    }
    void StartActive()
    {
        Start();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // A key as the user presses it, to whatever has the focus in the active window.
    static void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : QApplication::activeWindow(), Qt::Key(key), modifiers);
    }
    // The dialog the keys open, worked with keys: keys, then what check finds.
    void KeysInVersions(std::vector<int> keys, std::function<void(TKeptVersionsDlg*)> check = {})
    {
        seam->Dialogs.push_back([keys, check](QDialog* dialog) {
            auto* versions = qobject_cast<TKeptVersionsDlg*>(dialog);
            dialog->activateWindow();
            EXPECT_TRUE(QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }));
            if (check)
                check(versions);
            for (const int key : keys)
                Press(key);
            return int(QDialog::Rejected);  // not pressed: the keys closed it
        });
    }
    std::string SaveBytes() const { return ReadFileBytes(Path("Save.GRIMVAULT2")); }
};

// Two SAVEs, then Ctrl+H, Down and Enter bring the original back, unsaved:
// the file is as the second SAVE left it until SAVE, Ctrl+Z undoes the
// whole restore and Ctrl+Y redoes it, and SAVE writes the original byte for
// byte.
TEST_F(VersionsWindow, TwoSavesThenCtrlHDownEnterBringTheOriginalBack)
{
    const std::string original = SaveBytes();
    StartActive();
    Open("Save");
    for (int slot : {0, 1}) {
        SelectSlot(slot);
        Click(ui->TargetRemoveBtn);
        Press(Qt::Key_S, Qt::ControlModifier);
    }
    const std::string second = SaveBytes();
    ASSERT_NE(second, original);

    KeysInVersions({Qt::Key_Down, Qt::Key_Return}, [](TKeptVersionsDlg* versions) {
        EXPECT_EQ(versions->windowTitle(), "以前の版 - [Save]");
        ASSERT_EQ(versions->VersionList->count(), 2);
        EXPECT_EQ(versions->VersionList->currentRow(), 0) << "the newest selected";
        EXPECT_TRUE(versions->VersionList->item(0)->text().endsWith("1 スロットが違います"));
        EXPECT_TRUE(versions->VersionList->item(1)->text().endsWith("2 スロットが違います"));
        EXPECT_EQ(QApplication::focusWidget(), versions->VersionList);
        EXPECT_EQ(versions->ThenList->count(), 64);
        EXPECT_EQ(versions->NowList->item(1)->text(), "＊- no item -");
        EXPECT_EQ(versions->ThenList->item(1)->text(), "＊B [2]");
        EXPECT_EQ(versions->ThenList->item(2)->text(), "　- no item -");
    });
    Press(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(seam->DialogsShown, 1);
    EXPECT_EQ(Row(ui->TargetListBox, 0), "A [1]");
    EXPECT_EQ(Row(ui->TargetListBox, 1), "B [2]");
    EXPECT_TRUE(ui->TargetSaveBtn->isEnabled()) << "an unsaved edit";
    EXPECT_EQ(SaveBytes(), second) << "nothing written until SAVE";

    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Row(ui->TargetListBox, 0), "- no item -") << "one step";
    EXPECT_EQ(Row(ui->TargetListBox, 1), "- no item -");
    EXPECT_FALSE(ui->TargetSaveBtn->isEnabled());
    Press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Row(ui->TargetListBox, 1), "B [2]");
    Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(SaveBytes(), original);
}

// Escape closes the window and changes nothing; the folder button opens
// the folder the versions are in; with none kept, the window says so.
TEST_F(VersionsWindow, EscapeChangesNothingAndTheFolderOpens)
{
    StartActive();
    Open("Save");
    KeysInVersions({Qt::Key_Escape}, [](TKeptVersionsDlg* versions) {
        EXPECT_EQ(versions->VersionList->count(), 0);
        EXPECT_FALSE(versions->RestoreBtn->isEnabled());
        EXPECT_FALSE(versions->OpenFolderBtn->isEnabled());
        EXPECT_EQ(versions->StatusLabel->text(), Texts::NoKeptVersions);
    });
    Press(Qt::Key_H, Qt::ControlModifier);

    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    SelectSlot(0);
    Click(ui->TargetRemoveBtn);
    Press(Qt::Key_S, Qt::ControlModifier);
    const std::string saved = SaveBytes();
    KeysInVersions({Qt::Key_Escape}, [](TKeptVersionsDlg* versions) {
        ASSERT_TRUE(versions->OpenFolderBtn->isEnabled());
        versions->OpenFolderBtn->click();
    });
    Press(Qt::Key_H, Qt::ControlModifier);
    ASSERT_EQ(seam->FoldersShown.size(), 1u);
    EXPECT_TRUE(seam->FoldersShown[0].contains("backups")) << seam->FoldersShown[0].toStdString();
    EXPECT_EQ(Row(ui->TargetListBox, 0), "- no item -");
    EXPECT_FALSE(ui->TargetSaveBtn->isEnabled());
    EXPECT_EQ(SaveBytes(), saved);
}

// The catalogue's kept version comes back with Ctrl+Shift+H and Enter as
// one edit, and is written at the close.
TEST_F(VersionsWindow, TheCataloguesVersionComesBackAndIsWrittenAtTheClose)
{
    const std::string original = ReadFileBytes(Path(FactoryFileName));
    StartActive();
    SelectItem(0);
    Click(ui->FactoryRemoveBtn);
    ASSERT_TRUE(form->close());
    ASSERT_NE(ReadFileBytes(Path(FactoryFileName)), original);
    ui.reset();
    form.reset();

    StartActive();
    EXPECT_EQ(Rows(ui->FactoryListBox), QStringList{"B"});
    KeysInVersions({Qt::Key_Return}, [](TKeptVersionsDlg* versions) {
        EXPECT_EQ(versions->windowTitle(), "以前の版 - [Factory.cfg]");
        ASSERT_EQ(versions->VersionList->count(), 1);
        EXPECT_TRUE(versions->VersionList->item(0)->text().endsWith("この版だけ 1 件、変更 0 件、今だけ 0 件"));
        EXPECT_EQ(versions->ThenList->item(0)->text(), "＊A");
    });
    Press(Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Rows(ui->FactoryListBox), (QStringList{"A", "B"}));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Rows(ui->FactoryListBox), QStringList{"B"}) << "one step";
    Press(Qt::Key_Y, Qt::ControlModifier);
    ASSERT_TRUE(form->close());
    EXPECT_EQ(ReadFileBytes(Path(FactoryFileName)), original);
}

// A version whose file is gone by the time it is read keeps its row, says
// so, and cannot come back.
TEST_F(VersionsWindow, AVersionThatIsGoneSaysSo)
{
    // Lists one version more than the folder holds: one pruned meanwhile.
    class TPrunedMeanwhile : public TFileSystemWrapper {
    public:
        TPrunedMeanwhile() : TFileSystemWrapper(RealFileSystem()) {}
        std::string Place;
        TFileStatus List(const std::string& folder, std::string_view pattern,
                         const std::function<void(const TFolderEntry&)>& found) override
        {
            if (folder != Place)
                return TFileSystemWrapper::List(folder, pattern, found);
            found(TFolderEntry{std::string(FactoryFileName) + ".20261203-080000-000", 0, 0, 0});
            return {};
        }
    } layer;
    Start(layer);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    layer.Place = Editor().GetVersionsFolder();
    KeysInVersions({Qt::Key_Return}, [](TKeptVersionsDlg* versions) {
        ASSERT_EQ(versions->VersionList->count(), 1);
        EXPECT_EQ(versions->VersionList->item(0)->text(), "2026/12/03 08:00:00　ファイルがありません");
        EXPECT_TRUE(versions->StatusLabel->text().startsWith("この版のファイルは、一覧を読んだ後に消えた"))
            << versions->StatusLabel->text().toStdString();
        EXPECT_FALSE(versions->RestoreBtn->isEnabled());
        EXPECT_EQ(versions->ThenList->count(), 0);
    });
    Press(Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(seam->DialogsShown, 1);
    EXPECT_EQ(Rows(ui->FactoryListBox), (QStringList{"A", "B"})) << "nothing brought back";
    EXPECT_TRUE(form->close());
    // The window goes before its layer.
    ui.reset();
    form.reset();
}

// Both lists offer the versions in their context menus, with their keys;
// the save's only while a save is open.
TEST_F(VersionsWindow, TheListsMenusOfferTheVersions)
{
    Start();
    for (const QListView* list : {static_cast<const QListView*>(ui->TargetListBox), static_cast<const QListView*>(ui->FactoryListBox)}) {
        ASSERT_EQ(list->contextMenuPolicy(), Qt::ActionsContextMenu);
        ASSERT_FALSE(list->actions().isEmpty());
        EXPECT_EQ(list->actions()[0]->text(), Texts::VersionsMenuItem) << "first in the menu";
    }
    EXPECT_EQ(ui->TargetListBox->actions()[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
    EXPECT_EQ(ui->FactoryListBox->actions()[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H));
    EXPECT_FALSE(ui->TargetListBox->actions()[0]->isEnabled());
    EXPECT_TRUE(ui->FactoryListBox->actions()[0]->isEnabled());
    Open("Save");
    EXPECT_TRUE(ui->TargetListBox->actions()[0]->isEnabled());
}

}  // namespace
}  // namespace kel::test
