/*
 * Brings the editor up in a fixed order: command line help, a display, the application object, the
 * working folder, then the windows and the message loop. Exceptions from event handlers stop in
 * notify and are shown while the loop runs on. Exceptions raised while the windows are built are
 * shown too, but end the run with 1.
 */
#include "Application.h"

#include "Exceptbox.h"
#include "Formutil.h"
#include "Itempropd.h"
#include "Mainf.h"
#include "Saveasd.h"
#include "Signalclose.h"
#include "Startplace.h"
#include "Versiond.h"

#include "components/Kelappsvc.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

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
        // An exception must not pass through Qt's own event code, so it ends here; false tells Qt
        // the event was not handled.
        ShowException(std::current_exception());
        return false;
    }
}

namespace {

bool HasDisplay()
{
    // A set QT_QPA_PLATFORM is enough, since a platform such as offscreen needs no X11 or Wayland
    // display.
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace

int RunEditor(int argc, char** argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::puts(StartUsage);
        return 0;
    }
    // Asked before the application object exists, because Qt aborts the process when it cannot
    // reach a display.
    if (!HasDisplay()) {
        std::fputs("No display to show the editor on: set DISPLAY (X11) or WAYLAND_DISPLAY, or run it\n"
                   "under a virtual one (apt-get install xvfb, then: xvfb-run bash scripts/run.sh).\n",
                   stderr);
        return 2;
    }
    TKelApplication app(argc, argv);
    // What Qt left of the command line, as the bytes the system passed.
    std::string problem;
    const std::optional<TStartPlace> place = StartPlaceFromArguments(std::vector<std::string>(argv + 1, argv + argc), problem);
    // Done before any window is made, so relative file names are looked up in the chosen folder.
    if (place && !place->Folder.empty() && ::chdir(place->Folder.c_str()) != 0)
        problem = place->Folder + ": " + std::strerror(errno);
    if (!problem.empty()) {
        std::fprintf(stderr, "grimvault2-editor: %s\n", problem.c_str());
        return 2;
    }
    return RunEditorWindows(place->Target);
}

int RunEditorWindows(const std::string& target)
{
    try {
        TMainForm mainForm;
        auto* itemPropertyDlg = new TItemPropertyDlg(&mainForm);
        auto* saveAsDlg = new TSaveAsDlg(&mainForm);
        auto* versionDlg = new TVersionDlg(&mainForm);
        mainForm.SetDialogs(itemPropertyDlg, saveAsDlg, versionDlg);
        new TSignalCloser(&mainForm);
        // Opened before the window shows, so an exception that leaves this call ends the run
        // without a window.
        if (!target.empty())
            mainForm.OpenTargetNamed(target);
        mainForm.show();
        return QApplication::exec();
    } catch (...) {
        ShowException(std::current_exception());
        return 1;
    }
}

}  // namespace kel
