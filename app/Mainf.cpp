/*
 * Builds the main window, loads the catalogue and the list of saves at start, and stores the
 * catalogue when the window closes. Items points into Catalogue and can be used from FormCreate
 * until FormDestroy. The list boxes are only views: the Refresh methods rebuild them from Items
 * and ItemBox, and a row number serves as the index of the element or slot behind it. Rebuilding
 * and selecting from code block the list's signals, so a caller that wants the click handler's
 * effects must call it itself.
 */
#include "Mainf.h"

#include "Controls.h"
#include "Exceptbox.h"
#include "Formutil.h"
#include "Modalseam.h"
#include "Picture.h"
#include "Sjistext.h"
#include "Versiond.h"

#include "config/Kelcfg.h"
#include "config/Sysutils.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>

namespace kel {

namespace {

// A relative name, so loading and saving both use the working directory.
const char* const FactoryFileName = "Factory.cfg";

QToolButton* PlaceButton(QWidget* parent, int left, int top, int width, const QString& caption, bool flat)
{
    auto* button = Place<QToolButton>(parent, left, top, width, 22);
    button->setText(caption);
    button->setAutoRaise(flat);
    button->setFont(TimesFont(13, true));
    // A click leaves the keyboard focus in the list or field that had it, and the buttons stay out
    // of the tab order.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QListWidget* PlaceList(QWidget* parent, int left, int top, int width, int height)
{
    auto* list = Place<QListWidget>(parent, left, top, width, height);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // With scrolling by item the scroll bar counts rows and not pixels, so the value that KeepView
    // stores stands for the top row.
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    list->setUniformItemSizes(true);
    // The list does not take ownership of a delegate, so the list is also passed as its parent,
    // which deletes it.
    list->setItemDelegate(new TFixedRowDelegate(12, list));
    return list;
}

QLabel* PlaceHeading(QWidget* parent, int left, const QString& caption)
{
    auto* label = Place<QLabel>(parent, left, 16, 209, 12, caption);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setFont(TimesFont(12, true));
    return label;
}

}  // namespace

TMainForm::TMainForm(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("GRIM VAULT 2  ITEM BOX EDITOR 1.0"));
    // No maximize button is asked for and the size is fixed, because BuildControls places
    // everything at absolute positions without a layout.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(592, 401);
    setFont(FormFont());
    // The order matters: ConnectHandlers needs the controls to exist, and FormCreate fills the
    // lists and reads the FileFinder made here.
    BuildControls();
    ConnectHandlers();
    // Puts the window's middle on the screen's middle. On a 1920 by 1080 screen at the origin, the
    // centres (959, 539) and (295, 200) give the position (664, 339).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    FormCreate();
}

// Defined here because the header only declares TKELConfigFile, and the unique_ptr needs the
// complete type to delete it. The catalogue is not saved here but in FormDestroy.
TMainForm::~TMainForm() = default;

void TMainForm::BuildControls()
{
    Label1 = PlaceHeading(this, 8, QStringLiteral("TARGET ITEM BOX"));
    Label2 = PlaceHeading(this, 376, QStringLiteral("ITEM FACTORY"));
    TargetComboBox = Place<QComboBox>(this, 8, 32, 209, 20);
    TargetComboBox->setEditable(false);
    TargetListBox = PlaceList(this, 8, 56, 209, 305);
    FactoryListBox = PlaceList(this, 376, 32, 209, 329);
    ToFactoryBtn = PlaceButton(this, 234, 72, 129, QStringLiteral("To Factory >>"), true);
    Image1 = Place<TPictureLabel>(this, 225, 104, PictureWidth, PictureHeight);
    Image1->setPixmap(MakeVaultPicture());
    Image1->setAttribute(Qt::WA_TranslucentBackground);
    ToTargetBtn = PlaceButton(this, 234, 304, 129, QStringLiteral("<< To Item Box"), true);
    Label3 = Place<QLabel>(this, 248, 335, 50, 15, QStringLiteral("Numbers"));
    Label3->setFont(TimesFont(13, true));
    ToItemCounterEd = Place<QLineEdit>(this, 304, 332, 41, 20, QStringLiteral("1"));
    UpDown1 = new TUpDown(ToItemCounterEd, 1, 255, 1, this);
    UpDown1->setGeometry(345, 332, 14, 20);
    TargetSaveAsBtn = PlaceButton(this, 8, 368, 65, QStringLiteral("SAVE AS"), false);
    TargetSaveBtn = PlaceButton(this, 80, 368, 65, QStringLiteral("SAVE"), false);
    TargetRemoveBtn = PlaceButton(this, 152, 368, 65, QStringLiteral("REMOVE"), false);
    FactoryCreateBtn = PlaceButton(this, 376, 368, 65, QStringLiteral("CREATE"), false);
    FactoryEditBtn = PlaceButton(this, 448, 368, 65, QStringLiteral("EDIT"), false);
    FactoryRemoveBtn = PlaceButton(this, 520, 368, 65, QStringLiteral("REMOVE"), false);
    // These act on a selected row or an open item box, and there is neither at the start.
    // FactoryCreateBtn is left out since creating an item needs no selection.
    for (QToolButton* button : {ToFactoryBtn, ToTargetBtn, TargetSaveAsBtn, TargetSaveBtn, TargetRemoveBtn,
                                FactoryEditBtn, FactoryRemoveBtn})
        button->setEnabled(false);

    setTabOrder(TargetComboBox, TargetListBox);
    setTabOrder(TargetListBox, FactoryListBox);
    setTabOrder(FactoryListBox, ToItemCounterEd);
    setTabOrder(ToItemCounterEd, UpDown1);

    // Properties in the form's order, then Loaded: the finder enumerates
    // when Mask changes and again in Loaded.
    FileFinder = new components::TFileFinder(this);
    FileFinder->setObjectName(QStringLiteral("FileFinder"));
    FileFinder->SetDirectory(QStringLiteral("."));
    // Has to agree with TargetExtension in Itemcodes.h, or files saved with that ending would not
    // be found.
    FileFinder->SetMask(QStringLiteral("*.GRIMVAULT2"));
    FileFinder->Loaded();
}

void TMainForm::ConnectHandlers()
{
    // Makes a slot without parameters from a handler, so the index or checked flag that a signal
    // carries is dropped. The call runs inside Guarded because an exception must not travel
    // through Qt's event loop.
    const auto on = [this](void (TMainForm::*handler)()) { return [this, handler] { Guarded([&] { (this->*handler)(); }); }; };
    // The signal activated comes only from a choice by the user. Filling the box and setting its
    // index in FormCreate therefore do not run the handler.
    connect(TargetComboBox, &QComboBox::activated, this, on(&TMainForm::TargetComboBoxChange));
    // Unlike activated, this signal also follows changes made by code, which is why the list
    // helpers below use QSignalBlocker.
    connect(TargetListBox, &QListWidget::itemSelectionChanged, this, on(&TMainForm::TargetListBoxClick));
    connect(FactoryListBox, &QListWidget::itemSelectionChanged, this, on(&TMainForm::FactoryListBoxClick));
    connect(ToFactoryBtn, &QToolButton::clicked, this, on(&TMainForm::ToFactoryBtnClick));
    connect(ToTargetBtn, &QToolButton::clicked, this, on(&TMainForm::ToTargetBtnClick));
    connect(Image1, &TPictureLabel::clicked, this, on(&TMainForm::Image1Click));
    connect(TargetSaveAsBtn, &QToolButton::clicked, this, on(&TMainForm::TargetSaveAsBtnClick));
    connect(TargetSaveBtn, &QToolButton::clicked, this, on(&TMainForm::TargetSaveBtnClick));
    connect(TargetRemoveBtn, &QToolButton::clicked, this, on(&TMainForm::TargetRemoveBtnClick));
    connect(FactoryCreateBtn, &QToolButton::clicked, this, on(&TMainForm::FactoryCreateBtnClick));
    connect(FactoryEditBtn, &QToolButton::clicked, this, on(&TMainForm::FactoryEditBtnClick));
    connect(FactoryRemoveBtn, &QToolButton::clicked, this, on(&TMainForm::FactoryRemoveBtnClick));
}

void TMainForm::SetDialogs(TItemPropertyDlg* itemProperty, TSaveAsDlg* saveAs, TVersionDlg* version)
{
    // Until this has run the pointers are null; Image1Click then does nothing, and creating or
    // editing an item counts as cancelled.
    ItemPropertyDlg = itemProperty;
    SaveAsDlg = saveAs;
    VersionDlg = version;
}

void TMainForm::FormCreate()
{
    FileFinder->Refresh();
    // Made even when there is no file, so that Items has a root to which new items can be added.
    Catalogue = std::make_unique<TKELConfigFile>();
    if (QFileInfo::exists(QString::fromLatin1(FactoryFileName))) {
        try {
            Catalogue->LoadFromFile(FactoryFileName);
        } catch (...) {
            // Shown as any handler's error; the window then works with what
            // was read, and the file is kept as it is at exit.
            LoadFailed = true;
            // Shown and not passed on, since an exception leaving the constructor would mean no
            // window at all.
            ShowException(std::current_exception());
        }
    }
    // Taken after the load, and also after a failed one. The element belongs to Catalogue.
    Items = Catalogue->GetTop();
    RefreshFactoryList();
    for (int i = 0; i < FileFinder->GetFiles().GetCount(); ++i) {
        const QString name = FileFinder->GetFiles().GetItems(i)->GetName();
        // Cuts at the last dot, so "box.1.GRIMVAULT2" is listed as "box.1".
        TargetComboBox->addItem(name.left(name.lastIndexOf(QLatin1Char('.'))));
    }
    // Qt selects the first entry added to an empty combo box. Clearing that keeps TargetOpen false
    // until the user picks a box.
    TargetComboBox->setCurrentIndex(-1);
}

void TMainForm::FormDestroy()
{
    // A second call must stop here, as Items is already null and the code below would use it.
    if (Destroyed)
        return;
    Destroyed = true;
    // After a failed load the catalogue may hold only part of the file, and saving it would
    // overwrite the rest.
    if (LoadFailed) {
        Modal().Message(this, QMessageBox::Warning, QStringLiteral("アイテム工場"),
                        QStringLiteral("Factory.cfg を読み込めなかったため、アイテム工場は保存しませんでした。"
                                       "元のファイルはそのまま残っています。"),
                        QMessageBox::Ok);
    } else {
        // Sorting moves elements away from their list rows. That is acceptable only here, where
        // the catalogue is dropped right after saving.
        Items->SortElements(false);
        Guarded([&] { Catalogue->SaveToFile(FactoryFileName, true); });
    }
    // Cleared before its owner goes, so it is not left pointing at a deleted element.
    Items = nullptr;
    Catalogue.reset();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    FormDestroy();
    event->accept();
}

void TMainForm::Image1Click()
{
    if (VersionDlg != nullptr)
        VersionDlg->Execute(Image1->pixmap());
}

void TMainForm::RefreshFactoryList()
{
    const QSignalBlocker quiet(FactoryListBox);
    FactoryListBox->clear();
    for (std::int32_t i = 0; i < Items->GetElementCount(); ++i)
        FactoryListBox->addItem(FromSjis(Items->GetElements(i)->GetCaption()));
}

void TMainForm::RefreshTargetList()
{
    // Lines first: a catalogue error leaves the list as it was.
    QStringList lines;
    // One line per slot, in slot order, so a selected row can be passed to Slot and FillSlot as it
    // is.
    for (int i = 0; i < TItemBoxFile::SlotCount; ++i)
        lines << FromSjis(ItemBox.SlotLine(i, *Items));
    const QSignalBlocker quiet(TargetListBox);
    TargetListBox->clear();
    TargetListBox->addItems(lines);
}

void TMainForm::KeepView(QListWidget* list, const std::function<void()>& action)
{
    // Both values are read before action runs, because clearing the list loses them. If action
    // raises, nothing is restored; RefreshTargetList raises before touching its list, so that view
    // still stands.
    const int top = list->verticalScrollBar()->value();
    const int selected = SelectedRow(list);
    action();
    const QSignalBlocker quiet(list);
    list->verticalScrollBar()->setValue(top);
    SelectRow(list, selected);
}

int TMainForm::SelectedRow(const QListWidget* list)
{
    const QListWidgetItem* item = list->currentItem();
    // Qt can keep a current item that is no longer selected, so both are tested; -1 stands for no
    // selection.
    return item != nullptr && item->isSelected() ? list->row(item) : -1;
}

void TMainForm::SelectRow(QListWidget* list, int row)
{
    const QSignalBlocker quiet(list);
    // With three rows, 0 to 2 select a row, while -1 and 3 clear the selection. Callers can thus
    // pass on a -1 from SelectedRow or a row that has since gone.
    if (row >= 0 && row < list->count()) {
        list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    } else {
        list->clearSelection();
        list->setCurrentRow(-1);
    }
}

bool TMainForm::TargetOpen() const
{
    return TargetComboBox->currentIndex() >= 0;
}

std::string TMainForm::NewItemName() const
{
    static const std::string stem = Sjis("新しいアイテム");
    std::string name = stem;
    // Counts up from 1 until a name is free, so a gap is reused: if (1) was removed while (2)
    // remains, (1) is given out again.
    for (int n = 1; Items->FindElement(name) != nullptr; ++n)
        name = stem + "(" + std::to_string(n) + ")";
    return name;
}

}  // namespace kel
