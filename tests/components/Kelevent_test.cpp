// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/Kelevent.h"

#include <QObject>

#include <gtest/gtest.h>

#include <memory>

namespace kel::components {
namespace {

struct Receiver {
    double last = 0;
    void Half(double& v, double t) { v = t / 2; last = t; }
    void Same(double& v, double t) { v = t; }
    virtual void Virtual(double& v, double) { v = -1; }
    virtual ~Receiver() = default;
};

using TEvent = TMethodEvent<double&, double>;

TEST(MethodEvent, AssignedCallsAndCompares)
{
    Receiver a, b;
    TEvent none;
    EXPECT_FALSE(none.Assigned());
    const TEvent half(&a, &Receiver::Half);
    ASSERT_TRUE(half.Assigned());
    double v = 0;
    half(v, 3.0);
    EXPECT_EQ(v, 1.5);
    EXPECT_EQ(a.last, 3.0);

    EXPECT_TRUE(half == TEvent(&a, &Receiver::Half));
    EXPECT_FALSE(half == TEvent(&a, &Receiver::Same));
    EXPECT_FALSE(half == TEvent(&b, &Receiver::Half));
    EXPECT_FALSE(half == none);
    EXPECT_TRUE(none == TEvent());
    EXPECT_TRUE(TEvent(&a, &Receiver::Virtual) == TEvent(&a, &Receiver::Virtual));
    EXPECT_FALSE(TEvent(&a, &Receiver::Virtual) == TEvent(&a, &Receiver::Same));
}

// A second base first, so that the Base part does not start at the object's
// address: the call must reach it through the adjusted pointer.
struct Other {
    virtual ~Other() = default;
    double pad = 0;
};
struct Base {
    double factor = 2;
    void Scale(double& v, double t) { v = factor * t; }
    virtual ~Base() = default;
};
struct Derived : Other, Base {
    double Offset = 10;
    void Shift(double& v, double t) const { v = Offset + t; }
};

TEST(MethodEvent, ConstAndBaseMembersAndCallables)
{
    Derived d;
    d.factor = 3;
    const Derived& constant = d;
    double captured = 100;
    const struct {
        const char* what;
        TEvent event;
        double expected;
    } cases[] = {
        {"base member through a derived pointer", TEvent(&d, &Derived::Scale), 6},
        {"const member on a const object", TEvent(&constant, &Derived::Shift), 12},
        {"capturing lambda", TEvent([&captured](double& v, double t) { v = captured + t; }), 102},
        {"plain function", TEvent(+[](double& v, double t) { v = -t; }), -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.event.Assigned());
        double v = 0;
        c.event(v, 2.0);
        EXPECT_EQ(v, c.expected);
        const TEvent copy = c.event;
        EXPECT_TRUE(copy == c.event);
    }
    EXPECT_FALSE(cases[0].event == cases[1].event);
    const auto lambda = [](double& v, double) { v = 1; };
    EXPECT_FALSE(TEvent(lambda) == TEvent(lambda)) << "each wrapping is a callable of its own";
}

// An event whose receiver is a QObject stops with the receiver: a call after
// its deletion neither reaches it nor crashes.
TEST(MethodEvent, DeletedQObjectReceiverIsNeverCalled)
{
    struct Counter : QObject {
        int* calls;
        explicit Counter(int* c) : calls(c) {}
        void Count(double&, double) { ++*calls; }
    };
    int calls = 0;
    auto receiver = std::make_unique<Counter>(&calls);
    const TEvent event(receiver.get(), &Counter::Count);
    const TEvent copy = event;
    double v = 0;
    event(v, 0);
    EXPECT_EQ(calls, 1);
    receiver.reset();
    EXPECT_FALSE(event.Assigned());
    EXPECT_FALSE(copy.Assigned());
    event(v, 0);
    copy(v, 0);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace kel::components
