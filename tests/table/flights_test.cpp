#include "table/flights.h"

#include <gtest/gtest.h>

namespace rovan::table {
namespace {

TEST(Flights, ExampleFlightStepsOnTheLineWithHalvesToEven) {
    const FlightLine line{{10, 100}, {110, 150}};
    EXPECT_EQ(line.Steps(), 100);
    const int expectedY[] = {100, 101, 102, 102, 102, 103, 104};
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(line.At(k), QPoint(10 + k, expectedY[k - 1])) << "step " << k;
    EXPECT_EQ(line.At(100), QPoint(110, 150));
    EXPECT_EQ(line.At(500), QPoint(110, 150));
}

TEST(Flights, SteepAndBackwardLinesStepTheMajorAxis) {
    const FlightLine up{{50, 300}, {40, 100}};
    EXPECT_EQ(up.Steps(), 200);
    EXPECT_EQ(up.At(1), QPoint(50, 299));
    EXPECT_EQ(up.At(100), QPoint(45, 200));
    const FlightLine left{{200, 10}, {100, 10}};
    EXPECT_EQ(left.At(30), QPoint(170, 10));
}

TEST(Flights, PaceBySpeed) {
    // The example flight of 100 steps lasts at least 200 ms at speed 1 and 50 ms at speed 3.
    EXPECT_GE(100 * MsPerStep(1), 200.0);
    EXPECT_GE(100 * MsPerStep(3), 50.0);
    for (int speed = 1; speed < 6; ++speed) EXPECT_GT(MsPerStep(speed), MsPerStep(speed + 1)) << speed;
    EXPECT_EQ(StepsReached(199.9, 1), 99);
    EXPECT_EQ(StepsReached(200.0, 1), 100);
    EXPECT_EQ(StepsReached(-5, 4), 0);
}

TEST(Flights, GroupEndsWithTheLongestLine) {
    const std::vector<FlightLine> trick = {
        {{264, 200}, {831, 178}}, {{341, 150}, {831, 178}}, {{418, 200}, {831, 178}}, {{341, 250}, {831, 178}}};
    EXPECT_EQ(GroupSteps(trick), 567);
    // Every card of a trick won by seat 3 ends right of a 760-wide window.
    for (const FlightLine& l : trick) EXPECT_EQ(l.At(GroupSteps(trick)).x(), 760 + 71);
}

}  // namespace
}  // namespace rovan::table
