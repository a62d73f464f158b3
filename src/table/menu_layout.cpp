/*
 * Computes where every control and picture of the main menu goes for one window size and table
 * size. ForWindow derives the per-axis scales and the uniform scale (the smaller of the two).
 * LayoutMenu then places the buttons in rows of RowHeight through X, Y and Scaled, the fixed-size
 * pictures through FixedPicture, the caption and banner through Element, the flames from the side
 * pictures' corners, and the clocks from the side pictures and the buttons under them. Every
 * figure passes through RoundEven, and FlameFrame maps an animation phase and a flame to one of
 * six frame pictures.
 */
#include "table/menu_layout.h"

#include <algorithm>
#include <cmath>

namespace rovan::menu {

// Works from the floor and the fraction: 2.5 gives floor 2, fraction 0.5 and an even floor, so 2;
// 3.5 gives 4; -0.5 gives floor -1, which is odd, so 0.
int RoundEven(double v) {
    // std::nearbyint rounds in the current mode, which is to nearest with
    // ties to even unless someone changed it; do it by hand to be sure.
    const double f = std::floor(v);
    const double d = v - f;
    double r = f;
    if (d > 0.5 || (d == 0.5 && std::fmod(f, 2.0) != 0.0)) r = f + 1.0;
    return static_cast<int>(r);
}

// A window size outside 2..5 falls to the default and gets scale 1.0. In full screen a 1520 x 750
// table gives ScaleX 2.0, ScaleY 1.5 and Scale 1.5.
MenuScale MenuScale::ForWindow(int windowSize, int tableWidth, int tableHeight) {
    MenuScale s;
    s.TableWidth = tableWidth;
    s.TableHeight = tableHeight;
    switch (windowSize) {
        case 2:
            s.ScaleX = tableWidth / 760.0;
            s.ScaleY = tableHeight / 500.0;
            break;
        case 3: s.ScaleX = s.ScaleY = 1.3; break;
        case 4: s.ScaleX = s.ScaleY = 1.7; break;
        case 5: s.ScaleX = s.ScaleY = 2.0; break;
        default: s.ScaleX = s.ScaleY = 1.0; break;
    }
    s.Scale = std::min(s.ScaleX, s.ScaleY);
    return s;
}

// Adding (ScaleX - 1) * w / 2 keeps the unscaled picture centred where a scaled one would be: at
// 1.3 a 160-wide picture at x 7 gets X(7) = 9 plus 24, so left 33.
QRect MenuScale::FixedPicture(double x, double y, int w, int h) const {
    const int left = X(x) + RoundEven((ScaleX - 1.0) * w / 2.0);
    const int top = Y(y) + RoundEven((ScaleY - 1.0) * h / 2.0);
    return {left, top, w, h};
}

// The offset is nonzero only when the axes differ, and it centres the uniformly scaled element in
// its per-axis span: with ScaleX 2.0 and Scale 1.5 the caption (x 180, w 400) gets left 360 + 100
// = 460 and width 600, centred at 760 like the span 360..1160.
QRect MenuScale::Element(double x, double y, double w, double h) const {
    const int left = X(x) + RoundEven((ScaleX - Scale) * w / 2.0);
    const int top = Y(y) + RoundEven((ScaleY - Scale) * h / 2.0);
    return {left, top, Scaled(w), Scaled(h)};
}

bool ClocksShown(int windowSize, int tableWidth, int tableHeight) {
    return windowSize == 4 || windowSize == 5 || (windowSize == 2 && tableWidth > 1290 && tableHeight > 850);
}

MenuLayout LayoutMenu(int windowSize, int tableWidth, int tableHeight, int calendarShift) {
    MenuLayout m;
    const MenuScale s = MenuScale::ForWindow(windowSize, tableWidth, tableHeight);
    m.S = s;
    const int row = s.RowHeight();
    m.RowHeight = row;
    auto button = [&](double x, int top, double w) { return QRect(s.X(x), top, s.X(w), row); };

    // The club block hangs from Y(265): the heading one row plus a scaled gap of 10 above it, five
    // member rows, then Button6 after another gap. At scale 1.0 the rows are at 225, 265..385 and
    // 425.
    const int clubTop = s.Y(265);
    m.Panel4 = button(180, clubTop - row - s.Scaled(10), 400);
    for (int k = 0; k < 5; ++k) m.Members[k] = button(180, clubTop + k * row, 400);
    m.Button6 = button(280, clubTop + 5 * row + s.Scaled(10), 200);
    for (int k = 0; k < 3; ++k) m.Records[k] = button(230, s.Y(90) + k * row, 300);
    m.Button9 = button(40, s.Y(225), 100);
    m.Button10 = button(620, s.Y(225), 100);
    m.Button11 = button(330, s.Y(465), 100);
    m.BHistory = button(40, s.Y(255), 100);
    m.BMode = button(620, s.Y(255), 100);

    // The title starts Scaled(5) above the first record row and spans the three record rows, so it
    // covers the hidden records.
    m.ImTitle = QRect(s.X(230), s.Y(90) - s.Scaled(5), s.X(300), 3 * row);
    m.Gif1 = s.FixedPicture(7, 290, 160, 200);
    m.Gif2 = s.FixedPicture(592, 290, 160, 200);
    // calendarShift moves the left picture left and the right picture right by the same design
    // pixels.
    m.SvLeft = s.FixedPicture(60 - calendarShift, 30, 100, 200);
    m.SvRight = s.FixedPicture(600 + calendarShift, 30, 100, 200);

    // Three flames on each side picture, by their offsets from its corner.
    static constexpr std::array<QPoint, 3> FlameOffsets = {QPoint(16, 15), QPoint(41, 1), QPoint(66, 15)};
    // The side pictures keep their size, so the flame offsets and the 20 x 30 size are not scaled.
    for (int f = 0; f < 3; ++f) {
        m.Flames[f] = QRect(m.SvLeft.topLeft() + FlameOffsets[f], QSize(20, 30));
        m.Flames[f + 3] = QRect(m.SvRight.topLeft() + FlameOffsets[f], QSize(20, 30));
    }

    m.Clocks = ClocksShown(windowSize, tableWidth, tableHeight);
    auto under = [](const QRect& side, const QRect& button9) {
        // Puts the clock midway between the side picture's bottom (its top plus its fixed height
        // 200) and the button's top, then raises it by 36. At 1.7: side top 121, Button9 top 382,
        // gap (382 - 321) / 2 = 30.5 rounds to 30, so top 315.
        const int top = side.top() + 200 + RoundEven((button9.top() - side.top() - 200) / 2.0) - 36;
        return QRect(side.left() - 7, top, 115, 64);
    };
    m.Clock1 = under(m.SvLeft, m.Button9);
    m.Clock2 = under(m.SvRight, m.Button10);

    // The icons keep fixed, unscaled places; the account icon stays 5 pixels in from the right
    // edge.
    m.ImHp = QRect(5, 111, 48, 48);
    m.ImTR = QRect(5, 164, 48, 48);
    m.ImAc = QRect(tableWidth - 53, 164, 48, 48);

    m.Caption = s.Element(180, 12, 400, 70);
    m.Banner = s.Element(205, 183, 350, 40);
    return m;
}

int FlameFrame(int phase, int flame) {
    // Rows: the phase; columns: flames 1..6 (three on each side picture).
    static constexpr int Frames[6][6] = {
        {0, 1, 2, 2, 0, 3}, {1, 2, 3, 1, 5, 0}, {2, 3, 4, 0, 1, 4},
        {3, 4, 5, 5, 4, 1}, {4, 5, 0, 4, 2, 5}, {5, 0, 1, 3, 3, 2},
    };
    // Any phase or flame outside the table's range gives frame 0.
    if (phase < 0 || phase > 5 || flame < 1 || flame > 6) return 0;
    return Frames[phase][flame - 1];
}

}  // namespace rovan::menu
