// The nearest Qt forms of the original controls that Qt lacks: a clickable
// picture, an up-down spinner bound to an edit, and list rows of fixed height.
#pragma once

#include <QLabel>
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

private:
    QLineEdit* Associate;
    QToolButton* UpBtn;
    QToolButton* DownBtn;
    int Min;
    int Max;
    int Position;
};

class TFixedRowDelegate : public QStyledItemDelegate {
public:
    TFixedRowDelegate(int rowHeight, QObject* parent) : QStyledItemDelegate(parent), RowHeight(rowHeight) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), RowHeight};
    }

private:
    int RowHeight;
};

}  // namespace kel
