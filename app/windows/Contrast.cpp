// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Contrast.h"

#include <algorithm>
#include <cmath>

namespace kel {

namespace {

double Linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour)
{
    return 0.2126 * Linear(colour.redF()) + 0.7152 * Linear(colour.greenF()) + 0.0722 * Linear(colour.blueF());
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double first = Luminance(a);
    const double second = Luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor ReadableBand(const QColor& band, const QColor& text)
{
    QColor shade = band.toHsl();
    const int step = Luminance(text) > Luminance(band) ? -1 : 1;
    for (int lightness = shade.lightness();
         ContrastRatio(shade, text) < ReadableContrast && lightness + step >= 0 && lightness + step <= 255;) {
        lightness += step;
        shade.setHsl(shade.hslHue(), shade.hslSaturation(), lightness, shade.alpha());
    }
    // As a painted pixel holds it: eight bits a channel.
    return QColor::fromRgba(shade.rgba());
}

QColor ReadableOn(const QColor& background, const QColor& wanted)
{
    if (ContrastRatio(background, wanted) >= ReadableContrast)
        return wanted;
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return ContrastRatio(background, black) >= ContrastRatio(background, white) ? black : white;
}

}  // namespace kel
