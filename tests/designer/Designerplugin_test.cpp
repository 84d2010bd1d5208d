// The plugin as Qt Designer sees it: the built module, loaded as Designer
// loads it, and the palette entries made afresh to try design mode.
#include "components/Fdroppnl.h"
#include "components/Rtogrph.h"
#include "designer/Kelwareplugin.h"

#include <QDir>
#include <QPluginLoader>
#include <QXmlStreamReader>
#include <QtDesigner/QDesignerFormEditorInterface>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace kel::designer {
namespace {

using components::TFileDropPanel;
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

bool CreatesDesigningPanel(TKelwareWidgets& widgets)
{
    for (QDesignerCustomWidgetInterface* widget : widgets.customWidgets()) {
        std::unique_ptr<QWidget> created(widget->createWidget(nullptr));
        if (auto* panel = qobject_cast<TFileDropPanel*>(created.get()))
            return panel->GetDesigning();
    }
    ADD_FAILURE() << "no drop panel on the palette";
    return false;
}

TEST(DesignerPlugin, PanelsAreInDesignModeOnlyForDesignersFormEditor)
{
    TKelwareWidgets atRunTime;
    EXPECT_FALSE(CreatesDesigningPanel(atRunTime)) << "QUiLoader never initialises the entries";
    for (QDesignerCustomWidgetInterface* widget : atRunTime.customWidgets())
        widget->initialize(nullptr);
    EXPECT_FALSE(CreatesDesigningPanel(atRunTime));

    TKelwareWidgets inDesigner;
    QDesignerFormEditorInterface formEditor;
    for (QDesignerCustomWidgetInterface* widget : inDesigner.customWidgets()) {
        widget->initialize(&formEditor);
        EXPECT_TRUE(widget->isInitialized());
    }
    EXPECT_TRUE(CreatesDesigningPanel(inDesigner));
}

}  // namespace
}  // namespace kel::designer
