// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Modalseam.h"

#include "Kelutil.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QDialog>
#include <QUrl>

namespace kel {

namespace {
TModalSeam* Installed = nullptr;
}

QMessageBox::StandardButton TModalSeam::Message(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                               const QString& text, QMessageBox::StandardButtons buttons,
                                               QMessageBox::StandardButton defaultButton, const TButtonTexts& texts)
{
    QMessageBox box(icon, title, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    for (const auto& [button, caption] : texts)
        if (QAbstractButton* shown = box.button(button))
            shown->setText(caption);
    // Placed as every dialog is, by frames, and run as a dialog is.
    CentreAtShow(&box);
    return static_cast<QMessageBox::StandardButton>(Exec(&box));
}

int TModalSeam::Exec(QDialog* dialog)
{
    return dialog->exec();
}

void TModalSeam::ShowFolder(const QString& folder)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void TModalSeam::AboutQt(QWidget* parent)
{
    QMessageBox::aboutQt(parent);
}

TModalSeam& Modal()
{
    static TModalSeam real;
    return Installed != nullptr ? *Installed : real;
}

void SetModalSeam(TModalSeam* seam)
{
    Installed = seam;
}

}  // namespace kel
