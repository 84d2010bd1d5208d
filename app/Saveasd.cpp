#include "Saveasd.h"

#include "Formutil.h"
#include "Itemcodes.h"
#include "Kelutil.h"
#include "Modalseam.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <unistd.h>

namespace kel {

TSaveAsDlg::TSaveAsDlg(QWidget* owner, TFileLayer& layer) : TCheckedDialog(owner), Layer(layer)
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
}

bool TSaveAsDlg::Execute()
{
    NameEd->setText(QStringLiteral("新しいセーブデータ"));
    // Typing replaces the proposed name.
    NameEd->selectAll();
    NameEd->setFocus();
    CentreOver(this, parentWidget());
    return RunChecked();
}

bool TSaveAsDlg::Check()
{
    const QString name = NameEd->text();
    const auto refuse = [this](const QString& title, const QString& text) {
        Modal().Message(this, QMessageBox::Critical, title, text, QMessageBox::Ok);
        return false;
    };
    const QString unusable = QStringLiteral("使えない名前");
    switch (SaveNameFault(name.toStdString())) {
    case TSaveNameFault::None:
        break;
    case TSaveNameFault::Empty:
        return refuse(QStringLiteral("名前がない"), QStringLiteral("名前を入力してください！"));
    case TSaveNameFault::Blank:
        return refuse(unusable, QStringLiteral("空白だけの名前は使えません！"));
    case TSaveNameFault::Slash:
        return refuse(unusable, QStringLiteral("名前に「/」は使えません！\nセーブデータは、このフォルダーに保存されます。"));
    case TSaveNameFault::Nul:
        return refuse(unusable, QStringLiteral("名前に NUL 文字は使えません！"));
    case TSaveNameFault::Dot:
        return refuse(unusable, QStringLiteral("「.」で始まる名前は使えません！"));
    }
    FileName = name + QLatin1String(TargetExtension);
    if (Layer.Access(QFile::encodeName(FileName).constData(), F_OK) != 0) {
        Overwrite = false;
        return true;
    }
    const QString question = FileName + QStringLiteral(" ←このファイルは、既に存在します。\n上書きしますか？");
    if (Modal().Message(this, QMessageBox::Warning, QStringLiteral("ファイルの上書き確認"), question,
                        QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return false;
    Overwrite = true;
    return true;
}

}  // namespace kel
