#include "components/Kelevent.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kel::components
