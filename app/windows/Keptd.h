// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The kept versions of the open save or of the catalogue: newest first,
// each with when it was replaced and how it differs from what is open; the
// one selected shown line by line beside what is open, the lines that
// differ marked. The window only shows and asks: the core listed the
// versions, and brings back the one chosen.
#pragma once

#include "app/core/Versions.h"

#include <QDialog>

#include <optional>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace kel {

class TKeptVersionsDlg : public QDialog {
    Q_OBJECT

public:
    enum class TKind { Save, Catalogue };

    // name: what the versions are of, as the title shows it. folder: where
    // they are kept, for the file manager; empty when it cannot be told.
    TKeptVersionsDlg(QWidget* owner, TKind kind, const QString& name, std::vector<TKeptVersion> versions,
                     QString folder);

    // Shows the versions modally; the index of the one to bring back, or
    // nothing when the window was closed without one.
    std::optional<int> Execute();

    QListWidget* VersionList;
    QLabel* ThenLabel;
    QListWidget* ThenList;
    QLabel* NowLabel;
    QListWidget* NowList;
    // Why the version selected cannot come back, if it cannot.
    QLabel* StatusLabel;
    QPushButton* OpenFolderBtn;
    QPushButton* RestoreBtn;
    QPushButton* CloseBtn;

private:
    void ShowSelected();

    TKind Kind;
    std::vector<TKeptVersion> Versions;
    QString Folder;
};

}  // namespace kel
