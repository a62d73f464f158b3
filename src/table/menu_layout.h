#pragma once

// Where the main menu's controls and pictures go at one window size.
//
// The menu is designed on the 760 x 500 table. Its buttons take per-axis
// positions and widths (x by ScaleX, y by ScaleY) and the row height
// round(Scale x 30); pictures of fixed size keep their size and are centred
// on their scaled position. Every rounding is to the nearest integer with
// halves to even, like the table's own layout.

#include <array>

#include <QRect>

namespace rovan::menu {

// Round half to even, the rounding of every layout figure.
int RoundEven(double v);

struct MenuScale {
    int TableWidth = 760;
    int TableHeight = 500;
    double ScaleX = 1.0;
    double ScaleY = 1.0;
    double Scale = 1.0;

    // The fixed window sizes use their listed scale on both axes (1.0, 1.3,
    // 1.7, 2.0); full screen scales each axis by its own ratio.
    static MenuScale ForWindow(int windowSize, int tableWidth, int tableHeight);
    int Scaled(double n) const { return RoundEven(Scale * n); }
    int X(double x) const { return RoundEven(ScaleX * x); }
    int Y(double y) const { return RoundEven(ScaleY * y); }
    int RowHeight() const { return Scaled(30); }
    // A picture of fixed size w x h designed at (x, y), centred on its scaled place.
    QRect FixedPicture(double x, double y, int w, int h) const;
    // A table element designed at (x, y, w, h): scaled size, centred on its
    // per-axis place (the table layout's ScaledX / ScaledY).
    QRect Element(double x, double y, double w, double h) const;
};

// Whether the clock and the information board show: in the two largest
// windows, and full screen when the table is larger than "Average window 2".
bool ClocksShown(int windowSize, int tableWidth, int tableHeight);

struct MenuLayout {
    MenuScale S;
    int RowHeight = 30;
    QRect Panel4;                  // club heading
    std::array<QRect, 5> Members;  // Button1..Button5
    QRect Button6;                 // "New Player"
    std::array<QRect, 3> Records;  // Panel1..Panel3 (placed, kept hidden)
    QRect Button9;                 // "Top Ten"
    QRect Button10;                // "Options"
    QRect Button11;                // "Exit"
    QRect BHistory;
    QRect BMode;
    QRect ImTitle;
    QRect Gif1, Gif2;             // animated pictures and their frames
    QRect SvLeft, SvRight;        // side pictures with the flames
    std::array<QRect, 6> Flames;  // 20 x 30 each
    bool Clocks = false;
    QRect Clock1, Clock2;    // clock and information board, 115 x 64
    QRect ImHp, ImTR, ImAc;  // help, tournament, account icons (48 x 48)
    QRect Caption;           // caption picture "Cap" + language suffix
    QRect Banner;            // "Elite" / "Net__"
};

// `calendarShift` is the side pictures' move outwards while holiday pictures show (0 here).
MenuLayout LayoutMenu(int windowSize, int tableWidth, int tableHeight, int calendarShift = 0);

// Which frame of the six flame frames each flame shows in a phase 0..5.
int FlameFrame(int phase, int flame);

}  // namespace rovan::menu
