// Windows placed by their frames under a real window manager: the main
// window's frame in the middle of the screen's free area, each dialog's
// frame in the middle of the main window's, where they first appear. Run
// by With_window_manager.sh, on a virtual screen with openbox.
#include "Editorfixture.h"

#include <QGuiApplication>
#include <QScreen>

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

// The window manager has framed the window and placed it for good.
void Settle(QWidget* window)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QTest::qWait(300);
}

class Placement : public TEditorFixture {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs a window manager: run under With_window_manager.sh";
        folder.WriteTarget("Save", {{0, 7, 1, 0, 0}});
    }
};

TEST_F(Placement, MainWindowFrameIsCentredOnTheFreeAreaWhereItFirstShows)
{
    form = std::make_unique<TMainForm>(nullptr);
    TFirstPaint first(form.get());
    form->show();
    Settle(form.get());
    const QRect frame = form->frameGeometry();
    ASSERT_NE(frame, form->geometry()) << "the window manager gave no frame";
    EXPECT_EQ(frame.topLeft(), Centred(form->screen()->availableGeometry(), frame.size()));
    ASSERT_TRUE(first.Geometry.has_value());
    EXPECT_EQ(*first.Geometry, form->geometry()) << "no jump after it showed";
}

// Each dialog, at its first show and again at its next: placed once it has
// its frame, which at the first show the window manager has not told yet.
TEST_F(Placement, DialogFramesAreCentredOverTheMainWindowsFrame)
{
    Start();
    Settle(form.get());
    form->move(form->pos() + QPoint(37, 23));  // somewhere of the user's choosing
    QTest::qWait(300);
    const QRect main = form->frameGeometry();
    const auto expectCentred = [&](QDialog* dialog) {
        Settle(dialog);
        const QRect frame = dialog->frameGeometry();
        EXPECT_NE(frame, dialog->geometry()) << "the window manager gave no frame";
        EXPECT_EQ(frame.topLeft(), Centred(main, frame.size())) << dialog->objectName().toStdString();
        return int(QDialog::Rejected);
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first show" : "second show");
        seam->Dialogs.push_back(expectCentred);
        Click(ui->FactoryCreateBtn);
        Open(QStringLiteral("Save"));
        seam->Dialogs.push_back(expectCentred);
        Click(ui->TargetSaveAsBtn);
        seam->Dialogs.push_back(expectCentred);
        ui->Image1->clicked();
    }
}

}  // namespace
}  // namespace kel::test
