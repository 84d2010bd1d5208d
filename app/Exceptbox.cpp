#include "Exceptbox.h"

#include "Modalseam.h"

#include "components/Kelappsvc.h"

#include <QApplication>

namespace kel {

void ShowException(std::exception_ptr error)
{
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text = components::ExceptionText(e);
    } catch (...) {
        text = QStringLiteral("不明なエラーが発生しました。");
    }
    Modal().Message(QApplication::activeWindow(), QMessageBox::Critical, QCoreApplication::applicationName(), text,
                    QMessageBox::Ok);
}

}  // namespace kel
