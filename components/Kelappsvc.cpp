// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelappsvc.h"

#include "sjis/Sjiscodec.h"

#include <QMessageBox>

#include <utility>

namespace kel::components {

namespace {

TExceptionHandler& ExceptionHandlerSlot()
{
    static TExceptionHandler handler;
    return handler;
}

TMessageHandler& MessageHandlerSlot()
{
    static TMessageHandler handler;
    return handler;
}

}  // namespace

QString ExceptionText(const std::exception& error)
{
    // UTF-8 when the bytes are UTF-8, else Shift-JIS: the rule for file names.
    return QString::fromStdString(FileNameToUtf8(error.what()));
}

void SetExceptionHandler(TExceptionHandler handler)
{
    ExceptionHandlerSlot() = std::move(handler);
}

void HandleException(std::exception_ptr error)
{
    if (ExceptionHandlerSlot()) {
        ExceptionHandlerSlot()(error);
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QString(), ExceptionText(e));
    } catch (...) {
        QMessageBox::critical(nullptr, QString(), QStringLiteral("Unknown error"));
    }
}

void SetMessageHandler(TMessageHandler handler)
{
    MessageHandlerSlot() = std::move(handler);
}

void ShowMessage(QWidget* parent, const QString& caption, const QString& text)
{
    if (MessageHandlerSlot()) {
        MessageHandlerSlot()(parent, caption, text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace kel::components
