#include "table/menu_pictures.h"

#include <QFile>
#include <algorithm>
#include <cstdlib>

#include "table/menu_layout.h"

namespace rovan::menu {

namespace {
// The size is passed with the data, so the name need not end in a NUL.
QString PicturePath(std::string_view name) {
    return QStringLiteral(":/pictures/") + QString::fromUtf8(name.data(), qsizetype(name.size())) +
           QStringLiteral(".png");
}
}  // namespace

bool HasPicture(std::string_view name) { return QFile::exists(PicturePath(name)); }

QPixmap Picture(std::string_view name, QSize fallback) {
    QPixmap p(PicturePath(name));
    if (!p.isNull()) return p;
    QPixmap standIn(fallback.expandedTo(QSize(1, 1)));
    standIn.fill(Qt::transparent);
    return standIn;
}

// Only red, green and blue move; alpha is kept. Variant 2 changes only pixels where red is above
// both others: r 200, g 100, b 50 gives b = 35 and g = 35 + RoundEven(165 * 0.4) = 101. Variant 5
// puts old blue in red and old red in green and blue.
QRgb RecolourPixel(QRgb pixel, int variant) {
    int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    switch (variant) {
        case 2:
            if (g < r && b < r) {
                b = RoundEven(std::min(b, g) * 0.7);
                g = b + RoundEven(std::abs(r - b) * 0.4);
            }
            break;
        case 3: g = r; break;
        case 4: std::swap(r, g); break;
        case 5: {
            const int oldR = r;
            r = b;
            g = oldR;
            b = oldR;
            break;
        }
        case 6: std::swap(r, b); break;
        case 7: b = r; break;
        default: break;
    }
    return qRgba(r, g, b, qAlpha(pixel));
}

QImage RecolourPicture(const QImage& picture, int variant) {
    // Out-of-range variants and null images come back unconverted; the others are converted to
    // ARGB32 so that each scan line is an array of QRgb.
    if (variant < 2 || variant > 7 || picture.isNull()) return picture;
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) line[x] = RecolourPixel(line[x], variant);
    }
    return out;
}

// Any colour outside 1..6, 7 included, goes to 1.
int NextCaptionColour(int colour) { return colour >= 1 && colour < 7 ? colour + 1 : 1; }

int BoardPage(int minute, bool loggedIn) {
    // The double modulo keeps negative minutes in 0..6. Minute 13 gives page 7; minute 12 gives
    // page 6, or page 7 when not logged in.
    const int page = ((minute % 7) + 7) % 7 + 1;
    return page == 6 && !loggedIn ? 7 : page;
}

std::string_view BoardDigitSet(int page) {
    static constexpr std::string_view Sets[7] = {"GRClock", "GAClock", "GGClock", "GYClock",
                                                 "GVClock", "GLClock", "GNClock"};
    // The clamp gives the first or last set for a page out of range.
    return Sets[std::clamp(page, 1, 7) - 1];
}

// The divisions truncate: 1500 gives "1" and "K", and 999999 gives "999" and "K". Every negative
// value takes the first branch.
BoardFigure AbbreviateCount(std::int64_t value) {
    if (value <= 999) return {std::to_string(value), ""};
    if (value <= 999999) return {std::to_string(value / 1000), "K"};
    if (value <= 999999999) return {std::to_string(value / 1000000), "M"};
    return {std::to_string(value / 1000000000), "G"};
}

// Lengths 4..6 squeeze the digits to the given width and a height of 40; lengths 0 and above 6 get
// no positions.
DigitPlacement BoardDigits(int length) {
    switch (length) {
        case 1: return {{50}, 0, 0};
        case 2: return {{38, 58}, 0, 0};
        case 3: return {{29, 49, 69}, 0, 0};
        case 4: return {{27, 42, 57, 72}, 15, 40};
        case 5: return {{28, 40, 52, 64, 76}, 12, 40};
        case 6: return {{15, 24, 33, 42, 51, 60}, 9, 40};
        default: return {};
    }
}

// At 9:05 this gives (34, 9), (61, 0), (81, 5), with no tens of the hour.
std::vector<ClockDigit> ClockDigits(int hour, int minute) {
    std::vector<ClockDigit> d;
    if (hour / 10 != 0) d.push_back({14, hour / 10});
    d.push_back({34, hour % 10});
    d.push_back({61, minute / 10});
    d.push_back({81, minute % 10});
    return d;
}

}  // namespace rovan::menu
