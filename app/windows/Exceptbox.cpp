// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Exceptbox.h"

#include "Modalseam.h"

#include "components/Kelerrors.h"
#include "config/Sysutils.h"
#include "platform/Localetext.h"

#include <QApplication>

namespace kel {

void ShowException(std::exception_ptr error, QWidget* owner)
{
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        // Each message in the encoding its type names: the store's and the
        // editor's in Shift-JIS, the components' as text, the standard
        // library's in the locale's.
        text = QString::fromStdString(e.GetUtf8Message());
    } catch (const components::EListError& e) {
        text = e.GetMessage();
    } catch (const std::exception& e) {
        text = QString::fromStdString(LocaleTextToUtf8(e.what()));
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
