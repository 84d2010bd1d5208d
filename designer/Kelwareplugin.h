// Qt Designer plugin: the drop panel and the ratio graph on the "KELWARE"
// page of the widget box.
#pragma once

#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <functional>

namespace kel::designer {

// One widget of the palette; the factory makes it in design mode.
class TWidgetEntry : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    using TFactory = std::function<QWidget*(QWidget* parent)>;
    TWidgetEntry(QString className, QString includeFile, QString toolTip, TFactory factory, QObject* parent);

    QString name() const override { return ClassName; }
    QString group() const override { return QStringLiteral("KELWARE"); }
    QString toolTip() const override { return ToolTip; }
    QString whatsThis() const override { return ToolTip; }
    QString includeFile() const override { return IncludeFile; }
    QIcon icon() const override { return {}; }
    bool isContainer() const override { return false; }
    QWidget* createWidget(QWidget* parent) override { return Factory(parent); }
    bool isInitialized() const override { return Initialized; }
    void initialize(QDesignerFormEditorInterface*) override { Initialized = true; }
    QString domXml() const override;

private:
    QString ClassName;
    QString IncludeFile;
    QString ToolTip;
    TFactory Factory;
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
