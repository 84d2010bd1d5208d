/*
 * Loads the Qt Designer plugin named by KEL_DESIGNER_PLUGIN and checks what it offers: the group,
 * include file, XML and a live instance of each widget, then the exact set of names.
 */
#include <QPluginLoader>
#include <QWidget>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

TEST(DesignerPlugin, OffersTheWidgetsOnTheKelwarePage)
{
    QPluginLoader loader(KEL_DESIGNER_PLUGIN);
    QObject* instance = loader.instance();
    ASSERT_NE(instance, nullptr) << loader.errorString().toStdString();
    auto* collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(instance);
    ASSERT_NE(collection, nullptr);
    std::set<QString> names;
    for (QDesignerCustomWidgetInterface* widget : collection->customWidgets()) {
        names.insert(widget->name());
        EXPECT_EQ(widget->group(), "KELWARE");
        EXPECT_FALSE(widget->includeFile().isEmpty());
        EXPECT_TRUE(widget->domXml().contains(widget->name()));
        std::unique_ptr<QWidget> created(widget->createWidget(nullptr));
        ASSERT_NE(created, nullptr) << widget->name().toStdString();
        // indexOfProperty gives -1 for an unknown name, so each created widget must expose a
        // property of its own class, not merely be some QWidget.
        EXPECT_NE(created->metaObject()->indexOfProperty(widget->name() == "TRatioGraph" ? "ForeColor" : "DropAccept"), -1);
    }
    EXPECT_EQ(names, (std::set<QString>{"TFileDropPanel", "TRatioGraph"}));
}

}  // namespace
