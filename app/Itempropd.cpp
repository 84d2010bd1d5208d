/*
 * Shows a catalogue item in four edit fields and puts the confirmed input back into it. Execute
 * fills the fields, lends the item to Check through Item for the length of the modal run, and
 * afterwards writes the codes that Check left in Codes. The name takes another path: Check itself
 * sets the caption, since only the attempt shows whether the name is taken.
 */
#include "Itempropd.h"

#include "Formutil.h"
#include "Itemcodes.h"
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

// Takes no width or height, unlike the Place calls below; adjustSize fits the label to its text.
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
    // Placed without a text, because Execute words it for creating or editing on each run.
    OkBtn = Place<QPushButton>(this, 152, 88, 75, 25);
    OkBtn->setDefault(true);
    CancelBtn = Place<QPushButton>(this, 240, 88, 75, 25, QStringLiteral("キャンセル"));
    // Each call only puts its second widget after its first, so the pairs must form one chain, in
    // this order, to lead from the name through the codes to the buttons.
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
    // Done at each show and not in the constructor, so a reused dialog starts on the confirm
    // button again.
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
    // An item that lacks a code raises here, before Item is set and before the dialog opens.
    const TItemCodes codes = ReadItemCodes(*item);
    ItemKindEd->setText(QString::number(codes.Kind));
    SubType1Ed->setText(QString::number(codes.SubType1));
    SubType2Ed->setText(QString::number(codes.SubType2));
    CentreOver(this, parentWidget());

    Item = item;
    const bool confirmed = RunChecked();
    // Check is the only reader of Item, and the pointer has no meaning once the modal run is over.
    Item = nullptr;
    if (!confirmed)
        return false;
    WriteItemCodes(*item, Codes);
    return true;
}

void TItemPropertyDlg::ShowInputError(const QString& text, const QString& title)
{
    Modal().Message(this, QMessageBox::Critical, title, text, QMessageBox::Ok);
}

bool TItemPropertyDlg::Check()
{
    TKELConfigElement* const item = Item;
    const QString name = ItemNameEd->text();
    if (name.isEmpty()) {
        ShowInputError(QStringLiteral("名無しのアイテムは許されていません。最低１文字以上の名前を入力してください。"),
                       QStringLiteral("名前がない"));
        return false;
    }
    try {
        // Parsed into a local, so Codes is replaced only after the ranges and the duplicate test
        // have passed. A field that is no integer leaves through the EConvertError handler at the
        // end.
        TItemCodes codes;
        codes.Kind = StrToInt(ItemKindEd->text().toStdString());
        codes.SubType1 = StrToInt(SubType1Ed->text().toStdString());
        codes.SubType2 = StrToInt(SubType2Ed->text().toStdString());
        // Zero is refused for Kind but allowed for the subtypes. A new item starts with the codes
        // 0, 0, 0, so it cannot be confirmed until a kind has been entered.
        if (codes.Kind < 1 || codes.Kind > 255) {
            ShowInputError(QStringLiteral("コード番号は、1～２５５までです。この数値の範囲を超えた数値の指定は、許されていません。"),
                           QStringLiteral("数値指定エラー"));
            return false;
        }
        if (codes.SubType1 < 0 || codes.SubType1 > 255 || codes.SubType2 < 0 || codes.SubType2 > 255) {
            ShowInputError(QStringLiteral("サブタイプは、０～２５５までです。この数値の範囲を超えた数値の指定は、許されていません。"),
                           QStringLiteral("数値指定エラー"));
            return false;
        }
        // All three codes of each item are read, so a broken item is found wherever it stands.
        const TKELConfigElement* root = item->GetParent();
        // The item itself is skipped, or confirming it with unchanged codes would report it as its
        // own duplicate. All three codes must agree: 5, 1, 0 clashes with another 5, 1, 0 but not
        // with 5, 1, 2. An item without a parent has no list to be compared with.
        if (root != nullptr &&
            FindCatalogueItem(*root, [&](const TItemCodes& other) { return other == codes; }, item) != nullptr) {
            ShowInputError(QStringLiteral("このアイテムと同じ種類のものが、すでに登録されています。"),
                           QStringLiteral("アイテムの重複"));
            return false;
        }
        // The name may still be refused after this. The item does not change then, since Execute
        // writes Codes only after a confirmed run.
        Codes = codes;
        // An untouched name keeps its bytes, even where the file held a broken sequence.
        const std::optional<std::string> caption =
            name == FromSjis(item->GetCaption()) ? item->GetCaption() : ToSjis(name);
        if (!caption) {
            ShowInputError(QStringLiteral("名前に Shift-JIS で書けない文字が含まれています。別の文字で入力してください。"),
                           QStringLiteral("名前に使えない文字"));
            return false;
        }
        // Renaming is the last step, so every refusal above leaves the item untouched. An
        // unchanged caption is not set again.
        if (*caption != item->GetCaption()) {
            try {
                item->SetCaption(*caption);
            } catch (const EConvertError&) {
                // Passed on to the outer handler. This clause has to stand before the wider one,
                // which would report the error as a name already in use.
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
