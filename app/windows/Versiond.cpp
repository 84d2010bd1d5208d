// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Versiond.h"

#include "Controls.h"
#include "Formutil.h"
#include "Kelutil.h"
#include "Modalseam.h"

#include <QLabel>
#include <QPushButton>

namespace kel {

TVersionDlg::TVersionDlg(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("VersionDlg"));
    MakeFixedDialog(this, 250, 358);
    setWindowTitle(QStringLiteral("バージョン情報"));

    Label1 = Place<QLabel>(this, 29, 8, 192, 31, QStringLiteral("GRIM VAULT 2"));
    Label1->setFont(TimesFont(27, true));
    Label2 = Place<QLabel>(this, 36, 40, 178, 22, QStringLiteral("ITEM BOX EDITOR"));
    Label2->setFont(TimesFont(19, true));
    Label3 = Place<QLabel>(this, 87, 64, 75, 17, QStringLiteral("Version 1.0"));
    Label3->setFont(TimesFont(15, true));
    Label4 = Place<QLabel>(this, 16, 88, 104, 17, QStringLiteral("Programmed by"));
    Label4->setFont(TimesFont(15, true));
    Label5 = Place<QLabel>(this, 128, 83, 107, 23, QStringLiteral("KELWARE"));
    Label5->setFont(VerdanaFont(19));
    Image1 = Place<QLabel>(this, 53, 114, 144, 193);
    Image1->setAttribute(Qt::WA_TranslucentBackground);
    OkBtn = Place<QPushButton>(this, 56, 320, 137, 25, QStringLiteral("&O K"));
    OkBtn->setFont(TimesFont(19, false));
    OkBtn->setDefault(true);
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    for (QLabel* label : {Label1, Label2, Label3, Label4, Label5})
        FitTextToBox(label);
    CentreAtShow(this);
}

void TVersionDlg::Execute(const QPixmap& picture)
{
    Image1->setPixmap(picture);
    Modal().Exec(this);
}

}  // namespace kel
