#include "Scriptedseam.h"

#include "app/Sjistext.h"
#include "config/Sysutils.h"
#include "components/Kelappsvc.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

namespace kel::test {
namespace {

class TThrowingObject : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw Exception(Sjis("テスト用のエラー"));
        return QObject::event(e);
    }
};

TEST(Application, ErrorLeavingAnEventIsShownAndTheLoopGoesOn)
{
    TScriptedSeam seam;
    TThrowingObject target;
    QEvent first(QEvent::User);
    QCoreApplication::sendEvent(&target, &first);
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    ASSERT_EQ(seam.Messages.size(), 2u);
    EXPECT_EQ(seam.Messages[0].icon, QMessageBox::Critical);
    EXPECT_EQ(seam.Messages[0].text, "テスト用のエラー");
}

TEST(Application, ComponentsReportThroughTheSameBox)
{
    TScriptedSeam seam;
    components::HandleException(std::make_exception_ptr(Exception(Sjis("部品のエラー"))));
    ASSERT_EQ(seam.Messages.size(), 1u);
    EXPECT_EQ(seam.Messages[0].text, "部品のエラー");
}

}  // namespace
}  // namespace kel::test
