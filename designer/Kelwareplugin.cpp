#include "Kelwareplugin.h"

#include "components/Fdroppnl.h"
#include "components/Rtogrph.h"

namespace kel::designer {

TWidgetEntry::TWidgetEntry(QString className, QString includeFile, QString toolTip, TFactory factory,
                           QObject* parent)
    : QObject(parent), ClassName(std::move(className)), IncludeFile(std::move(includeFile)),
      ToolTip(std::move(toolTip)), Factory(std::move(factory))
{
}

QString TWidgetEntry::domXml() const
{
    return QStringLiteral("<ui language=\"c++\"><widget class=\"kel::components::%1\" name=\"%2\"/></ui>")
        .arg(ClassName, ClassName.mid(1) + QLatin1Char('1'));
}

// Register: the two widgets of the component library.
TKelwareWidgets::TKelwareWidgets(QObject* parent) : QObject(parent)
{
    Widgets << new TWidgetEntry(
        QStringLiteral("TFileDropPanel"), QStringLiteral("components/Fdroppnl.h"),
        QStringLiteral("A panel that reports files dropped on it"),
        [](QWidget* parent) {
            auto* panel = new components::TFileDropPanel(parent);
            panel->SetDesigning(true);
            return panel;
        },
        this);
    Widgets << new TWidgetEntry(
        QStringLiteral("TRatioGraph"), QStringLiteral("components/Rtogrph.h"),
        QStringLiteral("A bar graph of a ratio function"),
        [](QWidget* parent) { return new components::TRatioGraph(parent); }, this);
}

}  // namespace kel::designer
