#include "Editorfixture.h"

#include <QScrollBar>

#include <filesystem>

namespace kel::test {
namespace {

using Target = TEditorFixture;

const QString NoItem = QStringLiteral("- no item -");
const QString Undefined = QStringLiteral("- 未定義のアイテム -");

TEST_F(Target, StartsWithoutTargetsOrCatalogue)
{
    Start();
    EXPECT_EQ(form->windowTitle(), "GRIM VAULT 2  ITEM BOX EDITOR 1.0");
    EXPECT_EQ(form->TargetComboBox->count(), 0);
    EXPECT_EQ(form->TargetComboBox->currentIndex(), -1);
    EXPECT_EQ(form->FactoryListBox->count(), 0);
    EXPECT_EQ(form->TargetListBox->count(), 0);
    EXPECT_EQ(Buttons(), "00000100");
    EXPECT_TRUE(seam->Messages.empty());
}

TEST_F(Target, StartsWithTargetsAndCatalogueInStoredOrder)
{
    WriteTarget("B", {});
    WriteTarget("A", {});
    WriteFileBytes(Path("notes.txt"), "x");
    WriteFileBytes(Path(".hidden.GRIMVAULT2"), std::string(2048, '\0'));
    WriteFactory({{"剣", 5, 0, 0}, {"Apple", 1, 0, 0}});
    Start();
    QStringList entries = ComboEntries();
    entries.sort();
    EXPECT_EQ(entries, (QStringList{"A", "B"}));
    EXPECT_EQ(form->TargetComboBox->currentIndex(), -1);
    EXPECT_EQ(Rows(form->FactoryListBox), (QStringList{"剣", "Apple"}));
    EXPECT_EQ(Buttons(), "00000100");
}

TEST_F(Target, OpeningListsAllSlotsByNameAndCount)
{
    WriteFactory({{"剣", 5, 1, 2}, {"Same codes", 5, 1, 2}});
    WriteTarget("Save", {{0, 5, 15, 1, 2}, {1, 5, 0, 1, 3}, {2, 0, 9, 5, 1}, {63, 5, 255, 1, 2}});
    Start();
    Open("Save");
    ASSERT_EQ(form->TargetListBox->count(), 64);
    EXPECT_EQ(Slot(0), "剣 [15]");
    EXPECT_EQ(Slot(1), Undefined + " [0]");
    EXPECT_EQ(Slot(2), NoItem);
    EXPECT_EQ(Slot(63), "剣 [255]");
    EXPECT_EQ(Selected(form->TargetListBox), -1);
    EXPECT_EQ(Buttons(), "10000100");
}

TEST_F(Target, EnablingFollowsSelections)
{
    WriteFactory({{"剣", 5, 0, 0}});
    WriteTarget("Save", {{0, 5, 1, 0, 0}});
    Start();
    Open("Save");
    struct {
        int slot, item;
        std::string buttons;
    } cases[] = {
        {0, -1, "10110100"},  // filled slot
        {1, -1, "10000100"},  // empty slot, no item
        {1, 0, "10001111"},   // empty slot and an item: << To Item Box
        {0, 0, "10110111"},   // filled slot and an item: never << To Item Box
        {-1, 0, "10000111"},  // an item alone
    };
    for (const auto& c : cases) {
        form->TargetListBox->clearSelection();
        form->FactoryListBox->clearSelection();
        if (c.slot >= 0)
            SelectSlot(c.slot);
        if (c.item >= 0)
            SelectItem(c.item);
        EXPECT_EQ(Buttons(), c.buttons) << "slot " << c.slot << " item " << c.item;
    }
}

TEST_F(Target, RemoveClearsSlotKeepsViewAndEnablesSave)
{
    std::vector<TSlotBytes> filled;
    for (int i = 0; i < 64; ++i)
        filled.push_back({i, 7, i + 1, 0, 0});
    WriteTarget("Save", filled);
    Start();
    Open("Save");
    form->TargetListBox->scrollToBottom();
    const int top = form->TargetListBox->verticalScrollBar()->value();
    ASSERT_GT(top, 0);
    SelectSlot(50);
    Click(form->TargetRemoveBtn);
    EXPECT_EQ(Slot(50), NoItem);
    EXPECT_EQ(Selected(form->TargetListBox), 50);
    EXPECT_EQ(form->TargetListBox->verticalScrollBar()->value(), top);
    EXPECT_EQ(Buttons(), "11000100");
    EXPECT_EQ(SlotBytes("Save", 50), std::string("\x07\x33\0\0", 4)) << "nothing written before SAVE";
    Click(form->TargetSaveBtn);
    EXPECT_EQ(SlotBytes("Save", 50), std::string(4, '\0'));
    EXPECT_EQ(Buttons(), "10000100");
}

TEST_F(Target, ReopeningDropsUnsavedChanges)
{
    WriteTarget("Save", {{0, 7, 1, 0, 0}});
    Start();
    Open("Save");
    SelectSlot(0);
    Click(form->TargetRemoveBtn);
    Open("Save");
    EXPECT_EQ(Slot(0), Undefined + " [1]");
    EXPECT_EQ(Buttons(), "10000100");
}

TEST_F(Target, UnreadableTargetIsRefusedAndNothingChanges)
{
    WriteTarget("Good", {{0, 7, 1, 0, 0}});
    WriteFileBytes(Path("Short.GRIMVAULT2"), std::string(100, '\0'));
    Start();
    Open("Good");
    SelectSlot(0);
    Click(form->TargetRemoveBtn);
    const QStringList before = Rows(form->TargetListBox);
    const std::string buttons = Buttons();
    Open("Short");
    ASSERT_EQ(seam->Messages.size(), 1u);
    EXPECT_EQ(LastMessage().icon, QMessageBox::Critical);
    EXPECT_TRUE(LastMessage().text.contains("Short.GRIMVAULT2")) << LastMessage().text.toStdString();
    EXPECT_EQ(Rows(form->TargetListBox), before);
    EXPECT_EQ(Buttons(), buttons);
    EXPECT_EQ(form->TargetComboBox->currentText(), "Good") << "the box must still name the open file";
    Click(form->TargetSaveBtn);
    EXPECT_EQ(ReadFileBytes(Path("Short.GRIMVAULT2")).size(), 100u);
    EXPECT_EQ(SlotBytes("Good", 0), std::string(4, '\0'));
}

TEST_F(Target, FailedSaveSaysSoKeepsFileAndSaveEnabled)
{
    WriteTarget("Save", {{0, 7, 1, 0, 0}});
    Start();
    Open("Save");
    SelectSlot(0);
    Click(form->TargetRemoveBtn);
    // A folder in place of the file makes the replacement fail.
    const std::string original = ReadFileBytes(Path("Save.GRIMVAULT2"));
    std::filesystem::rename(Path("Save.GRIMVAULT2"), Path("kept"));
    std::filesystem::create_directory(Path("Save.GRIMVAULT2"));
    Click(form->TargetSaveBtn);
    ASSERT_EQ(seam->Messages.size(), 1u);
    EXPECT_TRUE(LastMessage().text.contains("Save.GRIMVAULT2"));
    EXPECT_TRUE(form->TargetSaveBtn->isEnabled());
    EXPECT_EQ(ReadFileBytes(Path("kept")), original);
}

TEST_F(Target, SaveAsToNewNameAddsEntryAndReopens)
{
    WriteTarget("Save", {{0, 7, 1, 0, 0}});
    Start();
    Open("Save");
    SelectSlot(0);
    Click(form->TargetRemoveBtn);
    seam->Accept<TSaveAsDlg>([](TSaveAsDlg* d) { d->NameEd->setText("Copy"); });
    Click(form->TargetSaveAsBtn);
    EXPECT_EQ(ComboEntries().count("Copy"), 1);
    EXPECT_EQ(form->TargetComboBox->currentText(), "Copy");
    EXPECT_EQ(SlotBytes("Copy", 0), std::string(4, '\0'));
    EXPECT_EQ(SlotBytes("Save", 0), std::string("\x07\x01\0\0", 4));
    EXPECT_EQ(Buttons(), "10000100");
}

TEST_F(Target, SaveAsOverExistingTargetAsksAndKeepsEntries)
{
    WriteTarget("A", {{0, 7, 1, 0, 0}});
    WriteTarget("B", {});
    Start();
    Open("A");
    const QStringList entries = ComboEntries();
    seam->Accept<TSaveAsDlg>([](TSaveAsDlg* d) { d->NameEd->setText("B"); });
    seam->Answers.push_back(QMessageBox::Yes);
    Click(form->TargetSaveAsBtn);
    EXPECT_EQ(ComboEntries(), entries);
    EXPECT_EQ(form->TargetComboBox->currentText(), "B");
    EXPECT_EQ(Slot(0), Undefined + " [1]");
    EXPECT_EQ(LastMessage().text, "B.GRIMVAULT2 ←このファイルは、既に存在します。\n上書きしますか？");
}

TEST_F(Target, SaveAsNoThenCancelWritesNothing)
{
    WriteTarget("A", {{0, 7, 1, 0, 0}});
    WriteTarget("B", {});
    Start();
    Open("A");
    const std::string before = ReadFileBytes(Path("B.GRIMVAULT2"));
    seam->Accept<TSaveAsDlg>([](TSaveAsDlg* d) { d->NameEd->setText("B"); });
    seam->Answers.push_back(QMessageBox::No);
    seam->Dialogs.push_back([](QDialog* d) {
        EXPECT_EQ(qobject_cast<TSaveAsDlg*>(d)->NameEd->text(), "B") << "the typed name stays";
        return int(QDialog::Rejected);
    });
    Click(form->TargetSaveAsBtn);
    EXPECT_EQ(ReadFileBytes(Path("B.GRIMVAULT2")), before);
    EXPECT_EQ(form->TargetComboBox->currentText(), "A");
}

TEST_F(Target, SaveAsOverUnlistedFileKeepsEntriesAndSelection)
{
    WriteTarget("A", {{0, 7, 1, 0, 0}});
    Start();
    WriteTarget("Late", {});  // appeared after the finder looked
    Open("A");
    SelectSlot(0);
    Click(form->TargetRemoveBtn);
    seam->Accept<TSaveAsDlg>([](TSaveAsDlg* d) { d->NameEd->setText("Late"); });
    seam->Answers.push_back(QMessageBox::Yes);
    Click(form->TargetSaveAsBtn);
    EXPECT_EQ(ComboEntries(), QStringList{"A"});
    EXPECT_EQ(form->TargetComboBox->currentText(), "A");
    EXPECT_FALSE(form->TargetSaveBtn->isEnabled());
    EXPECT_EQ(SlotBytes("Late", 0), std::string(4, '\0'));
}

TEST_F(Target, SaveKeepsEveryOtherByte)
{
    WriteTarget("Save", {{3, 9, 2, 1, 1}}, '\xA7');
    const std::string original = ReadFileBytes(Path("Save.GRIMVAULT2"));
    Start();
    Open("Save");
    SelectSlot(3);
    Click(form->TargetRemoveBtn);
    Click(form->TargetSaveBtn);
    const std::string saved = ReadFileBytes(Path("Save.GRIMVAULT2"));
    ASSERT_EQ(saved.size(), 2048u);
    for (std::size_t i = 0; i < saved.size(); ++i) {
        if (i < 0x5C4 + 12 || i >= 0x5C4 + 16) {
            ASSERT_EQ(saved[i], original[i]) << i;
        }
    }
}

TEST_F(Target, SelectingFromCodeFiresNoHandler)
{
    WriteTarget("Save", {{0, 7, 1, 0, 0}});
    Start();
    form->TargetComboBox->setCurrentIndex(0);
    EXPECT_EQ(form->TargetListBox->count(), 0) << "only the user's choice opens a target";
    form->SelectTarget("Save");
    EXPECT_EQ(form->TargetListBox->count(), 64);
    form->SelectTarget("Nothing");
    EXPECT_EQ(form->TargetComboBox->currentText(), "Save");
}

TEST_F(Target, PictureOpensVersionDialog)
{
    Start();
    seam->Dialogs.push_back([](QDialog* d) {
        auto* version = qobject_cast<TVersionDlg*>(d);
        EXPECT_NE(version, nullptr);
        EXPECT_EQ(version->Image1->pixmap().size(), QSize(144, 193));
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(form->Image1, Qt::LeftButton);
    EXPECT_EQ(seam->DialogsShown, 1);
}

}  // namespace
}  // namespace kel::test
