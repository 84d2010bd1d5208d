#include "Itempropd.h"

#include "Formutil.h"
#include "Kelutil.h"
#include "Modalseam.h"
#include "Sjistext.h"

#include "config/Kelcfg.h"
#include "config/Sysutils.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kel {

namespace {

const char* const CodeNames[3] = {"Kind", "SubType1", "SubType2"};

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
}

void TItemPropertyDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    OkBtn->setFocus();
}

bool TItemPropertyDlg::Execute(TKELConfigElement* item, bool createMode)
{
    if (createMode) {
        setWindowTitle(QStringLiteral("アイテムの新規作成"));
        OkBtn->setText(QStringLiteral("新規作成"));
    } else {
        setWindowTitle(QStringLiteral("アイテムのプロパティ - [") + FromSjis(item->GetCaption()) + QStringLiteral("]"));
        OkBtn->setText(QStringLiteral("確  定"));
    }
    ItemNameEd->setText(FromSjis(item->GetCaption()));
    QLineEdit* const codeEdits[3] = {ItemKindEd, SubType1Ed, SubType2Ed};
    for (int k = 0; k < 3; ++k)
        codeEdits[k]->setText(QString::number(item->ReadInteger(CodeNames[k])));
    CentreOver(this, parentWidget());

    Item = item;
    const bool confirmed = RunChecked();
    Item = nullptr;
    if (!confirmed)
        return false;
    for (int k = 0; k < 3; ++k)
        item->WriteInteger(CodeNames[k], Codes[k]);
    return true;
}

void TItemPropertyDlg::ShowInputError(const QString& text, const QString& title)
{
    Modal().Message(this, QMessageBox::Critical, title, text, QMessageBox::Ok);
}

bool TItemPropertyDlg::Check()
{
    TKELConfigElement* const item = Item;
    std::int32_t* const codes = Codes;
    const QString name = ItemNameEd->text();
    if (name.isEmpty()) {
        ShowInputError(QStringLiteral("名無しのアイテムは許されていません。最低１文字以上の名前を入力してください。"),
                       QStringLiteral("名前がない"));
        return false;
    }
    try {
        const QLineEdit* const codeEdits[3] = {ItemKindEd, SubType1Ed, SubType2Ed};
        for (int k = 0; k < 3; ++k)
            codes[k] = StrToInt(codeEdits[k]->text().toStdString());
        if (codes[0] < 1 || codes[0] > 255) {
            ShowInputError(QStringLiteral("コード番号は、1～２５５までです。この数値の範囲を超えた数値の指定は、許されていません。"),
                           QStringLiteral("数値指定エラー"));
            return false;
        }
        if (codes[1] < 0 || codes[1] > 255 || codes[2] < 0 || codes[2] > 255) {
            ShowInputError(QStringLiteral("サブタイプは、０～２５５までです。この数値の範囲を超えた数値の指定は、許されていません。"),
                           QStringLiteral("数値指定エラー"));
            return false;
        }
        const TKELConfigElement* root = item->GetParent();
        for (std::int32_t i = 0; root != nullptr && i < root->GetElementCount(); ++i) {
            const TKELConfigElement* other = root->GetElements(i);
            if (other == item)
                continue;
            // All three are read, so a broken item is found wherever it stands.
            const std::int32_t kind = other->ReadInteger("Kind");
            const std::int32_t subType1 = other->ReadInteger("SubType1");
            const std::int32_t subType2 = other->ReadInteger("SubType2");
            if (kind == codes[0] && subType1 == codes[1] && subType2 == codes[2]) {
                ShowInputError(QStringLiteral("このアイテムと同じ種類のものが、すでに登録されています。"),
                               QStringLiteral("アイテムの重複"));
                return false;
            }
        }
        // An untouched name keeps its bytes, even where the file held a broken sequence.
        const std::optional<std::string> caption =
            name == FromSjis(item->GetCaption()) ? item->GetCaption() : ToSjis(name);
        if (!caption) {
            ShowInputError(QStringLiteral("名前に Shift-JIS で書けない文字が含まれています。別の文字で入力してください。"),
                           QStringLiteral("名前に使えない文字"));
            return false;
        }
        if (*caption != item->GetCaption()) {
            try {
                item->SetCaption(*caption);
            } catch (const EConvertError&) {
                throw;
            } catch (const Exception&) {
                ShowInputError(QStringLiteral("名前が他のものと重なっているようです。別の名前を入力してください。"),
                               QStringLiteral("名前が既に使われている"));
                return false;
            }
        }
    } catch (const EConvertError&) {
        ShowInputError(QStringLiteral("数値の書き方が間違えているようです。もう一度かきなおしてください。"),
                       QStringLiteral("数値変換エラー"));
        return false;
    }
    return true;
}

}  // namespace kel
