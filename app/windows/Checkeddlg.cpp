// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Checkeddlg.h"

#include "Modalseam.h"

#include <utility>

namespace kel {

void TCheckedDialog::accept()
{
    try {
        if (!Check())
            return;
    } catch (...) {
        Failure = std::current_exception();
        QDialog::reject();
        return;
    }
    QDialog::accept();
}

bool TCheckedDialog::RunChecked()
{
    const int result = Modal().Exec(this);
    if (Failure)
        std::rethrow_exception(std::exchange(Failure, nullptr));
    return result == QDialog::Accepted;
}

}  // namespace kel
