// The application object: any error that leaves an event handler is shown in
// the standard exception box, and the program goes on.
#pragma once

#include <QApplication>

#include <string>

namespace kel {

class TKelApplication : public QApplication {
public:
    TKelApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Makes the application object, moves to the folder the command line names
// and runs RunEditorWindows there; says so and ends (2) when there is no
// display to show the editor on or the command line names nothing to open.
int RunEditor(int argc, char** argv);
// Creates the main window and the dialogs in the working directory, opens
// the save of base name target when one is given, shows the window and runs
// the message loop of the application object in force.
int RunEditorWindows(const std::string& target = {});

}  // namespace kel
