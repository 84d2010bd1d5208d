// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// How well text reads on its background, as WCAG 2 measures it.
#pragma once

#include <QColor>

namespace kel {

// Normal text reads at this contrast or more (WCAG 2, level AA).
inline constexpr double ReadableContrast = 4.5;

// The contrast ratio of two colours, 1 (the same) to 21 (black on white),
// from their relative luminance.
double ContrastRatio(const QColor& a, const QColor& b);
// The text colour wanted where it reads on background; otherwise black or
// white, whichever reads better.
QColor ReadableOn(const QColor& background, const QColor& wanted);
// The band as it is where text reads on it; otherwise the band of the same
// hue made darker (under lighter text) or lighter, just enough for text to
// read, as far as that goes. Fusion's white on its blue (3.7:1) so keeps
// its white text on a slightly deeper blue.
QColor ReadableBand(const QColor& band, const QColor& text);

}  // namespace kel
