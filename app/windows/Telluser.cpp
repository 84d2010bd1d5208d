// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Telluser.h"

#include "platform/Console.h"
#include "Modalseam.h"

#include <QApplication>

#include <memory>

namespace kel {

void TellUser(TTellKind kind, const QString& text)
{
    const bool error = kind == TTellKind::Error;
    // Among other programs' on a terminal, the text says whose it is.
    if (PrintForUser((error ? QStringLiteral("grimvault2-editor: ") + text : text).toStdString(), error))
        return;
    std::unique_ptr<QApplication> own;
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "grimvault2-editor";
        static char* argv[] = {name, nullptr};
        own = std::make_unique<QApplication>(argc, argv);
    }
    // The help's lines are laid out for a terminal: kept as they are.
    const QString shown = error ? text : QStringLiteral("<pre>") + text.toHtmlEscaped() + QStringLiteral("</pre>");
    Modal().Message(nullptr, error ? QMessageBox::Warning : QMessageBox::Information,
                    QStringLiteral("GRIM VAULT 2 ITEM BOX EDITOR"), shown, QMessageBox::Ok);
}

}  // namespace kel
