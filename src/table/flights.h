#pragma once

// The stepping rule of a flying card: one pixel at a time along the major
// axis, the other coordinate rounded (halves to even) onto the straight line;
// and the pace of the steps by the game speed.

#include <QPoint>
#include <vector>

namespace rovan::table {

struct FlightLine {
    QPoint From;
    QPoint To;
    // Steps to the end: the longer of the two distances.
    int Steps() const;
    // The position after `k` steps (k is clamped to 0..Steps()).
    QPoint At(int k) const;
};

// Milliseconds per step at speed 1 (slowest) .. 6 (fastest): 2 ms and 1 ms
// for speeds 1 and 2, a millisecond every second and every third step for
// 3 and 4; 5 and 6 wait for nothing but their drawing.
double MsPerStep(int speed);
// How many steps a flight has made after `elapsedMs`.
int StepsReached(double elapsedMs, int speed);
// A flight of several cards: each follows its own line one step per step;
// the flight ends when the longest line is done.
int GroupSteps(const std::vector<FlightLine>& lines);

}  // namespace rovan::table
