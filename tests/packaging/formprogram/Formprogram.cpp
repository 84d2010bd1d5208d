// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the form with uic's setupUi and prints what a test can compare.
#include "ui_Kelwareform.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget form;
    Ui::Form ui;
    ui.setupUi(&form);
    std::printf("ForeColor %06x BackColor %06x FuncDirection %d label %s\n", ui.ratioGraph->GetForeColor(),
                ui.ratioGraph->GetBackColor(), int(ui.ratioGraph->GetFuncDirection()),
                ui.label->parentWidget() == ui.fileDropPanel ? "on the panel" : "elsewhere");
    return 0;
}
