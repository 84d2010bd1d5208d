// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Versiond.h"

#include "Controls.h"
#include "Formutil.h"
#include "Kelutil.h"
#include "Modalseam.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>

namespace kel {

namespace {

// Where the licence texts are: beside the Windows program, which carries
// Qt and the compiler's runtime; Debian's own on Linux.
QString LicenceTextsPlace()
{
#ifdef _WIN32
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QStringLiteral("/licenses"));
#else
    return QStringLiteral("/usr/share/common-licenses/GPL-3\n/usr/share/common-licenses/LGPL-3");
#endif
}

}  // namespace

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
    // The notices stay off the face of the box, whose lines are fixed.
    auto* licence = new QAction(QStringLiteral("ライセンス(&L)..."), this);
    licence->setShortcut(QKeySequence(Qt::Key_L));
    connect(licence, &QAction::triggered, this, &TVersionDlg::ShowLicence);
    auto* aboutQt = new QAction(QStringLiteral("Qt について(&Q)..."), this);
    aboutQt->setShortcut(QKeySequence(Qt::Key_Q));
    connect(aboutQt, &QAction::triggered, this, &TVersionDlg::ShowAboutQt);
    addActions({licence, aboutQt});
    setContextMenuPolicy(Qt::ActionsContextMenu);
    setToolTip(QStringLiteral("右クリック: ライセンス (L)、Qt について (Q)"));
    for (QLabel* label : {Label1, Label2, Label3, Label4, Label5})
        FitTextToBox(label);
    CentreAtShow(this);
}

void TVersionDlg::Execute(const QPixmap& picture)
{
    Image1->setPixmap(picture);
    Modal().Exec(this);
}

void TVersionDlg::ShowLicence()
{
    const QString text =
        QStringLiteral("GRIM VAULT 2 ITEM BOX EDITOR " KEL_VERSION "\n%1\n\n"
                       "このプログラムはフリーソフトウェアです。GNU 一般公衆利用許諾書 (GNU GPL) "
                       "バージョン 3 またはそれ以降のバージョンの条件のもとで、再頒布や改変ができます。"
                       "保証は一切ありません。\n\n"
                       "Qt %2 を使っています。%3. "
                       "Qt は GNU 劣等一般公衆利用許諾書 (GNU LGPL) バージョン 3 のもとで使われています。\n\n"
                       "ライセンス文書:\n%4")
            .arg(QLatin1String(ProgramCopyright), QLatin1String(qVersion()), QLatin1String(QtCopyright),
                 LicenceTextsPlace());
    Modal().Message(this, QMessageBox::NoIcon, QStringLiteral("ライセンス"), text, QMessageBox::Ok);
}

void TVersionDlg::ShowAboutQt()
{
    Modal().AboutQt(this);
}

}  // namespace kel
