// A working directory with targets and a catalogue, the editor's windows
// started in it, and small helpers that act as the user does.
#pragma once

#include "../TempDir.h"
#include "../config/Treeutil.h"
#include "Scriptedseam.h"

#include "app/Controls.h"
#include "app/Itempropd.h"
#include "app/Mainf.h"
#include "app/Saveasd.h"
#include "app/Versiond.h"
#include "config/Sysutils.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace kel::test {

// One filled slot for WriteTarget, which narrows each code to a byte: a kind of 300 would be
// stored as 44.
struct TSlotBytes {
    int slot, kind, count, subType1, subType2;
};

struct TCatalogueItem {
    std::string caption;  // UTF-8, stored as Shift-JIS
    int kind, subType1, subType2;
};

class TEditorFixture : public ::testing::Test {
protected:
    TempDir temp;
    QString previous = QDir::currentPath();
    // Made with the fixture, so it already exists when Start builds the form and records what is
    // shown during loading.
    std::unique_ptr<TScriptedSeam> seam = std::make_unique<TScriptedSeam>();
    std::unique_ptr<TMainForm> form;

    // TMainForm is given no folder, so the working directory is what leads it to the files a test
    // writes.
    void SetUp() override { QDir::setCurrent(QString::fromStdString(temp.GetRoot().string())); }
    void TearDown() override
    {
        // The form goes first, while the seam can still take what it shows. The working directory
        // is restored before temp's destructor runs, because Windows does not remove a folder that
        // is some process's current one.
        form.reset();
        seam.reset();
        QDir::setCurrent(previous);
    }

    std::string Path(const std::string& name) const { return temp.Path(name); }

    // Writes a 2048-byte image whose 64 slots of four bytes start at 0x5C4; slot 3, for example,
    // is at 0x5D0. Slots not listed are zeroed and so empty, while the bytes around the table hold
    // fill. Slot numbers must stay within 0 to 63, or the write lands outside the table.
    void WriteTarget(const std::string& baseName, const std::vector<TSlotBytes>& filled, char fill = '\x5A')
    {
        std::string image(2048, fill);
        for (int i = 0; i < 64; ++i)
            image.replace(0x5C4 + 4 * i, 4, std::string(4, '\0'));
        for (const auto& s : filled) {
            const char bytes[4] = {char(s.kind), char(s.count), char(s.subType1), char(s.subType2)};
            image.replace(0x5C4 + 4 * s.slot, 4, std::string(bytes, 4));
        }
        WriteFileBytes(Path(baseName + ".GRIMVAULT2"), image);
    }

    void WriteFactory(const std::vector<TCatalogueItem>& items)
    {
        std::string text = "[TOP] {\r\n";
        for (const auto& item : items)
            text += "  [" + Sjis(item.caption) + "] {\r\n    <Kind> \"" + std::to_string(item.kind) +
                    "\"\r\n    <SubType1> \"" + std::to_string(item.subType1) + "\"\r\n    <SubType2> \"" +
                    std::to_string(item.subType2) + "\"\r\n  }\r\n";
        WriteFileBytes(Path("Factory.cfg"), text + "}\r\n");
    }

    // Call it after the target and catalogue files are written. A failed ASSERT here or in Open
    // returns only from the helper, so the test body still runs on.
    void Start()
    {
        form = std::make_unique<TMainForm>();
        form->SetDialogs(new TItemPropertyDlg(form.get()), new TSaveAsDlg(form.get()), new TVersionDlg(form.get()));
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    // What a user does.
    void Open(const QString& baseName)
    {
        const int index = form->TargetComboBox->findText(baseName);
        ASSERT_GE(index, 0) << baseName.toStdString();
        form->TargetComboBox->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so it is emitted by hand.
        emit form->TargetComboBox->activated(index);
    }
    void SelectSlot(int row) { form->TargetListBox->setCurrentRow(row); }
    void SelectItem(int row) { form->FactoryListBox->setCurrentRow(row); }
    static void Click(QToolButton* button) { button->click(); }

    // What a user sees.
    QStringList Rows(const QListWidget* list) const
    {
        QStringList rows;
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text();
        return rows;
    }
    QStringList ComboEntries() const
    {
        QStringList entries;
        for (int i = 0; i < form->TargetComboBox->count(); ++i)
            entries << form->TargetComboBox->itemText(i);
        return entries;
    }
    QString Slot(int row) const { return form->TargetListBox->item(row)->text(); }
    static int Selected(const QListWidget* list)
    {
        // A list can have a current row that is not selected, so both are checked; -1 means no
        // selection.
        return list->currentItem() && list->currentItem()->isSelected() ? list->currentRow() : -1;
    }
    // SAVE AS, SAVE, REMOVE, To Factory, To Item Box, CREATE, EDIT, REMOVE (factory).
    std::string Buttons() const
    {
        // One digit for each button in the order above, 1 when enabled: "10000100" means that just
        // SAVE AS and CREATE can be pressed.
        std::string state;
        for (const QToolButton* b : {form->TargetSaveAsBtn, form->TargetSaveBtn, form->TargetRemoveBtn,
                                     form->ToFactoryBtn, form->ToTargetBtn, form->FactoryCreateBtn,
                                     form->FactoryEditBtn, form->FactoryRemoveBtn})
            state += b->isEnabled() ? '1' : '0';
        return state;
    }
    std::string SlotBytes(const std::string& baseName, int slot) const
    {
        // Reads the file again, so it shows what was saved and not what the form holds. A file
        // that is missing or too short makes substr throw.
        return ReadFileBytes(Path(baseName + ".GRIMVAULT2")).substr(0x5C4 + 4 * slot, 4);
    }
    const TShownMessage& LastMessage() const
    {
        // Static, so the returned reference stays valid when no message was recorded; a test then
        // fails on the blank text.
        static const TShownMessage none{};
        return seam->Messages.empty() ? none : seam->Messages.back();
    }
};

}  // namespace kel::test
