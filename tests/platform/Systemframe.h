// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// A window's frame and the screen's free area as the window system itself
// has them, not as Qt was told: what the user sees.
#pragma once

#include <QRect>

class QWidget;

namespace kel::test {

// Where the system needs a window manager to frame windows, whether one runs.
bool SystemFramesWindows();
QRect SystemFrame(const QWidget* window);
QRect SystemWorkArea(const QWidget* window);
#ifdef _WIN32
// The client area in the screen's own pixels, as Windows has it.
QSize SystemClientSize(const QWidget* window);
#endif

}  // namespace kel::test
