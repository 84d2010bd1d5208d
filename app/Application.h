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

// Creates the main window and the dialogs and runs the message loop.
int RunEditor(int argc, char** argv);

}  // namespace kel
