// The target item box side of the main window: opening, clearing and saving.
#include "Mainf.h"

#include "Exceptbox.h"
#include "Saveasd.h"

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QToolButton>

namespace kel {

namespace {

QString TargetFileName(const QString& baseName)
{
    return baseName + QStringLiteral(".GRIMVAULT2");
}

std::string LocalPath(const QString& fileName)
{
    return QFile::encodeName(fileName).toStdString();
}

}  // namespace

QString TMainForm::OpenTargetFileName() const
{
    return TargetFileName(TargetComboBox->currentText());
}

void TMainForm::TargetComboBoxChange()
{
    try {
        ItemBox.Load(LocalPath(OpenTargetFileName()));
    } catch (...) {
        // The image still holds the earlier target: the combo box must name
        // it again, or SAVE would write it under the other name.
        TargetComboBox->setCurrentIndex(OpenTargetIndex);
        throw;
    }
    OpenTargetIndex = TargetComboBox->currentIndex();
    RefreshTargetList();
    TargetSaveAsBtn->setEnabled(true);
    TargetSaveBtn->setEnabled(false);
    TargetRemoveBtn->setEnabled(false);
    ToFactoryBtn->setEnabled(false);
    FactoryListBoxClick();
}

void TMainForm::TargetListBoxClick()
{
    const int row = SelectedRow(TargetListBox);
    const bool filled = row >= 0 && !ItemBox.Slot(row).IsEmpty();
    ToFactoryBtn->setEnabled(filled);
    TargetRemoveBtn->setEnabled(filled);
    FactoryListBoxClick();
}

void TMainForm::FactoryListBoxClick()
{
    const bool selected = SelectedRow(FactoryListBox) >= 0;
    FactoryEditBtn->setEnabled(selected);
    FactoryRemoveBtn->setEnabled(selected);
    ToTargetBtn->setEnabled(selected && !ToFactoryBtn->isEnabled() && SelectedRow(TargetListBox) >= 0);
}

void TMainForm::TargetRemoveBtnClick()
{
    KeepView(TargetListBox, [this] {
        ItemBox.ClearSlot(SelectedRow(TargetListBox));
        RefreshTargetList();
    });
    TargetListBoxClick();
    TargetSaveBtn->setEnabled(true);
}

void TMainForm::SaveImage(const QString& fileName)
{
    ItemBox.Save(LocalPath(fileName));
}

void TMainForm::TargetSaveBtnClick()
{
    SaveImage(OpenTargetFileName());
    TargetSaveBtn->setEnabled(false);
}

void TMainForm::TargetSaveAsBtnClick()
{
    if (SaveAsDlg == nullptr || !SaveAsDlg->Execute())
        return;
    const QString fileName = SaveAsDlg->GetFileName();
    SaveImage(fileName);
    const QString baseName = fileName.left(fileName.lastIndexOf(QLatin1Char('.')));
    if (!SaveAsDlg->GetOverwrite())
        TargetComboBox->addItem(baseName);
    SelectTarget(baseName);
    TargetSaveBtn->setEnabled(false);
}

void TMainForm::SelectTarget(const QString& name)
{
    for (int i = 0; i < TargetComboBox->count(); ++i) {
        if (TargetComboBox->itemText(i) == name) {
            TargetComboBox->setCurrentIndex(i);
            TargetComboBoxChange();
            return;
        }
    }
}

}  // namespace kel
