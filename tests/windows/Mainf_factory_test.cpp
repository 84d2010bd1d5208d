// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Editorfixture.h"

#include "app/windows/Contrast.h"
#include "tests/core/Editorprobe.h"

#include <QScrollBar>

namespace kel::test {
namespace {

// Drives the catalogue list and the buttons around it by clicks, keys and typed text, then checks
// the rows, slot labels, button flags, message boxes and files that result. A test writes its
// files into the folder first, because Start() loads them, and opens a save when slots matter.
// Replies to dialogs and boxes are queued on the seam before the click or close that raises them.
// Slot records read slot, kind, count and two subtypes; catalogue items carry a caption, a kind
// and two subtypes.
class Factory : public TEditorFixture {
protected:
    // 60 items, item100 to item159: more rows than the list shows at once.
    void WriteLongCatalogue()
    {
        std::vector<TCatalogueItem> items;
        // Kinds run from 1 to 60, so no two items share their codes, and kind 200 stays free for
        // an item created later.
        for (int i = 0; i < 60; ++i)
            items.push_back({"item" + std::to_string(100 + i), {i + 1, 0, 0}});
        folder.WriteFactory(items);
    }
};

TEST_F(Factory, TakingASlotSelectsTheNewItem)
{
    folder.WriteTarget("Save", {{0, 10, 1, 0, 0}, {1, 11, 1, 0, 0}});
    Start();
    Open("Save");
    // Kinds 10 and 11 differ, so the second take is no duplicate; only the default caption is
    // already used, hence the "(1)". The list starts empty, so the new row has the same number as
    // the slot and one value serves both checks.
    for (int slot : {0, 1}) {
        SelectSlot(slot);
        Click(ui->ToFactoryBtn);
        EXPECT_EQ(Selected(ui->FactoryListBox), slot) << "the new item is selected";
        EXPECT_EQ(Selected(ui->TargetListBox), slot) << "the slot stays selected";
    }
    EXPECT_EQ(Rows(ui->FactoryListBox), (QStringList{"新しいアイテム", "新しいアイテム(1)"}));
    EXPECT_EQ(Slot(1), "新しいアイテム(1) [1]");
    EXPECT_EQ(Buttons(), "10110111");
}

TEST_F(Factory, TakingAKnownSlotSaysDuplicate)
{
    // Kind 10 with subtypes 1 and 2, as in the slot; the slot's count of 5 plays no part in the
    // match.
    folder.WriteFactory({{"剣", {10, 1, 2}}});
    folder.WriteTarget("Save", {{0, 10, 5, 1, 2}});
    Start();
    Open("Save");
    SelectSlot(0);
    Click(ui->ToFactoryBtn);
    ASSERT_EQ(seam->Messages.size(), 1u);
    EXPECT_EQ(LastMessage().text, "このアイテムは、すでに登録されています。");
    EXPECT_EQ(LastMessage().title, "アイテムの重複");
    EXPECT_EQ(LastMessage().icon, QMessageBox::Critical);
    EXPECT_EQ(Rows(ui->FactoryListBox), QStringList{"剣"});
}

TEST_F(Factory, FillingTakesTheCountFromItsEdit)
{
    folder.WriteFactory({{"剣", {10, 1, 2}}});
    folder.WriteTarget("Save", {});
    Start();
    Open("Save");
    const struct {
        QString text;
        // A number above the range is cut to 255, text that is no number counts as 1, and 17 is
        // taken as typed.
        int count;
    } cases[] = {{"300", 255}, {"abc", 1}, {"17", 17}};
    int slot = 0;
    for (const auto& c : cases) {
        ui->ToItemCounterEd->setText(c.text);
        SelectSlot(slot);
        SelectItem(0);
        ASSERT_TRUE(ui->ToTargetBtn->isEnabled());
        Click(ui->ToTargetBtn);
        EXPECT_EQ(Slot(slot), QString("剣 [%1]").arg(c.count));
        EXPECT_EQ(Selected(ui->TargetListBox), slot);
        EXPECT_EQ(Buttons(), "11110111") << "the slot is now filled";
        // The next round fills a slot that is still empty, so a label left by this round cannot
        // pass for the next one.
        ++slot;
    }
}

// The slot can be filled, but the catalogue cannot name it then: the window
// shows the error, and the slot, the list and SAVE stay as they were.
TEST_F(Factory, FillThatCannotBeListedChangesNothing)
{
    // Broken, in row 0, lacks its Kind and SubType2, which is what keeps a filled slot from being
    // named. Good, in row 1, is whole, so its codes 10, 1 and 0 can be put into a slot.
    WriteFileBytes(Path(FactoryFileName), "[TOP]{[Broken]{<SubType1>\"0\"}[Good]{<Kind>\"10\"<SubType1>\"1\"<SubType2>\"0\"}}");
    folder.WriteTarget("Save", {});
    Start();
    Open("Save");
    SelectSlot(5);
    SelectItem(1);
    // Taken after both selections, so that only the click can make the screen differ.
    const std::string before = Screen();
    Click(ui->ToTargetBtn);
    ASSERT_EQ(seam->Messages.size(), 1u);
    EXPECT_EQ(LastMessage().icon, QMessageBox::Critical);
    EXPECT_EQ(Screen(), before);
    // Read from the editor's own box, since an unchanged screen alone would not prove that the
    // slot is empty again.
    EXPECT_TRUE(TItemBoxEditorProbe::ItemBox(Editor()).Slot(5).IsEmpty());
}

TEST_F(Factory, UpDownStepsTheCountWithinRange)
{
    Start();
    // 254 steps up to 255 and holds there on the second step; further down, 1 holds against a step
    // down.
    ui->ToItemCounterEd->setText("254");
    ui->UpDown1->Step(+1);
    ui->UpDown1->Step(+1);
    EXPECT_EQ(ui->ToItemCounterEd->text(), "255");
    ui->ToItemCounterEd->setText("1");
    ui->UpDown1->Step(-1);
    EXPECT_EQ(ui->ToItemCounterEd->text(), "1");
    // Up and Down typed in the edit step like the arrows.
    ui->ToItemCounterEd->setText("7");
    // 7 goes to 8, then 9, then back to 8.
    QTest::keyClick(ui->ToItemCounterEd, Qt::Key_Up);
    QTest::keyClick(ui->ToItemCounterEd, Qt::Key_Up);
    QTest::keyClick(ui->ToItemCounterEd, Qt::Key_Down);
    EXPECT_EQ(ui->ToItemCounterEd->text(), "8");
}

TEST_F(Factory, CreateRunsTheDialogAndSelectsTheNewItem)
{
    folder.WriteFactory({{"A", {1, 0, 0}}});
    folder.WriteTarget("Save", {{0, 9, 2, 0, 0}});
    Start();
    Open("Save");
    // The checks in this handler run on the open dialog, before anything is typed, so they see the
    // values it offers.
    seam->Accept<TItemPropertyDlg>([](TItemPropertyDlg* d) {
        EXPECT_EQ(d->windowTitle(), "アイテムの新規作成");
        EXPECT_EQ(d->OkBtn->text(), "新規作成");
        EXPECT_EQ(d->ItemNameEd->text(), "新しいアイテム");
        EXPECT_EQ(d->ItemKindEd->text(), "0");
        d->ItemNameEd->setText("鎧");
        // Slot 0 already holds kind 9 with subtypes 0 and 0, a combination no item had. The new
        // item matches it, which is why the slot takes its name below.
        d->ItemKindEd->setText("9");
    });
    Click(ui->FactoryCreateBtn);
    EXPECT_EQ(Rows(ui->FactoryListBox), (QStringList{"A", "鎧"}));
    EXPECT_EQ(Selected(ui->FactoryListBox), 1);
    EXPECT_EQ(Slot(0), "鎧 [2]");
    EXPECT_EQ(Buttons(), "10000111");

    seam->Cancel();
    Click(ui->FactoryCreateBtn);
    EXPECT_EQ(Rows(ui->FactoryListBox), (QStringList{"A", "鎧"})) << "a cancelled item leaves no trace";
}

TEST_F(Factory, CreateEndedByErrorShowsItAndRemovesTheFreshItem)
{
    // An item lacking a code makes the dialog's duplicate scan raise.
    WriteFileBytes(Path(FactoryFileName), "[TOP]{[Broken]{<Kind>\"10\"}}");
    Start();
    seam->Accept<TItemPropertyDlg>([](TItemPropertyDlg* d) { d->ItemKindEd->setText("3"); });
    Click(ui->FactoryCreateBtn);
    ASSERT_EQ(seam->Messages.size(), 1u);
    EXPECT_EQ(LastMessage().icon, QMessageBox::Critical);
    // Only the item from the file remains, so the one made for the dialog went when the error
    // ended it.
    EXPECT_EQ(Rows(ui->FactoryListBox), QStringList{"Broken"});
}

TEST_F(Factory, EditRunsTheDialogAndRenamesSlots)
{
    folder.WriteFactory({{"A", {1, 0, 0}}, {"B", {2, 0, 0}}});
    // Slot 0 holds A's kind 1, and slot 1 holds kind 3, which no item has yet. Moving A to kind 3
    // therefore unnames slot 0 and names slot 1, although neither slot is edited.
    folder.WriteTarget("Save", {{0, 1, 1, 0, 0}, {1, 3, 1, 0, 0}});
    Start();
    Open("Save");
    SelectSlot(0);
    SelectItem(0);
    seam->Accept<TItemPropertyDlg>([](TItemPropertyDlg* d) {
        EXPECT_EQ(d->windowTitle(), "アイテムのプロパティ - [A]");
        EXPECT_EQ(d->OkBtn->text(), "確  定");
        d->ItemNameEd->setText("C");
        d->ItemKindEd->setText("3");
    });
    Click(ui->FactoryEditBtn);
    EXPECT_EQ(Rows(ui->FactoryListBox), (QStringList{"C", "B"}));
    EXPECT_EQ(Selected(ui->FactoryListBox), 0);
    EXPECT_EQ(Slot(0), "- 未定義のアイテム - [1]");
    EXPECT_EQ(Slot(1), "C [1]");
    EXPECT_EQ(Selected(ui->TargetListBox), 0);
}

TEST_F(Factory, EditRefusedThenCancelledKeepsTheItem)
{
    folder.WriteFactory({{"A", {1, 0, 0}}, {"B", {2, 0, 0}}});
    Start();
    SelectItem(0);
    seam->Accept<TItemPropertyDlg>([](TItemPropertyDlg* d) {
        d->ItemNameEd->setText("B");
        d->ItemKindEd->setText("7");
    });
    // The name B is taken, so the accepted dialog is refused and needs a second reply to end it.
    // The replies must be queued in this order.
    seam->Cancel();
    Click(ui->FactoryEditBtn);
    ASSERT_EQ(seam->Messages.size(), 1u);
    EXPECT_EQ(LastMessage().title, "名前が既に使われている");
    EXPECT_EQ(Rows(ui->FactoryListBox), (QStringList{"A", "B"}));
    // The rows show captions only, so the codes are read from the catalogue to prove that the
    // typed kind 7 never reached A.
    EXPECT_EQ(ReadItemCodes(*TItemBoxEditorProbe::Catalogue(Editor()).GetElements(0)), (TItemCodes{1, 0, 0}));
}

TEST_F(Factory, RemoveSelectsNextOrLastOrNothing)
{
    folder.WriteFactory({{"A", {1, 0, 0}}, {"B", {2, 0, 0}}, {"C", {3, 0, 0}}});
    folder.WriteTarget("Save", {{0, 3, 1, 0, 0}});
    Start();
    Open("Save");
    // C is the last row, so there is no next item to select and the selection falls back to row 1.
    SelectItem(2);
    Click(ui->FactoryRemoveBtn);
    EXPECT_EQ(Rows(ui->FactoryListBox), (QStringList{"A", "B"}));
    EXPECT_EQ(Selected(ui->FactoryListBox), 1) << "the new last row";
    EXPECT_EQ(Slot(0), "- 未定義のアイテム - [1]");
    SelectItem(0);
    Click(ui->FactoryRemoveBtn);
    // B has moved up into row 0, so the same row number now selects the next item.
    EXPECT_EQ(Selected(ui->FactoryListBox), 0);
    Click(ui->FactoryRemoveBtn);
    EXPECT_EQ(ui->FactoryListBox->model()->rowCount(), 0);
    EXPECT_EQ(Selected(ui->FactoryListBox), -1);
    EXPECT_EQ(Buttons(), "10000100");
}

TEST_F(Factory, RemoveKeepsTheFactoryScrollPosition)
{
    WriteLongCatalogue();
    Start();
    ui->FactoryListBox->verticalScrollBar()->setValue(20);
    // Row 25 holds item125. Removing it moves item126 up into that row, so neither the selected
    // row nor the scroll value should change.
    SelectItem(25);
    Click(ui->FactoryRemoveBtn);
    EXPECT_EQ(ui->FactoryListBox->verticalScrollBar()->value(), 20);
    EXPECT_EQ(Selected(ui->FactoryListBox), 25);
    EXPECT_EQ(Row(ui->FactoryListBox, 25), "item126");
}

// The rows a user sees after CREATE: the list shows the new last row, drawn
// selected, whatever was in view before.
TEST_F(Factory, CreateBringsTheNewItemIntoView)
{
    WriteLongCatalogue();
    Start();
    QListView* list = ui->FactoryListBox;
    seam->Accept<TItemPropertyDlg>([](TItemPropertyDlg* d) {
        d->ItemNameEd->setText("new");
        d->ItemKindEd->setText("200");
    });
    Click(ui->FactoryCreateBtn);
    // The 60 written items fill rows 0 to 59, which puts the new one at 60.
    const QModelIndex added = list->model()->index(60, 0);
    ASSERT_EQ(added.data().toString(), "new");
    EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(added))) << "scrolled to the new row";

    // The list is painted into an image because the selection model cannot tell what is actually
    // drawn.
    QImage shot(list->viewport()->size(), QImage::Format_RGB32);
    list->viewport()->render(&shot);
    const QRect row = list->visualRect(added);
    const QPalette& palette = list->palette();
    // The expected colour is worked out from the list's own palette, so the test does not depend
    // on the colours of the desktop it runs on.
    const QColor band = ReadableBand(palette.color(QPalette::Active, QPalette::Highlight),
                                     palette.color(QPalette::Active, QPalette::HighlightedText),
                                     palette.color(QPalette::Active, QPalette::Base));
    // This point lies just inside the right end of the row, past the short caption, so it shows
    // the band and not a letter.
    EXPECT_EQ(shot.pixelColor(row.right() - 2, row.center().y()), band) << "drawn selected";
}

TEST_F(Factory, ClosingTheWindowSavesTheCatalogue)
{
    // The captions differ only in case and are given with b first. Capitals sort ahead, so the
    // saved file must begin with B, though nothing was edited.
    folder.WriteFactory({{"b", {2, 0, 0}}, {"B", {3, 0, 0}}});
    Start();
    form->close();
    const std::string saved = ReadFileBytes(Path(FactoryFileName));
    // The 15 characters are the TOP line with its line break, 9 in all, then two spaces and "[B]
    // ".
    EXPECT_EQ(saved.substr(0, 15), "[TOP] {\r\n  [B] ") << "sorted by caption";
}

// The items read whole are shown; nothing of the catalogue can change; the
// target side works; the file is left as it was, without a further box.
TEST_F(Factory, UnreadableCatalogueIsShownReadOnlyThroughTheWindow)
{
    // The first X is whole and is kept; the second repeats its caption, and reading ends there
    // with the error.
    const std::string broken = "[TOP]{[X]{<Kind>\"1\"<SubType1>\"0\"<SubType2>\"0\"}[X]{}}";
    WriteFileBytes(Path(FactoryFileName), broken);
    folder.WriteTarget("Save", {{0, 1, 1, 0, 0}});
    Start();
    ASSERT_EQ(seam->Messages.size(), 1u);
    EXPECT_EQ(LastMessage().icon, QMessageBox::Critical);
    EXPECT_TRUE(LastMessage().text.startsWith("TKELConfigElement: Caption 'X' が重複しています。"))
        << LastMessage().text.toStdString();
    EXPECT_EQ(Rows(ui->FactoryListBox), QStringList{"X"});
    EXPECT_EQ(Buttons(), "00000000");
    Open("Save");
    SelectSlot(0);
    SelectItem(0);
    // The last three flags are 111 in the other tests where an item is selected. Here they stay 0,
    // while the others still follow the slot, filled here and empty in the next step.
    EXPECT_EQ(Buttons(), "10100000");
    SelectSlot(1);
    EXPECT_EQ(Buttons(), "10001000");
    Click(ui->ToTargetBtn);
    EXPECT_EQ(Slot(1), "X [1]");
    seam->Answers.push_back(QMessageBox::Discard);  // the filled slot, unsaved
    form->close();
    EXPECT_EQ(ReadFileBytes(Path(FactoryFileName)), broken);
    EXPECT_EQ(seam->Messages.size(), 2u) << "the unsaved-edit question, and no box about the catalogue";
}

// The catalogue is read beside the window being built: the deepest nesting
// the reader follows, and the error past it, reach the window as before.
TEST_F(Factory, CatalogueNestedTooDeeplyIsReportedAtStartUp)
{
    std::string nested = "[TOP]{[Item]{<Kind>\"1\"<SubType1>\"0\"<SubType2>\"0\"}";
    // None of these levels is closed, yet the error expected is the one about depth, so the reader
    // must give up before it reaches the end of the text. Item comes first and is complete, so it
    // is still listed.
    for (int depth = 0; depth < 5000; ++depth)
        nested += "[E]{";
    WriteFileBytes(Path(FactoryFileName), nested);
    Start();
    ASSERT_EQ(seam->Messages.size(), 1u);
    EXPECT_NE(LastMessage().text.indexOf("要素の入れ子が深すぎます。"), -1) << LastMessage().text.toStdString();
    EXPECT_EQ(Rows(ui->FactoryListBox), QStringList{"Item"});
}

}  // namespace
}  // namespace kel::test
