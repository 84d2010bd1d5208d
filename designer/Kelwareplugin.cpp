// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelwareplugin.h"

#include "components/Fdroppnl.h"
#include "components/Fdroppnl_design.h"
#include "components/Rtogrph.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>

namespace kel::designer {

TWidgetEntry::TWidgetEntry(TWidgetDescription description, TFactory factory, QObject* parent)
    : QObject(parent), Description(std::move(description)), Factory(std::move(factory))
{
}

void TWidgetEntry::initialize(QDesignerFormEditorInterface* formEditor)
{
    if (Initialized)
        return;
    FormEditor = formEditor;
    Initialized = true;
}

// The class attribute must be name() exactly, or Designer refuses the widget;
// the display name keeps the namespace out of the widget box.
QString TWidgetEntry::domXml() const
{
    return QStringLiteral(
               "<ui language=\"c++\" displayname=\"%1\">\n"
               " <widget class=\"%2\" name=\"%3\">\n"
               "  <property name=\"geometry\">\n"
               "   <rect><x>0</x><y>0</y><width>%4</width><height>%5</height></rect>\n"
               "  </property>\n"
               " </widget>\n"
               "</ui>\n")
        .arg(Description.DisplayName, Description.ClassName, Description.ObjectName)
        .arg(Description.DefaultSize.width())
        .arg(Description.DefaultSize.height());
}

bool InFormWindow(const QWidget* widget)
{
    // By name: QDesignerFormWindowInterface lives in Designer's own library,
    // which a program loading the plugin through QUiLoader need not have.
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (w->inherits("QDesignerFormWindowInterface"))
            return true;
        if (w->isWindow())
            return false;
    }
    return false;
}

namespace {

template <class TWidget>
QString ClassNameOf()
{
    return QString::fromLatin1(TWidget::staticMetaObject.className());
}

// Keeps a panel's design mode to where it is: Designer may make a widget
// before it places it, and moves widgets between forms and the preview.
class TDesignModeFollower : public QObject {
public:
    explicit TDesignModeFollower(components::TFileDropPanel* panel) : QObject(panel), Panel(panel)
    {
        components::TFileDropPanelDesign::SetDesigning(*Panel, InFormWindow(Panel));
        Panel->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (watched == Panel && (type == QEvent::ParentChange || type == QEvent::DragEnter || type == QEvent::Drop))
            components::TFileDropPanelDesign::SetDesigning(*Panel, InFormWindow(Panel));
        return false;
    }

private:
    components::TFileDropPanel* Panel;
};

// The palette's pictures, drawn at the widget box's size.
QIcon DrawIcon(const std::function<void(QPainter&)>& draw)
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    draw(painter);
    return QIcon(picture);
}

// A sunken panel with a page dropping into it.
QIcon DropPanelIcon()
{
    return DrawIcon([](QPainter& p) {
        p.setPen(QColor(96, 96, 96));
        p.setBrush(QColor(224, 224, 224));
        p.drawRect(1, 14, 29, 16);
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygon({{10, 2}, {19, 2}, {23, 6}, {23, 20}, {10, 20}}));
        p.setPen(QPen(QColor(0, 96, 192), 2));
        p.drawLine(5, 8, 5, 22);
        p.drawLine(2, 19, 5, 22);
        p.drawLine(8, 19, 5, 22);
    });
}

// The graph's default look: green bars over black, rising with the ratio.
QIcon RatioGraphIcon()
{
    return DrawIcon([](QPainter& p) {
        p.fillRect(1, 1, 30, 30, Qt::black);
        for (int x = 0; x < 30; ++x)
            p.fillRect(1 + x, 31 - x, 1, x, QColor(0, 255, 0));
    });
}

}  // namespace

// Register: the two widgets of the component library.
TKelwareWidgets::TKelwareWidgets(QObject* parent) : QObject(parent)
{
    using components::TFileDropPanel;
    using components::TRatioGraph;
    Widgets << new TWidgetEntry(
        {ClassNameOf<TFileDropPanel>(), QStringLiteral("TFileDropPanel"), QStringLiteral("fileDropPanel"),
         QStringLiteral("components/Fdroppnl.h"), QStringLiteral("A panel that reports files dropped on it"),
         QSize(185, 41), true, DropPanelIcon()},
        [](QWidget* parent, bool designerRunning) {
            auto* panel = new TFileDropPanel(parent);
            if (designerRunning)
                new TDesignModeFollower(panel);
            return panel;
        },
        this);
    Widgets << new TWidgetEntry(
        {ClassNameOf<TRatioGraph>(), QStringLiteral("TRatioGraph"), QStringLiteral("ratioGraph"),
         QStringLiteral("components/Rtogrph.h"), QStringLiteral("A bar graph of a ratio function"), QSize(64, 64),
         false, RatioGraphIcon()},
        [](QWidget* parent, bool) { return new TRatioGraph(parent); }, this);
}

}  // namespace kel::designer
