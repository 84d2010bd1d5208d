// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/core/Savefiles.h"
#include "Scriptedseam.h"

#include "app/windows/Application.h"

#include "app/windows/Exceptbox.h"
#include "app/windows/Sjistext.h"
#include "config/Sysutils.h"
#include "components/Fdroppnl.h"
#include "components/Fdroppnl_design.h"
#include "components/Kelappsvc.h"
#include "components/Kelerrors.h"

#include <QCoreApplication>
#include <QEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMimeData>
#include <QPushButton>
#include <QTranslator>
#include <QUrl>

#include <gtest/gtest.h>

#include <stdexcept>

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

// The box reads each message in the encoding its type names, guessing
// nothing: the store's and the editor's in Shift-JIS (whose bytes can be
// valid UTF-8 too: "ﾃｽ" is C3 BD, "ý" as UTF-8), the components' as text,
// the standard library's in the locale's encoding.
TEST(Application, ExceptionTextIsReadInTheEncodingOfItsType)
{
    const struct {
        std::exception_ptr error;
        QString shown;
    } cases[] = {
        {std::make_exception_ptr(Exception(Sjis("部品のエラー"))), "部品のエラー"},
        {std::make_exception_ptr(Exception(Sjis("ﾃｽ"))), "ﾃｽ"},
        {std::make_exception_ptr(EConvertError(Sjis("ﾃｽﾄ"))), "ﾃｽﾄ"},
        {std::make_exception_ptr(components::EListError("部品のエラー")), "部品のエラー"},
        {std::make_exception_ptr(std::runtime_error("plain")), "plain"},
        {std::make_exception_ptr(std::runtime_error("caf\xC3\xA9")), "café"},
    };
    for (const auto& c : cases) {
        TScriptedSeam seam;
        ShowException(c.error);
        ASSERT_EQ(seam.Messages.size(), 1u);
        EXPECT_EQ(seam.Messages[0].text, c.shown);
    }
}

// A drop panel at design time tells what it received in a plain box: the
// application's seam shows it, with no icon and OK.
TEST(Application, ComponentsMessagesGoThroughTheSeam)
{
    TScriptedSeam seam;
    components::TFileDropPanel panel;
    panel.setObjectName("DropPanel1");
    components::TFileDropPanelDesign::SetDesigning(panel, true);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/tmp/a.txt")});
    QDragEnterEvent enter(QPoint(0, 0), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&panel, &enter);
    QDropEvent drop(QPointF(0, 0), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&panel, &drop);
    ASSERT_EQ(seam.Messages.size(), 1u);
    EXPECT_EQ(seam.Messages[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(seam.Messages[0].title, "DropPanel1");
    EXPECT_TRUE(seam.Messages[0].text.contains("/tmp/a.txt")) << seam.Messages[0].text.toStdString();
    EXPECT_EQ(seam.Messages[0].buttons, QMessageBox::Ok);
}

// Under a Japanese locale the standard buttons of the overwrite question
// read as the desktop's do (scripts/deps.sh installs Qt's translations).
TEST(Application, QtsOwnTranslationsForTheSystemLanguage)
{
    struct {
        QLocale locale;
        QString yes, no;
    } cases[] = {
        {QLocale(QLocale::Japanese, QLocale::Japan), "はい(&Y)", "いいえ(&N)"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "&Yes", "&No"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        QTranslator* translator = InstallQtTranslations(c.locale);
        QMessageBox box(QMessageBox::Warning, "", "", QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(box.button(QMessageBox::Yes)->text(), c.yes);
        EXPECT_EQ(box.button(QMessageBox::No)->text(), c.no);
        if (translator != nullptr) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
}

}  // namespace
}  // namespace kel::test
