// A graph that plots a ratio function as a two-colour bar per pixel column
// or row, composed off-screen and copied to the screen in one piece.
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
    Q_PROPERTY(QColor ForeColor READ GetForeQColor WRITE SetForeQColor)
    Q_PROPERTY(QColor BackColor READ GetBackQColor WRITE SetBackQColor)
    Q_PROPERTY(TFuncDirection FuncDirection READ GetFuncDirection WRITE SetFuncDirection)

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
    void SetFuncDirection(TFuncDirection value);
    const TRatioFunctionEvent& GetOnFunction() const { return OnFunction; }
    void SetOnFunction(const TRatioFunctionEvent& value);

    // Repaints at once, evaluating the function afresh.
    void Redraw();

    // The last composed picture, and how many pictures reached the screen.
    const QImage& GetBitmap() const { return Bitmap; }
    int GetCopyCount() const { return CopyCount; }

    QSize sizeHint() const override { return {64, 64}; }

    static QColor ToQColor(TColor color);
    // The colour's red, green and blue; its alpha is dropped.
    static TColor FromQColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Composes the picture into Bitmap; raises what the handler raises.
    void Paint();
    void DrawLine(int index, int from, int to, TColor color);

    TColor ForeColor = 0x00FF00;
    TColor BackColor = 0;
    TFuncDirection FuncDirection = fdHorizon;
    TRatioFunctionEvent OnFunction;
    QImage Bitmap;
    int CopyCount = 0;
};

}  // namespace kel::components
