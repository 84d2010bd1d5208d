// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The item factory side of the main window and the transfers between the
// catalogue and the open item box.
#include "Mainf.h"

#include "Controls.h"
#include "Itempropd.h"
#include "Modalseam.h"
#include "Windowtexts.h"

#include <QLineEdit>
#include <QListWidget>

#include <algorithm>

namespace kel {

void TMainForm::ToFactoryBtnClick()
{
    if (Editor.TakeToFactory(SelectedRow(TargetListBox)) == TTakeOutcome::AlreadyCatalogued) {
        Modal().Message(this, QMessageBox::Critical, Texts::ItemAlreadyCatalogued.Title,
                        Texts::ItemAlreadyCatalogued.Text, QMessageBox::Ok);
        return;
    }
    RefreshFactoryList();
    KeepView(TargetListBox, [this] { RefreshTargetList(); });
    SelectRow(FactoryListBox, FactoryRows.rowCount() - 1);
    ApplyButtons();
}

void TMainForm::ToTargetBtnClick()
{
    const std::int32_t count = TItemBoxEditor::CountFromText(ToItemCounterEd->text().toStdString());
    KeepView(TargetListBox, [&] {
        Editor.FillSlot(SelectedRow(TargetListBox), SelectedRow(FactoryListBox), count);
        RefreshTargetList();
    });
    ApplyButtons();
}

void TMainForm::FactoryCreateBtnClick()
{
    const auto create = [this](const TItemDraft& shown, const TDraftCheck& check) {
        return ItemPropertyDlg->Execute(shown, true, check);
    };
    if (ItemPropertyDlg == nullptr || !Editor.CreateItem(create))
        return;
    RefreshFactoryListAt(Editor.GetItemCount() - 1);
    RefreshOpenTargetList();
    ApplyButtons();
}

void TMainForm::FactoryEditBtnClick()
{
    const auto edit = [this](const TItemDraft& shown, const TDraftCheck& check) {
        return ItemPropertyDlg->Execute(shown, false, check);
    };
    if (ItemPropertyDlg == nullptr || !Editor.EditItem(SelectedRow(FactoryListBox), edit))
        return;
    KeepView(FactoryListBox, [this] { RefreshFactoryList(); });
    RefreshOpenTargetList();
    ApplyButtons();
}

void TMainForm::FactoryRemoveBtnClick()
{
    const int row = SelectedRow(FactoryListBox);
    Editor.RemoveItem(row);
    RefreshFactoryListAt(std::min(row, Editor.GetItemCount() - 1));
    RefreshOpenTargetList();
    ApplyButtons();
}

}  // namespace kel
