// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Window placement, by frames: the rectangles the user sees, caption and
// borders included.
#pragma once

class QWidget;

namespace kel {

// Places form's frame centrally over owner's frame (over the screen, from
// its top left corner, without one); the result is not clamped to the screen.
void CentreOver(QWidget* form, const QWidget* owner);
// Places form's frame centrally on the free area of its screen, where no
// task bar or panel covers it.
void CentreOnScreen(QWidget* form);
// From now on, each time window is shown: centred over its parent, or on
// its screen without one. It runs when the window exists and has its frame,
// before the window is drawn, so it shows where it belongs.
void CentreAtShow(QWidget* window);

}  // namespace kel
