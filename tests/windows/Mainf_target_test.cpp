// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Editorfixture.h"

#include "app/core/Startplace.h"

#include <QScrollBar>

#include <filesystem>
#include <set>

namespace kel::test {
namespace {

using Target = TEditorFixture;

const QString NoItem = QStringLiteral("- no item -");
// The row text of a slot whose bytes match no catalogue item. The count still follows it in
// brackets, as in "- 未定義のアイテム - [1]" where a test writes kind 7 and no catalogue.
const QString Undefined = QStringLiteral("- 未定義のアイテム -");

// Two files that are not listable saves lie beside the two that are. The box entries are sorted
// before comparing, so the finder's order is left open, while the catalogue rows are compared
// unsorted: 剣 must stay ahead of Apple as in the file.
TEST_F(Target, StartsWithTargetsAndCatalogueInStoredOrder)
{
    folder.WriteTarget("B", {});
    folder.WriteTarget("A", {});
    WriteFileBytes(Path("notes.txt"), "x");
    WriteFileBytes(Path(".hidden.GRIMVAULT2"), std::string(2048, '\0'));
    folder.WriteFactory({{"剣", {5, 0, 0}}, {"Apple", {1, 0, 0}}});
    Start();
    QStringList entries = ComboEntries();
    entries.sort();
    EXPECT_EQ(entries, (QStringList{"A", "B"}));
    // Listing saves opens none of them: the box starts without a choice.
    EXPECT_EQ(ui->TargetComboBox->currentIndex(), -1);
    EXPECT_EQ(Rows(ui->FactoryListBox), (QStringList{"剣", "Apple"}));
    // Buttons() gives one digit per button, 1 for enabled. With no save open and nothing selected,
    // the sixth alone is on.
    EXPECT_EQ(Buttons(), "00000100");
}

// The finder the window sets up, the command line and the rule itself agree
// on which of a folder's names are saves.
TEST_F(Target, ListedAndOpenableSavesAreOneRule)
{
    // A single space before the extension counts as a name, but a bare ".GRIMVAULT2" starts with a
    // dot and is refused. The extension must match in case and end the name, so a trailing space
    // is enough to rule a file out.
    const struct {
        std::string name;
        bool save;
    } cases[] = {
        {"A.GRIMVAULT2", true},
        {"x.GRIMVAULT2.GRIMVAULT2", true},
        {" .GRIMVAULT2", true},
        {"\x83\x41.GRIMVAULT2", true},  // ア in Shift-JIS
        {".hidden.GRIMVAULT2", false},
        {".GRIMVAULT2", false},
        {"GRIMVAULT2", false},
        {"B.grimvault2", false},
        {"C.GRIMVAULT2.bak", false},
        {"D.GRIMVAULT2 ", false},
    };
    for (const auto& c : cases)
        WriteFileBytes(Path(c.name), std::string(2048, '\0'));
    // The files have to exist by now, because the finder looks at the folder during the start.
    Start();
    std::set<std::string> listed;
    for (int i = 0; i < ui->FileFinder->GetFiles().GetCount(); ++i)
        listed.insert(ui->FileFinder->GetFiles().GetItems(i)->GetName().toStdString());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Three separate paths are held to the same expected value, so a change to one of them
        // alone fails here. The comparison is by bytes: the Shift-JIS name must come back from the
        // finder unconverted to be found in the set.
        EXPECT_EQ(IsSaveFileName(c.name), c.save);
        EXPECT_EQ(listed.contains(c.name), c.save);
        std::string problem;
        EXPECT_EQ(StartPlaceFromArguments({Path(c.name)}, problem).has_value(), c.save) << problem;
    }
}

// A save named in Shift-JIS (as from a Japanese Windows archive) beside one
// whose UTF-8 name would look the same once broken bytes are replaced.
TEST_F(Target, ShiftJisNamedSaveIsListedReadablyAndOpensItself)
{
    const std::string sjis = "\x83\x41\x83\x43\x83\x65\x83\x80";  // アイテム
    folder.WriteTarget(sjis, {{0, 5, 3, 0, 0}});
    // Four U+FFFD characters in UTF-8, three bytes each. This save has no filled slots, so opening
    // it by mistake would not show the 剣 row expected below.
    folder.WriteTarget("\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", {});
    folder.WriteFactory({{"剣", {5, 0, 0}}});
    Start();
    ASSERT_TRUE(ComboEntries().contains(QStringLiteral("アイテム"))) << ComboEntries().join('|').toStdString();
    Open(QStringLiteral("アイテム"));
    // The slot bytes are kind 5 and count 3; kind 5 finds 剣 in the catalogue and the count goes
    // into the brackets.
    EXPECT_EQ(Slot(0), "剣 [3]");
    SelectSlot(0);
    Click(ui->TargetRemoveBtn);
    Click(ui->TargetSaveBtn);
    // Read back under the original Shift-JIS bytes, which proves that SAVE wrote to the file that
    // was opened and not to one with a converted name.
    EXPECT_EQ(folder.SlotBytes(sjis, 0), std::string(4, '\0'));
}

TEST_F(Target, OpeningAndSelectingShowTheEditorsView)
{
    folder.WriteFactory({{"剣", {5, 0, 0}}});
    folder.WriteTarget("Save", {{0, 5, 1, 0, 0}});
    Start();
    Open("Save");
    ASSERT_EQ(ui->TargetListBox->count(), 64);
    EXPECT_EQ(Slot(0), "剣 [1]");
    EXPECT_EQ(Slot(1), "- no item -");
    EXPECT_EQ(Selected(ui->TargetListBox), -1);
    EXPECT_EQ(Buttons(), "10000100");
    // A slot or item of -1 leaves that list unselected. Read across the rows, the third and fourth
    // digits follow a filled slot, the fifth needs an empty slot together with an item, and the
    // last two need an item. The first stays on while a save is open.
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
        // Both lists are cleared because a selection outlives its case. Without this, the last row
        // would still have slot 0 selected from the row before and give 10110111 instead of
        // 10000111.
        ui->TargetListBox->clearSelection();
        ui->FactoryListBox->clearSelection();
        if (c.slot >= 0)
            SelectSlot(c.slot);
        if (c.item >= 0)
            SelectItem(c.item);
        EXPECT_EQ(Buttons(), c.buttons) << "slot " << c.slot << " item " << c.item;
    }
}

// Removing edits the window's copy and leaves the file alone until SAVE. The list must keep its
// selection and scroll position through the update, so that the user does not lose their place.
TEST_F(Target, RemoveClearsSlotKeepsViewAndEnablesSave)
{
    std::vector<TSlotBytes> filled;
    for (int i = 0; i < 64; ++i)
        filled.push_back({i, 7, i + 1, 0, 0});
    // Slot i gets count i + 1, so slot 50 holds 51, which is the 0x33 expected in the file before
    // SAVE.
    folder.WriteTarget("Save", filled);
    Start();
    Open("Save");
    ui->TargetListBox->scrollToBottom();
    const int top = ui->TargetListBox->verticalScrollBar()->value();
    // If all rows fitted without scrolling, top would be 0 and the later position check would pass
    // whatever the list did.
    ASSERT_GT(top, 0);
    SelectSlot(50);
    Click(ui->TargetRemoveBtn);
    EXPECT_EQ(Slot(50), NoItem);
    EXPECT_EQ(Selected(ui->TargetListBox), 50);
    EXPECT_EQ(ui->TargetListBox->verticalScrollBar()->value(), top);
    // The second digit is SAVE, now on. The third and fourth are off although row 50 is still
    // selected, since the slot has become empty.
    EXPECT_EQ(Buttons(), "11000100");
    EXPECT_EQ(folder.SlotBytes("Save", 50), std::string("\x07\x33\0\0", 4)) << "nothing written before SAVE";
    Click(ui->TargetSaveBtn);
    EXPECT_EQ(folder.SlotBytes("Save", 50), std::string(4, '\0'));
    EXPECT_EQ(Buttons(), "10000100");
}

// A save of 100 bytes instead of 2048 cannot be opened. The open save has an unsaved edit at that
// moment, so the test also shows that answering Discard does not lose the edit when the other file
// turns out to be unreadable.
TEST_F(Target, UnreadableTargetIsRefusedAndNothingChanges)
{
    folder.WriteTarget("Good", {{0, 7, 1, 0, 0}});
    WriteFileBytes(Path("Short.GRIMVAULT2"), std::string(100, '\0'));
    Start();
    Open("Good");
    SelectSlot(0);
    Click(ui->TargetRemoveBtn);
    const QStringList before = Rows(ui->TargetListBox);
    const std::string buttons = Buttons();
    seam->Answers.push_back(QMessageBox::Discard);  // the unsaved edit, were the other save to open
    Open("Short");
    // First the question about the unsaved edit, then the error. LastMessage() is therefore the
    // error.
    ASSERT_EQ(seam->Messages.size(), 2u);
    EXPECT_EQ(LastMessage().icon, QMessageBox::Critical);
    EXPECT_TRUE(LastMessage().text.contains("Short.GRIMVAULT2")) << LastMessage().text.toStdString();
    EXPECT_EQ(Rows(ui->TargetListBox), before);
    EXPECT_EQ(Buttons(), buttons);
    EXPECT_EQ(ui->TargetComboBox->currentText(), "Good") << "the box must still name the open file";
    // SAVE must still go to Good: its slot 0 is cleared on disk, while the short file keeps its
    // 100 bytes.
    Click(ui->TargetSaveBtn);
    EXPECT_EQ(ReadFileBytes(Path("Short.GRIMVAULT2")).size(), 100u);
    EXPECT_EQ(folder.SlotBytes("Good", 0), std::string(4, '\0'));
}

// After a failed SAVE the edit is still unsaved, so the button has to stay enabled for another
// try.
TEST_F(Target, FailedSaveSaysSoKeepsFileAndSaveEnabled)
{
    folder.WriteTarget("Save", {{0, 7, 1, 0, 0}});
    Start();
    Open("Save");
    SelectSlot(0);
    Click(ui->TargetRemoveBtn);
    // A folder in place of the file makes the replacement fail.
    const std::string original = ReadFileBytes(Path("Save.GRIMVAULT2"));
    // Moved aside rather than deleted, so that its bytes can be compared once the save has failed.
    std::filesystem::rename(Path("Save.GRIMVAULT2"), Path("kept"));
    std::filesystem::create_directory(Path("Save.GRIMVAULT2"));
    Click(ui->TargetSaveBtn);
    ASSERT_EQ(seam->Messages.size(), 1u);
    EXPECT_TRUE(LastMessage().text.contains("Save.GRIMVAULT2"));
    EXPECT_TRUE(ui->TargetSaveBtn->isEnabled());
    EXPECT_EQ(ReadFileBytes(Path("kept")), original);
}

// Save As moves the window to the new file: the edit lands in Copy, the original keeps its bytes,
// and SAVE goes off because what is shown now matches what is on disk.
TEST_F(Target, SaveAsToNewNameAddsEntryAndReopens)
{
    folder.WriteTarget("Save", {{0, 7, 1, 0, 0}});
    Start();
    Open("Save");
    SelectSlot(0);
    Click(ui->TargetRemoveBtn);
    // The name is typed without an extension; the file written is Copy.GRIMVAULT2.
    seam->Accept<TSaveAsDlg>([](TSaveAsDlg* d) { d->NameEd->setText("Copy"); });
    Click(ui->TargetSaveAsBtn);
    EXPECT_EQ(ComboEntries().count("Copy"), 1);
    EXPECT_EQ(ui->TargetComboBox->currentText(), "Copy");
    EXPECT_EQ(folder.SlotBytes("Copy", 0), std::string(4, '\0'));
    EXPECT_EQ(folder.SlotBytes("Save", 0), std::string("\x07\x01\0\0", 4));
    EXPECT_EQ(Buttons(), "10000100");
}

TEST_F(Target, SaveAsOverExistingTargetAsksAndKeepsEntries)
{
    folder.WriteTarget("A", {{0, 7, 1, 0, 0}});
    folder.WriteTarget("B", {});
    Start();
    Open("A");
    const QStringList entries = ComboEntries();
    seam->Accept<TSaveAsDlg>([](TSaveAsDlg* d) { d->NameEd->setText("B"); });
    seam->Answers.push_back(QMessageBox::Yes);
    Click(ui->TargetSaveAsBtn);
    EXPECT_EQ(ComboEntries(), entries);
    EXPECT_EQ(ui->TargetComboBox->currentText(), "B");
    // B was written empty, so this row can only be A's content. It reads as undefined because no
    // catalogue gives kind 7 a name.
    EXPECT_EQ(Slot(0), Undefined + " [1]");
    EXPECT_EQ(LastMessage().text, "B.GRIMVAULT2 ←このファイルは、既に存在します。\n上書きしますか？");
}

// A name that would leave the folder, name a folder, hide the file or show
// as nothing is refused with its reason; the dialog stays open with it.
TEST_F(Target, SaveAsRefusesNamesThatAreNotPlainNames)
{
    // The length limit counts bytes with the 11 of the extension: 245 letters make 256, one too
    // many, and 82 あ at three bytes each make 246 + 11 = 257. The NUL name is joined from parts
    // because a plain literal would end at the NUL. An empty name has its own title, unlike one
    // made of blanks.
    const QString unusable = QStringLiteral("使えない名前");
    struct {
        QString name, title, text;
    } cases[] = {
        {"../ESCAPE", unusable, "名前に「/」は使えません！\nセーブデータは、このフォルダーに保存されます。"},
        {"sub/B", unusable, "名前に「/」は使えません！\nセーブデータは、このフォルダーに保存されます。"},
        {"/tmp/B", unusable, "名前に「/」は使えません！\nセーブデータは、このフォルダーに保存されます。"},
        {QString("A") + QChar(0) + "B", unusable, "名前に NUL 文字は使えません！"},
        {".", unusable, "「.」で始まる名前は使えません！"},
        {"..", unusable, "「.」で始まる名前は使えません！"},
        {".B", unusable, "「.」で始まる名前は使えません！"},
        {"   ", unusable, "空白だけの名前は使えません！"},
        {QStringLiteral(" \t　"), unusable, "空白だけの名前は使えません！"},
        {"", "名前がない", "名前を入力してください！"},
        {QString(245, 'a'), unusable,
         "名前が長すぎます！\nセーブデータのファイル名は、「.GRIMVAULT2」を含めて 255 バイトまでです。"},
        {QString(82, QChar(0x3042)), unusable,
         "名前が長すぎます！\nセーブデータのファイル名は、「.GRIMVAULT2」を含めて 255 バイトまでです。"},
    };
    // With this folder present, "sub/B" would be a writable place, so its refusal comes from the
    // slash and not from a missing folder.
    std::filesystem::create_directory(Path("sub"));
    folder.WriteTarget("A", {{0, 7, 1, 0, 0}});
    Start();
    Open("A");
    const std::string screen = Screen();
    // Lists paths, not contents: it shows files that appear or vanish anywhere below the folder.
    // The two targets outside the folder need their own checks, before and after the loop.
    const auto before = [this] {
        std::vector<std::filesystem::path> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.GetRoot()))
            names.push_back(entry.path());
        return names;
    };
    const auto files = before();
    ASSERT_FALSE(std::filesystem::exists(Path("../ESCAPE.GRIMVAULT2")));
    ASSERT_FALSE(std::filesystem::exists("/tmp/B.GRIMVAULT2"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // Messages pile up in the seam, so they are cleared for the count of one to hold in each
        // case.
        seam->Messages.clear();
        seam->Accept<TSaveAsDlg>([&](TSaveAsDlg* d) { d->NameEd->setText(c.name); });
        // The refusal brings the dialog up again, which takes a second scripted answer. It checks
        // the kept text and then cancels; otherwise the asking would not end.
        seam->Dialogs.push_back([&](QDialog* d) {
            EXPECT_EQ(qobject_cast<TSaveAsDlg*>(d)->NameEd->text(), c.name) << "the typed name stays";
            return int(QDialog::Rejected);
        });
        Click(ui->TargetSaveAsBtn);
        ASSERT_EQ(seam->Messages.size(), 1u);
        EXPECT_EQ(LastMessage().icon, QMessageBox::Critical);
        EXPECT_EQ(LastMessage().title, c.title);
        EXPECT_EQ(LastMessage().text, c.text);
        EXPECT_EQ(Screen(), screen);
        EXPECT_EQ(before(), files) << "nothing written";
    }
    EXPECT_FALSE(std::filesystem::exists(Path("../ESCAPE.GRIMVAULT2")));
    EXPECT_FALSE(std::filesystem::exists("/tmp/B.GRIMVAULT2"));
}

// Answering No to the overwrite question leads back to the name dialog instead of ending the
// command, hence one script for the first showing and another that cancels the second.
TEST_F(Target, SaveAsNoThenCancelWritesNothing)
{
    folder.WriteTarget("A", {{0, 7, 1, 0, 0}});
    folder.WriteTarget("B", {});
    Start();
    Open("A");
    const std::string before = ReadFileBytes(Path("B.GRIMVAULT2"));
    seam->Accept<TSaveAsDlg>([](TSaveAsDlg* d) { d->NameEd->setText("B"); });
    seam->Answers.push_back(QMessageBox::No);
    seam->Dialogs.push_back([](QDialog* d) {
        EXPECT_EQ(qobject_cast<TSaveAsDlg*>(d)->NameEd->text(), "B") << "the typed name stays";
        return int(QDialog::Rejected);
    });
    Click(ui->TargetSaveAsBtn);
    EXPECT_EQ(ReadFileBytes(Path("B.GRIMVAULT2")), before);
    EXPECT_EQ(ui->TargetComboBox->currentText(), "A");
}

// The target exists on disk but not in the box. The bytes go to Late, yet no entry is added and
// the box stays on A, while SAVE goes off as after any successful write.
TEST_F(Target, SaveAsOverUnlistedFileKeepsEntriesAndSelection)
{
    folder.WriteTarget("A", {{0, 7, 1, 0, 0}});
    Start();
    folder.WriteTarget("Late", {});  // appeared after the finder looked
    Open("A");
    SelectSlot(0);
    Click(ui->TargetRemoveBtn);
    seam->Accept<TSaveAsDlg>([](TSaveAsDlg* d) { d->NameEd->setText("Late"); });
    seam->Answers.push_back(QMessageBox::Yes);
    Click(ui->TargetSaveAsBtn);
    EXPECT_EQ(ComboEntries(), QStringList{"A"});
    EXPECT_EQ(ui->TargetComboBox->currentText(), "A");
    EXPECT_FALSE(ui->TargetSaveBtn->isEnabled());
    EXPECT_EQ(folder.SlotBytes("Late", 0), std::string(4, '\0'));
}

// QComboBox reports a user's choice through its activated signal, which setCurrentIndex does not
// send. Opening saves on currentIndexChanged instead would make this test fail, as code that sets
// the box would then load a file.
TEST_F(Target, SelectingFromCodeFiresNoHandler)
{
    folder.WriteTarget("Save", {{0, 7, 1, 0, 0}});
    Start();
    ui->TargetComboBox->setCurrentIndex(0);
    EXPECT_EQ(ui->TargetListBox->count(), 0) << "only the user's choice opens a save";
    EXPECT_FALSE(Editor().IsTargetOpen());
}

// A catalogue item lacking Kind makes the other save unlistable: the window
// keeps showing, and SAVE keeps writing, the open one.
TEST_F(Target, FailedOpeningLeavesWindowAndSaveAsTheyWere)
{
    // Written by hand because the broken item has no Kind. A's slots are of kind 1 and match Good,
    // so A can be listed; B's kind 9 does not match Good, and the lookup runs into the item that
    // cannot be read.
    WriteFileBytes(Path(FactoryFileName),
                   "[TOP]{[Good]{<Kind>\"1\"<SubType1>\"0\"<SubType2>\"0\"}[Broken]{<SubType1>\"0\"}}");
    folder.WriteTarget("A", {{0, 1, 4, 0, 0}, {3, 1, 1, 0, 0}});
    folder.WriteTarget("B", {{0, 9, 9, 9, 9}});
    Start();
    Open("A");
    SelectSlot(3);
    Click(ui->TargetRemoveBtn);
    const std::string before = Screen();
    seam->Answers.push_back(QMessageBox::Discard);  // the unsaved edit, were B to open
    Open("B");
    ASSERT_EQ(seam->Messages.size(), 2u);
    EXPECT_EQ(LastMessage().text, "TKELConfigElement::ReadInteger\n  Value `Kind' がありません。");
    EXPECT_EQ(Screen(), before);
    // Taken after the failed opening, so that the last check isolates the SAVE click: it must
    // write A and leave B's bytes alone.
    const std::string b = ReadFileBytes(Path("B.GRIMVAULT2"));
    Click(ui->TargetSaveBtn);
    EXPECT_EQ(folder.SlotBytes("A", 3), std::string(4, '\0'));
    EXPECT_EQ(ReadFileBytes(Path("B.GRIMVAULT2")), b);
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
    QTest::mouseClick(ui->Image1, Qt::LeftButton);
    // The checks on the dialog run inside the scripted answer. Without this count, a click that
    // opened nothing would pass unnoticed.
    EXPECT_EQ(seam->DialogsShown, 1);
}

}  // namespace
}  // namespace kel::test
