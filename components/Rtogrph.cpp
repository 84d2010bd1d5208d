// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Rtogrph.h"

#include "Kelappsvc.h"

#include <QMetaMethod>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace kel::components {

namespace {

// trunc toward zero, kept within a range the canvas clips anyway, so a wild
// or undefined ratio cannot overflow the conversion.
int TruncCoordinate(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(value, -1e9, 1e9));
}

bool IsVertical(TRatioGraph::TFuncDirection direction)
{
    return direction == TRatioGraph::fdVertical || direction == TRatioGraph::fdVerticalReverse;
}

}  // namespace

TRatioGraph::TRatioGraph(QWidget* owner) : QWidget(owner)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(64, 64);
}

QColor TRatioGraph::ToQColor(TColor color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TColor TRatioGraph::FromQColor(const QColor& color)
{
    const QRgb rgb = color.rgb();
    return TColor(qRed(rgb)) | TColor(qGreen(rgb)) << 8 | TColor(qBlue(rgb)) << 16;
}

void TRatioGraph::SetForeColor(TColor value)
{
    if (value == ForeColor)
        return;
    ForeColor = value;
    Redraw();
    emit ForeColorChanged(ToQColor(value));
}

void TRatioGraph::SetBackColor(TColor value)
{
    if (value == BackColor)
        return;
    BackColor = value;
    Redraw();
    emit BackColorChanged(ToQColor(value));
}

void TRatioGraph::SetFuncDirection(TFuncDirection value)
{
    if (value == FuncDirection)
        return;
    if (value > fdVerticalReverse) {
        qWarning("TRatioGraph::SetFuncDirection: %d is no direction; ignored", int(value));
        return;
    }
    FuncDirection = value;
    Redraw();
    emit FuncDirectionChanged(value);
}

void TRatioGraph::SetOnFunction(const TRatioFunctionEvent& value)
{
    if (value == OnFunction)
        return;
    OnFunction = value;
    Redraw();
}

void TRatioGraph::Redraw()
{
    repaint();
}

bool TRatioGraph::HasFunction() const
{
    return OnFunction.Assigned() || isSignalConnected(QMetaMethod::fromSignal(&TRatioGraph::FunctionRequested));
}

// A new receiver of the function is asked at once, as a new OnFunction is.
void TRatioGraph::connectNotify(const QMetaMethod& signal)
{
    if (signal == QMetaMethod::fromSignal(&TRatioGraph::FunctionRequested))
        update();
}

void TRatioGraph::paintEvent(QPaintEvent*)
{
    try {
        Paint();
    } catch (...) {
        // Nothing reaches the screen in this paint. The box is shown after the
        // paint has ended, since a modal box inside a paint would paint again.
        QTimer::singleShot(0, [error = std::current_exception()] { HandleException(error); });
        return;
    }
    QPainter(this).drawImage(0, 0, Bitmap);
    ++CopyCount;
}

void TRatioGraph::Paint()
{
    const int w = width();
    const int h = height();
    // A fresh bitmap holds black, as the original toolkit's did.
    Bitmap = QImage(std::max(w, 0), std::max(h, 0), QImage::Format_RGB32);
    Bitmap.fill(Qt::black);
    if (!HasFunction()) {
        Bitmap.fill(ToQColor(BackColor));
        return;
    }
    const int n = IsVertical(FuncDirection) ? h : w;
    if (n <= 1)
        return;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(n - 1);
        double v = 0.0;
        OnFunction(this, v, t);
        emit FunctionRequested(v, t);
        // Start, end of the background line, end of the foreground line.
        int start = 0, middle = 0, end = 0;
        switch (FuncDirection) {
        case fdHorizon:
            start = 0, middle = TruncCoordinate((1.0 - v) * h), end = h;
            break;
        case fdHorizonReverse:
            start = h, middle = TruncCoordinate(h * v), end = 0;
            break;
        case fdVertical:
            start = 0, middle = TruncCoordinate(w * v), end = w;
            break;
        case fdVerticalReverse:
            start = w, middle = TruncCoordinate((1.0 - v) * w), end = 0;
            break;
        }
        DrawLine(i, start, middle, BackColor);
        DrawLine(i, middle, end, ForeColor);
    }
}

// A line along column (or row) index from one coordinate up to, but not
// including, the other; clipped to the bitmap.
void TRatioGraph::DrawLine(int index, int from, int to, TColor color)
{
    if (from == to)
        return;
    const bool vertical = IsVertical(FuncDirection);
    const int length = vertical ? Bitmap.width() : Bitmap.height();
    // The pixels covered, as a half-open range [lo, hi).
    int lo = from < to ? from : to + 1;
    int hi = from < to ? to : from + 1;
    lo = std::max(lo, 0);
    hi = std::min(hi, length);
    const QRgb rgb = ToQColor(color).rgb();
    for (int k = lo; k < hi; ++k) {
        if (vertical)
            Bitmap.setPixel(k, index, rgb);
        else
            Bitmap.setPixel(index, k, rgb);
    }
}

}  // namespace kel::components
