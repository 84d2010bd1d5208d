// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Another folder in the same window (Ctrl+O): the old folder's run ends as
// a close ends it, the new one starts as a start on it would, and a move
// that cannot be made leaves everything where it was.
#include "Keyfixture.h"

#include "tests/Failingfiles.h"

#include "app/windows/Windowtexts.h"
#include "safekeeping/Recovery.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QMimeData>
#include <QSignalSpy>
#include <QStandardPaths>

#include <filesystem>

namespace kel::test {
namespace {

namespace fs = std::filesystem;

class FolderWindow : public TKeyboardFixture {
protected:
    std::string other = folder.Path("other");

    void SetUp() override
    {
        // The fixture writes into its root: the other folder's files move over.
        fs::create_directory(other);
        folder.WriteTarget("New", {});
        folder.WriteFactory({});
        for (const std::string& name : {TargetFileName("New"), std::string(FactoryFileName)})
            fs::rename(folder.Path(name), other + "/" + name);
        folder.WriteTarget("Old", {{0, 7, 1, 0, 0}});
        folder.WriteFactory({{"A", {7, 0, 0}}});
    }
    static void InFolder(const std::string& where, const std::function<void()>& work)
    {
        const fs::path was = fs::current_path();
        fs::current_path(where);
        work();
        fs::current_path(was);
    }
    // Ctrl+O with where chosen in the folder chooser.
    void ChooseFolder(const std::string& where)
    {
        seam->Accept<QFileDialog>([this, where](QFileDialog* chooser) {
            EXPECT_EQ(chooser->parentWidget(), form.get()) << "over the window";
            EXPECT_EQ(fs::path(chooser->directory().absolutePath().toStdString()), fs::canonical(folder.GetRoot()))
                << "starts in the working folder";
            chooser->setDirectory(QString::fromStdString(where));
            chooser->selectFile(QString::fromStdString(where));
        });
        Press(Qt::Key_O, Qt::ControlModifier);
    }
    bool OnOther() const { return fs::equivalent(fs::current_path(), other); }
    // A drop on the window as the desktop makes it, and what follows it.
    void Drop(QMimeData* data)
    {
        QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(100, 100), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &drop);
        QCoreApplication::processEvents();
    }
    void DropFiles(const std::vector<std::string>& paths)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const std::string& path : paths)
            urls << QUrl::fromLocalFile(QString::fromStdString(path));
        data.setUrls(urls);
        Drop(&data);
    }
};

// The unsaved question comes first, and Cancel stays; Save and Discard move
// on, the old catalogue written as a close writes it.
TEST_F(FolderWindow, CtrlOAsksAboutUnsavedEditsFirstThenMovesAsAStartWould)
{
    struct {
        QMessageBox::StandardButton answer;
        bool moved, oldSaveWritten;
    } const cases[] = {
        {QMessageBox::Cancel, false, false}, {QMessageBox::Save, true, true}, {QMessageBox::Discard, true, false}};
    for (const auto& c : cases) {
        fs::current_path(folder.GetRoot());
        folder.WriteTarget("Old", {{0, 7, 1, 0, 0}});
        const std::string oldSave = ReadFileBytes(folder.Path(TargetFileName("Old")));
        StartActive();
        Open(QStringLiteral("Old"));
        SelectSlot(0);
        Click(ui->TargetRemoveBtn);
        SelectItem(0);
        Click(ui->FactoryRemoveBtn);
        QSignalSpy moved(form.get(), &TMainForm::WorkingFolderChanged);
        seam->Answers = {c.answer};
        ChooseFolder(other);
        ASSERT_EQ(seam->Messages.size(), 1u);
        EXPECT_EQ(seam->Messages[0].title, Texts::UnsavedTitle);
        EXPECT_EQ(OnOther(), c.moved);
        EXPECT_EQ(moved.count(), c.moved ? 1 : 0);
        EXPECT_EQ(ReadFileBytes(folder.Path(TargetFileName("Old"))) != oldSave, c.oldSaveWritten);
        if (c.moved) {
            EXPECT_EQ(ComboEntries(), QStringList{"New"});
            EXPECT_TRUE(Rows(ui->TargetListBox).isEmpty());
            EXPECT_TRUE(Rows(ui->FactoryListBox).isEmpty()) << "the new folder's catalogue";
            EXPECT_FALSE(Editor().CanUndo()) << "the old folder's edits stay behind";
            // The old catalogue was written, and its lock went with it.
            const TLoadedCatalogue old = ReadCatalogue(RealFileSystem(), folder.Path(FactoryFileName));
            EXPECT_FALSE(old.Problem.has_value()) << "the old folder is free";
            EXPECT_EQ(old.File->GetTop()->GetElementCount(), 0);
            // The new folder's lock is ours.
            EXPECT_TRUE(ReadCatalogue(RealFileSystem(), FactoryFileName).Problem.has_value());
        } else {
            EXPECT_EQ(ComboEntries(), QStringList{"Old"});
            EXPECT_TRUE(Editor().IsModified()) << "Cancel keeps the edits";
            EXPECT_TRUE(Editor().IsCatalogueChanged());
        }
        seam->Answers = {QMessageBox::Discard};
        if (!c.moved) {
            EXPECT_TRUE(form->close());
        }
        ui.reset();
        form.reset();
        seam->Answers.clear();
        seam->Messages.clear();
        folder.WriteFactory({{"A", {7, 0, 0}}});
    }
}

// The new folder's save can be edited and saved, and its own recovery is
// offered on arrival.
TEST_F(FolderWindow, TheNewFoldersSaveIsEditedAndSavedAndItsRecoveryOffered)
{
    InFolder(other, [] {
        TItemBoxEditor crashed;
        crashed.LoadCatalogue(FactoryFileName);
        crashed.SetTargets({TargetFileName("New")});
        crashed.OpenTarget(0);
        crashed.CreateItem([](const TItemDraft& shown, const TDraftCheck&) {
            TItemDraft typed = shown;
            typed.Kind = "5";
            return std::optional<TItemDraft>(typed);
        });
        const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        TRecoveryJournal(RealFileSystem(), QFile::encodeName(data + QStringLiteral("/recovery")).toStdString())
            .Write(EncodeRecovery(crashed.RecoverySnapshot()));
    });
    StartActive();
    seam->Answers = {QMessageBox::Yes};
    ChooseFolder(other);
    ASSERT_TRUE(OnOther());
    ASSERT_EQ(seam->Messages.size(), 1u);
    EXPECT_EQ(seam->Messages[0].title, Texts::RecoveryTitle);
    EXPECT_EQ(Rows(ui->FactoryListBox).size(), 1) << "restored";
    Open(QStringLiteral("New"));
    SelectSlot(0);
    SelectItem(0);
    Click(ui->ToTargetBtn);
    Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(Editor().IsModified());
    EXPECT_NE(ReadFileBytes(other + "/" + TargetFileName("New")).substr(0x5C4, 4), std::string(4, '\0'));
    seam->Answers = {};
    EXPECT_TRUE(form->close());
}

// A folder that cannot be worked in is refused before anything is asked or
// written, with the reason; the same folder again changes nothing.
TEST_F(FolderWindow, AMoveThatCannotBeMadeLeavesTheEditorWhereItWas)
{
    StartActive();
    Open(QStringLiteral("Old"));
    SelectSlot(0);
    Click(ui->TargetRemoveBtn);
    const std::string before = Screen();
    EXPECT_FALSE(form->MoveToFolder(folder.Path("gone")));
    ASSERT_EQ(seam->Messages.size(), 1u) << "no unsaved question for a move that cannot be";
    EXPECT_EQ(seam->Messages[0].title, Texts::FolderNotOpenedTitle);
    EXPECT_TRUE(seam->Messages[0].text.contains(QStringLiteral("gone"))) << seam->Messages[0].text.toStdString();
    EXPECT_EQ(Screen(), before);
    EXPECT_TRUE(Editor().IsModified());
    EXPECT_TRUE(form->MoveToFolder(folder.Path(".")));
    EXPECT_EQ(seam->Messages.size(), 1u) << "the working folder: nothing to do";
    EXPECT_EQ(Screen(), before);
    seam->Answers = {QMessageBox::Discard};
    EXPECT_TRUE(form->close());
}

// The old catalogue that cannot be written: Retry tries again and moves,
// Cancel stays on the old folder with its edits.
TEST_F(FolderWindow, AnOldCatalogueThatCannotBeWrittenKeepsTheEditorThereUnlessRetried)
{
    for (const auto answer : {QMessageBox::Cancel, QMessageBox::Retry}) {
        SCOPED_TRACE(answer);
        fs::current_path(folder.GetRoot());
        TFailingFiles faults;
        Start(faults);
        SelectItem(0);
        Click(ui->FactoryRemoveBtn);
        faults.Fail(TOperation::Replace, Failure(TFileError::NoSpace), 1, FactoryFileName);
        seam->Answers = {answer};
        ChooseFolder(other);
        ASSERT_EQ(seam->Messages.size(), 1u);
        EXPECT_EQ(seam->Messages[0].title, Texts::CatalogueNotSavedTitle);
        EXPECT_TRUE(seam->Messages[0].buttons.testFlag(QMessageBox::Cancel)) << "not Discard: nothing is lost by a move";
        EXPECT_EQ(OnOther(), answer == QMessageBox::Retry);
        EXPECT_EQ(Editor().IsCatalogueChanged(), answer == QMessageBox::Cancel);
        seam->Messages.clear();
        faults.Reset();
        EXPECT_TRUE(form->close());
        ui.reset();
        form.reset();
        folder.WriteFactory({{"A", {7, 0, 0}}});
    }
}

// A save dropped from the working folder opens as the combo box opens it,
// with the unsaved question; one from another folder, or a folder, moves
// there first.
TEST_F(FolderWindow, ADroppedSaveOrFolderIsOpened)
{
    folder.WriteTarget("Second", {{3, 7, 1, 0, 0}});
    struct {
        const char* dropped;
        bool asked, moved;
        const char* open;
    } const cases[] = {
        {"Second.GRIMVAULT2", true, false, "Second"},
        {"other/New.GRIMVAULT2", true, true, "New"},
        {"other", true, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dropped);
        fs::current_path(folder.GetRoot());
        StartActive();
        Open(QStringLiteral("Old"));
        SelectSlot(0);
        Click(ui->TargetRemoveBtn);
        seam->Answers = {QMessageBox::Discard};
        DropFiles({folder.Path(c.dropped)});
        ASSERT_EQ(seam->Messages.size(), 1u);
        EXPECT_EQ(seam->Messages[0].title, Texts::UnsavedTitle);
        EXPECT_EQ(OnOther(), c.moved);
        EXPECT_EQ(ui->TargetComboBox->currentText(), QString::fromLatin1(c.open));
        EXPECT_EQ(Rows(ui->TargetListBox).isEmpty(), *c.open == '\0');
        EXPECT_FALSE(Editor().IsModified());
        seam->Messages.clear();
        EXPECT_TRUE(form->close());
        ui.reset();
        form.reset();
    }
}

// Anything else is refused, saying what can be dropped, with nothing changed.
TEST_F(FolderWindow, ADropOfAnythingElseIsRefusedSayingWhatCanBe)
{
    WriteFileBytes(folder.Path("notes.txt"), "x");
    StartActive();
    Open(QStringLiteral("Old"));
    const std::string before = Screen();
    QMimeData text;
    text.setText(QStringLiteral("Old.GRIMVAULT2"));
    const std::vector<std::vector<std::string>> dropped = {
        {folder.Path("notes.txt")},
        {folder.Path("gone.GRIMVAULT2")},
        {folder.Path(TargetFileName("Old")), other + "/" + TargetFileName("New")},
        {},
    };
    for (const auto& names : dropped) {
        if (names.empty())
            Drop(&text);
        else
            DropFiles(names);
        ASSERT_EQ(seam->Messages.size(), 1u);
        EXPECT_EQ(seam->Messages[0].title, Texts::DropRefusedTitle);
        EXPECT_TRUE(seam->Messages[0].text.contains(QStringLiteral(".GRIMVAULT2")));
        EXPECT_EQ(Screen(), before);
        EXPECT_FALSE(OnOther());
        seam->Messages.clear();
    }
}

// Both lists' menus offer the move, with its key.
TEST_F(FolderWindow, TheListsMenusOfferAnotherFolder)
{
    Start();
    for (const QWidget* list : {static_cast<const QWidget*>(ui->TargetListBox), static_cast<const QWidget*>(ui->FactoryListBox)}) {
        const QList<QAction*> actions = list->actions();
        ASSERT_FALSE(actions.isEmpty());
        EXPECT_EQ(actions.back()->text(), Texts::OpenFolderMenuItem);
        EXPECT_EQ(actions.back()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
        EXPECT_TRUE(actions.back()->isEnabled());
    }
}

}  // namespace
}  // namespace kel::test
