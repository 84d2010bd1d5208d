#include "Application.h"

#include "Exceptbox.h"
#include "Formutil.h"
#include "Itempropd.h"
#include "Mainf.h"
#include "Saveasd.h"
#include "Versiond.h"

#include "components/Kelappsvc.h"

#include <cstdio>
#include <memory>

namespace kel {

TKelApplication::TKelApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("GRIM VAULT 2 ITEM BOX EDITOR"));
    InstallFontSubstitutions();
    components::SetExceptionHandler(&ShowException);
}

bool TKelApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowException(std::current_exception());
        return false;
    }
}

namespace {

bool HasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace

int RunEditor(int argc, char** argv)
{
    if (!HasDisplay()) {
        std::fputs("No display to show the editor on: set DISPLAY (X11) or WAYLAND_DISPLAY, or run it\n"
                   "under a virtual one (apt-get install xvfb, then: xvfb-run bash scripts/run.sh).\n",
                   stderr);
        return 2;
    }
    TKelApplication app(argc, argv);
    return RunEditorWindows();
}

int RunEditorWindows()
{
    try {
        TMainForm mainForm;
        auto* itemPropertyDlg = new TItemPropertyDlg(&mainForm);
        auto* saveAsDlg = new TSaveAsDlg(&mainForm);
        auto* versionDlg = new TVersionDlg(&mainForm);
        mainForm.SetDialogs(itemPropertyDlg, saveAsDlg, versionDlg);
        mainForm.show();
        return QApplication::exec();
    } catch (...) {
        ShowException(std::current_exception());
        return 1;
    }
}

}  // namespace kel
