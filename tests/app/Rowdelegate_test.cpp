// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windows/Contrast.h"
#include "app/windows/Controls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QStringListModel>
#include <QStyle>
#include <QStyleFactory>

namespace kel::test {
namespace {

const struct TRowState {
    const char* name;
    QStyle::State state;
    QPalette::ColorGroup group;
} RowStates[] = {
    {"focused list", QStyle::State_Enabled | QStyle::State_Active, QPalette::Active},
    {"list without the focus", QStyle::State_Enabled, QPalette::Inactive},
    {"disabled list", QStyle::State_Active, QPalette::Disabled},
};

// One row of the given list, painted by the rows' delegate into an image.
QImage PaintRow(const QListView& list, const QPalette& palette, QStyle::State state)
{
    static const QStringListModel model({QStringLiteral("\u2588\u2588\u2588 ItemBox")});
    TFixedRowDelegate delegate(14, nullptr);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 160, 14);
    option.state = state;
    option.palette = palette;
    option.widget = &list;
    option.font.setPixelSize(12);
    QImage image(option.rect.size(), QImage::Format_RGB32);
    image.fill(palette.color(QPalette::Base));
    QPainter painter(&image);
    delegate.paint(&painter, option, model.index(0));
    return image;
}

int PixelsOf(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour;
    return count;
}

// The best contrast any pixel of the image has against the band.
double TextContrast(const QImage& image, const QColor& band)
{
    double best = 1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            best = std::max(best, ContrastRatio(image.pixelColor(x, y), band));
    return best;
}

// A selected row's text takes the colour group the row is drawn in. Windows
// draws a list without the focus in its inactive colours, dark text on grey;
// the active group's white text there could not be seen.
TEST(RowDelegate, SelectedTextTakesTheRowsColourGroup)
{
    const QColor texts[] = {QColor(160, 0, 0), QColor(0, 100, 0), QColor(0, 0, 160)};
    QPalette palette;
    for (std::size_t i = 0; i < std::size(RowStates); ++i) {
        palette.setColor(RowStates[i].group, QPalette::HighlightedText, texts[i]);
        palette.setColor(RowStates[i].group, QPalette::Highlight, QColor(240, 240, 240));
    }
    const QListView list;
    for (std::size_t i = 0; i < std::size(RowStates); ++i) {
        SCOPED_TRACE(RowStates[i].name);
        const QImage row = PaintRow(list, palette, RowStates[i].state | QStyle::State_Selected);
        EXPECT_GT(PixelsOf(row, texts[i]), 20);
        for (std::size_t other = 0; other < std::size(texts); ++other) {
            if (other != i) {
                EXPECT_EQ(PixelsOf(row, texts[other]), 0);
            }
        }
    }
}

// In every style the platform has (Windows' own among them on Windows), a
// selected row reads as a list box's: a band in the highlight colour of its
// group, with or without the focus, and text that reads on it. Windows' style
// would draw a pale band of its own under the palette's white text.
TEST(RowDelegate, SelectedRowIsAReadableHighlightBandInEveryStyle)
{
    const QString before = QApplication::style()->name();
    const QStringList styles = QStyleFactory::keys();
#ifdef _WIN32
    ASSERT_TRUE(styles.contains(QStringLiteral("windowsvista"), Qt::CaseInsensitive)) << "Windows' own style";
#endif
    for (const QString& key : styles) {
        SCOPED_TRACE(key.toStdString());
        QApplication::setStyle(key);
        const QListView list;
        const QPalette palette = list.palette();
        for (const TRowState& row : RowStates) {
            SCOPED_TRACE(row.name);
            const QColor highlight = palette.color(row.group, QPalette::Highlight);
            const QColor text = palette.color(row.group, QPalette::HighlightedText);
            // The palette's own band where its text reads on it (Windows'),
            // a deeper one where it does not (Fusion's white on blue).
            const QColor band =
                ContrastRatio(highlight, text) >= ReadableContrast ? highlight : ReadableBand(highlight, text);
            const QImage image = PaintRow(list, palette, row.state | QStyle::State_Selected);
            EXPECT_GT(PixelsOf(image, band), image.width() * image.height() / 2) << "the band is the highlight colour";
            EXPECT_GE(TextContrast(image, band), ReadableContrast) << "the text reads on the band";
            EXPECT_GT(PixelsOf(image, text), 0) << "in the palette's highlighted text";
            const QImage hovered = PaintRow(list, palette, row.state | QStyle::State_MouseOver);
            EXPECT_EQ(hovered.pixelColor(hovered.width() - 3, hovered.height() / 2), palette.color(QPalette::Base))
                << "nothing follows the mouse";
        }
    }
    QApplication::setStyle(before);
}

// A band the palette's text does not read on is deepened just enough, in
// its own hue; one it reads on stays as it is.
TEST(Contrast, BandDeepenedJustEnoughForItsText)
{
    const QColor fusionBlue(0x30, 0x8c, 0xc6);
    ASSERT_LT(ContrastRatio(fusionBlue, Qt::white), ReadableContrast);
    const QColor band = ReadableBand(fusionBlue, Qt::white);
    EXPECT_GE(ContrastRatio(band, Qt::white), ReadableContrast);
    EXPECT_LT(ContrastRatio(band, Qt::white), ReadableContrast + 0.1) << "no deeper than it needs";
    EXPECT_NEAR(band.hslHue(), fusionBlue.hslHue(), 2);
    const QColor pale(0xf0, 0xf0, 0xf0);
    EXPECT_EQ(ReadableBand(pale, Qt::black), pale);
}

// Known ratios: black on white, a colour on itself, and the grey that just
// misses normal text's level on white.
TEST(Contrast, RatiosAndTheReadableChoice)
{
    EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(QColor(0x30, 0x8c, 0xc6), QColor(0x30, 0x8c, 0xc6)), 1.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
    EXPECT_EQ(ReadableOn(Qt::white, QColor(0x76, 0x76, 0x76)), QColor(0x76, 0x76, 0x76));
    EXPECT_EQ(ReadableOn(Qt::white, QColor(0x77, 0x77, 0x77)), QColor(Qt::black));
    EXPECT_EQ(ReadableOn(QColor(0x20, 0x20, 0x60), QColor(0x30, 0x30, 0x30)), QColor(Qt::white));
}

}  // namespace
}  // namespace kel::test
