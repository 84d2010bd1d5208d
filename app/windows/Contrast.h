// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// How well text reads on its background, and how well a part of a control
// stands out from what is around it, as WCAG 2 measures them.
#pragma once

#include <QColor>

namespace kel {

// Normal text reads at this contrast or more (WCAG 2, level AA).
inline constexpr double ReadableContrast = 4.5;
// A part of a control that shows its state, such as a selection's band, is
// seen at this contrast or more against what is beside it (WCAG 2.1,
// non-text contrast).
inline constexpr double VisibleContrast = 3.0;

// The contrast ratio of two colours, 1 (the same) to 21 (black on white),
// from their relative luminance.
double ContrastRatio(const QColor& a, const QColor& b);
// The text colour wanted where it reads on background; otherwise black or
// white, whichever reads better.
QColor ReadableOn(const QColor& background, const QColor& wanted);
// The band as it is where text reads on it and it is seen on background;
// otherwise the band of the same hue made darker or lighter, the least
// that gives both; where no shade gives both, the nearest one text reads
// on, as far as that goes. Fusion's white on its blue (3.7:1) so keeps its
// white text on a slightly deeper blue, and a pale grey band on a white
// list turns a grey that is seen.
QColor ReadableBand(const QColor& band, const QColor& text, const QColor& background);

}  // namespace kel
