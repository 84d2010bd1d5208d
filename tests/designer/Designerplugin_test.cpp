// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The plugin as Qt Designer sees it: the built module, loaded as Designer
// loads it, and the palette entries made afresh to try design mode.
#include "components/Fdroppnl.h"
#include "components/Fdroppnl_design.h"
#include "components/Rtogrph.h"
#include "designer/Kelwareplugin.h"

#include <QDir>
#include <QPluginLoader>
#include <QXmlStreamReader>
#include <QtDesigner/QDesignerComponents>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerFormWindowManagerInterface>
#include <QtDesigner/QDesignerIntegration>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace kel::designer {
namespace {

using components::TFileDropPanel;
using components::TFileDropPanelDesign;
using components::TRatioGraph;

// What a palette entry's domXml says of the widget it places.
struct TPlacement {
    QString DisplayName, ClassName;
    QSize Size;
};

TPlacement ReadDomXml(const QString& xml)
{
    TPlacement placement;
    QXmlStreamReader reader(xml);
    QString property;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == u"ui")
            placement.DisplayName = reader.attributes().value("displayname").toString();
        else if (reader.name() == u"widget" && placement.ClassName.isEmpty())
            placement.ClassName = reader.attributes().value("class").toString();
        else if (reader.name() == u"property")
            property = reader.attributes().value("name").toString();
        else if (property == "geometry" && reader.name() == u"width")
            placement.Size.setWidth(reader.readElementText().toInt());
        else if (property == "geometry" && reader.name() == u"height")
            placement.Size.setHeight(reader.readElementText().toInt());
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return placement;
}

QDesignerCustomWidgetCollectionInterface* LoadPlugin()
{
    static QPluginLoader loader(KEL_DESIGNER_PLUGIN);
    QObject* instance = loader.instance();
    EXPECT_NE(instance, nullptr) << loader.errorString().toStdString();
    return qobject_cast<QDesignerCustomWidgetCollectionInterface*>(instance);
}

struct TExpected {
    const char* DisplayName;
    const char* IncludeFile;
    QSize Size;
    bool Container;
};

const std::map<QString, TExpected> Expected = {
    {TFileDropPanel::staticMetaObject.className(), {"TFileDropPanel", "components/Fdroppnl.h", {185, 41}, true}},
    {TRatioGraph::staticMetaObject.className(), {"TRatioGraph", "components/Rtogrph.h", {64, 64}, false}},
};

// Designer refuses a widget whose name(), domXml class and metaobject class
// differ; uic writes includeFile() into the generated code.
TEST(DesignerPlugin, EachEntryNamesItsClassOneWayAndItsHeader)
{
    QDesignerCustomWidgetCollectionInterface* collection = LoadPlugin();
    ASSERT_NE(collection, nullptr);
    std::map<QString, int> seen;
    for (QDesignerCustomWidgetInterface* widget : collection->customWidgets()) {
        const QString name = widget->name();
        SCOPED_TRACE(name.toStdString());
        ++seen[name];
        ASSERT_TRUE(Expected.contains(name));
        const TExpected& expected = Expected.at(name);
        const TPlacement placement = ReadDomXml(widget->domXml());
        std::unique_ptr<QWidget> created(widget->createWidget(nullptr));
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(placement.ClassName, name);
        EXPECT_EQ(QString(created->metaObject()->className()), name);
        EXPECT_EQ(placement.DisplayName, expected.DisplayName);
        EXPECT_EQ(placement.Size, expected.Size);
        EXPECT_EQ(widget->isContainer(), expected.Container);
        EXPECT_EQ(widget->includeFile(), expected.IncludeFile);
        EXPECT_TRUE(QDir(KEL_SOURCE_DIR).exists(widget->includeFile()));
        EXPECT_EQ(widget->group(), "KELWARE");
    }
    EXPECT_EQ(seen, (std::map<QString, int>{{"kel::components::TFileDropPanel", 1},
                                            {"kel::components::TRatioGraph", 1}}));
}

QDesignerCustomWidgetInterface* PanelEntry(TKelwareWidgets& widgets)
{
    for (QDesignerCustomWidgetInterface* widget : widgets.customWidgets())
        if (widget->name() == TFileDropPanel::staticMetaObject.className())
            return widget;
    ADD_FAILURE() << "no drop panel on the palette";
    return nullptr;
}

// A drop on a panel Designer is designing shows the names; in Designer's
// preview (a form built anew outside its form windows) and in a program it
// fires OnFileDrop. Designer's own form editor makes the form window.
TEST(DesignerPlugin, PanelsAreInDesignModeOnlyInDesignersFormWindows)
{
    QDesignerComponents::initializeResources();
    std::unique_ptr<QDesignerFormEditorInterface> core(QDesignerComponents::createFormEditor(nullptr));
    QDesignerIntegration integration(core.get());
    ASSERT_NE(core->formWindowManager(), nullptr);
    std::unique_ptr<QDesignerFormWindowInterface> form(core->formWindowManager()->createFormWindow());
    ASSERT_NE(form, nullptr);
    QWidget* inForm = new QWidget(form.get());
    QWidget preview;

    TKelwareWidgets atRunTime;
    QDesignerCustomWidgetInterface* loaded = PanelEntry(atRunTime);
    ASSERT_NE(loaded, nullptr);
    std::unique_ptr<QWidget> panel(loaded->createWidget(inForm));
    EXPECT_FALSE(TFileDropPanelDesign::GetDesigning(*qobject_cast<TFileDropPanel*>(panel.get()))) << "QUiLoader never designs";

    TKelwareWidgets inDesigner;
    QDesignerCustomWidgetInterface* entry = PanelEntry(inDesigner);
    ASSERT_NE(entry, nullptr);
    entry->initialize(core.get());
    EXPECT_TRUE(entry->isInitialized());
    const auto designing = [](const std::unique_ptr<QWidget>& w) {
        return TFileDropPanelDesign::GetDesigning(*qobject_cast<TFileDropPanel*>(w.get()));
    };
    panel.reset(entry->createWidget(inForm));
    EXPECT_TRUE(designing(panel)) << "placed on a form";
    panel.reset(entry->createWidget(&preview));
    EXPECT_FALSE(designing(panel)) << "in the preview";
    panel.reset(entry->createWidget(nullptr));
    EXPECT_FALSE(designing(panel)) << "made before it is placed";
    panel->setParent(inForm);
    EXPECT_TRUE(designing(panel)) << "then placed on a form";
    panel->setParent(&preview);
    EXPECT_FALSE(designing(panel));
    panel.reset();
}

// Each palette entry has a picture of its own.
TEST(DesignerPlugin, EachEntryHasItsOwnIcon)
{
    TKelwareWidgets widgets;
    std::vector<QImage> icons;
    for (QDesignerCustomWidgetInterface* widget : widgets.customWidgets()) {
        SCOPED_TRACE(widget->name().toStdString());
        ASSERT_FALSE(widget->icon().isNull());
        icons.push_back(widget->icon().pixmap(32, 32).toImage());
    }
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_NE(icons[0], icons[1]);
}

}  // namespace
}  // namespace kel::designer
