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

}  // namespace kel
