// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Another folder in the same window: Ctrl+O, the lists' context menus and a
// drop. The run on the old folder ends as a close ends it, and the new
// folder is started on as the program starts on one.
#include "Mainf.h"

#include "Application.h"
#include "Controls.h"
#include "Exceptbox.h"
#include "Modalseam.h"
#include "Sjistext.h"
#include "Windowtexts.h"
#include "app/core/Startplace.h"
#include "app/core/Workingfolder.h"

#include "components/Qtfilenames.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileSystemWatcher>
#include <QListWidget>
#include <QTimer>

#include "components/Fdroppnl.h"
#include "components/Filefinder.h"

namespace kel {

void TMainForm::ConnectFolder()
{
    auto* action = new QAction(Texts::OpenFolderMenuItem, this);
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    for (QListView* list : {static_cast<QListView*>(TargetListBox), static_cast<QListView*>(FactoryListBox)}) {
        auto* separator = new QAction(list);
        separator->setSeparator(true);
        list->addAction(separator);
        list->addAction(action);
    }
    connect(action, &QAction::triggered, this, [this] { Guarded([this] { OpenFolderClick(); }); });
}

void TMainForm::OpenFolderClick()
{
    const std::optional<std::string> chosen = ChooseStartFolder(this, FileNameText(QByteArray::fromStdString(WorkingFolderPath(Files))));
    if (chosen)
        MoveToFolder(*chosen);
}

bool TMainForm::MoveToFolder(const std::string& folder)
{
    if (IsWorkingFolder(folder, Files))
        return true;
    if (!Run.BeginEnd())
        return false;
    const auto stay = [this](const std::exception* error) {
        Run.FinishEnd(false);
        ApplyButtons();
        if (error != nullptr)
            Modal().Message(this, QMessageBox::Warning, Texts::FolderNotOpenedTitle,
                            Texts::FolderNotOpened.arg(FromSjis(error->what())), QMessageBox::Ok);
        return false;
    };
    bool left = false;
    try {
        // Nothing of the old folder goes before the new one is known to do.
        CheckWorkingFolder(folder, Files);
        left = MaybeSaveTarget() && WriteCatalogueAtEnd(false);
    } catch (const std::exception& error) {
        return stay(&error);
    }
    if (!left)
        return stay(nullptr);
    JournalTimer->stop();
    Run.FinishEnd(true);
    try {
        EnterWorkingFolder(folder, Files);
    } catch (const std::exception& error) {
        // The old folder's catalogue was written; its run goes on.
        Run.Resume();
        return stay(&error);
    }
    WatchWorkingFolder();
    FileFinder->Refresh();
    ShowWorkingFolder(ReadCatalogue(Files, FactoryFileName));
    emit WorkingFolderChanged();
    OfferRecovery();
    return true;
}

void TMainForm::WatchWorkingFolder()
{
    // The watcher holds the folder it was given, not the name ".".
    if (!TargetWatcher->files().isEmpty())
        TargetWatcher->removePaths(TargetWatcher->files());
    if (!TargetWatcher->directories().isEmpty())
        TargetWatcher->removePaths(TargetWatcher->directories());
    TargetWatcher->addPath(QStringLiteral("."));
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event)
{
    event->acceptProposedAction();
}

void TMainForm::dragMoveEvent(QDragMoveEvent* event)
{
    event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event)
{
    event->acceptProposedAction();
    std::vector<std::string> names;
    for (const QByteArray& name : components::LocalFileNames(event->mimeData()))
        names.push_back(name.toStdString());
    // After the drop: the source's drag ends before any box comes up.
    QTimer::singleShot(0, this, [this, names] { Guarded([&] { OpenDropped(names); }); });
}

void TMainForm::OpenDropped(const std::vector<std::string>& names)
{
    const std::optional<TStartPlace> place = DroppedPlace(names, Files);
    if (!place) {
        Modal().Message(this, QMessageBox::Information, Texts::DropRefusedTitle, Texts::DropRefused, QMessageBox::Ok);
        return;
    }
    if (!place->Folder.empty() && !MoveToFolder(place->Folder))
        return;
    if (!place->Target.empty() && !OpenTargetNamed(place->Target))
        Modal().Message(this, QMessageBox::Warning, Texts::TargetNotOpenedTitle,
                        Texts::TargetNotListed.arg(FileNameText(QByteArray::fromStdString(names.front()))),
                        QMessageBox::Ok);
}

}  // namespace kel
