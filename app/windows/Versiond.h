// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The about box, opened from the main window's picture.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace kel {

// The program's copyright and Qt's, as --version and the licence box give them.
inline constexpr char ProgramCopyright[] = "Copyright (C) 2026 The GRIM VAULT 2 Item Box Editor contributors";
inline constexpr char QtCopyright[] = "Copyright (C) The Qt Company Ltd and other contributors";

class TVersionDlg : public QDialog {
    Q_OBJECT

public:
    explicit TVersionDlg(QWidget* owner);

    // Shows the dialog modally with a copy of picture.
    void Execute(const QPixmap& picture);

    // The licences, and Qt's own about box: from the box's context menu,
    // or by L and Q while it is open.
    void ShowLicence();
    void ShowAboutQt();

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Image1;
    QPushButton* OkBtn;
};

}  // namespace kel
