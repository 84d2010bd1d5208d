// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Asks for the base name of a new target file.
#pragma once

#include "Checkeddlg.h"

#include "platform/Filesystem.h"

class QLineEdit;
class QPushButton;

namespace kel {

class TSaveAsDlg : public TCheckedDialog {
    Q_OBJECT

public:
    // layer: where the dialog looks whether the name is taken.
    explicit TSaveAsDlg(QWidget* owner, TFileSystem& files = RealFileSystem());

    // True when a file name was chosen; FileName and Overwrite hold it then.
    bool Execute();
    const QString& GetFileName() const { return FileName; }
    bool GetOverwrite() const { return Overwrite; }

    QLineEdit* NameEd;
    QPushButton* SaveBtn;
    QPushButton* Button2;

protected:
    bool Check() override;

private:
    TFileSystem& Files;
    QString FileName;
    bool Overwrite = false;
};

}  // namespace kel
