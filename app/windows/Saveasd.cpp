// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Saveasd.h"

#include "Formutil.h"
#include "Kelutil.h"
#include "Modalseam.h"
#include "Windowtexts.h"
#include "app/core/Savenames.h"

#include "components/Qtfilenames.h"

#include <QLineEdit>
#include <QPushButton>

namespace kel {

TSaveAsDlg::TSaveAsDlg(QWidget* owner, TFileSystem& files) : TCheckedDialog(owner), Files(files)
{
    setObjectName(QStringLiteral("SaveAsDlg"));
    MakeFixedDialog(this, 225, 80);
    setWindowTitle(QStringLiteral("別名で保存"));
    NameEd = Place<QLineEdit>(this, 16, 16, 193, 20);
    SaveBtn = Place<QPushButton>(this, 31, 48, 75, 25, QStringLiteral("セーブ"));
    SaveBtn->setDefault(true);
    Button2 = Place<QPushButton>(this, 119, 48, 75, 25, QStringLiteral("キャンセル"));
    setTabOrder(NameEd, SaveBtn);
    setTabOrder(SaveBtn, Button2);
    connect(SaveBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    CentreAtShow(this);
}

bool TSaveAsDlg::Execute()
{
    NameEd->setText(QStringLiteral("新しいセーブデータ"));
    // Typing replaces the proposed name.
    NameEd->selectAll();
    NameEd->setFocus();
    return RunChecked();
}

bool TSaveAsDlg::Check()
{
    const std::string name = NameEd->text().toStdString();
    if (const TSaveNameFault fault = SaveNameFault(name); fault != TSaveNameFault::None) {
        const TMessageText& refusal = SaveNameFaultText(fault);
        Modal().Message(this, QMessageBox::Critical, refusal.Title, refusal.Text, QMessageBox::Ok);
        return false;
    }
    FileName = QString::fromStdString(TargetFileName(name));
    if (!Files.Exists(FileNameBytes(FileName).toStdString()).IsOk()) {
        Overwrite = false;
        return true;
    }
    if (Modal().Message(this, QMessageBox::Warning, Texts::OverwriteTitle, Texts::OverwriteQuestion.arg(FileName),
                        QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return false;
    Overwrite = true;
    return true;
}

}  // namespace kel
