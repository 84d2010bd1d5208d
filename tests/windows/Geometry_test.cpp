// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Editorfixture.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace kel::test {
namespace {

struct TPlaced {
    const QWidget* control;
    QRect geometry;  // width/height of -1: not fixed by the layout table
    QString caption;
};

QString CaptionOf(const QWidget* w)
{
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->text();
    return {};
}

// The order in which Tab visits the given widgets, from the first of them.
std::vector<const QWidget*> TabOrder(std::initializer_list<const QWidget*> widgets)
{
    std::vector<const QWidget*> order;
    const QWidget* w = *widgets.begin();
    for (std::size_t steps = 0; steps < 1000 && order.size() < widgets.size(); ++steps, w = w->nextInFocusChain())
        if (std::find(widgets.begin(), widgets.end(), w) != widgets.end() &&
            std::find(order.begin(), order.end(), w) == order.end())
            order.push_back(w);
    return order;
}

void ExpectPlaced(const std::vector<TPlaced>& table)
{
    for (const auto& p : table) {
        SCOPED_TRACE(p.caption.toStdString() + " " + p.control->objectName().toStdString());
        EXPECT_EQ(p.control->x(), p.geometry.x());
        EXPECT_EQ(p.control->y(), p.geometry.y());
        if (p.geometry.width() > 0) {
            EXPECT_EQ(p.control->width(), p.geometry.width());
        }
        if (p.geometry.height() > 0) {
            EXPECT_EQ(p.control->height(), p.geometry.height());
        }
        if (!p.caption.isNull()) {
            EXPECT_EQ(CaptionOf(p.control), p.caption);
        }
    }
}

using Geometry = TEditorFixture;

TEST_F(Geometry, MainWindowMatchesItsTable)
{
    Start();
    EXPECT_EQ(form->size(), QSize(592, 401));
    EXPECT_EQ(form->minimumSize(), form->maximumSize()) << "fixed size";
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(form->font().family(), "ＭＳ Ｐゴシック");
    EXPECT_EQ(form->font().pixelSize(), 12);
    ExpectPlaced({
        {ui->Label1, {8, 16, 209, 12}, "TARGET ITEM BOX"},
        {ui->Label2, {376, 16, 209, 12}, "ITEM FACTORY"},
        {ui->TargetComboBox, {8, 32, 209, -1}, {}},
        {ui->TargetListBox, {8, 56, 209, 305}, {}},
        {ui->FactoryListBox, {376, 32, 209, 329}, {}},
        {ui->ToFactoryBtn, {234, 72, 129, 22}, "To &Factory >>"},
        {ui->Image1, {225, 104, 144, 193}, {}},
        {ui->ToTargetBtn, {234, 304, 129, 22}, "<< To &Item Box"},
        {ui->Label3, {248, 335, 50, 15}, "Numbers"},
        {ui->ToItemCounterEd, {304, 332, 41, 20}, "1"},
        {ui->UpDown1, {345, 332, 14, 20}, {}},
        {ui->TargetSaveAsBtn, {8, 368, 65, 22}, "SAVE &AS"},
        {ui->TargetSaveBtn, {80, 368, 65, 22}, "&SAVE"},
        {ui->TargetRemoveBtn, {152, 368, 65, 22}, "&REMOVE"},
        {ui->FactoryCreateBtn, {376, 368, 65, 22}, "&CREATE"},
        {ui->FactoryEditBtn, {448, 368, 65, 22}, "&EDIT"},
        {ui->FactoryRemoveBtn, {520, 368, 65, 22}, "RE&MOVE"},
    });
    EXPECT_EQ(ui->Label1->font().family(), "Times New Roman");
    EXPECT_TRUE(ui->Label1->font().bold());
    EXPECT_EQ(ui->Label1->font().pixelSize(), 12);
    EXPECT_EQ(ui->TargetSaveBtn->font().pixelSize(), 13);
    EXPECT_EQ(ui->Label3->font().pixelSize(), 13);
    EXPECT_TRUE(ui->ToFactoryBtn->autoRaise()) << "flat speed button";
    EXPECT_FALSE(ui->TargetComboBox->isEditable());
    EXPECT_EQ(ui->TargetListBox->sizeHintForRow(0), -1) << "empty";
    EXPECT_EQ(ui->FileFinder->GetDirectory(), ".");
    EXPECT_EQ(ui->FileFinder->GetMask(), "*.GRIMVAULT2");

    // Tab order: combo, target list, factory list, count, spinner (the
    // buttons between them: the keyboard tests).
    const std::vector<const QWidget*> order = {ui->TargetComboBox, ui->TargetListBox, ui->FactoryListBox,
                                               ui->ToItemCounterEd, ui->UpDown1};
    EXPECT_EQ(TabOrder({ui->TargetComboBox, ui->TargetListBox, ui->FactoryListBox, ui->ToItemCounterEd,
                        ui->UpDown1}),
              order);
}

TEST_F(Geometry, ListRowsAreTwelvePixelsHighAndHoldTheirGlyphs)
{
    const QStringList texts = {"Item_1007", "gjpqy", "新しいアイテム(1)", "- 未定義のアイテム -"};
    std::vector<TCatalogueItem> items;
    for (const QString& text : texts)
        items.push_back({text.toStdString(), {int(items.size()) + 1, 0, 0}});
    folder.WriteFactory(items);
    folder.WriteTarget("Save", {});
    Start();
    Open("Save");
    EXPECT_EQ(ui->TargetListBox->sizeHintForRow(0), 12);
    QListView* list = ui->FactoryListBox;
    QImage shot(list->viewport()->size(), QImage::Format_RGB32);
    list->viewport()->render(&shot);
    const auto inkedLines = [](const QImage& image, const QRect& area) {
        int lines = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            bool inked = false;
            for (int x = area.left(); x <= area.right() && !inked; ++x)
                inked = qGray(image.pixel(x, y)) < 200;
            lines += inked;
        }
        return lines;
    };
    // Rows paint over what their neighbours drew beyond their edges, so a
    // row that shows as many lines of ink as its text drawn unclipped holds
    // its glyphs whole: underscores and descenders included.
    for (int i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i].toStdString());
        const QRect rect = list->visualRect(list->model()->index(i, 0));
        ASSERT_EQ(rect.height(), 12);
        QImage free(rect.width(), 48, QImage::Format_RGB32);
        free.fill(Qt::white);
        QPainter painter(&free);
        painter.setFont(list->font());
        painter.setPen(Qt::black);
        painter.drawText(QPoint(4, 32), texts[i]);
        painter.end();
        EXPECT_EQ(inkedLines(shot, rect), inkedLines(free, free.rect()));
    }
}

// Every label's text lies inside its box, as the fonts on this machine draw it.
TEST_F(Geometry, LabelTextsFitTheirBoxes)
{
    Start();
    QWidget owner;
    const std::vector<QWidget*> windows = {form.get(), new TVersionDlg(&owner), new TItemPropertyDlg(&owner)};
    for (const QWidget* window : windows) {
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            if (label->text().isEmpty())
                continue;
            SCOPED_TRACE(label->text().toStdString());
            const QFontMetricsF metrics(label->font());
            const QRectF ink = metrics.boundingRect(label->text());
            const QRect box = label->contentsRect();
            EXPECT_LE(std::max(ink.right(), ink.width()), box.width());
            // Lines are laid out on whole pixels.
            const QFontMetrics lines(label->font());
            const Qt::Alignment vertical = label->alignment() & Qt::AlignVertical_Mask;
            const int top = vertical == Qt::AlignTop      ? 0
                            : vertical == Qt::AlignBottom ? box.height() - lines.height()
                                                          : (box.height() - lines.height()) / 2;
            const QRect tight = lines.tightBoundingRect(label->text());
            EXPECT_GE(top + lines.ascent() + tight.top(), 0);
            EXPECT_LE(top + lines.ascent() + tight.bottom(), box.height() - 1);
        }
    }
}

TEST(DialogGeometry, ItemPropertyDialogMatchesItsTable)
{
    QWidget owner;
    TItemPropertyDlg d(&owner);
    EXPECT_EQ(d.size(), QSize(330, 124));
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    EXPECT_EQ(d.font().pixelSize(), 12);
    ExpectPlaced({
        {d.Label1, {24, 16, -1, -1}, "名前："},
        {d.ItemNameEd, {59, 12, 121, 20}, {}},
        {d.Label2, {208, 16, -1, -1}, "コード番号："},
        {d.ItemKindEd, {275, 12, 38, 20}, {}},
        {d.Label3, {72, 48, -1, -1}, "サブタイプ１："},
        {d.SubType1Ed, {147, 44, 38, 20}, {}},
        {d.Label4, {200, 48, -1, -1}, "サブタイプ２："},
        {d.SubType2Ed, {275, 44, 38, 20}, {}},
        {d.OkBtn, {152, 88, 75, 25}, {}},
        {d.CancelBtn, {240, 88, 75, 25}, "キャンセル"},
    });
    EXPECT_TRUE(d.OkBtn->isDefault());
    const std::vector<const QWidget*> order = {d.ItemNameEd, d.ItemKindEd, d.SubType1Ed,
                                               d.SubType2Ed, d.OkBtn, d.CancelBtn};
    EXPECT_EQ(TabOrder({d.ItemNameEd, d.ItemKindEd, d.SubType1Ed, d.SubType2Ed, d.OkBtn, d.CancelBtn}), order);
}

TEST(DialogGeometry, SaveAsDialogMatchesItsTable)
{
    QWidget owner;
    TSaveAsDlg d(&owner);
    EXPECT_EQ(d.windowTitle(), "別名で保存");
    EXPECT_EQ(d.size(), QSize(225, 80));
    ExpectPlaced({
        {d.NameEd, {16, 16, 193, 20}, {}},
        {d.SaveBtn, {31, 48, 75, 25}, "セーブ"},
        {d.Button2, {119, 48, 75, 25}, "キャンセル"},
    });
    EXPECT_TRUE(d.SaveBtn->isDefault());
}

TEST(DialogGeometry, VersionDialogMatchesItsTable)
{
    QWidget owner;
    TVersionDlg d(&owner);
    EXPECT_EQ(d.windowTitle(), "バージョン情報");
    EXPECT_EQ(d.size(), QSize(250, 358));
    ExpectPlaced({
        {d.Label1, {29, 8, 192, 31}, "GRIM VAULT 2"},
        {d.Label2, {36, 40, 178, 22}, "ITEM BOX EDITOR"},
        {d.Label3, {87, 64, 75, 17}, "Version 1.0"},
        {d.Label4, {16, 88, 104, 17}, {}},
        {d.Label5, {128, 83, 107, 23}, {}},
        {d.Image1, {53, 114, 144, 193}, {}},
        {d.OkBtn, {56, 320, 137, 25}, "&O K"},
    });
    const struct {
        const QWidget* w;
        QString family;
        int pixels;
        bool bold;
    } fonts[] = {
        {d.Label1, "Times New Roman", 27, true}, {d.Label2, "Times New Roman", 19, true},
        {d.Label3, "Times New Roman", 15, true}, {d.Label4, "Times New Roman", 15, true},
        {d.Label5, "Verdana", 19, false},        {d.OkBtn, "Times New Roman", 19, false},
    };
    for (const auto& f : fonts) {
        EXPECT_EQ(f.w->font().family(), f.family);
        EXPECT_EQ(f.w->font().pixelSize(), f.pixels);
        EXPECT_EQ(f.w->font().bold(), f.bold);
    }
}

}  // namespace
}  // namespace kel::test
