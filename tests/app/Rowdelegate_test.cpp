#include "app/windows/Controls.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QStringListModel>

namespace kel::test {
namespace {

// A selected row's text takes the colour group the row is drawn in. Windows
// draws a list without the focus in its inactive colours, dark text on grey;
// the active group's white text there could not be seen.
TEST(RowDelegate, SelectedTextTakesTheRowsColourGroup)
{
    const QColor activeText(255, 0, 0), inactiveText(0, 160, 0), disabledText(0, 0, 255);
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::HighlightedText, activeText);
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, inactiveText);
    palette.setColor(QPalette::Disabled, QPalette::HighlightedText, disabledText);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Highlight, QColor(240, 240, 240));

    const struct {
        const char* name;
        QStyle::State state;
        QColor expected;
    } cases[] = {
        {"focused list", QStyle::State_Enabled | QStyle::State_Active, activeText},
        {"list without the focus", QStyle::State_Enabled, inactiveText},
        {"disabled list", QStyle::State_Active, disabledText},
    };
    QStringListModel model({QStringLiteral("\u2588\u2588\u2588")});
    TFixedRowDelegate delegate(24, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 120, 24);
        option.state = c.state | QStyle::State_Selected;
        option.palette = palette;
        option.font.setPixelSize(18);
        QImage image(option.rect.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            delegate.paint(&painter, option, model.index(0));
        }
        int expected = 0, others = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                expected += pixel == c.expected;
                others += pixel == activeText || pixel == inactiveText || pixel == disabledText;
            }
        EXPECT_GT(expected, 50);
        EXPECT_EQ(others, expected);
    }
}

}  // namespace
}  // namespace kel::test
