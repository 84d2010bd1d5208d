// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The windows at the screen's scale: the test command runs these at 100 %
// and at 150 % (Windows' 144 dots per inch under wine, Qt's scale factor on
// Linux), and says which in KEL_TEST_SCALE. The windows, the picture and
// every text grow with the screen, and no text is cut.
#include "tests/core/Savefiles.h"
#include "Scriptedseam.h"

#ifdef _WIN32
#include "../platform/Systemframe.h"
#endif

#include "app/windows/Controls.h"
#include "app/windows/Itempropd.h"
#include "app/windows/Mainf.h"
#include "app/windows/Mainfcontrols.h"
#include "app/windows/Saveasd.h"
#include "app/windows/Versiond.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QWindow>
#include <QtMath>

#include <memory>
#include <vector>

namespace kel::test {
namespace {

qreal ExpectedScale()
{
    bool given = false;
    const double scale = qEnvironmentVariable("KEL_TEST_SCALE").toDouble(&given);
    return given ? scale : 1.0;
}

void Show(QWidget* window)
{
    window->show();
    QElapsedTimer clock;
    clock.start();
    while ((window->windowHandle() == nullptr || !window->windowHandle()->isExposed()) && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(window->windowHandle()->isExposed());
}

QImage Shot(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The pixels, in the screen's, where two shots of one size differ.
QRect Difference(const QImage& a, const QImage& b)
{
    QRect differ;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                differ |= QRect(x, y, 1, 1);
    return differ;
}

// The ink of a control's text: what differs between it painted with its
// text and without.
template <typename W>
QRect TextInk(W* control)
{
    const QString text = control->text();
    const QImage with = Shot(control);
    control->setText(QString());
    const QImage without = Shot(control);
    control->setText(text);
    return Difference(with, without);
}

// The windows as the start makes them, with a save open and the catalogue
// listed.
struct TWindows {
    TWorkingFolder folder;
    TScriptedSeam seam;
    std::unique_ptr<TMainForm> form;
    TMainFormControls ui;
    std::vector<QWidget*> dialogs;

    TWindows()
    {
        folder.WriteTarget("Save", {{0, 7, 1, 0, 0}, {1, 36, 1, 2, 0}});
        folder.WriteFactory({{"回復の薬", {1, 0, 0}}, {"ロングソード", {36, 2, 0}}, {"Item_gjpqy", {48, 0, 1}}});
        form = std::make_unique<TMainForm>();
        auto* version = new TVersionDlg(form.get());
        version->Image1->setPixmap(TMainFormControls::Of(form.get()).Image1->pixmap());
        dialogs = {version, new TItemPropertyDlg(form.get()), new TSaveAsDlg(form.get())};
        ui = TMainFormControls::Of(form.get());
        Show(form.get());
        ui.TargetComboBox->setCurrentIndex(0);
        emit ui.TargetComboBox->activated(0);
        // The lists lay their rows out.
        QCoreApplication::processEvents();
    }
    std::vector<QWidget*> All() const
    {
        std::vector<QWidget*> all = dialogs;
        all.insert(all.begin(), form.get());
        return all;
    }
};

// Each window's client area is its size in the screen's pixels, as Windows
// has it: 592 × 401 becomes 888 × 602 at 150 %.
TEST(Scaling, WindowsScaleWithTheScreen)
{
    const qreal scale = ExpectedScale();
    TWindows windows;
    for (QWidget* window : windows.All()) {
        SCOPED_TRACE(window->objectName().toStdString());
        Show(window);
        EXPECT_DOUBLE_EQ(window->devicePixelRatioF(), scale);
        EXPECT_EQ(Shot(window).size(), (QSizeF(window->size()) * scale).toSize());
#ifdef _WIN32
        const QSize native = SystemClientSize(window);
        EXPECT_NEAR(native.width(), window->width() * scale, 1);
        EXPECT_NEAR(native.height(), window->height() * scale, 1);
#endif
        if (window != windows.form.get())
            window->hide();
    }
}

// What the picture shows, in its own pixels: where it is not transparent.
QRect Drawn(const QImage& picture)
{
    QRect drawn;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) != 0)
                drawn |= QRect(x, y, 1, 1);
    return drawn;
}

// The picture in the main window and in the version dialog covers as much
// of the screen as the window grew: drawn at the screen's scale, not left
// at its own size.
TEST(Scaling, PictureScalesWithTheScreen)
{
    const qreal scale = ExpectedScale();
    TWindows windows;
    auto* version = static_cast<TVersionDlg*>(windows.dialogs[0]);
    Show(version);
    for (QLabel* picture : {static_cast<QLabel*>(windows.ui.Image1), version->Image1}) {
        SCOPED_TRACE(picture->window()->objectName().toStdString());
        const QPixmap pixmap = picture->pixmap();
        const QRect drawn = Drawn(pixmap.toImage().convertToFormat(QImage::Format_ARGB32));
        const QImage with = Shot(picture);
        picture->setPixmap(QPixmap());
        const QImage without = Shot(picture);
        picture->setPixmap(pixmap);
        const QRect shown = Difference(with, without);
        EXPECT_NEAR(shown.width(), drawn.width() * scale, 2 * scale);
        EXPECT_NEAR(shown.height(), drawn.height() * scale, 2 * scale);
    }
    version->hide();
}

// A text lies whole in its control: painted in place, its ink is as large
// as in the same control made larger all round. A button's text stays
// inside the button's frame.
template <typename W>
void ExpectTextWhole(W* control, qreal scale)
{
    // Whole pixels of the screen: the text lands on the same pixels.
    const int room = scale == qFloor(scale) ? 2 : 4;
    if (control->text().isEmpty() || !control->isVisible())
        return;
    SCOPED_TRACE(control->window()->objectName().toStdString() + " " + control->objectName().toStdString() + " " +
                 control->text().toStdString());
    const QRect placed = TextInk(control);
    const QRect geometry = control->geometry();
    control->setGeometry(geometry.adjusted(-room, -room, room, room));
    const QRect free = TextInk(control);
    control->setGeometry(geometry);
    ASSERT_FALSE(placed.isEmpty()) << "the text is drawn";
    EXPECT_EQ(placed.size(), free.size()) << "the text is cut";
    if (qobject_cast<QAbstractButton*>(control) != nullptr) {
        const int frame = qCeil(scale);
        EXPECT_TRUE(
            QRect(QPoint(0, 0), Shot(control).size()).adjusted(frame, frame, -frame, -frame).contains(placed))
            << "the text runs into the frame";
    }
}

// Every text of every window lies whole in its control.
TEST(Scaling, NoTextIsCut)
{
    const qreal scale = ExpectedScale();
    TWindows windows;
    for (QWidget* window : windows.All()) {
        Show(window);
        for (QLabel* label : window->findChildren<QLabel*>())
            ExpectTextWhole(label, scale);
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
            ExpectTextWhole(button, scale);
        for (QLineEdit* edit : window->findChildren<QLineEdit*>())
            ExpectTextWhole(edit, scale);
        if (window != windows.form.get())
            window->hide();
    }
}

// The find field (Ctrl+F) over the catalogue's heading, saying that nothing
// holds what was typed: its longest note, inside the field's frame, beside
// the text.
TEST(Scaling, TheFindFieldsNoteIsWhole)
{
    const qreal scale = ExpectedScale();
    TWindows windows;
    for (QShortcut* shortcut : windows.form->findChildren<QShortcut*>())
        if (shortcut->key() == QKeySequence(Qt::CTRL | Qt::Key_F))
            emit shortcut->activated();
    auto* field = windows.form->findChild<QLineEdit*>(QStringLiteral("FindBar"));
    ASSERT_TRUE(field != nullptr && field->isVisible());
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("斧"));
    QCoreApplication::sendEvent(field, &typed);
    auto* note = field->findChild<QLabel*>(QStringLiteral("FindNote"));
    ASSERT_EQ(note->text(), "見つかりません");
    ExpectTextWhole(note, scale);
    const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
    EXPECT_TRUE(field->rect().adjusted(frame, frame, -frame, -frame).contains(note->geometry()));
    EXPECT_LE(field->fontMetrics().horizontalAdvance(field->text()), field->width() - note->width() - 2 * frame)
        << "the text has room beside the note";
}

// Lines of the image, within rows top to bottom, that hold ink.
int InkedLines(const QImage& image, int top, int bottom)
{
    int lines = 0;
    for (int y = top; y <= bottom; ++y) {
        bool inked = false;
        for (int x = 0; x < image.width() && !inked; ++x)
            inked = qGray(image.pixel(x, y)) < 200;
        lines += inked;
    }
    return lines;
}

// The lists' rows, twelve pixels high at 100 %, hold their glyphs whole at
// the screen's scale: descenders and underscores included.
TEST(Scaling, ListRowsHoldTheirGlyphs)
{
    const qreal scale = ExpectedScale();
    TWindows windows;
    for (QListView* list : std::initializer_list<QListView*>{windows.ui.TargetListBox, windows.ui.FactoryListBox}) {
        const QImage shot = Shot(list->viewport());
        for (int row = 0; row < 3; ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            SCOPED_TRACE(index.data().toString().toStdString());
            const QRect rect = list->visualRect(index);
            ASSERT_EQ(rect.height(), 12);
            // The text drawn unclipped, on the same pixel grid as its row.
            const QFontMetricsF metrics(list->font());
            const int baseline = rect.height() - qRound(metrics.descent()) + 24;
            QImage free(shot.width(), qCeil(48 * scale), QImage::Format_RGB32);
            free.setDevicePixelRatio(scale);
            free.fill(Qt::white);
            QPainter painter(&free);
            painter.setFont(list->font());
            painter.setPen(Qt::black);
            painter.drawText(QPoint(4, baseline), index.data().toString());
            painter.end();
            EXPECT_EQ(InkedLines(shot, qCeil(rect.top() * scale), qCeil((rect.bottom() + 1) * scale) - 1),
                      InkedLines(free, 0, free.height() - 1));
        }
    }
}

}  // namespace
}  // namespace kel::test
