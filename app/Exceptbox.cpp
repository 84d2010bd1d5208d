/*
 * Shows errors in a critical message box over the active window. A held exception is rethrown to
 * learn its type; std::exception texts are read as Shift-JIS.
 */
#include "Exceptbox.h"

#include "Modalseam.h"
#include "Sjistext.h"

#include <QApplication>

namespace kel {

void ShowException(std::exception_ptr error)
{
    QString text;
    try {
        // error must not be null: rethrowing a null pointer is undefined.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text = FromSjis(e.what());
    } catch (...) {
        text = QStringLiteral("不明なエラーが発生しました。");
    }
    ShowError(text);
}

void ShowError(const QString& text)
{
    Modal().Message(QApplication::activeWindow(), QMessageBox::Critical, QCoreApplication::applicationName(), text,
                    QMessageBox::Ok);
}

}  // namespace kel
