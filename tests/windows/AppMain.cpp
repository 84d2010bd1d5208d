// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// GoogleTest main for the editor's suites: the editor's own application
// object, so its exception handling is under test too.
#include "../TempDir.h"

#include "app/windows/Application.h"

#include <QFile>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Off screen where Qt has that platform; the Qt for Windows has only
    // its own, which wine shows on its virtual screen.
#ifndef _WIN32
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    // Backups go to the user's data folder: a fresh one for the run.
    const kel::test::TempDir data;
    qputenv("XDG_DATA_HOME", QFile::encodeName(QString::fromStdString(data.GetRoot().string())));
    // Settings too: a test never touches the user's.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(QString::fromStdString(data.Path("config"))));
    kel::TKelApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
