// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Itempropd.h"

#include "Formutil.h"
#include "Kelutil.h"
#include "Modalseam.h"
#include "Windowtexts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kel {

namespace {

QLabel* PlaceLabel(QWidget* parent, int left, int top, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->move(left, top);
    label->adjustSize();
    return label;
}

}  // namespace

TItemPropertyDlg::TItemPropertyDlg(QWidget* owner) : TCheckedDialog(owner)
{
    setObjectName(QStringLiteral("ItemPropertyDlg"));
    MakeFixedDialog(this, 330, 124);
    Label1 = PlaceLabel(this, 24, 16, QStringLiteral("名前："));
    ItemNameEd = Place<QLineEdit>(this, 59, 12, 121, 20);
    Label2 = PlaceLabel(this, 208, 16, QStringLiteral("コード番号："));
    ItemKindEd = Place<QLineEdit>(this, 275, 12, 38, 20);
    Label3 = PlaceLabel(this, 72, 48, QStringLiteral("サブタイプ１："));
    SubType1Ed = Place<QLineEdit>(this, 147, 44, 38, 20);
    Label4 = PlaceLabel(this, 200, 48, QStringLiteral("サブタイプ２："));
    SubType2Ed = Place<QLineEdit>(this, 275, 44, 38, 20);
    OkBtn = Place<QPushButton>(this, 152, 88, 75, 25);
    OkBtn->setDefault(true);
    CancelBtn = Place<QPushButton>(this, 240, 88, 75, 25, QStringLiteral("キャンセル"));
    setTabOrder(ItemNameEd, ItemKindEd);
    setTabOrder(ItemKindEd, SubType1Ed);
    setTabOrder(SubType1Ed, SubType2Ed);
    setTabOrder(SubType2Ed, OkBtn);
    setTabOrder(OkBtn, CancelBtn);
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    CentreAtShow(this);
}

void TItemPropertyDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    OkBtn->setFocus();
}

std::optional<TItemDraft> TItemPropertyDlg::Execute(const TItemDraft& shown, bool createMode, const TDraftCheck& check)
{
    const QString name = QString::fromStdString(shown.Name);
    if (createMode) {
        setWindowTitle(QStringLiteral("アイテムの新規作成"));
        OkBtn->setText(QStringLiteral("新規作成"));
    } else {
        setWindowTitle(QStringLiteral("アイテムのプロパティ - [") + name + QStringLiteral("]"));
        OkBtn->setText(QStringLiteral("確  定"));
    }
    ItemNameEd->setText(name);
    ItemKindEd->setText(QString::fromStdString(shown.Kind));
    SubType1Ed->setText(QString::fromStdString(shown.SubType1));
    SubType2Ed->setText(QString::fromStdString(shown.SubType2));

    Checker = check;
    const bool confirmed = RunChecked();
    Checker = nullptr;
    if (!confirmed)
        return std::nullopt;
    return Confirmed;
}

TItemDraft TItemPropertyDlg::Typed() const
{
    return {ItemNameEd->text().toStdString(), ItemKindEd->text().toStdString(), SubType1Ed->text().toStdString(),
            SubType2Ed->text().toStdString()};
}

bool TItemPropertyDlg::Check()
{
    const TItemDraft draft = Typed();
    const TItemCheck result = Checker(draft);
    if (result.IsValid()) {
        Confirmed = draft;
        return true;
    }
    const TMessageText& shown = ItemRuleText(result.Rule);
    Modal().Message(this, QMessageBox::Critical, shown.Title, shown.Text, QMessageBox::Ok);
    return false;
}

}  // namespace kel
