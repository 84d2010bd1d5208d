// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Windows placed by their frames, as the window system has them: the main
// window's frame in the middle of the screen's free area, each dialog's
// frame in the middle of the main window's, where they first appear. On
// Linux it runs under With_window_manager.sh (a virtual screen with
// openbox); on Windows, under wine, with Windows' own frames.
#include "tests/core/Savefiles.h"
#include "Scriptedseam.h"

#include "../platform/Systemframe.h"

#include "app/windows/Application.h"
#include "app/windows/Controls.h"
#include "app/windows/Itempropd.h"
#include "app/windows/Mainf.h"
#include "app/windows/Mainfcontrols.h"
#include "app/windows/Saveasd.h"
#include "app/windows/Versiond.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <QtMath>

#include <cstdlib>
#include <optional>

namespace kel::test {
namespace {

// Where a window's client area first appeared on screen: a window placed
// after it shows would jump from there.
class TFirstPaint : public QObject {
public:
    explicit TFirstPaint(QWidget* window) : QObject(window) { window->installEventFilter(this); }
    std::optional<QRect> Geometry;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !Geometry)
            Geometry = static_cast<QWidget*>(watched)->geometry();
        return false;
    }
};

QPoint Centred(const QRect& area, const QSize& frame)
{
    return {area.left() + (area.width() - frame.width()) / 2, area.top() + (area.height() - frame.height()) / 2};
}

// Whether frame is centred on area, as far as window's scale lets a window
// be placed: at 150 % Qt can put a window on only two of every three of
// the screen's pixels, so the middle may be a pixel off.
::testing::AssertionResult IsCentred(const QRect& frame, const QRect& area, const QWidget* window)
{
    const qreal scale = window->devicePixelRatioF();
    const int slack = scale == qFloor(scale) ? 0 : 1;
    const QPoint off = frame.topLeft() - Centred(area, frame.size());
    if (std::abs(off.x()) <= slack && std::abs(off.y()) <= slack)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "a frame at (" << frame.x() << ", " << frame.y()
                                         << ") is off the middle by (" << off.x() << ", " << off.y() << ") at "
                                         << scale * 100 << " %";
}

void Wait(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Shown, framed by the system and placed for good.
void Settle(QWidget* window)
{
    QElapsedTimer clock;
    clock.start();
    while ((window->windowHandle() == nullptr || !window->windowHandle()->isExposed()) && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(window->windowHandle()->isExposed());
    Wait(300);
}

class Placement : public ::testing::Test {
protected:
    TWorkingFolder folder;
    TScriptedSeam seam;
    std::unique_ptr<TMainForm> form;

    void SetUp() override
    {
        if (!SystemFramesWindows())
            GTEST_SKIP() << "needs a window manager: run under With_window_manager.sh";
        folder.WriteTarget("Save", {{0, 7, 1, 0, 0}});
        form = std::make_unique<TMainForm>();
    }
};

TEST_F(Placement, MainWindowFrameIsCentredOnTheFreeAreaWhereItFirstShows)
{
    const TFirstPaint first(form.get());
    form->show();
    Settle(form.get());
    const QRect frame = SystemFrame(form.get());
    ASSERT_NE(frame.size(), form->size()) << "the system gave no frame";
    EXPECT_TRUE(IsCentred(frame, SystemWorkArea(form.get()), form.get()));
    ASSERT_TRUE(first.Geometry.has_value());
    EXPECT_EQ(*first.Geometry, form->geometry()) << "no jump after it showed";
}

// Each dialog, at its first show and again at its next: placed once it has
// its frame, which before its first show no one knows.
TEST_F(Placement, DialogFramesAreCentredOverTheMainWindowsFrame)
{
    form->SetDialogs(new TItemPropertyDlg(form.get()), new TSaveAsDlg(form.get()), new TVersionDlg(form.get()));
    const TMainFormControls ui = TMainFormControls::Of(form.get());
    form->show();
    Settle(form.get());
    form->move(form->pos() + QPoint(37, 23));  // somewhere of the user's choosing
    Wait(300);
    const QRect main = SystemFrame(form.get());
    const auto expectCentred = [&](QDialog* dialog) {
        Settle(dialog);
        const QRect frame = SystemFrame(dialog);
        EXPECT_NE(frame.size(), dialog->size()) << "the system gave no frame";
        EXPECT_TRUE(IsCentred(frame, main, dialog)) << dialog->objectName().toStdString();
        return int(QDialog::Rejected);
    };
    for (const char* show : {"first show", "second show"}) {
        SCOPED_TRACE(show);
        seam.Dialogs.push_back(expectCentred);
        ui.FactoryCreateBtn->click();
        ui.TargetComboBox->setCurrentIndex(0);
        emit ui.TargetComboBox->activated(0);
        seam.Dialogs.push_back(expectCentred);
        ui.TargetSaveAsBtn->click();
        seam.Dialogs.push_back(expectCentred);
        emit ui.Image1->clicked();
    }
}

// The message boxes as the program shows them, placed by its own code;
// scripts stand in for the user's answer.
class TRealBoxes : public TScriptedSeam {
public:
    QMessageBox::StandardButton Message(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                        const QString& text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton, const TButtonTexts& texts) override
    {
        return TModalSeam::Message(parent, icon, title, text, buttons, defaultButton, texts);
    }
};

// The boxes the start shows, as the program starts: each once the main
// window is up, over it and centred on its frame, as every dialog is. A
// second editor on a folder is told that the catalogue is taken, then that
// the save it was given cannot be opened.
TEST(StartPlacement, BoxesOfTheStartAreCentredOverTheMainWindow)
{
    if (!SystemFramesWindows())
        GTEST_SKIP() << "needs a window manager: run under With_window_manager.sh";
    TWorkingFolder folder;
    folder.WriteFactory({{"A", {1, 0, 0}}});
    WriteFileBytes(folder.Path(TargetFileName("Short")), std::string(10, '\0'));
    const TMainForm first;  // holds the folder's catalogue
    TRealBoxes seam;
    int boxes = 0;
    const auto expectCentred = [&](QDialog* box) {
        ++boxes;
        auto* main = qobject_cast<TMainForm*>(box->parentWidget());
        EXPECT_NE(main, nullptr) << "owned by the main window";
        EXPECT_NE(main, &first);
        if (main == nullptr)
            return int(QDialog::Rejected);
        EXPECT_TRUE(main->isVisible()) << "the window shows first";
        Settle(box);
        EXPECT_TRUE(main->windowHandle()->isExposed());
        const QRect owner = SystemFrame(main);
        EXPECT_NE(owner.topLeft(), Centred(SystemWorkArea(main), owner.size())) << "moved off the middle";
        const QRect frame = SystemFrame(box);
        EXPECT_NE(frame.size(), box->size()) << "the system gave no frame";
        EXPECT_TRUE(IsCentred(frame, owner, box));
        return int(QDialog::Rejected);
    };
    seam.Dialogs = {expectCentred, [&](QDialog* box) {
                        const int answer = expectCentred(box);
                        QTimer::singleShot(0, qApp, [] { QApplication::closeAllWindows(); });
                        return answer;
                    }};
    // Moved before the boxes come, so that the screen's middle is not the
    // window's.
    QTimer::singleShot(0, qApp, [&first] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<TMainForm*>(window) != nullptr && window != &first)
                window->move(window->pos() + QPoint(37, 23));
    });
    // Should a box not come, the window closes all the same.
    QTimer late;
    late.setSingleShot(true);
    QObject::connect(&late, &QTimer::timeout, qApp, [] { QApplication::closeAllWindows(); });
    late.start(30000);
    EXPECT_EQ(RunEditorWindows("Short"), 0);
    EXPECT_EQ(boxes, 2);
}

}  // namespace
}  // namespace kel::test
