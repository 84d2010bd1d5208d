// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// On X11 the window manager frames the windows and tells the frame
// (_NET_FRAME_EXTENTS) and the free area (_NET_WORKAREA), which Qt reads.
#include "Systemframe.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kel::test {

bool SystemFramesWindows()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

QRect SystemFrame(const QWidget* window)
{
    return window->frameGeometry();
}

QRect SystemWorkArea(const QWidget* window)
{
    return window->screen()->availableGeometry();
}

}  // namespace kel::test
