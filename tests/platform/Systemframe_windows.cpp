// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Windows' own word on a window's frame (GetWindowRect) and on the work
// area, the desktop without the task bar.
#include "Systemframe.h"

#include <QWidget>

#include <windows.h>

namespace kel::test {

namespace {

QRect RectOf(const RECT& rect)
{
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

}  // namespace

bool SystemFramesWindows()
{
    return true;
}

QRect SystemFrame(const QWidget* window)
{
    RECT rect{};
    ::GetWindowRect(reinterpret_cast<HWND>(window->winId()), &rect);
    return RectOf(rect);
}

QSize SystemClientSize(const QWidget* window)
{
    RECT client{};
    ::GetClientRect(reinterpret_cast<HWND>(window->winId()), &client);
    return {client.right - client.left, client.bottom - client.top};
}

QRect SystemWorkArea(const QWidget*)
{
    RECT area{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return RectOf(area);
}

}  // namespace kel::test
