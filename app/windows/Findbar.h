// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl+F's find field: a row of a list found by a part of its name. It
// opens over the heading of the list it searches and goes away again, so
// no control of the window moves. The core decides what matches
// (Findname.h); the field asks and shows.
#pragma once

#include <QLineEdit>
#include <QPointer>

#include <functional>
#include <string_view>

class QLabel;
class QListView;

namespace kel {

struct TFoundName;
enum class TFindStep;

class TFindBar : public QLineEdit {
    Q_OBJECT

public:
    // A list to find in: its rows' names as Shift-JIS bytes, and what the
    // empty field says it searches.
    struct TList {
        QListView* View = nullptr;
        std::function<int()> Rows;
        std::function<std::string_view(int row)> NameOf;
        QString Placeholder;
    };

    // Ctrl+F, F3 and Shift+F3 in form, which holds both lists: the field
    // searches slotList when its list has the focus, otherwise catalogueList.
    TFindBar(QWidget* form, TList slotList, TList catalogueList);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Ctrl+F: opens over the list that has the focus, with the last text
    // selected to be typed over; in the open field, selects its text.
    void Open();
    // F3, Shift+F3: the next or previous match, opening the field first.
    void Step(TFindStep step);
    // Selects the row found from the list's selection, as a user's click
    // would, so the window's handlers follow; says how it went.
    void Find(TFindStep step);
    void ShowFound(bool typed, const TFoundName& found);
    void PlaceNote();
    // Goes away, the focus given to focus.
    void Close(QWidget* focus);

    TList Slots;
    TList Catalogue;
    const TList* Searched = nullptr;
    // Where the focus goes back to on Escape.
    QPointer<QWidget> CameFrom;
    // How the find went, inside the field on its right.
    QLabel* Note;
};

}  // namespace kel
