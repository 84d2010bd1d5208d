// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The frame a top-level window gets from the window system: its caption and
// borders around the client area. Windows are placed by their frames, and a
// window system gives a window its frame only once the window exists, so a
// window is placed when it exists and before it is drawn, at its show.
#pragma once

#include <QMargins>

class QWidget;

namespace kel {

// The frame around window's client area. window exists natively (as at its
// show event, or after winId()); where the system tells no frame (no window
// manager, off screen) the margins are zero.
QMargins FrameMargins(const QWidget* window);

}  // namespace kel
