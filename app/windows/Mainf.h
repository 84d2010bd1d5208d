// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's main window: the target item box on the left, the item
// factory on the right, the transfers between them in the middle. The
// window is a view of TItemBoxEditor: each handler reads the selection,
// calls the editor, rebuilds its lists and applies the buttons it computed.
#pragma once

#include "app/core/Boxeditor.h"
#include "app/core/Editorrun.h"
#include "Factorylist.h"
#include "Keptd.h"
#include "Mainfcontrols.h"
#include "Signalclose.h"
#include "safekeeping/Recovery.h"

#include "components/Qtfilenames.h"
#include "sjis/Sjiscodec.h"

#include <QWidget>

#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QFileSystemWatcher;
class QTimer;
class QListView;
class QListWidget;
class QStringListModel;

namespace kel {

// A path of the file system's as it is shown: by the one rule for a file's
// name, whatever its bytes (UTF-8, or else Shift-JIS).
inline QString PathText(const std::string& path)
{
    return QString::fromStdString(FileNameToUtf8(path));
}

class TItemPropertyDlg;
class TSaveAsDlg;
class TVersionDlg;

// Privately its controls, as a form class that uic generates is: the
// handlers name them as the form does.
class TMainForm : public QWidget, public TClosable, private TMainFormControls {
    Q_OBJECT

public:
    // Builds the window and runs FormCreate in the working directory.
    // Every file the window and its editor touch goes through files.
    explicit TMainForm(QWidget* parent = nullptr, TFileSystem& files = RealFileSystem());
    ~TMainForm() override;

    // The dialogs, made once after this window.
    void SetDialogs(TItemPropertyDlg* itemProperty, TSaveAsDlg* saveAs, TVersionDlg* version);

    const TItemBoxEditor& GetEditor() const { return Editor; }
    // Opens the listed save of that base name (bytes) as choosing it in the
    // combo box does; false when no such save is listed.
    bool OpenTargetNamed(const std::string& baseName);
    // The save the command line named, opened before the window shows;
    // that it is not among the listed saves, or why it could not be
    // opened, is told over the window once it shows.
    void OpenStartTarget(const std::string& baseName);
    // The end of the run when no one may be there to answer (a signal, a
    // session ending without interaction): the catalogue is written as a
    // close writes it, or kept as a backup; the open save's unsaved edits
    // stay in the recovery file for the next start. What a box would have
    // said is told once, outside the windows (Telluser.h). The window closes
    // without a question then.
    void EndWithoutQuestion() override;
    // The user's close, with its questions.
    bool CloseAsUser() override { return close(); }
    // Moves to folder (bytes) as a new start on it would, once the old
    // folder's run ended as a close ends it (the unsaved question first);
    // false when the editor stays on the old folder, having said why.
    bool MoveToFolder(const std::string& folder);
    // Names dropped on the window (bytes): a save opened as choosing it in
    // the combo box opens it, after a move to its folder when it is in
    // another; a folder moved to; anything else refused, saying what can be.
    void OpenDropped(const std::vector<std::string>& names);

signals:
    // The working folder is another now, after a move.
    void WorkingFolderChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Any drag is taken, so that what cannot be dropped is told so.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildControls();
    void ConnectHandlers();
    // The keys that press the buttons, and Down into a list with no selection.
    void ConnectKeys();
    // Reads the catalogue on a worker while the controls are built, into a
    // value of its own that FormCreate hands to the editor.
    void StartCatalogueLoad();
    void FormCreate();
    // The working folder as it is now, shown as a start shows it: the saves
    // the finder just listed, its catalogue adopted (loaded), the run afresh.
    void ShowWorkingFolder(TLoadedCatalogue loaded);
    // Ctrl+O and the lists' menus: another folder, chosen.
    void ConnectFolder();
    void OpenFolderClick();
    // The folder watcher on the working folder as it is now.
    void WatchWorkingFolder();
    // What the start has to say is said over the window, once it is up, as
    // every dialog is: each box the start held back, then the recovery offer.
    void TellStart();
    // Shows box over the window: now when the start has told its own,
    // otherwise among them.
    void TellOverWindow(std::function<void()> box);
    // Sorts and saves the catalogue when the window closes. When the file
    // changed on disk since it was read, asks whether to replace it; when it
    // cannot be written, offers Retry until the user closes without saving.
    void FormDestroy() { WriteCatalogueAtEnd(true); }
    // The same when the run ends; leaving: the window closes, and giving up
    // leaves the catalogue unwritten; otherwise (a move) giving up keeps
    // the run: false then.
    bool WriteCatalogueAtEnd(bool leaving);
    // Before unsaved slot edits would go: asks Save / Discard / Cancel;
    // false when they must stay (Cancel, or the save was not written).
    bool MaybeSaveTarget();
    // SAVE: asks first when another program changed the file since it was
    // read; false when the user kept that version.
    bool SaveOpenTarget();
    // The open save's file as the folder watcher saw it change: shown anew
    // when nothing is unsaved, otherwise the user is told once.
    void WatchOpenTarget();
    void TargetFileChanged();
    QString OpenTargetCaption() const;
    // Offers back, one box each, what runs that ended without a clean end left.
    void OfferRecovery();
    // The recovery file follows the edits, when the run says.
    void ScheduleJournal();
    void WriteJournal();
    // A journal write that failed, told once.
    void TellJournalFailure(const std::optional<std::string>& failure);

    // Handlers, run by the controls' user actions.
    void TargetComboBoxChange();
    // Selects entry index of the combo box from code and runs TargetComboBoxChange.
    void OpenTargetAt(int index);
    void TargetListBoxClick();
    void FactoryListBoxClick();
    void TargetRemoveBtnClick();
    void TargetSaveBtnClick();
    void TargetSaveAsBtnClick();
    void ToFactoryBtnClick();
    void ToTargetBtnClick();
    void FactoryCreateBtnClick();
    void FactoryEditBtnClick();
    void FactoryRemoveBtnClick();
    void Image1Click();
    // Ctrl+Z; Ctrl+Y and Ctrl+Shift+Z.
    void ConnectHistory();
    void EditUndo();
    void EditRedo();
    void ShowAfterHistoryStep();
    // The kept versions: Ctrl+H, Ctrl+Shift+H, and the lists' menus.
    void ConnectVersions();
    void TargetVersionsClick();
    void FactoryVersionsClick();
    void ShowVersions(TKeptVersionsDlg::TKind kind);
    // Ctrl+F, F3 and Shift+F3: a row found by its name (Findbar.h).
    void ConnectFind();

    void RefreshFactoryList();
    void RefreshTargetList();
    // After a catalogue change: the open save's slots listed again, where the view was.
    void RefreshOpenTargetList();
    // The combo box's entries become the editor's captions (they are
    // replaced only when one changed) and the open save is selected.
    void SyncTargetComboBox();
    void ApplyButtons();
    // Runs action, which rebuilds list, keeping the top row and the selection.
    static void KeepView(QListView* list, const std::function<void()>& action);
    // The list's rows become rows, with no selection signal on the way.
    static void ReplaceRows(QListWidget* list, const QStringList& rows);
    static int SelectedRow(const QListView* list);
    static void SelectRow(QListView* list, int row);
    // Rebuilds the factory list keeping its top row, and selects row.
    void RefreshFactoryListAt(int row);

    TFileSystem& Files;
    TEditorRun Run;
    TItemBoxEditor& Editor;
    // Declared after Editor, so it goes first; the list then shows nothing.
    TFactoryListModel FactoryRows{Editor};
    std::future<TLoadedCatalogue> CatalogueLoad;
    QTimer* JournalTimer;
    // The boxes the start holds back until the window shows.
    std::vector<std::function<void()>> StartBoxes;
    bool StartShown = false;
    bool StartTold = false;
    QFileSystemWatcher* TargetWatcher;
    // Changes come in bursts while another program writes: look once it is quiet.
    QTimer* TargetCheck;
    TItemPropertyDlg* ItemPropertyDlg = nullptr;
    TSaveAsDlg* SaveAsDlg = nullptr;
    TVersionDlg* VersionDlg = nullptr;

    QStringListModel* TargetEntries;
    QAction* TargetVersionsAction = nullptr;
    QAction* FactoryVersionsAction = nullptr;
};

}  // namespace kel
