// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Recovery through the window: the edits journaled while the user works,
// the question at the next start, and what Restore and Discard leave.
#include "Editorfixture.h"

#include "safekeeping/Recovery.h"
#include "app/windows/Windowtexts.h"
#include "config/Fileexception.h"

#include <QFile>
#include <QStandardPaths>

namespace kel::test {
namespace {

std::string RecoveryFolder()
{
    return QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                             QStringLiteral("/recovery"))
        .toStdString();
}

class RecoveryWindow : public TEditorFixture {
protected:
    void SetUp() override
    {
        folder.WriteTarget("Save", {{0, 7, 1, 0, 0}, {1, 9, 2, 0, 0}});
        folder.WriteFactory({{"A", {7, 0, 0}}});
    }
    // A run that cleared slot 0 and took slot 1 to the factory, then died.
    static void CrashedRun()
    {
        TItemBoxEditor run;
        run.LoadCatalogue(FactoryFileName);
        run.SetTargets({TargetFileName("Save")});
        run.OpenTarget(0);
        run.TakeToFactory(1);
        run.ClearSlot(0);
        TRecoveryJournal(RealFileSystem(), RecoveryFolder()).Write(EncodeRecovery(run.RecoverySnapshot()));
    }
    // A run that cleared slot 0 and left the catalogue as catalogue, as the
    // store writes it: a run no editor makes, for what no longer applies.
    static TRecoveryState RunLeaving(const std::string& catalogue)
    {
        TItemBoxFile image;
        image.Load(TargetFileName("Save"));
        image.ClearSlot(0);
        TRecoveryState state;
        state.Save = TRecoveredSave{TargetFileName("Save"), ReadIfThere(RealFileSystem(), TargetFileName("Save")).Stamp,
                                    std::string(image.GetBytes())};
        state.Catalogue = TRecoveredCatalogue{FactoryFileName, ReadIfThere(RealFileSystem(), FactoryFileName).Stamp, catalogue};
        return state;
    }
    static std::size_t LeftFiles()
    {
        TRecoveryJournal journal(RealFileSystem(), RecoveryFolder());
        return journal.FindLeft().size();
    }
};

TEST_F(RecoveryWindow, RestoreBringsTheEditsBackUnsaved)
{
    CrashedRun();
    seam->Answers.push_back(QMessageBox::Yes);
    Start();
    ASSERT_EQ(seam->Messages.size(), 1u);
    const TShownMessage& asked = seam->Messages.front();
    EXPECT_EQ(asked.title, Texts::RecoveryTitle);
    EXPECT_EQ(asked.buttons, QMessageBox::Yes | QMessageBox::Discard | QMessageBox::Cancel);
    EXPECT_EQ(asked.defaultButton, QMessageBox::Yes) << "Restore is the default";
    EXPECT_EQ(asked.texts.front().second, Texts::RestoreButton);
    EXPECT_TRUE(asked.text.contains("'Save': 1 か所")) << asked.text.toStdString();
    EXPECT_TRUE(asked.text.contains("追加: 新しいアイテム")) << asked.text.toStdString();

    EXPECT_EQ(ui->TargetComboBox->currentText(), "Save");
    EXPECT_EQ(Row(ui->TargetListBox, 0), "- no item -");
    EXPECT_EQ(Rows(ui->FactoryListBox), (QStringList{"A", "新しいアイテム"}));
    EXPECT_TRUE(ui->TargetSaveBtn->isEnabled()) << "unsaved, as before the end";
    EXPECT_EQ(LeftFiles(), 0u) << "the run's file is taken over";

    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Rows(ui->FactoryListBox), QStringList{"A"}) << "the last edit restored is undone";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Rows(ui->FactoryListBox), (QStringList{"A", "新しいアイテム"}));
    Click(ui->TargetSaveBtn);
    EXPECT_EQ(folder.SlotBytes("Save", 0), std::string(4, '\0'));
    EXPECT_TRUE(form->close());
    EXPECT_NE(ReadFileBytes(Path(FactoryFileName)).find(Sjis("新しいアイテム")), std::string::npos);
    EXPECT_EQ(LeftFiles(), 0u);
}

TEST_F(RecoveryWindow, DiscardLeavesTheFilesAsTheyAre)
{
    CrashedRun();
    const std::string factory = ReadFileBytes(Path(FactoryFileName));
    seam->Answers.push_back(QMessageBox::Discard);
    Start();
    EXPECT_EQ(ui->TargetComboBox->currentIndex(), -1);
    EXPECT_EQ(Rows(ui->FactoryListBox), QStringList{"A"});
    EXPECT_EQ(LeftFiles(), 0u);
    EXPECT_TRUE(form->close());
    EXPECT_EQ(ReadFileBytes(Path(FactoryFileName)), factory);
}

// Later (Escape, or the box's close button) puts the question off: nothing
// is restored or removed, and the next start asks again.
TEST_F(RecoveryWindow, LaterLeavesTheQuestionForTheNextStart)
{
    CrashedRun();
    const std::string factory = ReadFileBytes(Path(FactoryFileName));
    seam->Answers.push_back(QMessageBox::Cancel);
    Start();
    ASSERT_EQ(seam->Messages.size(), 1u);
    EXPECT_EQ(seam->Messages.back().texts.back().second, Texts::LaterButton);
    EXPECT_EQ(ui->TargetComboBox->currentIndex(), -1);
    EXPECT_EQ(Rows(ui->FactoryListBox), QStringList{"A"});
    EXPECT_EQ(LeftFiles(), 1u) << "left for the next start";
    EXPECT_TRUE(form->close());
    EXPECT_EQ(ReadFileBytes(Path(FactoryFileName)), factory);
    ui.reset();
    form.reset();

    seam->Answers.push_back(QMessageBox::Yes);
    Start();
    EXPECT_EQ(seam->Messages.size(), 2u) << "asked again";
    EXPECT_EQ(Row(ui->TargetListBox, 0), "- no item -") << "and restored";
    EXPECT_EQ(LeftFiles(), 0u);
}

// A run's entry that no longer applies is named in the question, and after
// the restore the user is told where it was kept; the rest comes back.
TEST_F(RecoveryWindow, WhatIsSetAsideIsNamedAndKept)
{
    const TRecoveryState state = RunLeaving(
        "[TOP] {\r\n  [A] {\r\n    <Kind> \"7\"\r\n    <SubType1> \"0\"\r\n    <SubType2> \"0\"\r\n  }\r\n"
        "  [" + Sjis("壊れた") + "] {\r\n    <Kind> \"x\"\r\n  }\r\n}\r\n");
    TRecoveryJournal(RealFileSystem(), RecoveryFolder()).Write(EncodeRecovery(state));
    seam->Answers.push_back(QMessageBox::Yes);
    Start();
    ASSERT_EQ(seam->Messages.size(), 2u);
    const QString asked = seam->Messages[0].text;
    EXPECT_TRUE(asked.contains("戻せないアイテム: 壊れた")) << asked.toStdString();
    EXPECT_TRUE(asked.contains("バックアップのフォルダーに残します")) << asked.toStdString();
    const QString told = seam->Messages[1].text;
    EXPECT_TRUE(told.startsWith(Texts::RecoveryKeptAside.arg(QString()))) << told.toStdString();
    EXPECT_TRUE(told.contains("/backups/")) << told.toStdString();
    EXPECT_EQ(Row(ui->TargetListBox, 0), "- no item -") << "the rest came back";
    EXPECT_EQ(Rows(ui->FactoryListBox), QStringList{"A"});
    EXPECT_EQ(LeftFiles(), 0u);
    seam->Answers.push_back(QMessageBox::Discard);
    EXPECT_TRUE(form->close());
}

// A damaged recovery file, and one whose restore failed (here: what it set
// aside could not be kept), are kept in the backup folder, the user is told
// where, and the start goes on; no later start asks about them again.
TEST_F(RecoveryWindow, AFileThatCannotBeUsedIsKeptAndNeverAskedAgain)
{
    // Refuses to make any file in the backup folder; moving one there works.
    class TNoNewBackups : public TFileSystemWrapper {
    public:
        TNoNewBackups() : TFileSystemWrapper(RealFileSystem()) {}
        TFileStatus Replace(const std::string& path, std::string_view bytes, const TFileStamp* expected,
                            TFileStamp* written) override
        {
            if (path.find("/backups/") != std::string::npos)
                return TFileStatus(TFileError::NoSpace, TUtf8Text("the disk is full"));
            return TFileSystemWrapper::Replace(path, bytes, expected, written);
        }
    } layer;
    const TRecoveryState state = RunLeaving("[TOP] {\r\n  [A] {\r\n  }\r\n}\r\n");
    const struct {
        const char* what;
        std::string bytes;
        QString told;  // the message's start
    } cases[] = {
        {"damaged", "not a recovery file", Texts::RecoveryDamaged},
        {"a restore that failed", EncodeRecovery(state), QStringLiteral("前回の編集を戻せませんでした。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TRecoveryJournal(RealFileSystem(), RecoveryFolder()).Write(c.bytes);
        seam->Messages.clear();
        if (c.bytes != cases[0].bytes)
            seam->Answers.push_back(QMessageBox::Yes);
        Start(layer);
        ASSERT_EQ(seam->Messages.size(), c.bytes == cases[0].bytes ? 1u : 2u);
        const QString told = seam->Messages.back().text;
        EXPECT_TRUE(told.startsWith(c.told)) << told.toStdString();
        const QString kept = told.section(QLatin1Char('\n'), -1);
        EXPECT_TRUE(kept.contains("/backups/")) << told.toStdString();
        EXPECT_EQ(ReadFileBytes(QFile::encodeName(kept).toStdString()), c.bytes) << "kept whole";
        EXPECT_EQ(ui->TargetComboBox->currentIndex(), -1) << "nothing restored";
        EXPECT_EQ(Rows(ui->FactoryListBox), QStringList{"A"});
        EXPECT_EQ(LeftFiles(), 0u);
        EXPECT_TRUE(form->close());
        ui.reset();
        form.reset();
        seam->Messages.clear();
        Start(layer);
        EXPECT_TRUE(seam->Messages.empty()) << "not asked again";
        EXPECT_TRUE(form->close());
        ui.reset();
        form.reset();
    }
}

// While the user works, the journal follows within a second; SAVE and the
// close leave nothing to recover.
TEST_F(RecoveryWindow, EditsAreJournaledWithinASecond)
{
    Start();
    Open("Save");
    SelectSlot(0);
    Click(ui->TargetRemoveBtn);
    const auto journaled = [] {
        TRecoveryJournal journal(RealFileSystem(), RecoveryFolder());
        std::vector<TLeftRecovery> left = journal.FindLeft();
        return left.size();
    };
    EXPECT_EQ(journaled(), 0u) << "owned by the running window";
    // The running window's own file, read beside its lock; its folder is
    // made with the first write.
    const auto onDisk = [&] {
        std::optional<TRecoveryState> state;
        if (!std::filesystem::exists(RecoveryFolder()))
            return state;
        for (const auto& place : std::filesystem::directory_iterator(RecoveryFolder()))
            for (const auto& file : std::filesystem::directory_iterator(place))
                if (file.path().extension() == ".journal")
                    state = DecodeRecovery(ReadFileBytes(file.path().string()));
        return state;
    };
    QTRY_VERIFY_WITH_TIMEOUT(onDisk() && onDisk()->Save, 1000);
    Click(ui->TargetSaveBtn);
    QTRY_VERIFY_WITH_TIMEOUT(!onDisk(), 1000);
    EXPECT_TRUE(form->close());
}

}  // namespace
}  // namespace kel::test
