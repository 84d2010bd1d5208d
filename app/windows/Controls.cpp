// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Controls.h"

#include "Contrast.h"
#include "config/Sysutils.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <utility>

namespace kel {

void TPictureLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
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
        button->setFocusPolicy(Qt::NoFocus);
        button->setIconSize(QSize(6, 6));
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(UpBtn);
    layout->addWidget(DownBtn);
    setFocusPolicy(Qt::StrongFocus);
    Associate->installEventFilter(this);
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
    Position = std::clamp(current + delta, Min, Max);
    Associate->setText(QString::number(Position));
}

bool TUpDown::StepByKey(const QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up)
        Step(+1);
    else if (event->key() == Qt::Key_Down)
        Step(-1);
    else
        return false;
    return true;
}

void TUpDown::keyPressEvent(QKeyEvent* event)
{
    if (!StepByKey(event))
        QWidget::keyPressEvent(event);
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Associate && event->type() == QEvent::KeyPress)
        return StepByKey(static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

void TModelListBox::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QListView::selectionChanged(selected, deselected);
    emit itemSelectionChanged();
}

bool TFirstRowOnDown::eventFilter(QObject* watched, QEvent* event)
{
    auto* list = qobject_cast<QAbstractItemView*>(watched);
    if (list == nullptr || event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->key() != Qt::Key_Down || key->modifiers() != Qt::NoModifier || list->selectionModel()->hasSelection() ||
        list->model()->rowCount() == 0)
        return false;
    // Through the view, as a user's step: its selection signals fire.
    list->setCurrentIndex(list->model()->index(0, 0));
    return true;
}

namespace {

struct TSelectionColours {
    QColor Band;
    QColor Text;
};

// A selected row's band and text in the colour group the row is drawn in:
// the highlight colours, deepened where need be so that the band is seen
// on the list and its text reads. A list without the focus keeps the
// focused band where its own would not be seen, as a Win32 list box keeps
// its highlight: Windows gives the inactive group the window's grey, next
// to invisible on a white list.
TSelectionColours SelectionColours(const QPalette& palette, QPalette::ColorGroup group)
{
    const QColor base = palette.color(group, QPalette::Base);
    QPalette::ColorGroup shown = group;
    if (group == QPalette::Inactive && ContrastRatio(palette.color(group, QPalette::Highlight), base) < VisibleContrast)
        shown = QPalette::Active;
    const QColor text = palette.color(shown, QPalette::HighlightedText);
    const QColor band = ReadableBand(palette.color(shown, QPalette::Highlight), text, base);
    return {band, ReadableOn(band, text)};
}

// The first and last lines of the screen's pixels that text's ink covers,
// drawn with its baseline at zero; nothing for text without ink.
std::optional<std::pair<int, int>> InkLines(const QFont& font, const QString& text, int rowHeight, qreal ratio)
{
    // The baseline on a whole pixel, with room above and below it.
    const QSizeF size(QFontMetricsF(font).horizontalAdvance(text) + rowHeight, 4 * rowHeight);
    QImage ink((size * ratio).toSize(), QImage::Format_Alpha8);
    ink.setDevicePixelRatio(ratio);
    ink.fill(0);
    QPainter painter(&ink);
    painter.setFont(font);
    painter.drawText(QPointF(0, 2 * rowHeight), text);
    painter.end();
    std::optional<std::pair<int, int>> lines;
    const int baseline = qRound(2 * rowHeight * ratio);
    for (int y = 0; y < ink.height(); ++y) {
        const uchar* line = ink.constScanLine(y);
        if (std::any_of(line, line + ink.width(), [](uchar alpha) { return alpha != 0; }))
            lines = std::pair(lines ? lines->first : y - baseline, y - baseline);
    }
    return lines;
}

// Where a row's text sits: the font's descent below the baseline, as the
// bitmap font the rows were made for has it. The substitute fonts' glyphs
// run taller than the rows at some scales (at 150 % a bracket's top and a
// descender's foot do not both fit): a text whose ink would cross the
// row's bottom moves up, in whole pixels of the screen, as far as its top
// stays in the row.
qreal RowBaseline(const QFont& font, const QString& text, int rowHeight, qreal ratio)
{
    const int usual = rowHeight - qRound(QFontMetricsF(font).descent());
    const std::optional<std::pair<int, int>> ink = InkLines(font, text, rowHeight, ratio);
    const int baseline = qRound(usual * ratio);
    const int below = ink ? baseline + ink->second - (qRound(rowHeight * ratio) - 1) : 0;
    if (below <= 0)
        return usual;
    const int up = std::min(below, std::max(baseline + ink->first, 0));
    return (baseline - up) / ratio;
}

}  // namespace

void TFixedRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    item.text.clear();
    const bool selected = (item.state & QStyle::State_Selected) != 0;
    const bool focused = (item.state & QStyle::State_HasFocus) != 0;
    // A list box's row: the selection is a band in the highlight colour
    // with the highlighted text, with or without the focus, the focus a
    // dotted frame, and nothing follows the mouse. Windows' own style would
    // draw a pale list-view band instead, which no text colour of the
    // palette is meant for, and Fusion's focus would lighten the band under
    // the text.
    item.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver | QStyle::State_HasFocus);
    // The colour group the row is in: a list without the focus is drawn
    // in the inactive colours the platform gives.
    auto group = QPalette::Disabled;
    if ((item.state & QStyle::State_Enabled) != 0)
        group = (item.state & QStyle::State_Active) != 0 ? QPalette::Active : QPalette::Inactive;
    const TSelectionColours selection = selected ? SelectionColours(item.palette, group) : TSelectionColours{};
    if (selected)
        painter->fillRect(item.rect, selection.Band);
    const QStyle* style = item.widget != nullptr ? item.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);

    const QFontMetrics metrics(item.font);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &item, item.widget) + 1;
    const QRect area = item.rect.adjusted(margin, 0, -margin, 0);
    painter->save();
    painter->setClipRect(item.rect);
    painter->setFont(item.font);
    const QColor textColour = selected ? selection.Text : item.palette.color(group, QPalette::Text);
    painter->setPen(textColour);
    const QString shown = metrics.elidedText(text, item.textElideMode, area.width());
    const qreal baseline = RowBaseline(item.font, shown, RowHeight, painter->device()->devicePixelRatio());
    painter->drawText(QPointF(area.left(), item.rect.top() + baseline), shown);
    if (focused) {
        painter->setPen(QPen(textColour, 0, Qt::DotLine));
        painter->drawRect(item.rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

void FitTextToBox(QLabel* label)
{
    const QString text = label->text();
    const QRect box = label->contentsRect();
    QFont font = label->font();
    // A quarter pixel between letters at a time, and never more than a pixel.
    for (qreal spacing = 0; spacing > -1; spacing -= 0.25) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
        const QRectF ink = QFontMetricsF(font).boundingRect(text);
        if (qMax(ink.right(), ink.width()) <= box.width())
            break;
    }
    if (font.letterSpacing() != label->font().letterSpacing())
        label->setFont(font);
}

}  // namespace kel
