// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Exceptbox.h"

#include "Modalseam.h"

#include "sjis/Sjiscodec.h"

#include <QApplication>

namespace kel {

void ShowException(std::exception_ptr error, QWidget* owner)
{
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        // The store's messages are Shift-JIS; the standard library's and a
        // callback's own are mostly UTF-8, which Shift-JIS text hardly ever
        // is. The converter reads a file name by the same rule.
        text = QString::fromStdString(FileNameToUtf8(e.what()));
    } catch (...) {
        text = QStringLiteral("不明なエラーが発生しました。");
    }
    ShowError(text, owner);
}

void ShowError(const QString& text, QWidget* owner)
{
    Modal().Message(owner != nullptr ? owner : QApplication::activeWindow(), QMessageBox::Critical,
                    QCoreApplication::applicationName(), text, QMessageBox::Ok);
}

}  // namespace kel
