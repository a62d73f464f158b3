#pragma once

// Geometry of the table. Every element is designed for a table of 760 x 500
// pixels and placed by one scaling rule, so the same layout serves the five
// window sizes: an element designed at x with width w is placed where the
// per-axis scale puts it, sized by the uniform scale and kept centred on its
// scaled position. All rounding is to the nearest integer, halves to even.
//
// Plain values, no widgets: the table screen, the menu screen, the flights
// and the tests all read the same numbers.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>

namespace rovan::table {

enum WindowSizes { SmallWindow = 1, FullScreen = 2, AverageWindow1 = 3, AverageWindow2 = 4, LargeWindow = 5 };

inline constexpr int DesignWidth = 760;
inline constexpr int DesignHeight = 500;

// Left edges of up to 36 cards of a fanned hand.
using FanRow = std::array<int, 36>;

class TableLayout {
public:
    TableLayout() { SetWindowSize(SmallWindow); }

    // The client size of a window size; `fullScreenClient` is used for size 2.
    static QSize TableSizeOf(int windowSize, QSize fullScreenClient = {});
    // The client size for full screen: the screen's available area less the
    // frame the window manager puts around the client (title bar, borders),
    // measured as the window's frame size against its client size, so that
    // the whole frame fits on the screen.
    static QSize FullScreenClientSize(QSize available, QSize frame, QSize client);

    // Sets the table size and the scales. The fixed sizes use their listed
    // scale (1.0, 1.3, 1.7, 2.0) on both axes; full screen scales each axis
    // by its own ratio and uses the smaller as the uniform scale.
    void SetWindowSize(int windowSize, QSize fullScreenClient = {});
    // The card size follows the scale and whether the face set is wide.
    void SetWideFaceSet(bool wide);

    int Scaled(double n) const;
    int ScaledX(double x, double w) const;
    int ScaledY(double y, double h) const;
    // An element designed at (x, y) with size w x h.
    QRect Element(int x, int y, int w, int h) const;

    // Seats 1 left, 2 top, 3 right, 4 bottom.
    QRect HandArea(int seat) const;  // its height is CardHeight
    QRect SeatPanel(int seat) const;
    QRect SpeechPlate(int seat) const;
    QRect MoveClock(int seat) const;
    QRect TableArea() const;  // the trick area
    QRect RoundPanel() const;
    QRect ChatLines() const;
    QRect ChatInput() const;
    QRect SendButton() const;

    // Where seat s's card lies inside the table element, and in the window.
    int TablePlaceX(int seat) const;  // design pixels, PlaceShift included
    int TablePlaceY(int seat) const;
    QPoint TablePlace(int seat) const;
    QPoint TablePlaceInWindow(int seat) const;

    // Positions of n cards between a and b: centred with 3-pixel gaps when
    // they fit, else overlapping from the left edge.
    FanRow FanPositions(int a, int b, int n) const;
    // The hand's card positions for a hand of n cards (relative to the hand area).
    FanRow HandPositions(int n) const { return FanPositions(0, Scaled(190), n); }

    // Window coordinates of the flights: a card leaving the middle of a
    // computer seat's hand area, a card leaving place `place` of the human's
    // hand of n cards, and where a collected trick goes for each winner.
    QPoint HandMiddleStart(int seat) const;
    QPoint HumanCardStart(int place, int handSize) const;
    QPoint TrickExit(int winner) const;

    int WindowSize = SmallWindow;
    int TableWidth = DesignWidth;
    int TableHeight = DesignHeight;
    double ScaleX = 1.0;
    double ScaleY = 1.0;
    double Scale = 1.0;
    int CardWidth = 71;
    int CardHeight = 96;
    int CardSizeMode = 1;  // 1 small bitmaps, 0 and 2 scaled PNG pictures
    bool WideFaceSet = true;
    int PlaceShift = 0;  // design pixels, 0 or 5
};

}  // namespace rovan::table
