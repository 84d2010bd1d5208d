#include "Editorfixture.h"

#include <QScrollBar>

namespace kel::test {
namespace {

using Factory = TEditorFixture;

const QString Undefined = QStringLiteral("- 未定義のアイテム -");

TEST_F(Factory, TakingSlotsNamesThemInSequence)
{
    WriteTarget("Save", {{0, 10, 1, 0, 0}, {1, 11, 1, 0, 0}, {2, 12, 1, 0, 0}, {3, 13, 1, 0, 0}});
    Start();
    Open("Save");
    for (int slot : {0, 1, 2}) {
        SelectSlot(slot);
        Click(form->ToFactoryBtn);
        EXPECT_EQ(Selected(form->FactoryListBox), slot) << "the new item is selected";
        EXPECT_EQ(Selected(form->TargetListBox), slot) << "the slot stays selected";
    }
    EXPECT_EQ(Rows(form->FactoryListBox),
              (QStringList{"新しいアイテム", "新しいアイテム(1)", "新しいアイテム(2)"}));
    EXPECT_EQ(Slot(1), "新しいアイテム(1) [1]");
    TKELConfigElement* second = form->GetItems()->GetElements(1);
    EXPECT_EQ(second->ReadInteger("Kind"), 11);
    EXPECT_EQ(second->GetValues(0)->GetName(), "Kind");
    EXPECT_EQ(second->GetValues(2)->GetName(), "SubType2");

    form->GetItems()->GetElements(0)->SetCaption("renamed");
    SelectSlot(3);
    Click(form->ToFactoryBtn);
    EXPECT_EQ(Rows(form->FactoryListBox).last(), "新しいアイテム");
}

TEST_F(Factory, TakingKnownSlotSaysDuplicate)
{
    WriteFactory({{"剣", 10, 1, 2}});
    WriteTarget("Save", {{0, 10, 5, 1, 2}});
    Start();
    Open("Save");
    SelectSlot(0);
    Click(form->ToFactoryBtn);
    ASSERT_EQ(seam->Messages.size(), 1u);
    EXPECT_EQ(LastMessage().text, "このアイテムは、すでに登録されています。");
    EXPECT_EQ(LastMessage().title, "アイテムの重複");
    EXPECT_EQ(LastMessage().icon, QMessageBox::Critical);
    EXPECT_EQ(form->GetItems()->GetElementCount(), 1);
}

TEST_F(Factory, FillingUsesClampedCount)
{
    WriteFactory({{"剣", 10, 1, 2}});
    WriteTarget("Save", {});
    Start();
    Open("Save");
    const struct {
        QString text;
        int count;
    } cases[] = {{"0", 1}, {"-5", 1}, {"300", 255}, {"abc", 1}, {"", 1}, {"255", 255}, {"17", 17}};
    int slot = 0;
    for (const auto& c : cases) {
        form->ToItemCounterEd->setText(c.text);
        SelectSlot(slot);
        SelectItem(0);
        ASSERT_TRUE(form->ToTargetBtn->isEnabled());
        Click(form->ToTargetBtn);
        EXPECT_EQ(form->GetItemBox().Slot(slot).Count, c.count) << c.text.toStdString();
        EXPECT_EQ(Slot(slot), QString("剣 [%1]").arg(c.count));
        EXPECT_EQ(Buttons(), "11110111") << "the slot is now filled";
        ++slot;
    }
    const TItemSlot filled = form->GetItemBox().Slot(0);
    EXPECT_EQ(filled.Kind, 10);
    EXPECT_EQ(filled.SubType1, 1);
    EXPECT_EQ(filled.SubType2, 2);
}

TEST_F(Factory, FillingFromBrokenItemLeavesSlotAlone)
{
    WriteFileBytes(Path("Factory.cfg"), "[TOP]{[Broken]{<Kind>\"10\"<SubType1>\"1\"}}");
    WriteTarget("Save", {});
    Start();
    Open("Save");
    SelectSlot(5);
    SelectItem(0);
    Click(form->ToTargetBtn);
    ASSERT_EQ(seam->Messages.size(), 1u);
    EXPECT_EQ(LastMessage().icon, QMessageBox::Critical);
    EXPECT_TRUE(form->GetItemBox().Slot(5).IsEmpty());
    EXPECT_FALSE(form->TargetSaveBtn->isEnabled());
}

TEST_F(Factory, UpDownStepsTheCountWithinRange)
{
    Start();
    form->ToItemCounterEd->setText("254");
    form->UpDown1->Step(+1);
    form->UpDown1->Step(+1);
    EXPECT_EQ(form->ToItemCounterEd->text(), "255");
    form->ToItemCounterEd->setText("1");
    form->UpDown1->Step(-1);
    EXPECT_EQ(form->ToItemCounterEd->text(), "1");
}

TEST_F(Factory, CreateConfirmedAddsAndSelectsItem)
{
    WriteFactory({{"A", 1, 0, 0}});
    WriteTarget("Save", {{0, 9, 2, 0, 0}});
    Start();
    Open("Save");
    seam->Accept<TItemPropertyDlg>([](TItemPropertyDlg* d) {
        EXPECT_EQ(d->windowTitle(), "アイテムの新規作成");
        EXPECT_EQ(d->OkBtn->text(), "新規作成");
        EXPECT_EQ(d->ItemNameEd->text(), "新しいアイテム");
        EXPECT_EQ(d->ItemKindEd->text(), "0");
        d->ItemNameEd->setText("鎧");
        d->ItemKindEd->setText("9");
    });
    Click(form->FactoryCreateBtn);
    EXPECT_EQ(Rows(form->FactoryListBox), (QStringList{"A", "鎧"}));
    EXPECT_EQ(Selected(form->FactoryListBox), 1);
    EXPECT_EQ(Slot(0), "鎧 [2]");
    EXPECT_EQ(Buttons(), "10000111");
}

TEST_F(Factory, CreateCancelledLeavesNoTrace)
{
    Start();
    seam->Cancel();
    Click(form->FactoryCreateBtn);
    EXPECT_EQ(form->GetItems()->GetElementCount(), 0);
    EXPECT_EQ(form->FactoryListBox->count(), 0);
    EXPECT_EQ(form->NewItemName(), Sjis("新しいアイテム"));
}

TEST_F(Factory, CreateEndedByErrorRemovesFreshItem)
{
    // An item lacking a code makes the duplicate scan raise.
    WriteFileBytes(Path("Factory.cfg"), "[TOP]{[Broken]{<Kind>\"10\"}}");
    Start();
    seam->Accept<TItemPropertyDlg>([](TItemPropertyDlg* d) { d->ItemKindEd->setText("3"); });
    Click(form->FactoryCreateBtn);
    ASSERT_EQ(seam->Messages.size(), 1u);
    EXPECT_EQ(LastMessage().icon, QMessageBox::Critical);
    EXPECT_EQ(form->GetItems()->GetElementCount(), 1);
    EXPECT_EQ(Rows(form->FactoryListBox), QStringList{"Broken"});
}

TEST_F(Factory, EditRenamesAndRecodesSlots)
{
    WriteFactory({{"A", 1, 0, 0}, {"B", 2, 0, 0}});
    WriteTarget("Save", {{0, 1, 1, 0, 0}, {1, 3, 1, 0, 0}});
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
    Click(form->FactoryEditBtn);
    EXPECT_EQ(Rows(form->FactoryListBox), (QStringList{"C", "B"}));
    EXPECT_EQ(Selected(form->FactoryListBox), 0);
    EXPECT_EQ(Slot(0), "- 未定義のアイテム - [1]");
    EXPECT_EQ(Slot(1), "C [1]");
    EXPECT_EQ(Selected(form->TargetListBox), 0);
}

TEST_F(Factory, EditRenameClashShowsMessageAndKeepsItem)
{
    WriteFactory({{"A", 1, 0, 0}, {"B", 2, 0, 0}});
    Start();
    SelectItem(0);
    seam->Accept<TItemPropertyDlg>([](TItemPropertyDlg* d) {
        d->ItemNameEd->setText("B");
        d->ItemKindEd->setText("7");
    });
    seam->Cancel();
    Click(form->FactoryEditBtn);
    ASSERT_EQ(seam->Messages.size(), 1u);
    EXPECT_EQ(LastMessage().title, "名前が既に使われている");
    const TKELConfigElement* a = form->GetItems()->GetElements(0);
    EXPECT_EQ(a->GetCaption(), "A");
    EXPECT_EQ(a->ReadInteger("Kind"), 1);
}

TEST_F(Factory, RemoveSelectsNextOrLastOrNothing)
{
    WriteFactory({{"A", 1, 0, 0}, {"B", 2, 0, 0}, {"C", 3, 0, 0}});
    WriteTarget("Save", {{0, 3, 1, 0, 0}});
    Start();
    Open("Save");
    SelectItem(2);
    Click(form->FactoryRemoveBtn);
    EXPECT_EQ(Rows(form->FactoryListBox), (QStringList{"A", "B"}));
    EXPECT_EQ(Selected(form->FactoryListBox), 1) << "the new last row";
    EXPECT_EQ(Slot(0), "- 未定義のアイテム - [1]");
    SelectItem(0);
    Click(form->FactoryRemoveBtn);
    EXPECT_EQ(Selected(form->FactoryListBox), 0);
    Click(form->FactoryRemoveBtn);
    EXPECT_EQ(form->FactoryListBox->count(), 0);
    EXPECT_EQ(Selected(form->FactoryListBox), -1);
    EXPECT_EQ(Buttons(), "10000100");
}

TEST_F(Factory, RemoveKeepsFactoryScrollPosition)
{
    std::vector<TCatalogueItem> items;
    for (int i = 0; i < 60; ++i)
        items.push_back({"item" + std::to_string(100 + i), i + 1, 0, 0});
    WriteFactory(items);
    Start();
    form->FactoryListBox->verticalScrollBar()->setValue(20);
    SelectItem(25);
    Click(form->FactoryRemoveBtn);
    EXPECT_EQ(form->FactoryListBox->verticalScrollBar()->value(), 20);
    EXPECT_EQ(Selected(form->FactoryListBox), 25);
    EXPECT_EQ(form->FactoryListBox->item(25)->text(), "item126");
}

TEST_F(Factory, ExitWritesCatalogueSortedWithCrLf)
{
    WriteFactory({{"b", 2, 0, 0}, {"新しいアイテム", 1, 0, 0}, {"B", 3, 0, 0}});
    Start();
    form->close();
    const std::string expected = "[TOP] {\r\n"
                                 "  [B] {\r\n    <Kind> \"3\"\r\n    <SubType1> \"0\"\r\n    <SubType2> \"0\"\r\n  }\r\n"
                                 "  [b] {\r\n    <Kind> \"2\"\r\n    <SubType1> \"0\"\r\n    <SubType2> \"0\"\r\n  }\r\n"
                                 "  [" + Sjis("新しいアイテム") +
                                 "] {\r\n    <Kind> \"1\"\r\n    <SubType1> \"0\"\r\n    <SubType2> \"0\"\r\n  }\r\n"
                                 "}\r\n";
    EXPECT_EQ(ReadFileBytes(Path("Factory.cfg")), expected);
}

TEST_F(Factory, ExitWithoutCatalogueWritesEmptyRoot)
{
    Start();
    form->close();
    EXPECT_EQ(ReadFileBytes(Path("Factory.cfg")), "[TOP] {\r\n}\r\n");
}

TEST_F(Factory, BrokenCatalogueIsShownAndKeptAtExit)
{
    const std::string broken = "[TOP]{[X]{<Kind>\"1\"}[X]{}}";
    WriteFileBytes(Path("Factory.cfg"), broken);
    WriteTarget("Save", {});
    Start();
    ASSERT_EQ(seam->Messages.size(), 1u);
    EXPECT_EQ(LastMessage().icon, QMessageBox::Critical);
    EXPECT_EQ(LastMessage().text, "TKELConfigElement: Caption 'X' が重複しています。");
    EXPECT_TRUE(form->CatalogueLoadFailed());
    form->close();
    EXPECT_EQ(ReadFileBytes(Path("Factory.cfg")), broken);
    EXPECT_EQ(seam->Messages.size(), 2u) << "the user is told the catalogue was not saved";
}

}  // namespace
}  // namespace kel::test
