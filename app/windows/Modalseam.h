// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Every modal interaction of the editor goes through here, so tests can
// answer message boxes and dialogs without a person or timers; so does the
// one other program it starts, the file manager.
#pragma once

#include <QMessageBox>

class QDialog;
class QWidget;

namespace kel {

// Buttons that read otherwise than Qt names them (Restore on a Yes).
using TButtonTexts = QList<QPair<QMessageBox::StandardButton, QString>>;

class TModalSeam {
public:
    virtual ~TModalSeam() = default;
    virtual QMessageBox::StandardButton Message(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                                const QString& text, QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                                                const TButtonTexts& texts = {});
    // Runs the dialog modally and gives its result code; the real message
    // box comes here too, centred over its parent.
    virtual int Exec(QDialog* dialog);
    // Opens folder in the system's file manager: another program, which a
    // test does not start.
    virtual void ShowFolder(const QString& folder);
    // Qt's own about box: its version, copyright and licences.
    virtual void AboutQt(QWidget* parent);
};

// The seam in force; a test installs its own and restores nullptr (the real one).
TModalSeam& Modal();
void SetModalSeam(TModalSeam* seam);

}  // namespace kel
