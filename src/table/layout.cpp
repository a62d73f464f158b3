/*
 * Turns the table's fixed design coordinates into window pixels for the chosen window size.
 * SetWindowSize fixes the table size and the X, Y and common scales, then SetWideFaceSet derives
 * the card size from the common scale; every rectangle and point query reads these fields, so they
 * hold only after SetWindowSize. Seats 1..4 index the design tables, seat 4 being the human's
 * hand.
 */
#include "table/layout.h"

#include <cmath>

namespace rovan::table {

namespace {

int Round(double v) { return static_cast<int>(std::nearbyint(v)); }

struct Design {
    int X, Y;
};
// Design positions by seat 1..4 (index 0 is seat 1).
constexpr std::array<Design, 4> HandDesign = {{{10, 178}, {285, 8}, {560, 178}, {285, 395}}};
constexpr std::array<Design, 4> PanelDesign = {{{28, 300}, {123, 18}, {578, 300}, {123, 402}}};
constexpr std::array<Design, 4> PlateDesign = {{{23, 278}, {299, 108}, {574, 278}, {299, 372}}};
constexpr std::array<int, 4> PlaceX = {0, 77, 154, 77};
constexpr std::array<int, 4> PlaceY = {50, 0, 50, 100};

// Seats outside 1..4 are clamped: 0 reads seat 1, 7 reads seat 4.
std::size_t Index(int seat) { return static_cast<std::size_t>(seat < 1 ? 0 : (seat > 4 ? 3 : seat - 1)); }

}  // namespace

QSize TableLayout::TableSizeOf(int windowSize, QSize fullScreenClient) {
    switch (windowSize) {
        case FullScreen:
            // An invalid or empty full-screen client falls back to the design size.
            return fullScreenClient.isValid() && !fullScreenClient.isEmpty() ? fullScreenClient
                                                                             : QSize(DesignWidth, DesignHeight);
        case AverageWindow1: return {990, 650};
        case AverageWindow2: return {1290, 850};
        case LargeWindow: return {1520, 1000};
        default: return {DesignWidth, DesignHeight};
    }
}

QSize TableLayout::FullScreenClientSize(QSize available, QSize frame, QSize client) {
    // Window decoration is the frame minus the client, never negative: available 1920x1040 with
    // 16x39 of margins leaves 1904x1001.
    const QSize margins = (frame - client).expandedTo(QSize(0, 0));
    return (available - margins).expandedTo(QSize(0, 0));
}

void TableLayout::SetWindowSize(int windowSize, QSize fullScreenClient) {
    if (windowSize < SmallWindow || windowSize > LargeWindow) windowSize = SmallWindow;
    WindowSize = windowSize;
    const QSize size = TableSizeOf(windowSize, fullScreenClient);
    TableWidth = size.width();
    TableHeight = size.height();
    switch (windowSize) {
        case FullScreen:
            ScaleX = double(TableWidth) / DesignWidth;
            ScaleY = double(TableHeight) / DesignHeight;
            break;
        case AverageWindow1: ScaleX = ScaleY = 1.3; break;
        case AverageWindow2: ScaleX = ScaleY = 1.7; break;
        case LargeWindow: ScaleX = ScaleY = 2.0; break;
        default: ScaleX = ScaleY = 1.0; break;
    }
    // The common scale is the smaller axis, so full screen keeps sizes proportional and spreads
    // the extra along the longer axis.
    Scale = std::min(ScaleX, ScaleY);
    // Called last so the card size follows the new Scale.
    SetWideFaceSet(WideFaceSet);
}

void TableLayout::SetWideFaceSet(bool wide) {
    WideFaceSet = wide;
    if (Scale < 1.3) {
        CardWidth = 71;
        CardHeight = 96;
        CardSizeMode = 1;
    } else if (Scale < 2.0) {
        // At 1.3 this gives 92 or 79 wide and 125 high; at 1.7, 121 or 104 and 163.
        CardWidth = Scaled(wide ? 71 : 61);
        CardHeight = Scaled(96);
        CardSizeMode = 0;
    } else {
        CardWidth = wide ? 146 : 126;
        CardHeight = 198;
        CardSizeMode = 2;
    }
    // Five design pixels is half the ten by which narrow large faces are narrower than wide ones.
    PlaceShift = (wide || WindowSize == SmallWindow) ? 0 : 5;
}

int TableLayout::Scaled(double n) const { return Round(Scale * n); }

// Adds half the element's extra width when ScaleX exceeds Scale, centring it in its stretched
// slot: ScaleX 1.5, Scale 1.2, x 10, w 155 give 15 + 23 = 38.
int TableLayout::ScaledX(double x, double w) const { return Round(ScaleX * x) + Round((ScaleX - Scale) * w / 2); }

int TableLayout::ScaledY(double y, double h) const { return Round(ScaleY * y) + Round((ScaleY - Scale) * h / 2); }

QRect TableLayout::Element(int x, int y, int w, int h) const {
    return {ScaledX(x, w), ScaledY(y, h), Scaled(w), Scaled(h)};
}

QRect TableLayout::HandArea(int seat) const {
    const Design d = HandDesign[Index(seat)];
    // Width follows the common scale but height is the card height, matching the cards drawn in
    // it.
    return {ScaledX(d.X, 190), ScaledY(d.Y, 96), Scaled(190), CardHeight};
}

QRect TableLayout::SeatPanel(int seat) const {
    const Design d = PanelDesign[Index(seat)];
    return Element(d.X, d.Y, 155, 95);
}

QRect TableLayout::SpeechPlate(int seat) const {
    const Design d = PlateDesign[Index(seat)];
    return Element(d.X, d.Y, 160, 20);
}

QRect TableLayout::MoveClock(int seat) const {
    const QRect plate = SpeechPlate(seat);
    const int side = plate.height();
    // Seat 3's clock sits left of its plate with a scaled 10 gap before it; the others sit 10 to
    // the right.
    const int left = seat == 3 ? plate.left() - Scaled(10) - Scaled(20) : plate.left() + plate.width() + Scaled(10);
    return {left, plate.top(), side, side};
}

QRect TableLayout::TableArea() const { return Element(264, 150, 232, 200); }
QRect TableLayout::RoundPanel() const { return Element(10, 5, 110, 160); }
QRect TableLayout::ChatLines() const { return Element(615, 30, 130, 90); }

QRect TableLayout::ChatInput() const {
    const QRect lines = ChatLines();
    const int bottom = lines.top() + lines.height();
    // Centres the 20-high field in the 35-high band of the send button: at scale 1 it starts 1 +
    // nearbyint(7.5) = 9 below the lines, leaving 36 for the button and its gap.
    return {lines.left(), bottom + Scaled(1) + Round((Scaled(35) - Scaled(20)) / 2.0), lines.width() - Scaled(36),
            Scaled(20)};
}

QRect TableLayout::SendButton() const {
    const QRect lines = ChatLines();
    return {lines.left() + lines.width() - Scaled(35), lines.top() + lines.height() + Scaled(1), Scaled(35),
            Scaled(35)};
}

int TableLayout::TablePlaceX(int seat) const { return PlaceX[Index(seat)] + PlaceShift; }
int TableLayout::TablePlaceY(int seat) const { return PlaceY[Index(seat)]; }

QPoint TableLayout::TablePlace(int seat) const { return {Scaled(TablePlaceX(seat)), Scaled(TablePlaceY(seat))}; }

QPoint TableLayout::TablePlaceInWindow(int seat) const { return TableArea().topLeft() + TablePlace(seat); }

FanRow TableLayout::FanPositions(int a, int b, int n) const {
    FanRow x{};
    if (n <= 0) return x;
    n = std::min(n, 36);
    const int W = b - a;
    const int h = CardWidth + 3;
    const int mid = a + Round(W / 2.0);
    // Cards fit with a 3-pixel gap and are centred: a 0..760, n 6, width 71 starts at 158 and
    // steps 74.
    if (h <= double(W) / n) {
        for (int i = 1; i <= n; ++i) x[i - 1] = Round(mid - n * h / 2.0 + (i - 1) * h);
        return x;
    }
    // The cards overlap. The step is taken in extended precision with the
    // overlap held as a double, which can give one less than the exact
    // quotient when that is a whole number: hands keep their known look.
    const long double perCard = static_cast<long double>(W) / n;
    const double o = static_cast<double>(h - perCard);
    // Example: W 190, n 6, h 74 gives perCard 31.67, overlap 42.33 and step 23, the last card
    // ending at a + 186.
    const int step = n > 1 ? static_cast<int>(perCard - static_cast<long double>(o) / (n - 1)) : 0;
    for (int i = 1; i <= n; ++i) x[i - 1] = a + (i - 1) * step;
    return x;
}

QPoint TableLayout::HandMiddleStart(int seat) const {
    const QRect hand = HandArea(seat);
    return {Round(hand.left() + hand.width() / 2.0 - CardWidth / 2.0), hand.top()};
}

QPoint TableLayout::HumanCardStart(int place, int handSize) const {
    const QRect hand = HandArea(4);
    const FanRow row = HandPositions(handSize);
    const int i = place < 1 ? 0 : (place > 36 ? 35 : place - 1);
    return {hand.left() + row[i], hand.top()};
}

QPoint TableLayout::TrickExit(int winner) const {
    switch (winner) {
        // Each exit lies just off the table on the winner's side; any winner but 1..3 leaves at
        // the bottom.
        case 1: return {-CardWidth, HandArea(1).top()};
        case 2: return {HandMiddleStart(2).x(), -CardHeight};
        case 3: return {TableWidth + CardWidth, HandArea(3).top()};
        default: return {HandMiddleStart(4).x(), TableHeight};
    }
}

}  // namespace rovan::table
