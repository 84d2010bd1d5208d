// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The target item box side of the main window: opening, clearing and saving.
#include "Mainf.h"

#include "Exceptbox.h"
#include "Modalseam.h"
#include "Saveasd.h"
#include "Windowtexts.h"
#include "app/core/Savenames.h"

#include "components/Qtfilenames.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

namespace kel {

void TMainForm::TargetComboBoxChange()
{
    const int chosen = TargetComboBox->currentIndex();
    bool keep = true;
    try {
        keep = MaybeSaveTarget();
    } catch (...) {
        SyncTargetComboBox();
        throw;
    }
    if (!keep) {
        // Unsaved edits stay, under the name they belong to.
        SyncTargetComboBox();
        return;
    }
    try {
        Run.OpenTarget(chosen);
    } catch (...) {
        // The box must name the save whose image is open, or SAVE would
        // write it under the other name.
        SyncTargetComboBox();
        throw;
    }
    WatchOpenTarget();
    RefreshTargetList();
    ApplyButtons();
}

void TMainForm::OpenTargetAt(int index)
{
    {
        const QSignalBlocker quiet(TargetComboBox);
        TargetComboBox->setCurrentIndex(index);
    }
    TargetComboBoxChange();
}

bool TMainForm::OpenTargetNamed(const std::string& baseName)
{
    const int index = Editor.FindTarget(baseName);
    if (index == TItemBoxEditor::NoSelection)
        return false;
    Guarded([this, index] { OpenTargetAt(index); });
    return true;
}

void TMainForm::OpenStartTarget(const std::string& baseName)
{
    const int index = Editor.FindTarget(baseName);
    if (index == TItemBoxEditor::NoSelection) {
        const QString name = PathText(TargetFileName(baseName));
        TellOverWindow([this, name] {
            Modal().Message(this, QMessageBox::Warning, Texts::TargetNotOpenedTitle, Texts::TargetNotListed.arg(name),
                            QMessageBox::Ok);
        });
        return;
    }
    try {
        OpenTargetAt(index);
    } catch (...) {
        TellOverWindow([this, error = std::current_exception()] { ShowException(error, this); });
    }
}

void TMainForm::TargetListBoxClick()
{
    ApplyButtons();
}

void TMainForm::FactoryListBoxClick()
{
    ApplyButtons();
}

void TMainForm::TargetRemoveBtnClick()
{
    KeepView(TargetListBox, [this] {
        Editor.ClearSlot(SelectedRow(TargetListBox));
        RefreshTargetList();
    });
    ApplyButtons();
}

void TMainForm::TargetSaveBtnClick()
{
    SaveOpenTarget();
}

void TMainForm::TargetSaveAsBtnClick()
{
    if (SaveAsDlg == nullptr || !SaveAsDlg->Execute())
        return;
    bool reopened = false;
    try {
        reopened = Run.SaveTargetAs(FileNameBytes(SaveAsDlg->GetFileName()).toStdString(), SaveAsDlg->GetOverwrite());
    } catch (...) {
        // A written file is listed even when reopening it failed.
        SyncTargetComboBox();
        throw;
    }
    SyncTargetComboBox();
    if (reopened) {
        WatchOpenTarget();
        RefreshTargetList();
    }
    ApplyButtons();
}

}  // namespace kel
