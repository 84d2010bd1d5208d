// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Mainfcontrols.h"

#include "Controls.h"
#include "Formutil.h"
#include "Picture.h"
#include "app/core/Savenames.h"

#include "components/Filefinder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

#include <iterator>
#include <type_traits>
#include <utility>

namespace kel {

namespace {

// What a control's type leaves open.
enum class TLook { Plain, Heading, Flat };

struct TControlRow {
    const char* Name;
    QRect Geometry;  // none for the finder
    const char* Caption = "";
    TLook Look = TLook::Plain;
};

// The table, in the order the controls are made: a later one paints over
// an earlier one, and the spinner needs its edit.
template <typename Visit>
void EachControl(TMainFormControls& c, Visit&& visit)
{
    visit(c.Label1, {"Label1", {8, 16, 209, 12}, "TARGET ITEM BOX", TLook::Heading});
    visit(c.Label2, {"Label2", {376, 16, 209, 12}, "ITEM FACTORY", TLook::Heading});
    visit(c.TargetComboBox, {"TargetComboBox", {8, 32, 209, 20}});
    visit(c.TargetListBox, {"TargetListBox", {8, 56, 209, 305}});
    visit(c.FactoryListBox, {"FactoryListBox", {376, 32, 209, 329}});
    visit(c.ToFactoryBtn, {"ToFactoryBtn", {234, 72, 129, 22}, "To &Factory >>", TLook::Flat});
    visit(c.Image1, {"Image1", {225, 104, PictureWidth, PictureHeight}});
    visit(c.ToTargetBtn, {"ToTargetBtn", {234, 304, 129, 22}, "<< To &Item Box", TLook::Flat});
    visit(c.Label3, {"Label3", {248, 335, 50, 15}, "Numbers"});
    visit(c.ToItemCounterEd, {"ToItemCounterEd", {304, 332, 41, 20}, "1"});
    visit(c.UpDown1, {"UpDown1", {345, 332, 14, 20}});
    visit(c.TargetSaveAsBtn, {"TargetSaveAsBtn", {8, 368, 65, 22}, "SAVE &AS"});
    visit(c.TargetSaveBtn, {"TargetSaveBtn", {80, 368, 65, 22}, "&SAVE"});
    visit(c.TargetRemoveBtn, {"TargetRemoveBtn", {152, 368, 65, 22}, "&REMOVE"});
    visit(c.FactoryCreateBtn, {"FactoryCreateBtn", {376, 368, 65, 22}, "&CREATE"});
    visit(c.FactoryEditBtn, {"FactoryEditBtn", {448, 368, 65, 22}, "&EDIT"});
    visit(c.FactoryRemoveBtn, {"FactoryRemoveBtn", {520, 368, 65, 22}, "RE&MOVE"});
    visit(c.FileFinder, {"FileFinder", {}});
}

// A control of the row on form: named and placed.
template <typename W, typename... Args>
W* New(QWidget* form, const TControlRow& row, Args&&... args)
{
    auto* control = new W(std::forward<Args>(args)..., form);
    control->setObjectName(QLatin1String(row.Name));
    control->setGeometry(row.Geometry);
    return control;
}

QString Caption(const TControlRow& row)
{
    return QString::fromUtf8(row.Caption);
}

// Each type as the form shows it; built holds the controls made before.
void Make(QWidget* form, const TMainFormControls&, const TControlRow& row, QLabel*& label)
{
    label = New<QLabel>(form, row, Caption(row));
    if (row.Look == TLook::Heading)
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setFont(TimesFont(row.Look == TLook::Heading ? 12 : 13, true));
    FitTextToBox(label);
}

void Make(QWidget* form, const TMainFormControls&, const TControlRow& row, QComboBox*& combo)
{
    combo = New<QComboBox>(form, row);
    combo->setEditable(false);
}

template <typename List>
void Make(QWidget* form, const TMainFormControls&, const TControlRow& row, List*& list)
    requires std::is_base_of_v<QListView, List>
{
    list = New<List>(form, row);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    list->setUniformItemSizes(true);
    list->setItemDelegate(new TFixedRowDelegate(12, list));
}

void Make(QWidget* form, const TMainFormControls&, const TControlRow& row, QToolButton*& button)
{
    button = New<QToolButton>(form, row);
    button->setText(Caption(row));
    button->setAutoRaise(row.Look == TLook::Flat);
    button->setFont(TimesFont(13, true));
    // Tab reaches it; a click leaves the focus in the list it acts on.
    button->setFocusPolicy(Qt::TabFocus);
}

void Make(QWidget* form, const TMainFormControls&, const TControlRow& row, TPictureLabel*& picture)
{
    picture = New<TPictureLabel>(form, row);
    picture->setPixmap(MakeVaultPicture());
    picture->setAttribute(Qt::WA_TranslucentBackground);
}

void Make(QWidget* form, const TMainFormControls&, const TControlRow& row, QLineEdit*& edit)
{
    edit = New<QLineEdit>(form, row, Caption(row));
}

void Make(QWidget* form, const TMainFormControls& built, const TControlRow& row, TUpDown*& upDown)
{
    upDown = New<TUpDown>(form, row, built.ToItemCounterEd, 1, 255, 1);
}

void Make(QWidget* form, const TMainFormControls&, const TControlRow& row, components::TFileFinder*& finder)
{
    // Properties in the form's order, then Loaded: the finder enumerates
    // when Mask changes and again in Loaded.
    finder = new components::TFileFinder(form);
    finder->setObjectName(QLatin1String(row.Name));
#ifdef _WIN32
    // A game may mark its saves hidden or system: Windows names them so,
    // and they are the user's saves all the same. (Elsewhere a hidden file
    // is one whose name starts with a dot, which no save's name does.)
    finder->SetAttribute({components::efaHidden, components::efaSysFile});
#endif
    finder->SetDirectory(QStringLiteral("."));
    finder->SetMask(QString::fromStdString(TargetMask()));
    finder->Loaded();
}

}  // namespace

TMainFormControls TMainFormControls::Build(QWidget* form)
{
    TMainFormControls c;
    EachControl(c, [form, &c](auto*& control, const TControlRow& row) { Make(form, c, row, control); });
    // Each list, then the buttons under it; the transfers and their count last.
    QWidget* const tabOrder[] = {c.TargetComboBox,  c.TargetListBox,  c.TargetSaveAsBtn,  c.TargetSaveBtn,
                                 c.TargetRemoveBtn, c.FactoryListBox, c.FactoryCreateBtn, c.FactoryEditBtn,
                                 c.FactoryRemoveBtn, c.ToFactoryBtn,  c.ToTargetBtn,      c.ToItemCounterEd,
                                 c.UpDown1};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
    return c;
}

TMainFormControls TMainFormControls::Of(const QWidget* form)
{
    TMainFormControls c;
    EachControl(c, [form](auto*& control, const TControlRow& row) {
        control = form->findChild<std::remove_reference_t<decltype(control)>>(QLatin1String(row.Name));
    });
    return c;
}

}  // namespace kel
