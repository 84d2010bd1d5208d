// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window worked from the keyboard alone: keys go to the widget that
// has the focus, as the window system sends them, and the dialogs the keys
// open are worked with keys too.
#include "Keyfixture.h"

#include <QAction>
#include <QApplication>

namespace kel::test {
namespace {

using Keyboard = TKeyboardFixture;

constexpr auto None = Qt::NoModifier;

// With every button that can be enabled at once enabled, Tab visits each
// control once, each list before the buttons under it, and comes round again.
TEST_F(Keyboard, TabReachesEveryEnabledButtonInOrder)
{
    folder.WriteFactory({{"A", {1, 0, 0}}});
    folder.WriteTarget("Save", {{0, 1, 1, 0, 0}, {1, 1, 1, 0, 0}});
    StartActive();
    Open("Save");
    SelectSlot(1);
    Click(ui->TargetRemoveBtn);  // SAVE enabled
    struct {
        int slot;
        QStringList order;
    } cases[] = {
        {0,
         {"TargetComboBox", "TargetListBox", "TargetSaveAsBtn", "TargetSaveBtn", "TargetRemoveBtn", "FactoryListBox",
          "FactoryCreateBtn", "FactoryEditBtn", "FactoryRemoveBtn", "ToFactoryBtn", "ToItemCounterEd", "UpDown1",
          "TargetComboBox"}},
        {1,
         {"TargetComboBox", "TargetListBox", "TargetSaveAsBtn", "TargetSaveBtn", "FactoryListBox", "FactoryCreateBtn",
          "FactoryEditBtn", "FactoryRemoveBtn", "ToTargetBtn", "ToItemCounterEd", "UpDown1", "TargetComboBox"}},
    };
    for (const auto& c : cases) {
        SelectSlot(c.slot);
        SelectItem(0);
        ui->TargetComboBox->setFocus();
        QStringList visited{Focused()};
        for (int i = 1; i < c.order.size(); ++i) {
            Press(Qt::Key_Tab);
            visited << Focused();
        }
        EXPECT_EQ(visited, c.order) << "slot " << c.slot;
    }
}

TEST_F(Keyboard, DownWithNothingSelectedSelectsTheFirstRow)
{
    folder.WriteFactory({{"A", {1, 0, 0}}, {"B", {2, 0, 0}}});
    folder.WriteTarget("Save", {{0, 1, 1, 0, 0}});
    StartActive();
    Open("Save");
    for (QListView* list : std::initializer_list<QListView*>{ui->TargetListBox, ui->FactoryListBox}) {
        SCOPED_TRACE(list->objectName().toStdString());
        list->setFocus();
        Press(Qt::Key_Down);
        EXPECT_EQ(Selected(list), 0);
        Press(Qt::Key_Down);
        EXPECT_EQ(Selected(list), 1) << "then it steps as usual";
    }
    EXPECT_EQ(Buttons(), "10001111") << "the selection ran the handlers";
}

// One session from the keyboard alone: open, remove, save, take to the
// factory, create, edit, remove an item, fill a slot, save as, the version box.
TEST_F(Keyboard, EveryActionFromTheKeyboard)
{
    folder.WriteFactory({{"A", {1, 0, 0}}});
    folder.WriteTarget("Save", {{0, 1, 3, 0, 0}, {1, 7, 2, 0, 0}});
    StartActive();
    EXPECT_EQ(Focused(), "TargetComboBox");
    Press(Qt::Key_Down);
    ASSERT_EQ(ui->TargetListBox->count(), 64) << "Down in the box opened the save";

    // REMOVE with Delete in the target list, SAVE with Ctrl+S.
    Press(Qt::Key_Tab);
    Press(Qt::Key_Down);
    ASSERT_EQ(Selected(ui->TargetListBox), 0);
    Press(Qt::Key_Delete);
    EXPECT_EQ(Slot(0), "- no item -");
    EXPECT_EQ(folder.SlotBytes("Save", 0), std::string("\x01\x03\0\0", 4));
    Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(folder.SlotBytes("Save", 0), std::string(4, '\0'));
    EXPECT_FALSE(ui->TargetSaveBtn->isEnabled());

    // To Factory with its mnemonic.
    Press(Qt::Key_Down);
    PressMnemonic(Qt::Key_F);
    EXPECT_EQ(Rows(ui->FactoryListBox), (QStringList{"A", "新しいアイテム"}));

    // EDIT with Enter in the factory list: the dialog opens on its OK
    // button; Shift+Tab back to the name, replace it, Enter.
    ASSERT_TRUE(TabTo("FactoryListBox"));
    const std::pair<int, Qt::KeyboardModifiers> back{Qt::Key_Backtab, Qt::ShiftModifier};
    TypeInDialog({back, back, back, back, {Qt::Key_A, Qt::ControlModifier}}, QStringLiteral("Sword"));
    Press(Qt::Key_Return);
    EXPECT_EQ(Rows(ui->FactoryListBox), (QStringList{"A", "Sword"}));
    EXPECT_EQ(Slot(1), "Sword [2]");

    // CREATE with Insert, the proposed name with a code typed, and with
    // Ctrl+N, cancelled with Escape.
    TypeInDialog({back, back, back, {Qt::Key_A, Qt::ControlModifier}}, QStringLiteral("9"));
    Press(Qt::Key_Insert);
    EXPECT_EQ(Rows(ui->FactoryListBox), (QStringList{"A", "Sword", "新しいアイテム"}));
    seam->Dialogs.push_back([](QDialog* dialog) {
        DialogKeys(dialog, {{Qt::Key_Escape, None}});
        return int(QDialog::Rejected);
    });
    Press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(seam->DialogsShown, 3);
    EXPECT_EQ(ui->FactoryListBox->model()->rowCount(), 3);

    // REMOVE with Delete in the factory list removes the selected item.
    ASSERT_TRUE(TabTo("FactoryListBox"));
    ASSERT_EQ(Selected(ui->FactoryListBox), 2);
    Press(Qt::Key_Delete);
    EXPECT_EQ(Rows(ui->FactoryListBox), (QStringList{"A", "Sword"}));

    // << To Item Box: an empty slot, an item, a count typed, Alt+I.
    ASSERT_TRUE(TabTo("TargetListBox"));
    Press(Qt::Key_Up);
    ASSERT_EQ(Selected(ui->TargetListBox), 0);
    ASSERT_TRUE(TabTo("FactoryListBox"));
    Press(Qt::Key_Up);
    ASSERT_EQ(Selected(ui->FactoryListBox), 0);
    ASSERT_TRUE(TabTo("ToItemCounterEd"));
    Press(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), "5");
    Press(Qt::Key_Up);  // the spinner's step, from the edit
    PressMnemonic(Qt::Key_I);
    EXPECT_EQ(Slot(0), "A [6]");

    // SAVE with Space on the focused button.
    ASSERT_TRUE(TabTo("TargetSaveBtn"));
    Press(Qt::Key_Space);
    EXPECT_EQ(folder.SlotBytes("Save", 0), std::string("\x01\x06\0\0", 4));

    // SAVE AS with Ctrl+Shift+S: the proposed name is selected, typing replaces it.
    TypeInDialog({}, QStringLiteral("Copy"));
    Press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ui->TargetComboBox->currentText(), "Copy");
    EXPECT_EQ(folder.SlotBytes("Copy", 0), std::string("\x01\x06\0\0", 4));

    // The version box with F1; in it, L tells the licences and Q shows
    // Qt's about box, which its context menu offers too; Enter closes it.
    seam->Dialogs.push_back([this](QDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), "VersionDlg");
        EXPECT_EQ(dialog->contextMenuPolicy(), Qt::ActionsContextMenu);
        QStringList menu;
        for (const QAction* action : dialog->actions())
            menu << action->text() + QLatin1Char(' ') + action->shortcut().toString();
        EXPECT_EQ(menu, QStringList({"ライセンス(&L)... L", "Qt について(&Q)... Q"}));
        DialogKeys(dialog, {{Qt::Key_L, None}, {Qt::Key_Q, None}});
        EXPECT_EQ(seam->AboutQtShown, 1);
        EXPECT_TRUE(dialog->isVisible()) << "the version box stays open behind them";
        DialogKeys(dialog, {{Qt::Key_Return, None}});
        return int(QDialog::Rejected);
    });
    Press(Qt::Key_F1);
    EXPECT_EQ(seam->DialogsShown, 5);
    ASSERT_FALSE(seam->Messages.empty());
    const TShownMessage& licence = seam->Messages.back();
    EXPECT_EQ(licence.title, "ライセンス");
    for (const char* named : {"GNU GPL", "バージョン 3 またはそれ以降", "Qt " QT_VERSION_STR, "The Qt Company Ltd",
                              "GNU LGPL", "ライセンス文書:\n"})
        EXPECT_TRUE(licence.text.contains(QString::fromUtf8(named))) << named;
}

// A key does nothing while its button is disabled, and Delete acts only on
// the list that has the focus.
TEST_F(Keyboard, KeysFollowTheButtonsAndTheFocus)
{
    folder.WriteFactory({{"A", {1, 0, 0}}});
    folder.WriteTarget("Save", {{0, 1, 3, 0, 0}});
    StartActive();
    Press(Qt::Key_S, Qt::ControlModifier);
    Press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(seam->DialogsShown, 0) << "no save open: SAVE AS is disabled";
    Open("Save");
    SelectSlot(0);
    SelectItem(0);
    ui->FactoryListBox->setFocus();
    Press(Qt::Key_Delete);
    EXPECT_EQ(ui->FactoryListBox->model()->rowCount(), 0);
    EXPECT_FALSE(ui->TargetSaveBtn->isEnabled()) << "Delete in the factory list leaves the slots alone";
    ui->TargetListBox->setFocus();
    Press(Qt::Key_Return);
    EXPECT_EQ(seam->DialogsShown, 0) << "Enter edits only in the factory list";
}

}  // namespace
}  // namespace kel::test
