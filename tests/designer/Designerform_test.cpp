// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// A form saved by Qt Designer with both widgets and edited properties, built
// the two ways a program gets it: uic's setupUi and QUiLoader at run time.
#include "../TempDir.h"
#include "ui_Kelwareform.h"

#include "components/Fdroppnl.h"
#include "components/Fdroppnl_design.h"
#include "components/Kelappsvc.h"
#include "components/Rtogrph.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QUiLoader>
#include <QUrl>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

namespace kel::components {
namespace {

// The values the form was saved with.
void ExpectFormValues(QWidget& form)
{
    auto* graph = form.findChild<TRatioGraph*>("ratioGraph");
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->GetForeColor(), 255u);
    EXPECT_EQ(graph->GetBackColor(), 0xFF0000u);
    EXPECT_EQ(graph->GetFuncDirection(), TRatioGraph::fdVertical);
    EXPECT_EQ(graph->size(), QSize(64, 64));
    // No function assigned: the whole graph is the background colour.
    EXPECT_EQ(graph->grab().toImage().pixelColor(32, 32), TRatioGraph::ToQColor(0xFF0000));

    auto* panel = form.findChild<TFileDropPanel*>("fileDropPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->GetDropAccept());
    EXPECT_FALSE(panel->GetDirDropAccept());
    EXPECT_TRUE(panel->GetAutoChdir());
    EXPECT_FALSE(TFileDropPanelDesign::GetDesigning(*panel));
    auto* label = panel->findChild<QLabel*>("label");
    ASSERT_NE(label, nullptr) << "the panel holds what was placed on it";
    EXPECT_EQ(label->parentWidget(), panel);
}

TEST(DesignerForm, UicBuildsTheRealWidgetsWithTheirValues)
{
    QWidget form;
    Ui::Form ui;
    ui.setupUi(&form);
    static_assert(std::is_same_v<decltype(ui.ratioGraph), TRatioGraph*>);
    static_assert(std::is_same_v<decltype(ui.fileDropPanel), TFileDropPanel*>);
    ExpectFormValues(form);
}

std::unique_ptr<QWidget> LoadAtRunTime()
{
    QUiLoader loader;
    loader.clearPluginPaths();
    loader.addPluginPath(KEL_DESIGNER_PLUGIN_DIR);
    QFile file(KEL_FORM_FILE);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    std::unique_ptr<QWidget> form(loader.load(&file));
    EXPECT_NE(form, nullptr) << loader.errorString().toStdString();
    return form;
}

TEST(DesignerForm, QUiLoaderBuildsTheRealWidgetsWithTheirValues)
{
    const std::unique_ptr<QWidget> form = LoadAtRunTime();
    ASSERT_NE(form, nullptr);
    ExpectFormValues(*form);
}

struct TDropRecorder {
    std::vector<QByteArray> Names;
    void OnDrop(QObject*, int, int, const QByteArray& name, int, int) { Names.push_back(name); }
};

// A panel from a form loaded at run time fires OnFileDrop, where one in
// design mode would show the design-time box instead.
TEST(DesignerForm, PanelLoadedAtRunTimeFiresOnFileDrop)
{
    const QString previous = QDir::currentPath();
    test::TempDir temp;
    std::filesystem::create_directories(temp.Path("sub"));
    std::ofstream(temp.Path("a.txt")) << "x";
    const std::unique_ptr<QWidget> form = LoadAtRunTime();
    ASSERT_NE(form, nullptr);
    auto* panel = form->findChild<TFileDropPanel*>("fileDropPanel");
    ASSERT_NE(panel, nullptr);
    TDropRecorder recorder;
    std::vector<QString> designTimeBoxes;
    SetMessageHandler([&](QWidget*, const QString&, const QString& text) { designTimeBoxes.push_back(text); });
    panel->SetOnFileDrop(TFileDropEvent(&recorder, &TDropRecorder::OnDrop));

    QMimeData data;
    const QString file = QString::fromStdString(temp.Path("a.txt"));
    data.setUrls({QUrl::fromLocalFile(file), QUrl::fromLocalFile(QString::fromStdString(temp.Path("sub")))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panel, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panel, &drop);
    const QString landedIn = QDir::currentPath();
    QDir::setCurrent(previous);
    SetMessageHandler({});

    // The form leaves folders out and changes to each file's folder.
    EXPECT_TRUE(designTimeBoxes.empty());
    EXPECT_EQ(recorder.Names, std::vector<QByteArray>{QFile::encodeName(file)});
    EXPECT_EQ(landedIn, QDir(QString::fromStdString(temp.GetRoot().string())).canonicalPath());
}

}  // namespace
}  // namespace kel::components
