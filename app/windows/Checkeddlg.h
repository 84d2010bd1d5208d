// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog that stays open until its input passes its checks or the user
// cancels. The checks run when OK is pressed, so a refused input keeps the
// dialog on screen with what the user typed.
#pragma once

#include <QDialog>

#include <exception>

namespace kel {

class TCheckedDialog : public QDialog {
    Q_OBJECT

public:
    using QDialog::QDialog;

    // OK: closes the dialog only when Check takes the input.
    void accept() override;

protected:
    // Shows the dialog modally; true once the input passed Check, false on
    // cancel. An error a check raised ends the dialog and is raised here.
    bool RunChecked();
    // Tells the user what is wrong and gives false, or takes the input.
    virtual bool Check() = 0;

private:
    std::exception_ptr Failure;
};

}  // namespace kel
