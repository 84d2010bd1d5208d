// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's controls, described once: the window builds them from
// one table, and tests find the same controls again by the names it gives.
#pragma once

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;
class QWidget;

namespace kel {

namespace components {
class TFileFinder;
}

class TModelListBox;
class TPictureLabel;
class TUpDown;

struct TMainFormControls {
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* TargetComboBox = nullptr;
    QListWidget* TargetListBox = nullptr;
    TModelListBox* FactoryListBox = nullptr;
    QToolButton* ToFactoryBtn = nullptr;
    TPictureLabel* Image1 = nullptr;
    QToolButton* ToTargetBtn = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* ToItemCounterEd = nullptr;
    TUpDown* UpDown1 = nullptr;
    QToolButton* TargetSaveAsBtn = nullptr;
    QToolButton* TargetSaveBtn = nullptr;
    QToolButton* TargetRemoveBtn = nullptr;
    QToolButton* FactoryCreateBtn = nullptr;
    QToolButton* FactoryEditBtn = nullptr;
    QToolButton* FactoryRemoveBtn = nullptr;
    // Lists the working folder's saves; set up and loaded by Build.
    components::TFileFinder* FileFinder = nullptr;

    // Makes the controls on form as the table places them: named, with their
    // captions and fonts, in tab order. The lists get no model.
    static TMainFormControls Build(QWidget* form);
    // The controls of a form that Build made, found by their names.
    static TMainFormControls Of(const QWidget* form);
};

}  // namespace kel
