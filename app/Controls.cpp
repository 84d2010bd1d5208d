/*
 * Provides a picture that reports clicks and a pair of arrows that steps the number in a line
 * edit. Arrow buttons and the Up and Down keys both end in Step, which reads the edit anew, so a
 * typed number counts.
 */
#include "Controls.h"

#include "config/Sysutils.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kel {

void TPictureLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // Letting go outside the picture cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

TUpDown::TUpDown(QLineEdit* associate, int min, int max, int position, QWidget* parent)
    : QWidget(parent), Associate(associate), UpBtn(new QToolButton), DownBtn(new QToolButton), Min(min),
      Max(max), Position(position)
{
    UpBtn->setArrowType(Qt::UpArrow);
    DownBtn->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {UpBtn, DownBtn}) {
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        button->setAutoRepeat(true);
        // The buttons take no focus, so the arrow keys reach this widget.
        button->setFocusPolicy(Qt::NoFocus);
        button->setIconSize(QSize(6, 6));
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(UpBtn);
    layout->addWidget(DownBtn);
    setFocusPolicy(Qt::StrongFocus);
    connect(UpBtn, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(DownBtn, &QToolButton::clicked, this, [this] { Step(-1); });
}

void TUpDown::Step(int delta)
{
    std::int32_t current = Position;
    if (TryStrToInt(Associate->text().toStdString(), current))
        current = std::clamp(current, Min, Max);
    else
        current = Position;
    // Typed text is clamped before the step: within 1 to 255, 300 counts as 255 and a step down
    // gives 254.
    Position = std::clamp(current + delta, Min, Max);
    Associate->setText(QString::number(Position));
}

void TUpDown::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up)
        Step(+1);
    else if (event->key() == Qt::Key_Down)
        Step(-1);
    else
        QWidget::keyPressEvent(event);
}

}  // namespace kel
