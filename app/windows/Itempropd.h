// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Edits one catalogue item: its name and its three codes.
#pragma once

#include "app/core/Catalogue.h"
#include "Checkeddlg.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kel {

class TItemPropertyDlg : public TCheckedDialog {
    Q_OBJECT

public:
    explicit TItemPropertyDlg(QWidget* owner);

    // Shows shown; gives the draft the user confirmed once check found it
    // valid, or nothing on cancel. The dialog changes nothing itself.
    std::optional<TItemDraft> Execute(const TItemDraft& shown, bool createMode, const TDraftCheck& check);

    QLabel* Label1;
    QLineEdit* ItemNameEd;
    QLabel* Label2;
    QLineEdit* ItemKindEd;
    QLabel* Label3;
    QLineEdit* SubType1Ed;
    QLabel* Label4;
    QLineEdit* SubType2Ed;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;

protected:
    void showEvent(QShowEvent* event) override;
    // The draft typed, checked; what is wrong is shown with its text.
    bool Check() override;

private:
    TItemDraft Typed() const;

    TDraftCheck Checker;
    TItemDraft Confirmed;
};

}  // namespace kel
