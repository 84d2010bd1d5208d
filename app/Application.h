// The application object: any error that leaves an event handler is shown in
// the standard exception box, and the program goes on.
#pragma once

#include <QApplication>

namespace kel {

class TKelApplication : public QApplication {
public:
    TKelApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Makes the application object, then runs RunEditorWindows; says so and
// ends when there is no display to show the editor on.
int RunEditor(int argc, char** argv);
// Creates the main window and the dialogs in the working directory, shows
// the window and runs the message loop of the application object in force.
int RunEditorWindows();

}  // namespace kel
