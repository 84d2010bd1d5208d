// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Findbar.h"

#include "Contrast.h"
#include "Exceptbox.h"
#include "Windowtexts.h"
#include "app/core/Findname.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QShortcut>
#include <QStyle>

#include <algorithm>
#include <utility>

namespace kel {

namespace {

// Over the list's heading, as high as the window's edits.
constexpr int FieldTop = 10;
constexpr int FieldHeight = 20;

// The field's background when nothing matches: its own with a touch of red.
QColor MissingTint(const QColor& base)
{
    constexpr qreal red = 0.2;
    return QColor::fromRgbF(base.redF() * (1 - red) + red, base.greenF() * (1 - red), base.blueF() * (1 - red));
}

}  // namespace

TFindBar::TFindBar(QWidget* form, TList slotList, TList catalogueList)
    : QLineEdit(form), Slots(std::move(slotList)), Catalogue(std::move(catalogueList)), Note(new QLabel(this))
{
    setObjectName(QStringLiteral("FindBar"));
    Note->setObjectName(QStringLiteral("FindNote"));
    Note->setAttribute(Qt::WA_TransparentForMouseEvents);
    Note->hide();
    hide();
    const auto bind = [form, this](const QKeySequence& key, std::function<void()> action) {
        auto* shortcut = new QShortcut(key, form);
        connect(shortcut, &QShortcut::activated, this, [action = std::move(action)] { Guarded(action); });
    };
    bind(QKeySequence(Qt::CTRL | Qt::Key_F), [this] {
        Open();
        selectAll();
    });
    bind(QKeySequence(Qt::Key_F3), [this] { Step(TFindStep::Next); });
    bind(QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { Step(TFindStep::Previous); });
    // Typed, pasted or put in by the input method: the user's text only.
    connect(this, &QLineEdit::textEdited, this, [this] { Guarded([this] { Find(TFindStep::First); }); });
    connect(this, &QLineEdit::returnPressed, this, [this] { Close(Searched->View); });
}

void TFindBar::Open()
{
    if (!isVisible()) {
        QWidget* focus = parentWidget()->focusWidget();
        CameFrom = focus;
        Searched = focus == Slots.View ? &Slots : &Catalogue;
        setPlaceholderText(Searched->Placeholder);
        const QRect list = Searched->View->geometry();
        setGeometry(list.x(), FieldTop, list.width(), FieldHeight);
        ShowFound(false, {});
        show();
        raise();
    }
    setFocus(Qt::ShortcutFocusReason);
}

void TFindBar::Step(TFindStep step)
{
    Open();
    Find(step);
}

void TFindBar::Find(TFindStep step)
{
    QListView* view = Searched->View;
    const QModelIndex current = view->currentIndex();
    const int from = current.isValid() && view->selectionModel()->isSelected(current) ? current.row() : TFoundName::None;
    const TNameQuery query(text().toStdString());
    const int rows = std::min(Searched->Rows(), view->model()->rowCount());
    const TFoundName found = FindName(query, rows, Searched->NameOf, step, from);
    if (found.Row != TFoundName::None) {
        const QModelIndex index = view->model()->index(found.Row, 0);
        // Through the view, as a user's click: its selection signals fire.
        view->setCurrentIndex(index);
        view->scrollTo(index);
    }
    ShowFound(!query.IsEmpty(), found);
}

void TFindBar::ShowFound(bool typed, const TFoundName& found)
{
    const bool missing = typed && found.Count == 0;
    QPalette colours = parentWidget()->palette();
    if (missing) {
        const QColor base = MissingTint(colours.color(QPalette::Base));
        const QColor text = ReadableOn(base, colours.color(QPalette::Text));
        colours.setColor(QPalette::Base, base);
        colours.setColor(QPalette::Text, text);
    }
    // The note is drawn on the field, in its text's colour.
    colours.setColor(QPalette::WindowText, colours.color(QPalette::Text));
    setPalette(colours);
    Note->setText(!typed ? QString() : missing ? Texts::FoundNothing : Texts::FoundPlace.arg(found.Place).arg(found.Count));
    Note->setVisible(typed);
    Note->adjustSize();
    setTextMargins(0, 0, typed ? Note->width() + 4 : 0, 0);
    PlaceNote();
}

void TFindBar::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    PlaceNote();
}

void TFindBar::PlaceNote()
{
    // Inside the frame, on the right.
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    Note->move(width() - frame - 2 - Note->width(), (height() - Note->height()) / 2);
}

void TFindBar::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Close(CameFrom);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TFindBar::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Another window, or the field's own menu, has the focus for a while;
    // a click or Tab elsewhere in the window closes the field.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        hide();
}

void TFindBar::Close(QWidget* focus)
{
    if (focus == nullptr || focus == this || !focus->isVisible() || !focus->isEnabled())
        focus = Searched->View;
    focus->setFocus(Qt::OtherFocusReason);
    hide();
}

}  // namespace kel
