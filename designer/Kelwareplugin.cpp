#include "Kelwareplugin.h"

#include "components/Fdroppnl.h"
#include "components/Rtogrph.h"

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

namespace {

template <class TWidget>
QString ClassNameOf()
{
    return QString::fromLatin1(TWidget::staticMetaObject.className());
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
         QSize(185, 41), true},
        [](QWidget* parent, bool designing) {
            auto* panel = new TFileDropPanel(parent);
            panel->SetDesigning(designing);
            return panel;
        },
        this);
    Widgets << new TWidgetEntry(
        {ClassNameOf<TRatioGraph>(), QStringLiteral("TRatioGraph"), QStringLiteral("ratioGraph"),
         QStringLiteral("components/Rtogrph.h"), QStringLiteral("A bar graph of a ratio function"), QSize(64, 64),
         false},
        [](QWidget* parent, bool) { return new TRatioGraph(parent); }, this);
}

}  // namespace kel::designer
