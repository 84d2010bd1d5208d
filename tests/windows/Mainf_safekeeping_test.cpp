// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The user's files through the window: unsaved edits are never dropped
// unasked, a file another program changed is replaced only when the user
// says so, and a catalogue that cannot be written keeps the window open.
#include "Editorfixture.h"

#include "../config/Filecases.h"

#include "app/windows/Application.h"

#include <QApplication>
#include <QTimer>

#include <filesystem>

namespace kel::test {
namespace {

// A test makes the window's file calls fail through faults, which outlives
// every window of the test.
class Safekeeping : public TEditorFixture {
protected:
    TFailingFiles faults;
};

const std::string Cleared = std::string(4, '\0');
const std::string Filled = std::string("\x07\x01\0\0", 4);

// CREATE's dialog, answered with a valid kind.
void SetKind(TItemPropertyDlg* dialog)
{
    dialog->ItemKindEd->setText("3");
}

// Close, or another choice in the save list: Save writes first, Discard
// drops the edits, Cancel keeps them and the save they belong to.
TEST_F(Safekeeping, UnsavedEditsAreAskedAbout)
{
    const struct {
        const char* action;
        bool closes;  // else: choose B in the list
        QMessageBox::StandardButton answer;
        std::string savedSlot;
        bool goes;  // the window closes, or B opens
    } cases[] = {
        {"close, Save", true, QMessageBox::Save, Cleared, true},
        {"close, Discard", true, QMessageBox::Discard, Filled, true},
        {"close, Cancel", true, QMessageBox::Cancel, Filled, false},
        {"choose another, Save", false, QMessageBox::Save, Cleared, true},
        {"choose another, Discard", false, QMessageBox::Discard, Filled, true},
        {"choose another, Cancel", false, QMessageBox::Cancel, Filled, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        TWorkingFolder here;
        here.WriteTarget("A", {{0, 7, 1, 0, 0}});
        here.WriteTarget("B", {});
        seam.reset();
        seam = std::make_unique<TScriptedSeam>();
        Start();
        Open("A");
        SelectSlot(0);
        Click(ui->TargetRemoveBtn);
        seam->Answers.push_back(c.answer);
        if (c.closes)
            EXPECT_EQ(form->close(), c.goes);
        else
            Open("B");
        ASSERT_EQ(seam->Messages.size(), 1u);
        EXPECT_EQ(LastMessage().buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        EXPECT_TRUE(LastMessage().text.contains("'A'")) << LastMessage().text.toStdString();
        EXPECT_EQ(here.SlotBytes("A", 0), c.savedSlot);
        if (!c.closes) {
            EXPECT_EQ(ui->TargetComboBox->currentText(), c.goes ? "B" : "A");
            EXPECT_EQ(Editor().IsModified(), !c.goes);
        }
        if (!c.goes) {
            EXPECT_EQ(Slot(0), "- no item -") << "the edit is still there";
        }
        ui.reset();
        form.reset();
        seam.reset();
    }
}

TEST_F(Safekeeping, WithoutEditsNothingIsAsked)
{
    folder.WriteTarget("A", {{0, 7, 1, 0, 0}});
    Start();
    Open("A");
    Open("A");
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(seam->Messages.empty());
}

// SAVE over a file another program wrote since it was read asks, with No
// as the default: No writes nothing and keeps the edits.
TEST_F(Safekeeping, SaveOverAnOutsideWriteAsks)
{
    folder.WriteTarget("A", {{0, 7, 1, 0, 0}, {1, 7, 1, 0, 0}});
    Start();
    Open("A");
    SelectSlot(1);
    Click(ui->TargetRemoveBtn);
    folder.WriteTarget("A", {{0, 7, 1, 0, 0}, {1, 7, 1, 0, 0}, {3, 9, 9, 0, 0}});
    const std::string theirs = ReadFileBytes(Path("A.GRIMVAULT2"));
    seam->Answers.push_back(QMessageBox::No);
    Click(ui->TargetSaveBtn);
    ASSERT_FALSE(seam->Messages.empty());
    EXPECT_EQ(seam->Messages.front().defaultButton, QMessageBox::No);
    EXPECT_EQ(ReadFileBytes(Path("A.GRIMVAULT2")), theirs);
    EXPECT_TRUE(Editor().IsModified());
    EXPECT_EQ(Buttons().substr(0, 2), "11");
    seam->Answers.push_back(QMessageBox::Yes);
    Click(ui->TargetSaveBtn);
    EXPECT_EQ(folder.SlotBytes("A", 1), Cleared);
    EXPECT_EQ(folder.SlotBytes("A", 3), Cleared) << "the user chose ours";
    EXPECT_FALSE(Editor().IsModified());
}

// A change on disk to the open save while the user works: shown at once
// without unsaved edits, told once with them.
TEST_F(Safekeeping, OutsideWriteToTheOpenSaveIsNoticed)
{
    folder.WriteTarget("A", {{0, 7, 1, 0, 0}});
    Start();
    Open("A");
    folder.WriteTarget("A", {{0, 7, 1, 0, 0}, {5, 7, 2, 0, 0}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return Slot(5) != "- no item -"; }, 5000)) << "shown anew";
    EXPECT_TRUE(seam->Messages.empty());
    SelectSlot(0);
    Click(ui->TargetRemoveBtn);
    folder.WriteTarget("A", {{0, 7, 1, 0, 0}, {6, 7, 3, 0, 0}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !seam->Messages.empty(); }, 5000));
    ASSERT_EQ(seam->Messages.size(), 1u);
    EXPECT_EQ(LastMessage().icon, QMessageBox::Warning);
    EXPECT_EQ(Slot(0), "- no item -") << "the edit stays";
    folder.WriteTarget("A", {{0, 7, 1, 0, 0}, {7, 7, 3, 0, 0}});
    QTest::qWait(500);
    EXPECT_EQ(seam->Messages.size(), 1u) << "told once";
}

// Factory.cfg that cannot be written at exit keeps the window open: Retry
// (the default) tries again, Discard closes without it.
TEST_F(Safekeeping, FailedCatalogueWriteAtExitOffersRetry)
{
    for (const auto answer : {QMessageBox::Retry, QMessageBox::Discard}) {
        SCOPED_TRACE(answer);
        TWorkingFolder here;
        here.WriteFactory({{"A", {1, 0, 0}}});
        const std::string before = ReadFileBytes(here.Path(FactoryFileName));
        seam.reset();
        seam = std::make_unique<TScriptedSeam>();
        Start(faults);
        seam->Accept<TItemPropertyDlg>(SetKind);
        Click(ui->FactoryCreateBtn);
        {
            faults.Reset();
            faults.Fail(TOperation::Replace, Failure(TFileError::NoSpace, "the disk is full"));
            seam->Answers.push_back(answer);
            EXPECT_TRUE(form->close());
        }
        ASSERT_EQ(seam->Messages.size(), 1u);
        EXPECT_EQ(LastMessage().defaultButton, QMessageBox::Retry);
        EXPECT_TRUE(LastMessage().text.contains(QStringLiteral("the disk is full")))
            << LastMessage().text.toStdString();
        EXPECT_EQ(ReadFileBytes(here.Path(FactoryFileName)) != before, answer == QMessageBox::Retry);
        ui.reset();
        form.reset();
    }
}

// A hand edit of Factory.cfg while the editor runs: the question defaults
// to keeping it, and the editor's catalogue is put aside where it says.
TEST_F(Safekeeping, HandEditedCatalogueIsKeptUnlessTheUserReplacesIt)
{
    folder.WriteFactory({{"A", {1, 0, 0}}});
    Start();
    seam->Accept<TItemPropertyDlg>(SetKind);
    Click(ui->FactoryCreateBtn);
    folder.WriteFactory({{"Hand", {9, 0, 0}}});
    const std::string hand = ReadFileBytes(Path(FactoryFileName));
    seam->Answers.push_back(QMessageBox::No);
    EXPECT_TRUE(form->close());
    ASSERT_EQ(seam->Messages.size(), 2u);
    EXPECT_EQ(seam->Messages[0].defaultButton, QMessageBox::No);
    EXPECT_EQ(ReadFileBytes(Path(FactoryFileName)), hand);
    const QString text = seam->Messages[1].text;
    const QString aside = text.mid(text.lastIndexOf('\n') + 1);
    EXPECT_TRUE(aside.contains("/backups/")) << text.toStdString();
    EXPECT_NE(ReadFileBytes(QFile::encodeName(aside).toStdString()).find(Sjis("新しいアイテム")), std::string::npos);
}

// Two editors on one folder, as a file manager opens two saves: the second
// says at start that its catalogue is read-only, and never writes it.
TEST_F(Safekeeping, SecondEditorOnAFolderLeavesTheCatalogueToTheFirst)
{
    folder.WriteFactory({{"A", {1, 0, 0}}});
    folder.WriteTarget("S", {{0, 7, 1, 0, 0}});
    Start();
    auto second = std::make_unique<TMainForm>();
    second->SetDialogs(new TItemPropertyDlg(second.get()), new TSaveAsDlg(second.get()), new TVersionDlg(second.get()));
    EXPECT_TRUE(seam->Messages.empty()) << "nothing before the window is up";
    second->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(second.get()));
    QCoreApplication::processEvents();
    ASSERT_EQ(seam->Messages.size(), 1u);
    EXPECT_TRUE(LastMessage().text.contains("ほかのエディタ")) << LastMessage().text.toStdString();
    EXPECT_TRUE(ShownOver<TMainForm>(LastMessage()));
    EXPECT_EQ(LastMessage().parent, second.get());
    const TMainFormControls secondUi = TMainFormControls::Of(second.get());
    EXPECT_FALSE(secondUi.FactoryCreateBtn->isEnabled());
    seam->Accept<TItemPropertyDlg>(SetKind);
    Click(ui->FactoryCreateBtn);
    EXPECT_TRUE(second->close());
    EXPECT_TRUE(form->close());
    EXPECT_NE(ReadFileBytes(Path(FactoryFileName)).find(Sjis("新しいアイテム")), std::string::npos)
        << "the first editor's item is in the file";
}

// A damaged catalogue as the program meets it: said at start, with its
// line, and the file left byte for byte at exit.
TEST(SafekeepingStartup, DamagedCatalogueIsReportedAndLeftAlone)
{
    TWorkingFolder folder;
    const std::string damaged = "\xEF\xBB\xBF[TOP] {\r\n  [A] {\r\n    <Kind> \"1\"\r\n  }\r\n}\r\n";
    WriteFileBytes(folder.Path(FactoryFileName), damaged);
    TScriptedSeam seam;
    // Closed once the start has said what it had to.
    QTimer::singleShot(0, qApp, [] { QTimer::singleShot(0, qApp, [] { QApplication::closeAllWindows(); }); });
    EXPECT_EQ(RunEditorWindows(), 0);
    ASSERT_EQ(seam.Messages.size(), 1u);
    EXPECT_TRUE(seam.Messages[0].text.contains("バイトオーダーマーク")) << seam.Messages[0].text.toStdString();
    EXPECT_TRUE(ShownOver<TMainForm>(seam.Messages[0]));
    EXPECT_EQ(ReadFileBytes(folder.Path(FactoryFileName)), damaged);
}

}  // namespace
}  // namespace kel::test
