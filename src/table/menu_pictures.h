#pragma once

// The menu's pictures: loading by name with a neutral stand-in, the caption
// and banner recolouring, and the information board's figures.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <QImage>
#include <QPixmap>
#include <QString>

namespace rovan::menu {

// The program's picture `name` (":/pictures/<name>.png"). A missing picture
// gives a transparent stand-in of `fallback` size, so that drawing goes on.
QPixmap Picture(std::string_view name, QSize fallback = QSize(1, 1));
bool HasPicture(std::string_view name);

// The colour variants 1..7 of the caption and banner pictures. Variant 1
// leaves the picture as stored; any other number outside 2..7 does too.
QRgb RecolourPixel(QRgb pixel, int variant);
QImage RecolourPicture(const QImage& picture, int variant);

// The next caption colour after a click: 1 -> 2 -> ... -> 7 -> 1.
int NextCaptionColour(int colour);

// ---- The information board ----

// The page 1..7 shown in minute `minute`. Page 6 (the account's balance) needs
// a logged-in account; otherwise page 7 shows in its place.
int BoardPage(int minute, bool loggedIn);

// The name of page `page`'s digit set ("GRClock" ... "GNClock").
std::string_view BoardDigitSet(int page);

// A count as the board writes it: in full up to 999, then in thousands "K",
// millions "M" or thousand millions "G", each the whole part.
struct BoardFigure {
    std::string Text;
    std::string Suffix;
};
BoardFigure AbbreviateCount(std::int64_t value);

// Where the digits of a value text of `length` characters go: their x
// positions at y 15 and the size they are drawn at (0 x 0: as stored).
// Texts longer than six characters are not drawn (no positions).
struct DigitPlacement {
    std::vector<int> X;
    int Width = 0;
    int Height = 0;
};
DigitPlacement BoardDigits(int length);

// The clock's digits for hh:mm: x positions 14, 34, 61, 81 at y 15, the tens
// of the hour left out when it is 0. `digits` gets (x, digit) pairs.
struct ClockDigit {
    int X = 0;
    int Digit = 0;
};
std::vector<ClockDigit> ClockDigits(int hour, int minute);

}  // namespace rovan::menu
