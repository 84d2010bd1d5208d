// The item factory side of the main window and the transfers between the
// catalogue and the open item box.
#include "Mainf.h"

#include "Itempropd.h"
#include "Modalseam.h"

#include "config/Kelcfg.h"
#include "config/Sysutils.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>

namespace kel {

void TMainForm::ToFactoryBtnClick()
{
    // Taken before the catalogue or either list changes; its three codes become the new item.
    const TItemSlot slot = ItemBox.Slot(SelectedRow(TargetListBox));
    for (std::int32_t i = 0; i < Items->GetElementCount(); ++i) {
        if (ItemMatchesSlot(*Items->GetElements(i), slot)) {
            Modal().Message(this, QMessageBox::Critical, QStringLiteral("アイテムの重複"),
                            QStringLiteral("このアイテムは、すでに登録されています。"), QMessageBox::Ok);
            return;
        }
    }
    TKELConfigElement* item = Items->AddElement(NewItemName());
    item->WriteInteger("Kind", slot.Kind);
    item->WriteInteger("SubType1", slot.SubType1);
    item->WriteInteger("SubType2", slot.SubType2);
    RefreshFactoryList();
    // SlotLine builds its text with the help of Items, so a catalogue change can alter the lines
    // of the box as well.
    KeepView(TargetListBox, [this] { RefreshTargetList(); });
    SelectRow(FactoryListBox, FactoryListBox->count() - 1);
    // SelectRow blocks the selection signal, so the handler is called directly.
    FactoryListBoxClick();
}

void TMainForm::ToTargetBtnClick()
{
    std::int32_t count = 1;
    // Text that is no integer counts as 1. The clamp then turns 0 or -5 into 1 and 300 into 255.
    if (!TryStrToInt(ToItemCounterEd->text().toStdString(), count))
        count = 1;
    count = std::clamp(count, 1, 255);
    const TKELConfigElement* item = Items->GetElements(SelectedRow(FactoryListBox));
    const int slot = SelectedRow(TargetListBox);
    // All three codes first: an item that lacks one leaves the slot alone.
    const std::int32_t kind = item->ReadInteger("Kind");
    const std::int32_t subType1 = item->ReadInteger("SubType1");
    const std::int32_t subType2 = item->ReadInteger("SubType2");
    ItemBox.FillSlot(slot, kind, count, subType1, subType2);
    KeepView(TargetListBox, [this] { RefreshTargetList(); });
    TargetListBoxClick();
    // The slot has changed in memory only, so there is now something to save.
    TargetSaveBtn->setEnabled(true);
}

void TMainForm::FactoryCreateBtnClick()
{
    // Added before the dialog opens, because Execute edits a real element and Check finds the
    // other items through its parent.
    TKELConfigElement* item = Items->AddElement(NewItemName());
    bool confirmed = false;
    try {
        // Execute reads all three codes to fill its fields and would raise if one were missing.
        item->WriteInteger("Kind", 0);
        item->WriteInteger("SubType1", 0);
        item->WriteInteger("SubType2", 0);
        confirmed = ItemPropertyDlg != nullptr && ItemPropertyDlg->Execute(item, true);
    } catch (...) {
        // No half-made item with codes 0, 0, 0 stays behind.
        item->Remove();
        throw;
    }
    if (!confirmed) {
        item->Remove();
        return;
    }
    // KeepView does not fit here: the scroll position is kept, but the selection moves to the new
    // item in the last row.
    const int top = FactoryListBox->verticalScrollBar()->value();
    RefreshFactoryList();
    FactoryListBox->verticalScrollBar()->setValue(top);
    SelectRow(FactoryListBox, FactoryListBox->count() - 1);
    FactoryListBoxClick();
    if (TargetOpen())
        KeepView(TargetListBox, [this] { RefreshTargetList(); });
}

void TMainForm::FactoryEditBtnClick()
{
    TKELConfigElement* item = Items->GetElements(SelectedRow(FactoryListBox));
    if (ItemPropertyDlg == nullptr || !ItemPropertyDlg->Execute(item, false))
        return;
    // Rebuilt because the caption may have changed; the edited item stays selected by its row
    // number.
    KeepView(FactoryListBox, [this] { RefreshFactoryList(); });
    FactoryListBoxClick();
    if (TargetOpen())
        KeepView(TargetListBox, [this] { RefreshTargetList(); });
}

void TMainForm::FactoryRemoveBtnClick()
{
    const int row = SelectedRow(FactoryListBox);
    const int top = FactoryListBox->verticalScrollBar()->value();
    Items->DeleteElement(row);
    RefreshFactoryList();
    FactoryListBox->verticalScrollBar()->setValue(top);
    // Selects the item that moved into the gap, or the new last one: removing row 2 of three gives
    // min(2, 1), so row 1. Removing the only item gives min(0, -1), and -1 clears the selection.
    SelectRow(FactoryListBox, std::min(row, FactoryListBox->count() - 1));
    if (TargetOpen())
        KeepView(TargetListBox, [this] { RefreshTargetList(); });
    // Both handlers are called by hand, since the rebuilds and SelectRow sent no signals.
    FactoryListBoxClick();
    TargetListBoxClick();
}

}  // namespace kel
