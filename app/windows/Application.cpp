// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Application.h"

#include "Exceptbox.h"
#include "Formutil.h"
#include "Itempropd.h"
#include "Mainf.h"
#include "Saveasd.h"
#include "Signalclose.h"
#include "Telluser.h"
#include "Settings.h"
#include "app/core/Startfolder.h"
#include "app/core/Startplace.h"
#include "app/core/Workingfolder.h"
#include "Versiond.h"

#include "components/Kelappsvc.h"
#include "Modalseam.h"

#include "sjis/Sjiscodec.h"
#include "components/Qtfilenames.h"

#include <QFileDialog>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstring>
#include <vector>

namespace kel {

TKelApplication::TKelApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("GRIM VAULT 2 ITEM BOX EDITOR"));
    InstallFontSubstitutions();
    components::SetExceptionHandler([](std::exception_ptr error) { ShowException(error); });
    // The components' plain boxes are modal too: through the seam, as every other box.
    components::SetMessageHandler([](QWidget* parent, const QString& caption, const QString& text) {
        Modal().Message(parent, QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
    });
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
#ifdef _WIN32
    return true;  // a Windows desktop always has its screen
#else
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#endif
}

// The command line after the program's name and what Qt took: the system's
// bytes on POSIX; on Windows, the wide command line as UTF-8, since its
// ANSI form loses names without a Shift-JIS form.
std::vector<std::string> CommandLineNames([[maybe_unused]] int argc, [[maybe_unused]] char** argv)
{
#ifdef _WIN32
    std::vector<std::string> names;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i)
        names.push_back(FileNameBytes(arguments[i]).toStdString());
    return names;
#else
    return std::vector<std::string>(argv + 1, argv + argc);
#endif
}

// The version with the licence, as GNU programs give it, and the Qt in use.
QString VersionText()
{
    QString text = QStringLiteral("grimvault2-editor " KEL_VERSION "\n%1\n"
                                  "License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>\n"
                                  "This is free software: you are free to change and redistribute it.\n"
                                  "There is NO WARRANTY, to the extent permitted by law.\n"
                                  "Qt %2: %3, under the GNU LGPL version 3.")
                       .arg(QLatin1String(ProgramCopyright), QLatin1String(qVersion()), QLatin1String(QtCopyright));
#ifdef _WIN32
    text += QStringLiteral("\nThe licence texts and the third-party notices are in the licenses folder beside the program.");
#endif
    return text;
}

}  // namespace

QTranslator* InstallQtTranslations(const QLocale& locale)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    // Qt's own folder, or the one shipped beside the program (Windows).
    // Qt base's own catalogue: the "qt" one loads only where every Qt
    // module's catalogue is beside it.
    const auto load = [&](const QString& folder) {
        return translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder);
    };
    if (!load(QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        !load(QCoreApplication::applicationDirPath() + QStringLiteral("/translations"))) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

std::optional<std::string> ChooseStartFolder(QWidget* parent, const QString& startIn)
{
    QFileDialog chooser(parent, QStringLiteral("セーブデータのフォルダーを選んでください"),
                        startIn.isEmpty() ? QDir::homePath() : startIn);
    chooser.setObjectName(QStringLiteral("StartFolderDlg"));
    chooser.setFileMode(QFileDialog::Directory);
    chooser.setOption(QFileDialog::ShowDirsOnly);
    if (Modal().Exec(&chooser) != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return std::nullopt;
    return FileNameBytes(chooser.selectedFiles().front()).toStdString();
}

bool EnterStartFolder(TStartPlace& place, QSettings& settings, std::string& problem)
{
    if (place.ChooseFolder) {
        const TStartFolderChoice choice = StartFolderChoice(RememberedFolder(settings));
        place.Folder = choice.Open;
        if (place.Folder.empty()) {
            const std::optional<std::string> chosen =
                ChooseStartFolder(nullptr, FileNameText(QByteArray::fromStdString(choice.AskFrom)));
            // Cancelled: nothing to work on, and nothing written.
            if (!chosen)
                return false;
            place.Folder = *chosen;
        }
    }
    // As given: a folder the system enters but cannot list still starts.
    if (!place.Folder.empty())
        if (const TFileStatus entered = ChangeWorkingFolder(place.Folder); !entered.IsOk()) {
            problem = FileNameToUtf8(place.Folder) + ": " + entered.GetReason().GetBytes();
            return true;
        }
    // By its full name: the next start from the menu opens it.
    if (const std::string here = WorkingFolderPath(); !here.empty())
        RememberFolder(settings, here);
    return true;
}

int RunEditor(int argc, char** argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        TellUser(TTellKind::Output, QString::fromLatin1(StartUsage) + QLatin1Char('\n') +
                                        QString::fromLatin1(StartHelp).trimmed());
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        TellUser(TTellKind::Output, VersionText());
        return 0;
    }
    if (!HasDisplay()) {
        TellUser(TTellKind::Error,
                 QStringLiteral("no display to show the editor on. Start it from the desktop, or set\n"
                                "DISPLAY (X11) or WAYLAND_DISPLAY; without a screen, start it under a virtual one:\n"
                                "xvfb-run grimvault2-editor [FOLDER] (apt-get install xvfb)."));
        return 2;
    }
    TKelApplication app(argc, argv);
    InstallQtTranslations(QLocale::system());
    // What Qt left of the command line, as the bytes the file system takes.
    std::string problem;
    std::optional<TStartPlace> place = StartPlaceFromArguments(CommandLineNames(argc, argv), problem);
    if (place && !EnterStartFolder(*place, *UserSettings(), problem))
        return 0;
    if (!problem.empty()) {
        TellUser(TTellKind::Error, QString::fromStdString(problem));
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
        new TSignalCloser(mainForm, &mainForm);
        // A move to another folder is remembered as a start there is.
        QObject::connect(&mainForm, &TMainForm::WorkingFolderChanged, &mainForm,
                         [] { RememberFolder(*UserSettings(), WorkingFolderPath()); });
        if (!target.empty())
            mainForm.OpenStartTarget(target);
        mainForm.show();
        return QApplication::exec();
    } catch (...) {
        ShowException(std::current_exception());
        return 1;
    }
}

}  // namespace kel
