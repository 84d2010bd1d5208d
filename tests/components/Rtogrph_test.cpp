// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/Kelappsvc.h"
#include "components/Rtogrph.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace kel::components {

// The picture the graph composed last, and how many reached the screen.
struct TRatioGraphProbe {
    static const QImage& Bitmap(const TRatioGraph& graph) { return graph.Bitmap; }
    static int Copies(const TRatioGraph& graph) { return graph.CopyCount; }
};

namespace {

constexpr TColor Fore = 0x00FF00;
constexpr TColor Back = 0x000000;

struct Function {
    double value = 0;
    int calls = 0;
    bool fail = false;
    void Constant(QObject*, double& v, double) { ++calls; v = value; }
    void Identity(QObject*, double& v, double t) { ++calls; v = t; }
    void Throwing(QObject*, double&, double) { ++calls; throw std::runtime_error("bad"); }
};

struct GraphFixture : ::testing::Test {
    TRatioGraph graph;
    Function f;
    int errors = 0;

    void SetUp() override
    {
        SetExceptionHandler([this](std::exception_ptr) { ++errors; });
        graph.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&graph));
    }
    void TearDown() override { SetExceptionHandler({}); }

    // The colour of each pixel along column x (or row y), from 0.
    std::string Column(int x) const
    {
        std::string s;
        for (int y = 0; y < TRatioGraphProbe::Bitmap(graph).height(); ++y)
            s += Code(TRatioGraphProbe::Bitmap(graph).pixel(x, y));
        return s;
    }
    std::string Row(int y) const
    {
        std::string s;
        for (int x = 0; x < TRatioGraphProbe::Bitmap(graph).width(); ++x)
            s += Code(TRatioGraphProbe::Bitmap(graph).pixel(x, y));
        return s;
    }
    static char Code(QRgb rgb)
    {
        if (rgb == TRatioGraph::ToQColor(Fore).rgb())
            return 'F';
        if (rgb == TRatioGraph::ToQColor(0x0000FF).rgb())
            return 'B';
        return '.';
    }
};

TEST_F(GraphFixture, DefaultsAndUnassignedFillsBackColor)
{
    EXPECT_EQ(graph.GetForeColor(), 0x00FF00u);
    EXPECT_EQ(graph.GetBackColor(), 0u);
    EXPECT_EQ(graph.GetFuncDirection(), TRatioGraph::fdHorizon);
    EXPECT_EQ(graph.size(), QSize(64, 64));
    EXPECT_TRUE(graph.testAttribute(Qt::WA_OpaquePaintEvent));
    graph.SetBackColor(0x0000FF);
    EXPECT_EQ(Column(0), std::string(64, 'B'));
    EXPECT_EQ(Column(63), std::string(64, 'B'));
}

TEST_F(GraphFixture, HorizonWithIdentity)
{
    graph.SetBackColor(0x0000FF);
    graph.SetOnFunction(TRatioFunctionEvent(&f, &Function::Identity));
    EXPECT_EQ(f.calls, 64);
    EXPECT_EQ(Column(0), std::string(64, 'B'));
    EXPECT_EQ(Column(63), std::string(64, 'F'));
    for (int i : {1, 20, 31, 62}) {
        const int start = static_cast<int>((1.0 - i / 63.0) * 64);
        EXPECT_EQ(Column(i), std::string(start, 'B') + std::string(64 - start, 'F')) << i;
    }
}

TEST_F(GraphFixture, DirectionsDrawTheirSegments)
{
    struct {
        TRatioGraph::TFuncDirection direction;
        double v;
        std::string line;  // column 10 for horizons, row 10 for verticals
    } cases[] = {
        {TRatioGraph::fdHorizonReverse, 0.5, "." + std::string(32, 'F') + std::string(31, 'B')},
        {TRatioGraph::fdVertical, 0.25, std::string(16, 'B') + std::string(48, 'F')},
        {TRatioGraph::fdVerticalReverse, 0.25, "." + std::string(48, 'F') + std::string(15, 'B')},
        {TRatioGraph::fdHorizon, 2.0, std::string(64, 'F')},
        {TRatioGraph::fdHorizon, -1.0, std::string(64, 'B')},
        {TRatioGraph::fdHorizon, 1e300, std::string(64, 'F')},
    };
    graph.SetBackColor(0x0000FF);
    graph.SetOnFunction(TRatioFunctionEvent(&f, &Function::Constant));
    for (const auto& c : cases) {
        f.value = c.v;
        graph.SetFuncDirection(c.direction);
        graph.Redraw();
        const bool vertical = c.direction >= TRatioGraph::fdVertical;
        EXPECT_EQ(vertical ? Row(10) : Column(10), c.line) << int(c.direction) << " V=" << c.v;
    }
}

TEST_F(GraphFixture, HandlerNotCalledForOneLine)
{
    graph.resize(1, 64);
    graph.SetOnFunction(TRatioFunctionEvent(&f, &Function::Identity));
    EXPECT_EQ(f.calls, 0);
    graph.resize(64, 1);
    graph.SetFuncDirection(TRatioGraph::fdVertical);
    EXPECT_EQ(f.calls, 0);
    graph.SetFuncDirection(TRatioGraph::fdHorizon);
    EXPECT_EQ(f.calls, 64);
}

TEST_F(GraphFixture, SettersRepaintOnlyOnChange)
{
    graph.SetOnFunction(TRatioFunctionEvent(&f, &Function::Identity));
    const int calls = f.calls;
    graph.SetForeColor(Fore);
    graph.SetBackColor(Back);
    graph.SetFuncDirection(TRatioGraph::fdHorizon);
    graph.SetOnFunction(TRatioFunctionEvent(&f, &Function::Identity));
    EXPECT_EQ(f.calls, calls);
    graph.SetOnFunction(TRatioFunctionEvent(&f, &Function::Constant));
    EXPECT_EQ(f.calls, calls + 64);
    graph.SetForeColor(0x123456);
    EXPECT_EQ(f.calls, calls + 128);
}

// Forms and Designer see the colours as QColor; the TColor accessors keep
// the toolkit's 0x00BBGGRR order, so red is 255 there.
TEST_F(GraphFixture, ColourPropertiesAreTheTColorValues)
{
    const struct {
        QColor color;
        TColor value;
    } cases[] = {
        {QColor(255, 0, 0), 0x0000FF},
        {QColor(0, 0, 255), 0xFF0000},
        {QColor(0x12, 0x34, 0x56), 0x563412},
        {QColor(0x12, 0x34, 0x56, 0x80), 0x563412},  // no alpha in a TColor
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.color.name(QColor::HexArgb).toStdString());
        ASSERT_TRUE(graph.setProperty("ForeColor", c.color));
        ASSERT_TRUE(graph.setProperty("BackColor", c.color));
        EXPECT_EQ(graph.GetForeColor(), c.value);
        EXPECT_EQ(graph.GetBackColor(), c.value);
        graph.SetBackColor(c.value ^ 0xFFFFFF);
        EXPECT_EQ(graph.property("BackColor").value<QColor>(), TRatioGraph::ToQColor(c.value ^ 0xFFFFFF));
        EXPECT_EQ(graph.property("ForeColor").metaType(), QMetaType::fromType<QColor>());
    }
}

TEST_F(GraphFixture, ThrowingHandlerCopiesNothing)
{
    graph.SetOnFunction(TRatioFunctionEvent(&f, &Function::Identity));
    const int copies = TRatioGraphProbe::Copies(graph);
    graph.SetOnFunction(TRatioFunctionEvent(&f, &Function::Throwing));
    EXPECT_EQ(TRatioGraphProbe::Copies(graph), copies);
    QCoreApplication::processEvents();
    EXPECT_GE(errors, 1);
}

// The function may come from a lambda, from the signal, or from both: the
// event first, then the signal's receivers, each seeing the V so far.
TEST_F(GraphFixture, FunctionFromCallableSignalOrBoth)
{
    graph.SetBackColor(0x0000FF);
    double half = 0.5;
    graph.SetOnFunction([&half](QObject* sender, double& v, double) {
        EXPECT_NE(sender, nullptr);
        v = half;
    });
    EXPECT_EQ(Column(10), std::string(32, 'B') + std::string(32, 'F'));

    graph.SetOnFunction({});
    EXPECT_EQ(Column(10), std::string(64, 'B'));
    const auto connection =
        QObject::connect(&graph, &TRatioGraph::FunctionRequested, [](double& v, double t) { v = t; });
    graph.Redraw();
    EXPECT_EQ(Column(0), std::string(64, 'B'));
    EXPECT_EQ(Column(63), std::string(64, 'F'));

    QObject::disconnect(connection);
    graph.SetOnFunction([](QObject*, double& v, double) { v = 0.25; });
    QObject::connect(&graph, &TRatioGraph::FunctionRequested, [](double& v, double) { v *= 2; });
    graph.Redraw();
    EXPECT_EQ(Column(10), std::string(32, 'B') + std::string(32, 'F'));
}

// A const member of a base class, named through the derived receiver, which
// is a QObject and so is watched.
TEST_F(GraphFixture, ConstBaseMemberThroughDerivedReceiver)
{
    struct Ratio {
        double value = 0.5;
        void Constant(QObject*, double& v, double) const { v = value; }
    };
    struct Receiver : QObject, Ratio {};
    auto receiver = std::make_unique<Receiver>();
    graph.SetBackColor(0x0000FF);
    graph.SetOnFunction(TRatioFunctionEvent(receiver.get(), &Receiver::Constant));
    EXPECT_EQ(Column(10), std::string(32, 'B') + std::string(32, 'F'));
    receiver.reset();
    graph.Redraw();
    EXPECT_EQ(Column(10), std::string(64, 'B'));
}

// The receiver deleted, a repaint neither calls it nor crashes (the
// sanitizer build watches the second): the graph paints as without one.
TEST_F(GraphFixture, DeletedReceiverIsNeverCalled)
{
    struct Receiver : QObject {
        int calls = 0;
        void Identity(QObject*, double& v, double t) { ++calls, v = t; }
    };
    auto receiver = std::make_unique<Receiver>();
    int* calls = &receiver->calls;
    graph.SetBackColor(0x0000FF);
    graph.SetOnFunction(TRatioFunctionEvent(receiver.get(), &Receiver::Identity));
    EXPECT_EQ(*calls, 64);
    receiver.reset();
    calls = nullptr;
    graph.Redraw();
    graph.resize(80, 64);
    EXPECT_EQ(Column(10), std::string(64, 'B'));
}

// A direction outside the four is refused, through the setter and through
// the property alike; colours and directions tell of their changes.
TEST_F(GraphFixture, DirectionOutsideTheFourIsRefusedAndChangesNotify)
{
    QSignalSpy direction(&graph, &TRatioGraph::FuncDirectionChanged);
    QSignalSpy fore(&graph, &TRatioGraph::ForeColorChanged);
    graph.SetFuncDirection(static_cast<TRatioGraph::TFuncDirection>(4));
    graph.setProperty("FuncDirection", 9);
    EXPECT_EQ(graph.GetFuncDirection(), TRatioGraph::fdHorizon);
    EXPECT_EQ(direction.count(), 0);
    graph.setProperty("FuncDirection", int(TRatioGraph::fdVertical));
    EXPECT_EQ(graph.GetFuncDirection(), TRatioGraph::fdVertical);
    ASSERT_EQ(direction.count(), 1);
    graph.SetForeColor(Fore);
    EXPECT_EQ(fore.count(), 0);
    graph.SetForeColor(0x0000FF);
    ASSERT_EQ(fore.count(), 1);
    EXPECT_EQ(fore[0][0].value<QColor>(), QColor(255, 0, 0));
}

}  // namespace
}  // namespace kel::components
