// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace kel {

namespace {

// Straight sides from bottom up to springing, closed by a half-ellipse in vault.
QPainterPath ArchPath(const QRectF& vault, qreal springing, qreal bottom)
{
    QPainterPath path;
    path.moveTo(vault.left(), bottom);
    path.lineTo(vault.left(), springing);
    path.arcTo(vault, 180, -180);
    path.lineTo(vault.right(), bottom);
    path.closeSubpath();
    return path;
}

void DrawArch(QPainter& p)
{
    // Stone arch of the vault with its dark opening.
    const QPainterPath arch = ArchPath(QRectF(14, 14, 116, 112), 70, 186);
    QLinearGradient stone(0, 0, 144, 0);
    stone.setColorAt(0, QColor(92, 86, 96));
    stone.setColorAt(0.5, QColor(150, 144, 152));
    stone.setColorAt(1, QColor(84, 78, 90));
    p.setPen(QPen(QColor(40, 36, 44), 2));
    p.setBrush(stone);
    p.drawPath(arch);

    const QPainterPath opening = ArchPath(QRectF(30, 30, 84, 88), 74, 186);
    QRadialGradient dark(72, 120, 80);
    dark.setColorAt(0, QColor(70, 52, 30));
    dark.setColorAt(1, QColor(14, 10, 18));
    p.setBrush(dark);
    p.drawPath(opening);

    // Joints between the stones.
    p.setPen(QPen(QColor(60, 56, 66), 1));
    for (int y = 90; y < 186; y += 16) {
        p.drawLine(14, y, 30, y);
        p.drawLine(114, y, 130, y);
    }
    p.drawLine(72, 14, 72, 30);
}

void DrawChest(QPainter& p)
{
    const QRectF body(38, 132, 68, 40);
    QLinearGradient wood(0, body.top(), 0, body.bottom());
    wood.setColorAt(0, QColor(150, 86, 40));
    wood.setColorAt(1, QColor(92, 48, 20));
    p.setPen(QPen(QColor(50, 26, 10), 2));
    p.setBrush(wood);
    p.drawRect(body);

    // Open lid leaning back.
    QPainterPath lid;
    lid.moveTo(38, 132);
    lid.lineTo(44, 108);
    lid.lineTo(100, 108);
    lid.lineTo(106, 132);
    lid.closeSubpath();
    p.drawPath(lid);

    // Gold heaped inside and spilling over.
    QRadialGradient gold(72, 128, 30);
    gold.setColorAt(0, QColor(255, 236, 120));
    gold.setColorAt(1, QColor(204, 150, 20));
    p.setPen(QPen(QColor(150, 100, 10), 1));
    p.setBrush(gold);
    p.drawEllipse(QRectF(42, 120, 60, 20));
    for (const QPointF& coin : {QPointF(34, 176), QPointF(44, 180), QPointF(104, 178), QPointF(96, 182)})
        p.drawEllipse(coin, 5, 3);

    // Iron bands and lock.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 60, 70));
    p.drawRect(QRectF(38, 146, 68, 4));
    p.drawRect(QRectF(52, 132, 4, 40));
    p.drawRect(QRectF(88, 132, 4, 40));
    p.setBrush(QColor(220, 180, 60));
    p.drawRect(QRectF(67, 142, 10, 12));
}

void DrawSparkles(QPainter& p)
{
    p.setPen(QPen(QColor(255, 250, 200), 1));
    for (const QPointF& s : {QPointF(58, 116), QPointF(86, 112), QPointF(72, 100)}) {
        p.drawLine(s - QPointF(4, 0), s + QPointF(4, 0));
        p.drawLine(s - QPointF(0, 4), s + QPointF(0, 4));
    }
}

}  // namespace

QPixmap MakeVaultPicture()
{
    QPixmap picture(PictureWidth, PictureHeight);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    DrawArch(p);
    DrawChest(p);
    DrawSparkles(p);
    return picture;
}

}  // namespace kel
