// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo from the keyboard in the main window.
#include "Editorfixture.h"

#include <QApplication>

namespace kel::test {
namespace {

// Presses the undo and redo keys in the main window and checks that slots, catalogue rows and the
// SAVE button follow. Screens recorded after opening and after clearing a slot are what later
// states are compared with. Press() activates the window before it looks for the focused widget,
// since Qt reports none while no window is active.
class History : public TEditorFixture {
protected:
    void Press(int key, Qt::KeyboardModifiers modifiers)
    {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : form.get(), Qt::Key(key), modifiers);
    }
    void Undo() { Press(Qt::Key_Z, Qt::ControlModifier); }
};

TEST_F(History, SlotAndCatalogueEditsUndoAndRedo)
{
    folder.WriteFactory({{"A", {1, 0, 0}}, {"B", {2, 0, 0}}});
    folder.WriteTarget("Save", {{0, 1, 4, 0, 0}});
    Start();
    Open("Save");
    const std::string opened = Screen();
    SelectSlot(0);
    Click(ui->TargetRemoveBtn);
    const std::string cleared = Screen();
    Undo();
    EXPECT_EQ(Slot(0), "A [4]");
    EXPECT_FALSE(ui->TargetSaveBtn->isEnabled()) << "back at the clean point";
    // Both redo keys must lead to the same screen. Each round ends with an undo, so the next key
    // again has one edit to redo.
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Y, Qt::KeyboardModifiers(Qt::ControlModifier)},
          std::pair{Qt::Key_Z, Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)}}) {
        Press(key, modifiers);
        EXPECT_EQ(Screen(), cleared);
        Undo();
    }
    EXPECT_EQ(Slot(0), "A [4]");

    SelectItem(0);
    // Removing A also takes the name from slot 0, and the single undo below must bring back both.
    Click(ui->FactoryRemoveBtn);
    EXPECT_EQ(Rows(ui->FactoryListBox), QStringList{"B"});
    EXPECT_EQ(Slot(0), "- 未定義のアイテム - [4]");
    Undo();
    EXPECT_EQ(Rows(ui->FactoryListBox), (QStringList{"A", "B"}));
    EXPECT_EQ(Slot(0), "A [4]");
    Undo();  // nothing left to undo: no change, no message
    // The first 64 lines of the recorded screen are the slot rows; the rest is left out of the
    // comparison.
    EXPECT_EQ(Rows(ui->TargetListBox), QString::fromStdString(opened).split('\n').mid(0, 64));
    EXPECT_TRUE(seam->Messages.empty());
}

}  // namespace
}  // namespace kel::test
