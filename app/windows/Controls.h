// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The nearest Qt forms of the original controls that Qt lacks: a clickable
// picture, an up-down spinner bound to an edit, a list box over a model, and
// list rows of fixed height.
#pragma once

#include <QLabel>
#include <QListView>
#include <QStyledItemDelegate>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace kel {

class TPictureLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Up and down arrows that step the number in their edit within Min..Max,
// without wrapping. Text the edit holds that is not a number is left to its
// reader; a step starts from the spinner's own position then.
class TUpDown : public QWidget {
    Q_OBJECT

public:
    TUpDown(QLineEdit* associate, int min, int max, int position, QWidget* parent);

    int GetPosition() const { return Position; }
    void Step(int delta);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Up and Down in the edit step like the arrows.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Steps for the Up and Down keys; false for other keys.
    bool StepByKey(const QKeyEvent* event);

    QLineEdit* Associate;
    QToolButton* UpBtn;
    QToolButton* DownBtn;
    int Min;
    int Max;
    int Position;
};

// A list box whose rows come from a model. It reports selection changes
// itself, as QListWidget does: holding the view quiet silences the report
// while the view still follows its selection, scrolls and repaints.
class TModelListBox : public QListView {
    Q_OBJECT

public:
    using QListView::QListView;

signals:
    void itemSelectionChanged();

protected:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
};

// Down in a list with nothing selected selects the first row: the view
// itself would step from its current row, which focus alone sets to the first.
class TFirstRowOnDown : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// List rows of a fixed height, with the text's baseline set so that its
// descenders and underscores stay inside the row: the substitute Japanese
// font is taller than the row, and centring it would push them into the
// next row, which paints over them.
class TFixedRowDelegate : public QStyledItemDelegate {
public:
    TFixedRowDelegate(int rowHeight, QObject* parent) : QStyledItemDelegate(parent), RowHeight(rowHeight) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), RowHeight};
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int RowHeight;
};

// Tightens the letter spacing of a label whose text would overrun its fixed
// box: the substitute fonts run a pixel or two wider than those asked for.
void FitTextToBox(QLabel* label);

}  // namespace kel
