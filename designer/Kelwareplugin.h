// Qt Designer plugin: the drop panel and the ratio graph on the "KELWARE"
// page of the widget box.
#pragma once

#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <QSize>

#include <functional>

namespace kel::designer {

// What the widget box needs to know of one widget class.
struct TWidgetDescription {
    QString ClassName;    // the metaobject's class name, namespace included
    QString DisplayName;  // what the widget box shows
    QString ObjectName;   // the name a newly placed widget gets
    QString IncludeFile;
    QString ToolTip;
    QSize DefaultSize;
    bool Container = false;
};

// One widget of the palette. Widgets come in design mode only when Qt
// Designer has initialised the entry with its form editor; a form loaded at
// run time (QUiLoader) gets them as the program would.
class TWidgetEntry : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    using TFactory = std::function<QWidget*(QWidget* parent, bool designing)>;
    TWidgetEntry(TWidgetDescription description, TFactory factory, QObject* parent);

    QString name() const override { return Description.ClassName; }
    QString group() const override { return QStringLiteral("KELWARE"); }
    QString toolTip() const override { return Description.ToolTip; }
    QString whatsThis() const override { return Description.ToolTip; }
    QString includeFile() const override { return Description.IncludeFile; }
    QIcon icon() const override { return {}; }
    bool isContainer() const override { return Description.Container; }
    QWidget* createWidget(QWidget* parent) override { return Factory(parent, FormEditor != nullptr); }
    bool isInitialized() const override { return Initialized; }
    void initialize(QDesignerFormEditorInterface* formEditor) override;
    QString domXml() const override;

private:
    TWidgetDescription Description;
    TFactory Factory;
    QDesignerFormEditorInterface* FormEditor = nullptr;
    bool Initialized = false;
};

class TKelwareWidgets : public QObject, public QDesignerCustomWidgetCollectionInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

public:
    explicit TKelwareWidgets(QObject* parent = nullptr);
    QList<QDesignerCustomWidgetInterface*> customWidgets() const override { return Widgets; }

private:
    QList<QDesignerCustomWidgetInterface*> Widgets;
};

}  // namespace kel::designer
