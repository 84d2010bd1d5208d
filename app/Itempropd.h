// Edits one catalogue item: its name and its three codes.
#pragma once

#include "Checkeddlg.h"
#include "Itemcodes.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kel {

class TKELConfigElement;

class TItemPropertyDlg : public TCheckedDialog {
    Q_OBJECT

public:
    explicit TItemPropertyDlg(QWidget* owner);

    // True when valid input was confirmed and written into item; false on
    // cancel, with the item unchanged.
    bool Execute(TKELConfigElement* item, bool createMode);

    QLabel* Label1;
    QLineEdit* ItemNameEd;
    QLabel* Label2;
    QLineEdit* ItemKindEd;
    QLabel* Label3;
    QLineEdit* SubType1Ed;
    QLabel* Label4;
    QLineEdit* SubType2Ed;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;

protected:
    void showEvent(QShowEvent* event) override;
    // The checks in order; true when the item was renamed as asked and the
    // codes are ready to be written.
    bool Check() override;

private:
    void ShowInputError(const QString& text, const QString& title);

    TKELConfigElement* Item = nullptr;
    TItemCodes Codes;
};

}  // namespace kel
