// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// A real editor process for the session tests: the editor's windows in the
// folder given, the steps given done as a user does them, then "ready" on
// the standard output; it runs on until it is ended. A question the editor
// asks is shown for real, after "question" on the standard output.
//
//   session_child FOLDER STEP...
//   open:NAME  clear:N  take:N  save   as the buttons do
//   close      the window's close, whose question stays open
//   edit-loop  clears and fills slot 0 again and again
//   save-loop  the same, with SAVE after each edit
#include "app/windows/Application.h"
#include "app/windows/Controls.h"
#include "app/windows/Mainf.h"
#include "app/windows/Mainfcontrols.h"
#include "app/windows/Modalseam.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTimer>
#include <QToolButton>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace kel;

class TAnnouncingSeam : public TModalSeam {
public:
    QMessageBox::StandardButton Message(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                        const QString& text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton, const TButtonTexts& texts) override
    {
        Say("question");
        return TModalSeam::Message(parent, icon, title, text, buttons, defaultButton, texts);
    }
    static void Say(const char* line)
    {
        std::printf("%s\n", line);
        std::fflush(stdout);
    }
};

TMainForm* MainForm()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TMainForm*>(window))
            return form;
    return nullptr;
}

void SelectSlot(const TMainFormControls& ui, int slot)
{
    ui.TargetListBox->setCurrentRow(slot);
}

// One edit of slot 0: cleared when filled, filled from item 0 when empty.
void ToggleSlot(const TMainFormControls& ui)
{
    SelectSlot(ui, 0);
    if (ui.TargetRemoveBtn->isEnabled()) {
        ui.TargetRemoveBtn->click();
        return;
    }
    ui.FactoryListBox->setCurrentIndex(ui.FactoryListBox->model()->index(0, 0));
    ui.ToTargetBtn->click();
}

void Loop(const std::function<void()>& step)
{
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, step);
    timer->start(0);
}

void RunSteps(const std::vector<std::string>& steps)
{
    TMainForm* form = MainForm();
    const TMainFormControls ui = TMainFormControls::Of(form);
    for (const std::string& step : steps) {
        const std::string argument = step.substr(step.find(':') + 1);
        if (step.starts_with("open:")) {
            const int index = ui.TargetComboBox->findText(QString::fromStdString(argument));
            ui.TargetComboBox->setCurrentIndex(index);
            emit ui.TargetComboBox->activated(index);
        } else if (step.starts_with("clear:")) {
            SelectSlot(ui, std::stoi(argument));
            ui.TargetRemoveBtn->click();
        } else if (step.starts_with("take:")) {
            SelectSlot(ui, std::stoi(argument));
            ui.ToFactoryBtn->click();
        } else if (step == "save") {
            ui.TargetSaveBtn->click();
        } else if (step == "edit-loop") {
            Loop([ui] { ToggleSlot(ui); });
        } else if (step == "save-loop") {
            Loop([ui] {
                ToggleSlot(ui);
                ui.TargetSaveBtn->click();
            });
        } else if (step == "close") {
            QTimer::singleShot(0, form, [form] { form->close(); });
        }
    }
    TAnnouncingSeam::Say("ready");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || ::chdir(argv[1]) != 0)
        return 2;
    kel::TKelApplication app(argc, argv);
    TAnnouncingSeam seam;
    kel::SetModalSeam(&seam);
    const std::vector<std::string> steps(argv + 2, argv + argc);
    QTimer::singleShot(0, qApp, [steps] { RunSteps(steps); });
    return kel::RunEditorWindows();
}
