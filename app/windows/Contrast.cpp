// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Contrast.h"

#include <algorithm>
#include <cmath>
#include <optional>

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

QColor ReadableBand(const QColor& band, const QColor& text, const QColor& background)
{
    const auto reads = [&text](const QColor& shade) { return ContrastRatio(shade, text) >= ReadableContrast; };
    const auto seen = [&background](const QColor& shade) {
        return ContrastRatio(shade, background) >= VisibleContrast;
    };
    if (reads(band) && seen(band))
        return band;
    const QColor hsl = band.toHsl();
    // As a painted pixel holds it: eight bits a channel.
    const auto shadeOf = [&hsl](int lightness) {
        return QColor::fromRgba(
            QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), lightness, hsl.alpha()).rgba());
    };
    // Away from the text first: that is where it reads better.
    const int away = Luminance(text) > Luminance(band) ? -1 : 1;
    std::optional<QColor> readable;
    for (int distance = 1; distance <= 255; ++distance) {
        for (const int lightness : {hsl.lightness() + away * distance, hsl.lightness() - away * distance}) {
            if (lightness < 0 || lightness > 255)
                continue;
            const QColor shade = shadeOf(lightness);
            if (reads(shade) && seen(shade))
                return shade;
            if (!readable && reads(shade))
                readable = shade;
        }
    }
    return readable.value_or(shadeOf(away < 0 ? 0 : 255));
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
