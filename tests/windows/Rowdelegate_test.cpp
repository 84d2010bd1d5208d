// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/core/Savefiles.h"
#include "Scriptedseam.h"

#include "app/windows/Contrast.h"
#include "app/windows/Controls.h"
#include "app/windows/Mainf.h"
#include "app/windows/Mainfcontrols.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QListView>
#include <QListWidget>
#include <QPainter>
#include <QStringListModel>
#include <QStyle>
#include <QStyleFactory>
#include <QtMath>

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
QImage PaintRow(const QListView& list, const QPalette& palette, QStyle::State state,
                const QColor& background = Qt::white)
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
    image.fill(background);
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

// A selected row takes the colour group it is drawn in, band and text,
// where that group's band is seen on the list.
TEST(RowDelegate, SelectedRowTakesItsColourGroup)
{
    const struct {
        QColor band, text;
    } groups[] = {
        {QColor(0, 0, 128), QColor(255, 255, 255)},
        {QColor(0, 90, 0), QColor(255, 255, 160)},
        {QColor(110, 0, 0), QColor(255, 200, 200)},
    };
    QPalette palette;
    for (std::size_t i = 0; i < std::size(RowStates); ++i) {
        palette.setColor(RowStates[i].group, QPalette::Base, Qt::white);
        palette.setColor(RowStates[i].group, QPalette::Highlight, groups[i].band);
        palette.setColor(RowStates[i].group, QPalette::HighlightedText, groups[i].text);
    }
    const QListView list;
    for (std::size_t i = 0; i < std::size(RowStates); ++i) {
        SCOPED_TRACE(RowStates[i].name);
        const QImage row = PaintRow(list, palette, RowStates[i].state | QStyle::State_Selected);
        EXPECT_GT(PixelsOf(row, groups[i].band), row.width() * row.height() / 2);
        EXPECT_GT(PixelsOf(row, groups[i].text), 20);
        for (std::size_t other = 0; other < std::size(groups); ++other) {
            if (other != i) {
                EXPECT_EQ(PixelsOf(row, groups[other].band), 0);
                EXPECT_EQ(PixelsOf(row, groups[other].text), 0);
            }
        }
    }
}

// Windows gives a list without the focus the window's grey as its band,
// next to invisible on the white list: the row keeps the focused band and
// text then, as a Win32 list box keeps its highlight.
TEST(RowDelegate, UnfocusedRowKeepsTheFocusedBandWhereItsOwnIsNotSeen)
{
    QPalette palette;
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(0, 0x66, 0xcc));
    palette.setColor(QPalette::Active, QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0xf5, 0xf5, 0xf5));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    const QListView list;
    const QImage focused =
        PaintRow(list, palette, QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Selected);
    const QImage unfocused = PaintRow(list, palette, QStyle::State_Enabled | QStyle::State_Selected);
    EXPECT_GT(PixelsOf(unfocused, QColor(0, 0x66, 0xcc)), unfocused.width() * unfocused.height() / 2);
    EXPECT_GT(PixelsOf(unfocused, Qt::white), 20);
    EXPECT_EQ(unfocused, focused);
}

// In every style the platform has (Windows' own among them on Windows), a
// selected row reads as a list box's, with or without the focus: a band in
// the highlight's hue that is seen on the list, and text that reads on it.
// Windows' style would draw a pale band of its own under the palette's
// white text, and gives a list without the focus a grey band.
TEST(RowDelegate, SelectedRowIsSeenAndReadsInEveryStyle)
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
            const QColor base = palette.color(row.group, QPalette::Base);
            const QImage image = PaintRow(list, palette, row.state | QStyle::State_Selected, base);
            const QColor band = image.pixelColor(image.width() - 3, image.height() / 2);
            EXPECT_GT(PixelsOf(image, band), image.width() * image.height() / 2) << "a band";
            EXPECT_GE(ContrastRatio(band, base), VisibleContrast) << "the band is seen on the list";
            EXPECT_GE(TextContrast(image, band), ReadableContrast) << "the text reads on the band";
            const QColor highlight = palette.color(row.group, QPalette::Highlight);
            const QColor shown = ContrastRatio(highlight, base) >= VisibleContrast || row.group != QPalette::Inactive
                                     ? highlight
                                     : palette.color(QPalette::Active, QPalette::Highlight);
            if (shown.hslSaturation() > 0) {
                EXPECT_NEAR(band.hslHue(), shown.hslHue(), 3) << "in the highlight's hue";
            }
            const QImage hovered = PaintRow(list, palette, row.state | QStyle::State_MouseOver, base);
            EXPECT_EQ(hovered.pixelColor(hovered.width() - 3, hovered.height() / 2), base)
                << "nothing follows the mouse";
        }
    }
    QApplication::setStyle(before);
}

// A control of a window has the focus only while its window is active.
void Activate(QWidget* window)
{
    window->show();
    window->activateWindow();
    QElapsedTimer clock;
    clock.start();
    while (QApplication::activeWindow() != window && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(QApplication::activeWindow(), window) << "the window did not become active";
}

// A selected row of a list as the window paints it on the screen, with the
// list's background beside it.
struct TShownRow {
    QImage row;
    QColor band;
    QColor background;
};

TShownRow ShownRow(QListView* list, int selected, int unselected)
{
    const QImage shot = list->viewport()->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    // Right of the text: the band, or the background.
    const auto pixel = [&](const QRect& row) {
        return shot.pixelColor(qFloor((row.right() - 3) * ratio), qFloor((row.top() + row.height() / 2.0) * ratio));
    };
    const QRect row = list->visualRect(list->model()->index(selected, 0));
    const QRect besides = row.translated(0, row.height() * (unselected - selected));
    // Inside the focus frame, which is drawn in the text's colour.
    const QRect inner = row.adjusted(2, 2, -2, -2);
    const QRect physical(QPoint(qCeil(inner.left() * ratio), qCeil(inner.top() * ratio)),
                         QPoint(qFloor((inner.right() + 1) * ratio) - 1, qFloor((inner.bottom() + 1) * ratio) - 1));
    return {shot.copy(physical), pixel(row), pixel(besides)};
}

// Each list of the window as the screen shows it, in every style the
// platform has: its selected row is seen and reads whether the list has
// the focus or the other list has it (as after << To Item Box, which
// leaves the focus in the catalogue).
TEST(RowDelegate, EachListOfTheWindowShowsItsSelectionWithAndWithoutTheFocus)
{
    TWorkingFolder folder;
    // Solid glyphs show the text's own colour; thin strokes only blend it
    // into the band.
    folder.WriteTarget("Save", {{0, 7, 1, 0, 0}, {1, 36, 1, 2, 0}});
    folder.WriteFactory({{"回復の薬", {1, 0, 0}}, {"■■■■", {36, 2, 0}}, {"鋼の盾", {48, 0, 1}}});
    const TScriptedSeam seam;
    const QString before = QApplication::style()->name();
    for (const QString& key : QStyleFactory::keys()) {
        SCOPED_TRACE(key.toStdString());
        QApplication::setStyle(key);
        TMainForm form;
        const TMainFormControls ui = TMainFormControls::Of(&form);
        Activate(&form);
        ui.TargetComboBox->setCurrentIndex(0);
        emit ui.TargetComboBox->activated(0);
        ui.TargetListBox->setCurrentRow(1);
        ui.FactoryListBox->setCurrentIndex(ui.FactoryListBox->model()->index(1, 0));
        for (QListView* focused : std::initializer_list<QListView*>{ui.TargetListBox, ui.FactoryListBox}) {
            focused->setFocus(Qt::OtherFocusReason);
            QCoreApplication::processEvents();
            ASSERT_TRUE(focused->hasFocus());
            for (QListView* list : std::initializer_list<QListView*>{ui.TargetListBox, ui.FactoryListBox}) {
                SCOPED_TRACE(list->objectName().toStdString() + (list == focused ? " with the focus" : " without it"));
                const TShownRow shown = ShownRow(list, 1, 5);
                EXPECT_GE(ContrastRatio(shown.band, shown.background), VisibleContrast)
                    << "band " << shown.band.name().toStdString() << " on " << shown.background.name().toStdString();
                EXPECT_GE(TextContrast(shown.row, shown.band), ReadableContrast);
            }
        }
    }
    QApplication::setStyle(before);
}

// A band the palette's text does not read on, or that is not seen on the
// list, is deepened just enough, in its own hue; one that does both stays
// as it is.
TEST(Contrast, BandDeepenedJustEnoughToReadAndBeSeen)
{
    const QColor fusionBlue(0x30, 0x8c, 0xc6);
    ASSERT_LT(ContrastRatio(fusionBlue, Qt::white), ReadableContrast);
    const QColor band = ReadableBand(fusionBlue, Qt::white, Qt::white);
    EXPECT_GE(ContrastRatio(band, Qt::white), ReadableContrast);
    EXPECT_LT(ContrastRatio(band, Qt::white), ReadableContrast + 0.1) << "no deeper than it needs";
    EXPECT_NEAR(band.hslHue(), fusionBlue.hslHue(), 2);

    // Windows' grey for a list without the focus: black reads on it, but
    // on a white list it is next to invisible.
    const QColor pale(0xf5, 0xf5, 0xf5);
    const QColor seen = ReadableBand(pale, Qt::black, Qt::white);
    EXPECT_GE(ContrastRatio(seen, Qt::white), VisibleContrast);
    EXPECT_LT(ContrastRatio(seen, Qt::white), VisibleContrast + 0.1) << "no deeper than it needs";
    EXPECT_GE(ContrastRatio(seen, Qt::black), ReadableContrast);
    EXPECT_EQ(seen.hslSaturation(), 0) << "still grey";

    // A dark list: the band is made lighter where darker would sink into it.
    const QColor darkBase(0x23, 0x26, 0x29);
    const QColor lifted = ReadableBand(QColor(0x1d, 0x20, 0x24), Qt::white, darkBase);
    EXPECT_GE(ContrastRatio(lifted, darkBase), VisibleContrast);
    EXPECT_GE(ContrastRatio(lifted, Qt::white), ReadableContrast);

    const QColor blue(0, 0x66, 0xcc);
    EXPECT_EQ(ReadableBand(blue, Qt::white, Qt::white), blue);
    // Windows 10's blue misses white text's level by a hair (4.49).
    EXPECT_EQ(ReadableBand(QColor(0, 0x78, 0xd7), Qt::white, Qt::white), QColor(0, 0x78, 0xd4));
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
