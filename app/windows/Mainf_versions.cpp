// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The kept versions from the main window: Ctrl+H for the open save's,
// Ctrl+Shift+H for the catalogue's, and the lists' context menus. The core
// lists them and brings the chosen one back as an edit undo takes back.
#include "Mainf.h"

#include "Controls.h"
#include "Exceptbox.h"
#include "Keptd.h"
#include "Windowtexts.h"

#include "components/Qtfilenames.h"

#include <QAction>
#include <QListWidget>

namespace kel {

void TMainForm::ConnectVersions()
{
    const auto offer = [this](QListView* list, const QKeySequence& keys, void (TMainForm::*handler)()) {
        auto* action = new QAction(Texts::VersionsMenuItem, this);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        // The key works anywhere in the window; the list's menu offers it too.
        addAction(action);
        list->addAction(action);
        list->setContextMenuPolicy(Qt::ActionsContextMenu);
        connect(action, &QAction::triggered, this, [this, handler] { Guarded([&] { (this->*handler)(); }); });
        return action;
    };
    TargetVersionsAction = offer(TargetListBox, QKeySequence(Qt::CTRL | Qt::Key_H), &TMainForm::TargetVersionsClick);
    FactoryVersionsAction =
        offer(FactoryListBox, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H), &TMainForm::FactoryVersionsClick);
}

void TMainForm::TargetVersionsClick()
{
    ShowVersions(TKeptVersionsDlg::TKind::Save);
}

void TMainForm::FactoryVersionsClick()
{
    ShowVersions(TKeptVersionsDlg::TKind::Catalogue);
}

void TMainForm::ShowVersions(TKeptVersionsDlg::TKind kind)
{
    const bool save = kind == TKeptVersionsDlg::TKind::Save;
    const TEditorButtons enabled = Editor.GetButtons(TItemBoxEditor::NoSelection, TItemBoxEditor::NoSelection);
    if (!(save ? enabled.SaveVersions : enabled.CatalogueVersions))
        return;
    // Read now, as the window opens.
    const std::vector<TKeptVersion> versions = save ? Editor.ListSaveVersions() : Editor.ListCatalogueVersions();
    // Where versions are listed, their folder is there to open.
    const QString folder = versions.empty() ? QString() : PathText(Editor.GetVersionsFolder());
    const QString name = save ? OpenTargetCaption() : QString::fromLatin1(FactoryFileName);
    TKeptVersionsDlg dialog(this, kind, name, versions, folder);
    const std::optional<int> chosen = dialog.Execute();
    if (!chosen)
        return;
    const TKeptVersion& version = versions[static_cast<std::size_t>(*chosen)];
    if (save)
        Editor.RestoreSaveVersion(version);
    else
        Editor.RestoreCatalogueVersion(version);
    ShowAfterHistoryStep();
}

}  // namespace kel
