// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// A working folder with saves and a catalogue, the editor's windows started
// in it, and small helpers that act as the user does.
#pragma once

#include "tests/core/Savefiles.h"
#include "Scriptedseam.h"

#include "app/windows/Controls.h"
#include "app/windows/Itempropd.h"
#include "app/windows/Mainf.h"
#include "app/windows/Mainfcontrols.h"
#include "app/windows/Saveasd.h"
#include "app/windows/Versiond.h"
#include "components/Filefinder.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <string>

namespace kel::test {

class TEditorFixture : public ::testing::Test {
protected:
    TWorkingFolder folder;
    std::unique_ptr<TScriptedSeam> seam = std::make_unique<TScriptedSeam>();
    std::unique_ptr<TMainForm> form;
    std::unique_ptr<TMainFormControls> ui;

    void TearDown() override
    {
        ui.reset();
        form.reset();
        seam.reset();
    }

    std::string Path(const std::string& name) const { return folder.Path(name); }

    // layer: every file call of the window, which it must outlive.
    void Start(TFileSystem& layer = RealFileSystem())
    {
        form = std::make_unique<TMainForm>(nullptr, layer);
        form->SetDialogs(new TItemPropertyDlg(form.get()), new TSaveAsDlg(form.get(), layer), new TVersionDlg(form.get()));
        ui = std::make_unique<TMainFormControls>(TMainFormControls::Of(form.get()));
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // The boxes the start shows over the window once it is up.
        QCoreApplication::processEvents();
    }
    const TItemBoxEditor& Editor() const { return form->GetEditor(); }

    // What a user does.
    void Open(const QString& baseName)
    {
        const int index = ui->TargetComboBox->findText(baseName);
        ASSERT_GE(index, 0) << baseName.toStdString();
        ui->TargetComboBox->setCurrentIndex(index);
        emit ui->TargetComboBox->activated(index);
    }
    void SelectSlot(int row) { ui->TargetListBox->setCurrentRow(row); }
    void SelectItem(int row) { ui->FactoryListBox->setCurrentIndex(ui->FactoryListBox->model()->index(row, 0)); }
    static void Click(QToolButton* button) { button->click(); }

    // What a user sees.
    static QString Row(const QListView* list, int row) { return list->model()->index(row, 0).data().toString(); }
    static QStringList Rows(const QListView* list)
    {
        QStringList rows;
        for (int i = 0; i < list->model()->rowCount(); ++i)
            rows << Row(list, i);
        return rows;
    }
    QStringList ComboEntries() const
    {
        QStringList entries;
        for (int i = 0; i < ui->TargetComboBox->count(); ++i)
            entries << ui->TargetComboBox->itemText(i);
        return entries;
    }
    QString Slot(int row) const { return ui->TargetListBox->item(row)->text(); }
    static int Selected(const QListView* list)
    {
        const QModelIndex current = list->currentIndex();
        return current.isValid() && list->selectionModel()->isSelected(current) ? current.row() : -1;
    }
    // SAVE AS, SAVE, REMOVE, To Factory, To Item Box, CREATE, EDIT, REMOVE (factory).
    std::string Buttons() const
    {
        std::string state;
        for (const QToolButton* b : {ui->TargetSaveAsBtn, ui->TargetSaveBtn, ui->TargetRemoveBtn, ui->ToFactoryBtn,
                                     ui->ToTargetBtn, ui->FactoryCreateBtn, ui->FactoryEditBtn, ui->FactoryRemoveBtn})
            state += b->isEnabled() ? '1' : '0';
        return state;
    }
    // Everything the window shows.
    std::string Screen() const
    {
        QStringList shown = Rows(ui->TargetListBox) + Rows(ui->FactoryListBox) + ComboEntries();
        shown << ui->TargetComboBox->currentText() << QString::number(Selected(ui->TargetListBox))
              << QString::number(Selected(ui->FactoryListBox)) << QString::fromStdString(Buttons());
        return shown.join(QLatin1Char('\n')).toStdString();
    }
    const TShownMessage& LastMessage() const
    {
        static const TShownMessage none{};
        return seam->Messages.empty() ? none : seam->Messages.back();
    }
};

}  // namespace kel::test
