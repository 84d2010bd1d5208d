// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Mainf.h"

#include "Controls.h"
#include "Exceptbox.h"
#include "Formutil.h"
#include "Kelutil.h"
#include "Modalseam.h"
#include "Windowtexts.h"
#include "app/core/Savenames.h"
#include "Sjistext.h"
#include "Telluser.h"
#include "Versiond.h"

#include "components/Filefinder.h"
#include "config/Sysutils.h"

#include "components/Qtfilenames.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QComboBox>
#include <QFileSystemWatcher>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QToolButton>

#include <algorithm>
#include <iterator>
#include <utility>
#include <system_error>

namespace kel {

namespace {

// A folder of the editor's own in the user's data folder, as bytes.
std::string DataFolder(const QString& name)
{
    return FileNameBytes(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1Char('/') + name)
        .toStdString();
}

}  // namespace

TMainForm::TMainForm(QWidget* parent, TFileSystem& files)
    : QWidget(parent), Files(files), Run(files, DataFolder(QStringLiteral("recovery"))), Editor(Run.Editor())
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("GRIM VAULT 2  ITEM BOX EDITOR 1.0"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(592, 401);
    // A save or a folder dropped anywhere on the window (the lists take none).
    setAcceptDrops(true);
    setFont(FormFont());
    Editor.SetBackupFolder(DataFolder(QStringLiteral("backups")));
    StartCatalogueLoad();
    BuildControls();
    ConnectHandlers();
    ConnectKeys();
    ConnectHistory();
    ConnectVersions();
    ConnectFind();
    ConnectFolder();
    CentreAtShow(this);
    FormCreate();
}

TMainForm::~TMainForm() = default;

void TMainForm::BuildControls()
{
    static_cast<TMainFormControls&>(*this) = Build(this);
    // Entries as plain strings: a thousand saves list in one step.
    TargetEntries = new QStringListModel(TargetComboBox);
    TargetComboBox->setModel(TargetEntries);
    FactoryListBox->setModel(&FactoryRows);

    TargetWatcher = new QFileSystemWatcher(this);
    TargetWatcher->addPath(QStringLiteral("."));
    TargetCheck = new QTimer(this);
    TargetCheck->setSingleShot(true);
    TargetCheck->setInterval(200);
    // A change goes to disk as soon as the handler is done; a burst of edits
    // after it waits for the next write, JournalPause later.
    JournalTimer = new QTimer(this);
    JournalTimer->setSingleShot(true);
}

void TMainForm::ConnectHandlers()
{
    const auto on = [this](void (TMainForm::*handler)()) { return [this, handler] { Guarded([&] { (this->*handler)(); }); }; };
    connect(TargetComboBox, &QComboBox::activated, this, on(&TMainForm::TargetComboBoxChange));
    connect(TargetListBox, &QListWidget::itemSelectionChanged, this, on(&TMainForm::TargetListBoxClick));
    connect(FactoryListBox, &TModelListBox::itemSelectionChanged, this, on(&TMainForm::FactoryListBoxClick));
    connect(ToFactoryBtn, &QToolButton::clicked, this, on(&TMainForm::ToFactoryBtnClick));
    connect(ToTargetBtn, &QToolButton::clicked, this, on(&TMainForm::ToTargetBtnClick));
    connect(Image1, &TPictureLabel::clicked, this, on(&TMainForm::Image1Click));
    connect(TargetSaveAsBtn, &QToolButton::clicked, this, on(&TMainForm::TargetSaveAsBtnClick));
    connect(TargetSaveBtn, &QToolButton::clicked, this, on(&TMainForm::TargetSaveBtnClick));
    connect(TargetRemoveBtn, &QToolButton::clicked, this, on(&TMainForm::TargetRemoveBtnClick));
    connect(FactoryCreateBtn, &QToolButton::clicked, this, on(&TMainForm::FactoryCreateBtnClick));
    connect(FactoryEditBtn, &QToolButton::clicked, this, on(&TMainForm::FactoryEditBtnClick));
    connect(FactoryRemoveBtn, &QToolButton::clicked, this, on(&TMainForm::FactoryRemoveBtnClick));
    const auto changed = [this] { TargetCheck->start(); };
    connect(TargetWatcher, &QFileSystemWatcher::fileChanged, this, changed);
    connect(TargetWatcher, &QFileSystemWatcher::directoryChanged, this, changed);
    connect(TargetCheck, &QTimer::timeout, this, on(&TMainForm::TargetFileChanged));
    connect(JournalTimer, &QTimer::timeout, this, qOverload<>(&TMainForm::WriteJournal));
}

void TMainForm::ConnectKeys()
{
    // A key presses its button, so it does what a click does and nothing
    // while the button is disabled.
    const auto press = [this](QToolButton* button, QWidget* scope, std::initializer_list<QKeySequence> keys) {
        for (const QKeySequence& key : keys) {
            auto* shortcut = new QShortcut(key, scope);
            shortcut->setContext(scope == this ? Qt::WindowShortcut : Qt::WidgetShortcut);
            connect(shortcut, &QShortcut::activated, button, &QToolButton::click);
        }
    };
    press(TargetSaveBtn, this, {QKeySequence(Qt::CTRL | Qt::Key_S)});
    press(TargetSaveAsBtn, this, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)});
    press(FactoryCreateBtn, this, {QKeySequence(Qt::Key_Insert), QKeySequence(Qt::CTRL | Qt::Key_N)});
    press(TargetRemoveBtn, TargetListBox, {QKeySequence(Qt::Key_Delete)});
    press(FactoryRemoveBtn, FactoryListBox, {QKeySequence(Qt::Key_Delete)});
    press(FactoryEditBtn, FactoryListBox, {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    // The picture's click, for those without a mouse.
    auto* version = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(version, &QShortcut::activated, this, [this] { Guarded([this] { Image1Click(); }); });
    for (QAbstractItemView* list : std::initializer_list<QAbstractItemView*>{TargetListBox, FactoryListBox})
        list->installEventFilter(new TFirstRowOnDown(list));
}

void TMainForm::SetDialogs(TItemPropertyDlg* itemProperty, TSaveAsDlg* saveAs, TVersionDlg* version)
{
    ItemPropertyDlg = itemProperty;
    SaveAsDlg = saveAs;
    VersionDlg = version;
}

void TMainForm::StartCatalogueLoad()
{
    try {
        CatalogueLoad = std::async(std::launch::async, [&files = Files] { return ReadCatalogue(files, FactoryFileName); });
    } catch (const std::system_error&) {
        // No thread to be had: FormCreate reads it itself.
    }
}

void TMainForm::FormCreate()
{
    FileFinder->Refresh();
    ShowWorkingFolder(CatalogueLoad.valid() ? CatalogueLoad.get() : ReadCatalogue(Files, FactoryFileName));
}

void TMainForm::ShowWorkingFolder(TLoadedCatalogue loaded)
{
    const std::optional<TCatalogueProblem> problem = loaded.Problem;
    std::vector<std::string> fileNames;
    for (int i = 0; i < FileFinder->GetFiles().GetCount(); ++i)
        fileNames.push_back(FileFinder->GetFiles().GetItems(i)->GetName().toStdString());
    Run.Restart(std::move(loaded), std::move(fileNames));
    if (problem)
        TellOverWindow([this, text = CatalogueProblemText(*problem)] { ShowError(text, this); });
    RefreshFactoryList();
    RefreshTargetList();
    SyncTargetComboBox();
    ApplyButtons();
}

void TMainForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous() || StartShown)
        return;
    StartShown = true;
    // Queued: the window is on the screen before the first box comes.
    QTimer::singleShot(0, this, [this] { TellStart(); });
}

void TMainForm::TellStart()
{
    StartTold = true;
    for (const std::function<void()>& box : std::exchange(StartBoxes, {}))
        Guarded(box);
    Guarded([this] { OfferRecovery(); });
}

void TMainForm::TellOverWindow(std::function<void()> box)
{
    if (StartTold)
        Guarded(box);
    else
        StartBoxes.push_back(std::move(box));
}

bool TMainForm::WriteCatalogueAtEnd(bool leaving)
{
    TEndAnswer answer = TEndAnswer::First;
    const QMessageBox::StandardButton giveUp = leaving ? QMessageBox::Discard : QMessageBox::Cancel;
    for (;;) {
        const TEndStep step = Run.EndCatalogue(answer);
        switch (step.Question) {
        case TEndQuestion::None:
            if (!step.CatalogueKeptAside.empty())
                Modal().Message(this, QMessageBox::Information, Texts::CatalogueChangedTitle,
                                Texts::CatalogueKeptAside.arg(PathText(step.CatalogueKeptAside)), QMessageBox::Ok);
            return leaving || answer != TEndAnswer::GiveUp;
        case TEndQuestion::ReplaceChangedCatalogue:
            answer = Modal().Message(this, QMessageBox::Warning, Texts::CatalogueChangedTitle,
                                     Texts::CatalogueChangedQuestion, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes
                         ? TEndAnswer::Replace
                         : TEndAnswer::KeepTheirs;
            break;
        case TEndQuestion::RetryCatalogueWrite:
            answer = Modal().Message(this, QMessageBox::Critical, Texts::CatalogueNotSavedTitle,
                                     FromSjis(step.Error) +
                                         (leaving ? Texts::CatalogueRetryOrClose : Texts::CatalogueRetryOrStay),
                                     QMessageBox::Retry | giveUp, QMessageBox::Retry) == QMessageBox::Retry
                         ? TEndAnswer::Retry
                         : TEndAnswer::GiveUp;
            break;
        }
    }
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    if (!Run.BeginEnd()) {
        event->setAccepted(Run.IsEnded());
        return;
    }
    bool close = false;
    // An error must not let the close through: the event starts accepted.
    try {
        close = MaybeSaveTarget();
        if (close)
            FormDestroy();
    } catch (...) {
        ShowException(std::current_exception());
    }
    if (close)
        JournalTimer->stop();
    Run.FinishEnd(close);
    event->setAccepted(close);
}

void TMainForm::EndWithoutQuestion()
{
    JournalTimer->stop();
    // What a box would have said, told once at the end.
    QStringList report;
    for (const TEndReport& line : Run.EndWithoutQuestion()) {
        switch (line.Kind) {
        case TEndReport::TKind::Error:
            report << FromSjis(line.Text);
            break;
        case TEndReport::TKind::CatalogueKeptAside:
            report << Texts::CatalogueKeptAside.arg(PathText(line.Text));
            break;
        case TEndReport::TKind::KeptForRecovery:
            report << Texts::KeptForRecovery.arg(PathText(line.Text));
            break;
        }
    }
    if (!report.isEmpty())
        TellUser(TTellKind::Error, report.join(QLatin1Char('\n')));
}

void TMainForm::ScheduleJournal()
{
    if (!JournalTimer->isActive() && !Run.IsEnded())
        JournalTimer->start(static_cast<int>(Run.JournalWait(TRunClock::now()).count()));
}

void TMainForm::WriteJournal()
{
    TellJournalFailure(Run.WriteJournal(TRunClock::now()));
}

void TMainForm::TellJournalFailure(const std::optional<std::string>& failure)
{
    if (failure)
        Modal().Message(this, QMessageBox::Warning, Texts::JournalFailedTitle, Texts::JournalFailed.arg(FromSjis(*failure)),
                        QMessageBox::Ok);
}

void TMainForm::OfferRecovery()
{
    // A file that cannot be used is kept where no later start offers it
    // again, the user is told what went wrong and where it is, and the start goes on.
    const auto tellSetAside = [this](const TLeftRun& left, const QString& what, const TSetAside& aside) {
        const QString where = aside.Error.empty()
                                  ? Texts::RecoverySetAside.arg(PathText(aside.Where))
                                  : Texts::RecoveryNotSetAside.arg(FromSjis(aside.Error), PathText(left.Left.JournalPath));
        ShowError(what + QStringLiteral("\n\n") + where, this);
    };
    for (TLeftRecovery& found : Run.FindLeftRuns()) {
        TLeftRun left = Run.ExamineLeftRun(std::move(found));
        if (!left.State) {
            tellSetAside(left, Texts::RecoveryDamaged, Run.SetAsideLeftRun(left));
            continue;
        }
        const QMessageBox::StandardButton answer =
            !left.IsWorthAsking()
                ? QMessageBox::Discard
                : Modal().Message(this, QMessageBox::Question, Texts::RecoveryTitle, RecoveryOfferText(left.Offer),
                                  QMessageBox::Yes | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Yes,
                                  {{QMessageBox::Yes, Texts::RestoreButton},
                                   {QMessageBox::Discard, Texts::DiscardButton},
                                   {QMessageBox::Cancel, Texts::LaterButton}});
        std::optional<std::string> journalFailure;
        const TLeftOutcome outcome = Run.AnswerLeftRun(left,
                                                       answer == QMessageBox::Yes       ? TRecoveryAnswer::Restore
                                                       : answer == QMessageBox::Cancel ? TRecoveryAnswer::Later
                                                                                       : TRecoveryAnswer::Discard,
                                                       TRunClock::now(), journalFailure);
        if (outcome.Kind == TLeftOutcome::TKind::SetAside) {
            tellSetAside(left, Texts::RecoveryFailed.arg(FromSjis(outcome.Error)), outcome.Aside);
            continue;
        }
        if (outcome.Kind == TLeftOutcome::TKind::Restored) {
            // Restored edits are steps in the history, shown as an undo's are.
            SyncTargetComboBox();
            ShowAfterHistoryStep();
            if (!outcome.Restored.KeptAside.empty()) {
                QStringList paths;
                for (const std::string& path : outcome.Restored.KeptAside)
                    paths << PathText(path);
                Modal().Message(this, QMessageBox::Information, Texts::RecoveryTitle,
                                Texts::RecoveryKeptAside.arg(paths.join(QLatin1Char('\n'))), QMessageBox::Ok);
            }
        }
        TellJournalFailure(journalFailure);
    }
    ApplyButtons();
}

bool TMainForm::MaybeSaveTarget()
{
    if (!Editor.IsModified())
        return true;
    switch (Modal().Message(this, QMessageBox::Warning, Texts::UnsavedTitle,
                            Texts::UnsavedQuestion.arg(OpenTargetCaption()),
                            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save)) {
    case QMessageBox::Save:
        return SaveOpenTarget();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

bool TMainForm::SaveOpenTarget()
{
    if (Editor.IsTargetChangedBeforeSave() &&
        Modal().Message(this, QMessageBox::Warning, Texts::SaveChangedTitle,
                        Texts::SaveChangedQuestion.arg(OpenTargetCaption()), QMessageBox::Yes | QMessageBox::No,
                        QMessageBox::No) != QMessageBox::Yes)
        return false;
    Run.SaveTarget();
    ApplyButtons();
    return true;
}

QString TMainForm::OpenTargetCaption() const
{
    return QString::fromStdString(Editor.GetTargetCaptions().at(static_cast<std::size_t>(Editor.GetOpenTarget())));
}

void TMainForm::WatchOpenTarget()
{
    // A file replaced by a rename leaves the watcher: name it again each time.
    const std::optional<std::string> fileName = Run.OpenTargetToWatch();
    if (!fileName)
        return;
    const QString name = FileNameText(QByteArray::fromStdString(*fileName));
    if (!TargetWatcher->files().contains(name))
        TargetWatcher->addPath(name);
}

void TMainForm::TargetFileChanged()
{
    if (!Editor.IsTargetOpen() || Run.IsEnding())
        return;
    WatchOpenTarget();
    switch (Run.TargetFileChanged()) {
    case TDiskChange::None:
        return;
    case TDiskChange::Reloaded:
        KeepView(TargetListBox, [this] { RefreshTargetList(); });
        ApplyButtons();
        return;
    case TDiskChange::Tell:
        Modal().Message(this, QMessageBox::Warning, Texts::SaveChangedTitle,
                        Texts::SaveChangedWhileEditing.arg(OpenTargetCaption()), QMessageBox::Ok);
        return;
    }
}

void TMainForm::Image1Click()
{
    if (VersionDlg != nullptr)
        VersionDlg->Execute(Image1->pixmap());
}

void TMainForm::RefreshFactoryList()
{
    const QSignalBlocker quiet(FactoryListBox);
    FactoryRows.Refresh();
}

void TMainForm::RefreshFactoryListAt(int row)
{
    const int top = FactoryListBox->verticalScrollBar()->value();
    RefreshFactoryList();
    FactoryListBox->verticalScrollBar()->setValue(top);
    SelectRow(FactoryListBox, row);
}

void TMainForm::RefreshTargetList()
{
    QStringList rows;
    rows.reserve(static_cast<qsizetype>(Editor.GetSlotLines().size()));
    for (const std::string& line : Editor.GetSlotLines())
        rows << FromSjis(line);
    ReplaceRows(TargetListBox, rows);
}

void TMainForm::RefreshOpenTargetList()
{
    if (Editor.IsTargetOpen())
        KeepView(TargetListBox, [this] { RefreshTargetList(); });
}

void TMainForm::SyncTargetComboBox()
{
    const QSignalBlocker quiet(TargetComboBox);
    // A new save may make an older entry's caption ambiguous: refresh them all.
    QStringList captions;
    for (const std::string& caption : Editor.GetTargetCaptions())
        captions << QString::fromStdString(caption);
    if (captions != TargetEntries->stringList())
        TargetEntries->setStringList(captions);
    TargetComboBox->setCurrentIndex(Editor.GetOpenTarget());
}

void TMainForm::ApplyButtons()
{
    const TEditorButtons enabled = Editor.GetButtons(SelectedRow(TargetListBox), SelectedRow(FactoryListBox));
    TargetSaveAsBtn->setEnabled(enabled.SaveAs);
    TargetSaveBtn->setEnabled(enabled.Save);
    TargetRemoveBtn->setEnabled(enabled.TargetRemove);
    ToFactoryBtn->setEnabled(enabled.ToFactory);
    ToTargetBtn->setEnabled(enabled.ToTarget);
    FactoryCreateBtn->setEnabled(enabled.FactoryCreate);
    FactoryEditBtn->setEnabled(enabled.FactoryEdit);
    FactoryRemoveBtn->setEnabled(enabled.FactoryRemove);
    TargetVersionsAction->setEnabled(enabled.SaveVersions);
    FactoryVersionsAction->setEnabled(enabled.CatalogueVersions);
    // Every handler that changes anything ends here.
    ScheduleJournal();
}

void TMainForm::KeepView(QListView* list, const std::function<void()>& action)
{
    const int top = list->verticalScrollBar()->value();
    const int selected = SelectedRow(list);
    action();
    const QSignalBlocker quiet(list);
    list->verticalScrollBar()->setValue(top);
    SelectRow(list, selected);
}

void TMainForm::ReplaceRows(QListWidget* list, const QStringList& rows)
{
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(rows);
}

int TMainForm::SelectedRow(const QListView* list)
{
    const QModelIndex current = list->currentIndex();
    return current.isValid() && list->selectionModel()->isSelected(current) ? current.row() : -1;
}

void TMainForm::SelectRow(QListView* list, int row)
{
    const QSignalBlocker quiet(list);
    // Outside the list: no current row and, as ClearAndSelect clears first, no selection.
    const bool inList = row >= 0 && row < list->model()->rowCount();
    list->selectionModel()->setCurrentIndex(inList ? list->model()->index(row, 0) : QModelIndex(),
                                            QItemSelectionModel::ClearAndSelect);
}

}  // namespace kel
