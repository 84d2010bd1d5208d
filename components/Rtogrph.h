// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// TRatioGraph: a graph that plots a ratio function as a two-colour bar per
// pixel column (or row), composed off-screen and copied to the screen in one
// piece.
//
// At every paint it asks for a ratio V at each position T from 0 to 1, one
// column (fdHorizon, fdHorizonReverse) or row (fdVertical,
// fdVerticalReverse) at a time, and splits that line into BackColor and
// ForeColor according to V. It asks OnFunction, then the receivers of the
// FunctionRequested signal, each seeing the V so far (0.0 to begin with).
// With neither, the whole graph shows BackColor. Nothing is cached: a paint,
// a changed setting or Redraw() asks again. An exception that leaves the
// function ends the paint with nothing copied and goes to the application's
// exception box (Kelappsvc.h).
//
// Ownership: a QObject parent (the owner) deletes the graph as usual. The
// event does not own its receiver; a QObject receiver that has been deleted
// is no longer called, and the graph then paints as without a function.
//
// Example:
//
//     auto* graph = new TRatioGraph(window);
//     graph->SetFuncDirection(TRatioGraph::fdVertical);
//     graph->SetOnFunction([](QObject*, double& v, double t) { v = t * t; });
//     // or: QObject::connect(graph, &TRatioGraph::FunctionRequested, window,
//     //                      [](double& v, double t) { v = t * t; });
//
// Every call belongs to the GUI thread; the function runs inside the paint.
#pragma once

#include "components/Kelcomponents_export.h"

#include "Kelevent.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <cstdint>

namespace kel::components {

// The toolkit's colour: 0x00BBGGRR.
using TColor = std::uint32_t;

// Sender, V (the result, by reference), T (the position, 0 .. 1).
using TRatioFunctionEvent = TMethodEvent<QObject*, double&, double>;

class KELCOMPONENTS_EXPORT TRatioGraph : public QWidget {
    Q_OBJECT
    // Colours for forms and Qt Designer's colour picker; the same values as
    // the TColor accessors.
    Q_PROPERTY(QColor ForeColor READ GetForeQColor WRITE SetForeQColor NOTIFY ForeColorChanged)
    Q_PROPERTY(QColor BackColor READ GetBackQColor WRITE SetBackQColor NOTIFY BackColorChanged)
    Q_PROPERTY(TFuncDirection FuncDirection READ GetFuncDirection WRITE SetFuncDirection NOTIFY FuncDirectionChanged)

public:
    enum TFuncDirection : std::uint8_t { fdHorizon, fdHorizonReverse, fdVertical, fdVerticalReverse };
    Q_ENUM(TFuncDirection)

    explicit TRatioGraph(QWidget* owner = nullptr);

    TColor GetForeColor() const { return ForeColor; }
    void SetForeColor(TColor value);
    TColor GetBackColor() const { return BackColor; }
    void SetBackColor(TColor value);
    QColor GetForeQColor() const { return ToQColor(ForeColor); }
    void SetForeQColor(const QColor& value) { SetForeColor(FromQColor(value)); }
    QColor GetBackQColor() const { return ToQColor(BackColor); }
    void SetBackQColor(const QColor& value) { SetBackColor(FromQColor(value)); }
    TFuncDirection GetFuncDirection() const { return FuncDirection; }
    // A value outside the four directions is refused: ignored with a warning.
    void SetFuncDirection(TFuncDirection value);
    const TRatioFunctionEvent& GetOnFunction() const { return OnFunction; }
    // Takes a TRatioFunctionEvent, or anything callable with its parameters.
    void SetOnFunction(const TRatioFunctionEvent& value);

    // Repaints at once, evaluating the function afresh.
    void Redraw();

    QSize sizeHint() const override { return {64, 64}; }

    static QColor ToQColor(TColor color);
    // The colour's red, green and blue; its alpha is dropped.
    static TColor FromQColor(const QColor& color);

signals:
    // Asked once per column or row in each paint, after OnFunction: set v
    // for position t. Connect it directly (the default within the thread):
    // v is a reference into the paint.
    void FunctionRequested(double& v, double t);
    void ForeColorChanged(const QColor& color);
    void BackColorChanged(const QColor& color);
    void FuncDirectionChanged(TRatioGraph::TFuncDirection direction);

protected:
    void paintEvent(QPaintEvent* event) override;
    void connectNotify(const QMetaMethod& signal) override;

private:
    friend struct TRatioGraphProbe;

    bool HasFunction() const;
    // Composes the picture into Bitmap; raises what the handler raises.
    void Paint();
    void DrawLine(int index, int from, int to, TColor color);

    TColor ForeColor = 0x00FF00;
    TColor BackColor = 0;
    TFuncDirection FuncDirection = fdHorizon;
    TRatioFunctionEvent OnFunction;
    // The last composed picture, and how many pictures reached the screen.
    QImage Bitmap;
    int CopyCount = 0;
};

}  // namespace kel::components
