// The editor's main window: the target item box on the left, the item
// factory on the right, the transfers between them in the middle.
#pragma once

#include "Itembox.h"

#include "components/Filefinder.h"

#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;

namespace kel {

class TKELConfigElement;
class TKELConfigFile;
class TItemPropertyDlg;
class TSaveAsDlg;
class TVersionDlg;
class TPictureLabel;
class TUpDown;

class TMainForm : public QWidget {
    Q_OBJECT

public:
    // Builds the window and runs FormCreate in the working directory.
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // The dialogs, made once after this window.
    void SetDialogs(TItemPropertyDlg* itemProperty, TSaveAsDlg* saveAs, TVersionDlg* version);

    // Sorts and saves the catalogue; runs once, when the window closes.
    void FormDestroy();

    // Handlers, run by the controls' user actions.
    void TargetComboBoxChange();
    void TargetListBoxClick();
    void FactoryListBoxClick();
    void TargetRemoveBtnClick();
    void TargetSaveBtnClick();
    void TargetSaveAsBtnClick();
    void ToFactoryBtnClick();
    void ToTargetBtnClick();
    void FactoryCreateBtnClick();
    void FactoryEditBtnClick();
    void FactoryRemoveBtnClick();
    void Image1Click();

    void RefreshFactoryList();
    void RefreshTargetList();
    void SelectTarget(const QString& name);
    // The first free name of 新しいアイテム, 新しいアイテム(1), ... as Shift-JIS.
    std::string NewItemName() const;

    TKELConfigElement* GetItems() const { return Items; }
    const TItemBoxFile& GetItemBox() const { return ItemBox; }
    bool CatalogueLoadFailed() const { return LoadFailed; }

    QLabel* Label1;
    QLabel* Label2;
    QComboBox* TargetComboBox;
    QListWidget* TargetListBox;
    QListWidget* FactoryListBox;
    QToolButton* ToFactoryBtn;
    TPictureLabel* Image1;
    QToolButton* ToTargetBtn;
    QLabel* Label3;
    QLineEdit* ToItemCounterEd;
    TUpDown* UpDown1;
    QToolButton* TargetSaveAsBtn;
    QToolButton* TargetSaveBtn;
    QToolButton* TargetRemoveBtn;
    QToolButton* FactoryCreateBtn;
    QToolButton* FactoryEditBtn;
    QToolButton* FactoryRemoveBtn;
    components::TFileFinder* FileFinder;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void ConnectHandlers();
    void FormCreate();
    // Runs action, which rebuilds list, keeping the top row and the selection.
    static void KeepView(QListWidget* list, const std::function<void()>& action);
    static int SelectedRow(const QListWidget* list);
    static void SelectRow(QListWidget* list, int row);
    bool TargetOpen() const;
    QString OpenTargetFileName() const;
    void SaveImage(const QString& fileName);

    TItemBoxFile ItemBox;
    std::unique_ptr<TKELConfigFile> Catalogue;
    TKELConfigElement* Items = nullptr;
    bool LoadFailed = false;
    bool Destroyed = false;
    // The combo entry whose file the image holds; -1 before any.
    int OpenTargetIndex = -1;
    TItemPropertyDlg* ItemPropertyDlg = nullptr;
    TSaveAsDlg* SaveAsDlg = nullptr;
    TVersionDlg* VersionDlg = nullptr;
};

}  // namespace kel
