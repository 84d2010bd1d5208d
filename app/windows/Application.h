// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: any error that leaves an event handler is shown in
// the standard exception box, and the program goes on.
#pragma once

#include <QApplication>
#include <QLocale>
#include <QSettings>

#include <optional>
#include <string>

class QTranslator;

namespace kel {

struct TStartPlace;

class TKelApplication : public QApplication {
public:
    TKelApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Loads Qt's own translations (standard buttons, file dialogs) for locale
// from Qt's translations folder and installs them in the application; the
// translator, owned by the application, or null when none is there.
QTranslator* InstallQtTranslations(const QLocale& locale);
// Asks for the folder to work in with the desktop's folder chooser, over
// parent, starting in startIn (the home folder when empty); the chosen
// folder as the system's bytes, or nothing when cancelled.
std::optional<std::string> ChooseStartFolder(QWidget* parent = nullptr, const QString& startIn = {});

// Moves to the folder a start works in: the one place names; with
// --choose-folder, the folder remembered in settings, or the one chosen when
// that can't be read; and remembers it. False when the choice is cancelled;
// the reason in problem when the folder can't be entered.
bool EnterStartFolder(TStartPlace& place, QSettings& settings, std::string& problem);

inline constexpr const char* StartHelp =
    "Edits the item box in the GRIM VAULT 2 saves (*.GRIMVAULT2) of FOLDER, or of the folder\n"
    "of NAME.GRIMVAULT2, which it opens; with neither, in the current folder.\n"
    "  --choose-folder  with neither, open the folder last worked in, or ask for one\n"
    "                   when there is none or it is gone (the desktop menu starts it so)\n"
    "  --version        print the version and end\n"
    "  --help           print this help and end\n";

// Makes the application object, moves to the folder the command line names
// (or the one chosen, when it asks for it) and runs RunEditorWindows there;
// says so and ends (2) when there is no display to show the editor on or the
// command line names nothing to open, and ends (0) when the choice is cancelled.
int RunEditor(int argc, char** argv);
// Creates the main window and the dialogs in the working directory, opens
// the save of base name target when one is given, shows the window and runs
// the message loop of the application object in force.
int RunEditorWindows(const std::string& target = {});

}  // namespace kel
