#include "Kelutil.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kel {

void CentreOver(QWidget* form, const QWidget* owner)
{
    QRect area;
    if (owner != nullptr) {
        area = owner->frameGeometry();
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        area = QRect(QPoint(0, 0), screen->size());
    }
    const QRect frame = form->frameGeometry();
    // Integer division truncates toward zero, as the placement rule asks.
    form->move(area.left() + (area.width() - frame.width()) / 2,
               area.top() + (area.height() - frame.height()) / 2);
}

}  // namespace kel
