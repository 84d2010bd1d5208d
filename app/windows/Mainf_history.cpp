// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo in the main window: the core keeps the history, the window
// shows the state each step leaves.
#include "Mainf.h"

#include "Controls.h"
#include "Exceptbox.h"

#include <QKeySequence>
#include <QListWidget>
#include <QShortcut>

#include <algorithm>

namespace kel {

void TMainForm::ConnectHistory()
{
    const auto bind = [this](const QKeySequence& keys, void (TMainForm::*handler)()) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this, handler] { Guarded([&] { (this->*handler)(); }); });
    };
    bind(QKeySequence::Undo, &TMainForm::EditUndo);
    bind(QKeySequence(Qt::CTRL | Qt::Key_Y), &TMainForm::EditRedo);
    bind(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &TMainForm::EditRedo);
}

void TMainForm::EditUndo()
{
    if (!Editor.CanUndo())
        return;
    Editor.Undo();
    ShowAfterHistoryStep();
}

void TMainForm::EditRedo()
{
    if (!Editor.CanRedo())
        return;
    Editor.Redo();
    ShowAfterHistoryStep();
}

void TMainForm::ShowAfterHistoryStep()
{
    RefreshFactoryListAt(std::min(SelectedRow(FactoryListBox), Editor.GetItemCount() - 1));
    RefreshOpenTargetList();
    ApplyButtons();
}

}  // namespace kel
