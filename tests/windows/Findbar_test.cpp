// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl+F in the main window, from the keyboard: a catalogue item or a slot
// found by a part of its name, typed, pasted or put in by the input method.
#include "Keyfixture.h"

#include "app/windows/Contrast.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QTest>

#include <utility>
#include <vector>

namespace kel::test {
namespace {

class Find : public TKeyboardFixture {
protected:
    // Two swords among the items; the save's slot 0 is empty, slot 1 holds a potion.
    void StartOnSample()
    {
        folder.WriteFactory({{"回復の薬", {1, 0, 0}},
                             {"魔法の薬", {1, 1, 0}},
                             {"ロングソード", {36, 2, 0}},
                             {"ショートソード", {36, 3, 0}},
                             {"鋼の盾", {48, 0, 1}}});
        folder.WriteTarget("Save", {{1, 1, 12, 0, 0}});
        StartActive();
        Open("Save");
    }
    QLineEdit* Field() const { return form->findChild<QLineEdit*>(QStringLiteral("FindBar")); }
    QString Note() const
    {
        const QLabel* note = form->findChild<QLabel*>(QStringLiteral("FindNote"));
        return note->isVisible() ? note->text() : QString();
    }
    // Each character as a key that types it, as a keyboard layout of its own would.
    static void Type(const QString& text)
    {
        for (const char32_t c : text.toUcs4())
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString::fromUcs4(&c, 1),
                                Qt::NoModifier);
    }
    // Where every control of the window is, and whether it shows.
    std::vector<std::pair<QRect, bool>> Placement() const
    {
        std::vector<std::pair<QRect, bool>> placed;
        for (const QWidget* control : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (control != Field())
                placed.emplace_back(control->geometry(), control->isVisible());
        return placed;
    }
};

// The path: Ctrl+F, part of a name, Enter, << To Item Box, SAVE.
TEST_F(Find, TypingSelectsTheFirstItemThatHoldsItAndEnterKeepsIt)
{
    StartOnSample();
    ui->TargetListBox->setFocus();
    Press(Qt::Key_Down);
    ASSERT_EQ(Selected(ui->TargetListBox), 0) << "the empty slot";
    ASSERT_TRUE(TabTo("FactoryListBox"));
    const auto placed = Placement();

    Press(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(Field()->isVisible());
    EXPECT_EQ(Focused(), "FindBar");
    EXPECT_EQ(Field()->placeholderText(), "アイテム工場を名前で検索");
    EXPECT_EQ(Field()->geometry(), QRect(376, 10, 209, 20)) << "over the factory's heading";
    EXPECT_EQ(Placement(), placed) << "no control moved";

    Type(QStringLiteral("ソード"));
    EXPECT_EQ(Selected(ui->FactoryListBox), 2) << "ロングソード, the first that holds it";
    EXPECT_EQ(Note(), "1/2");
    EXPECT_EQ(Buttons(), "10001111") << "EDIT, REMOVE and << To Item Box follow the selection";
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        int row;
        const char* note;
    } steps[] = {
        {Qt::Key_F3, Qt::NoModifier, 3, "2/2"},
        {Qt::Key_F3, Qt::NoModifier, 2, "1/2"},
        {Qt::Key_F3, Qt::ShiftModifier, 3, "2/2"},
    };
    for (const auto& step : steps) {
        Press(step.key, step.modifiers);
        EXPECT_EQ(Selected(ui->FactoryListBox), step.row);
        EXPECT_EQ(Note(), step.note);
    }

    Press(Qt::Key_Return);
    EXPECT_FALSE(Field()->isVisible());
    EXPECT_EQ(Focused(), "FactoryListBox");
    EXPECT_EQ(Selected(ui->FactoryListBox), 3) << "Enter keeps the selection";
    EXPECT_EQ(seam->DialogsShown, 0) << "Enter in the field is not EDIT";
    PressMnemonic(Qt::Key_I);
    EXPECT_EQ(Slot(0), "ショートソード [1]");
    Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(folder.SlotBytes("Save", 0), std::string("\x24\x01\x03\x00", 4));
    EXPECT_EQ(Placement(), placed);
}

// Japanese comes pasted or from the input method, which commits what it
// composed: the find follows the text once it is in the field.
TEST_F(Find, PastedAndComposedTextFinds)
{
    StartOnSample();
    Press(Qt::Key_F, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(QStringLiteral("鋼の"));
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Field()->text(), "鋼の");
    EXPECT_EQ(Selected(ui->FactoryListBox), 4);

    Press(Qt::Key_A, Qt::ControlModifier);
    Press(Qt::Key_Delete);
    QInputMethodEvent composing(QStringLiteral("まほう"), {});
    QApplication::sendEvent(Field(), &composing);
    EXPECT_EQ(Selected(ui->FactoryListBox), 4) << "still composing";
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("魔法"));
    QApplication::sendEvent(Field(), &committed);
    EXPECT_EQ(Field()->text(), "魔法");
    EXPECT_EQ(Selected(ui->FactoryListBox), 1);
    EXPECT_EQ(Note(), "1/1");
}

// With the focus in the slot list, the slots' names are searched: what the
// rows show, without their counts.
TEST_F(Find, TheSlotListSearchesTheSlotsNames)
{
    StartOnSample();
    ASSERT_TRUE(TabTo("TargetListBox"));
    Press(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(Field()->placeholderText(), "アイテムボックスを名前で検索");
    EXPECT_EQ(Field()->geometry(), QRect(8, 10, 209, 20)) << "over the item box's heading";
    Type(QStringLiteral("回復"));
    EXPECT_EQ(Selected(ui->TargetListBox), 1);
    EXPECT_EQ(Buttons(), "10110100") << "a filled slot: REMOVE, To Factory";
    Press(Qt::Key_A, Qt::ControlModifier);
    Type(QStringLiteral("no item"));
    EXPECT_EQ(Selected(ui->TargetListBox), 0);
    EXPECT_EQ(Note(), "1/63");
    Press(Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(Selected(ui->TargetListBox), 63) << "round to the last";
    Press(Qt::Key_A, Qt::ControlModifier);
    Type(QStringLiteral("12"));
    EXPECT_EQ(Note(), "見つかりません") << "a count is no name";
    EXPECT_EQ(Selected(ui->TargetListBox), 63) << "the selection stays";

    Press(Qt::Key_Escape);
    EXPECT_FALSE(Field()->isVisible());
    EXPECT_EQ(Focused(), "TargetListBox");
    EXPECT_EQ(Selected(ui->FactoryListBox), -1) << "the catalogue was not searched";
}

// Nothing found is said in the field, in a colour of its own that its text
// reads on, with no box: also for a text Shift-JIS cannot write.
TEST_F(Find, NothingFoundIsShownInTheField)
{
    StartOnSample();
    Press(Qt::Key_F, Qt::ControlModifier);
    const QPalette usual = Field()->palette();
    Type(QStringLiteral("ロング"));
    ASSERT_EQ(Selected(ui->FactoryListBox), 2);
    for (const QString& text : {QStringLiteral("斧"), QStringLiteral("😀")}) {
        SCOPED_TRACE(text.toStdString());
        Press(Qt::Key_A, Qt::ControlModifier);
        Type(text);
        EXPECT_EQ(Note(), "見つかりません");
        EXPECT_EQ(Selected(ui->FactoryListBox), 2) << "the selection stays";
        const QPalette shown = Field()->palette();
        EXPECT_NE(shown.color(QPalette::Base), usual.color(QPalette::Base));
        EXPECT_GE(ContrastRatio(shown.color(QPalette::Base), shown.color(QPalette::Text)), ReadableContrast);
        const QLabel* note = form->findChild<QLabel*>(QStringLiteral("FindNote"));
        EXPECT_TRUE(Field()->rect().contains(note->geometry()));
        EXPECT_LE(note->fontMetrics().horizontalAdvance(note->text()), note->width());
    }
    EXPECT_TRUE(seam->Messages.empty());
    Press(Qt::Key_Backspace);
    EXPECT_EQ(Note(), "") << "an empty field says nothing";
    EXPECT_EQ(Field()->palette().color(QPalette::Base), usual.color(QPalette::Base));
}

// The field goes away when the focus goes elsewhere in the window, keeps its
// text for the next Ctrl+F, and F3 in a list opens it again on that list.
TEST_F(Find, TheFieldGoesAwayAndComesBackWithItsText)
{
    StartOnSample();
    Press(Qt::Key_F, Qt::ControlModifier);
    Type(QStringLiteral("薬"));
    ASSERT_EQ(Selected(ui->FactoryListBox), 0);
    Press(Qt::Key_Tab);
    EXPECT_FALSE(Field()->isVisible()) << "Tab left it";
    Press(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(Field()->selectedText(), "薬") << "typing replaces the last text";
    QTest::mouseClick(ui->FactoryListBox->viewport(), Qt::LeftButton, {},
                      ui->FactoryListBox->visualRect(ui->FactoryListBox->model()->index(4, 0)).center());
    EXPECT_FALSE(Field()->isVisible()) << "a click in the list left it";
    EXPECT_EQ(Selected(ui->FactoryListBox), 4);

    Press(Qt::Key_F3);
    EXPECT_TRUE(Field()->isVisible());
    EXPECT_EQ(Selected(ui->FactoryListBox), 0) << "the next match, round from the last row";
    EXPECT_EQ(Note(), "1/2");
    Press(Qt::Key_F3);
    EXPECT_EQ(Selected(ui->FactoryListBox), 1);
    Press(Qt::Key_Escape);
    EXPECT_EQ(Focused(), "FactoryListBox") << "back where it came from";
}

}  // namespace
}  // namespace kel::test
