/*
 * Lets a dialog close with OK only once Check passes. An exception from Check is held in Failure
 * while the dialog closes, then raised again from RunChecked, outside Qt's event handling.
 */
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
    Checked = true;
    QDialog::accept();
}

bool TCheckedDialog::RunChecked()
{
    for (;;) {
        Checked = false;
        const int result = Modal().Exec(this);
        // Emptied before the throw, so the next run starts without it.
        if (Failure)
            std::rethrow_exception(std::exchange(Failure, nullptr));
        if (result != QDialog::Accepted)
            return false;
        // A scripted answer closes without pressing OK: check here then.
        if (Checked || Check())
            return true;
    }
}

}  // namespace kel
