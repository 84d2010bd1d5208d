// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelutil.h"

#include "Framemargins.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kel {

namespace {

QRect FrameRect(const QWidget* window)
{
    return window->geometry().marginsAdded(FrameMargins(window));
}

// The client area is placed, not the frame: a window manager that has not
// told Qt the frame yet would otherwise put the frame where the client
// area should be.
void CentreFrameIn(QWidget* form, const QRect& area)
{
    const QMargins frame = FrameMargins(form);
    const QSize size = form->size().grownBy(frame);
    // Integer division truncates toward zero, as the placement rule asks.
    const QPoint corner(area.left() + (area.width() - size.width()) / 2,
                        area.top() + (area.height() - size.height()) / 2);
    form->setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), form->size()));
}

const QScreen* ScreenOf(const QWidget* form)
{
    const QScreen* screen = form->screen();
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

class TCentreAtShow : public QObject {
public:
    explicit TCentreAtShow(QWidget* window) : QObject(window), Window(window) { window->installEventFilter(this); }

protected:
    // The show event comes once the native window exists and before it is
    // mapped; a spontaneous one is the system's (a window restored). The
    // window takes it first: a message box lays itself out there.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != Window || event->type() != QEvent::Show || event->spontaneous())
            return false;
        static_cast<QObject*>(Window)->event(event);
        if (Window->parentWidget() != nullptr)
            CentreOver(Window, Window->parentWidget());
        else
            CentreOnScreen(Window);
        return true;
    }

private:
    QWidget* Window;
};

}  // namespace

void CentreOver(QWidget* form, const QWidget* owner)
{
    QRect area;
    if (owner != nullptr)
        area = FrameRect(owner);
    else if (const QScreen* screen = ScreenOf(form))
        area = QRect(QPoint(0, 0), screen->size());
    CentreFrameIn(form, area);
}

void CentreOnScreen(QWidget* form)
{
    if (const QScreen* screen = ScreenOf(form))
        CentreFrameIn(form, screen->availableGeometry());
}

void CentreAtShow(QWidget* window)
{
    // Qt's own placement of a dialog would move it before it exists, and so
    // tell the window manager to take the position as the frame's.
    window->setAttribute(Qt::WA_Moved);
    new TCentreAtShow(window);
}

}  // namespace kel
