// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Small helpers for building the windows: fonts and fixed placement.
#pragma once

#include <QFont>
#include <QWidget>

namespace kel {

// The windows' default font: MS PGothic at 12 pixels (IPAPGothic here).
QFont FormFont();
QFont TimesFont(int pixels, bool bold);
QFont VerdanaFont(int pixels);
// Lets fontconfig's Japanese fonts stand in for the Windows names asked for.
void InstallFontSubstitutions();

// Makes a control of type W on parent at the given client position and size.
template <typename W, typename... Args>
W* Place(QWidget* parent, int left, int top, int width, int height, Args&&... args)
{
    auto* control = new W(std::forward<Args>(args)..., parent);
    control->setGeometry(left, top, width, height);
    return control;
}

// A dialog with a fixed client size and a dialog border.
void MakeFixedDialog(QWidget* dialog, int clientWidth, int clientHeight);

}  // namespace kel
