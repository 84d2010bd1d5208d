// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Uses both libraries, built with nothing but pkg-config's flags.
#include "components/Kelcomponents_version.h"
#include "components/Rtogrph.h"
#include "config/Kelcfg.h"
#include "config/Kelconfig_version.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    kel::TKELConfigFile file;
    file.GetTop()->AddValue("Name", "graph");
    kel::components::TRatioGraph graph;
    graph.setObjectName(QString::fromStdString(file.GetTop()->FindValue("Name")->GetText()));
    std::printf("%s %s\n", graph.metaObject()->className(), qPrintable(graph.objectName()));
    std::printf("KelConfig %s KelComponents %s\n", KELCONFIG_VERSION_STRING, KELCOMPONENTS_VERSION_STRING);
    return 0;
}
