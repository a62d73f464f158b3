/*
 * Computes a flying card's pixel path and how far along it a flight has come after a given time at
 * a game speed.
 */
#include "table/flights.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace rovan::table {

int FlightLine::Steps() const { return std::max(std::abs(To.x() - From.x()), std::abs(To.y() - From.y())); }

QPoint FlightLine::At(int k) const {
    const int x0 = From.x(), y0 = From.y();
    const int dx = To.x() - x0, dy = To.y() - y0;
    k = std::clamp(k, 0, Steps());
    // A zero-length line (From equal to To) returns here, so neither division below sees a zero
    // divisor.
    if (k == 0) return From;
    if (std::abs(dx) >= std::abs(dy)) {
        const int x = To.x() >= x0 ? x0 + k : x0 - k;
        // Example: From (0,0) to (10,3), k 5 gives x 5 and y nearbyint(1.5) = 2.
        const int y = static_cast<int>(std::nearbyint(double(dy) * (x - x0) / dx + y0));
        return {x, y};
    }
    const int y = To.y() >= y0 ? y0 + k : y0 - k;
    const int x = static_cast<int>(std::nearbyint(double(dx) * (y - y0) / dy + x0));
    return {x, y};
}

double MsPerStep(int speed) {
    switch (speed) {
        case 1: return 2.0;
        case 2: return 1.0;
        case 3: return 1.0 / 2;
        case 4: return 1.0 / 3;
        case 5: return 0.2;
        default: return 0.1;
    }
}

int StepsReached(double elapsedMs, int speed) {
    if (elapsedMs <= 0) return 0;
    // Truncated: 5 ms at speed 1 (2 ms a step) makes 2 steps; speeds outside 1..6 take the fastest
    // pace.
    return static_cast<int>(elapsedMs / MsPerStep(speed));
}

int GroupSteps(const std::vector<FlightLine>& lines) {
    int steps = 0;
    for (const FlightLine& l : lines) steps = std::max(steps, l.Steps());
    return steps;
}

}  // namespace rovan::table
