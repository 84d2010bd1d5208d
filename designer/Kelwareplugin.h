// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Qt Designer plugin: the drop panel and the ratio graph on the "KELWARE"
// page of the widget box.
#pragma once

#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <QIcon>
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
    QIcon Icon;
};

// One widget of the palette. designerRunning tells the factory that Qt
// Designer initialised the entry with its form editor; a form loaded at run
// time (QUiLoader) never has one.
class TWidgetEntry : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    using TFactory = std::function<QWidget*(QWidget* parent, bool designerRunning)>;
    TWidgetEntry(TWidgetDescription description, TFactory factory, QObject* parent);

    QString name() const override { return Description.ClassName; }
    QString group() const override { return QStringLiteral("KELWARE"); }
    QString toolTip() const override { return Description.ToolTip; }
    QString whatsThis() const override { return Description.ToolTip; }
    QString includeFile() const override { return Description.IncludeFile; }
    QIcon icon() const override { return Description.Icon; }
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

// True while widget lies in one of Designer's form windows: there it is
// being designed. Designer's preview (Ctrl+R) builds the form anew outside
// them, as a program does.
bool InFormWindow(const QWidget* widget);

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
