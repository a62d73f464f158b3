// The card-style button's pictures in the red design: left cap, right cap and middle
// for the three heights, in the glossy style ("R") and the flat style ("Q"). The
// buttons recolour them at paint time. The glossy middle repeats, row by row, the
// colours the button itself draws at the standard heights, so caps and middle meet
// without a seam.
#include <QPainter>
#include <cmath>
#include <vector>

#include "art.h"

namespace artgen {
namespace {

// Row colours ($BBGGRR as the button's tables give them) of the red design.
const std::vector<unsigned> kRows30 = {0x000080, 0x000011, 0x5B5B87, 0xADADE8, 0xA3A3DF, 0x9999D7, 0x9191CF, 0x8888C8,
                                       0x7F7FC2, 0x7575BC, 0x6C6CB8, 0x6363B4, 0x5959B2, 0x5050B0, 0x242498, 0x000088,
                                       0x000090, 0x000099, 0x0000A1, 0x0000AA, 0x0000B2, 0x0000BB, 0x0000C3, 0x0000CC,
                                       0x0000D4, 0x0000DD, 0x0000E5, 0x0000EE, 0x000080};
const std::vector<unsigned> kRows45 = {
    0x000080, 0x00000B, 0x5D5D84, 0xB4B4EF, 0xAFAFE9, 0xA9A9E3, 0xA2A2DD, 0x9C9CD7, 0x9696D2, 0x9090CE, 0x8B8BC9,
    0x8585C4, 0x7F7FC1, 0x7979BD, 0x7373BA, 0x6D6DB7, 0x6767B5, 0x6161B2, 0x5B5BB2, 0x5555B0, 0x4F4FB0, 0x4A4AAF,
    0x222299, 0x000088, 0x00008D, 0x000093, 0x000099, 0x00009E, 0x0000A4, 0x0000AA, 0x0000AF, 0x0000B5, 0x0000BB,
    0x0000C0, 0x0000C6, 0x0000CC, 0x0000D1, 0x0000D7, 0x0000DD, 0x0000E3, 0x0000E8, 0x0000EE, 0x0000F4, 0x000080};
const std::vector<unsigned> kRows60 = {
    0x000080, 0x000009, 0x5E5E83, 0xB7B7F3, 0xB2B2ED, 0xAEAEE8, 0xA9A9E4, 0xA5A5E0, 0x9F9FDB, 0x9C9CD6,
    0x9797D2, 0x9393CE, 0x8E8ECA, 0x8A8AC7, 0x8686C4, 0x8181C1, 0x7D7DBE, 0x7878BD, 0x7474B9, 0x6F6FB7,
    0x6B6BB5, 0x6666B4, 0x6161B1, 0x5D5DB0, 0x5959AF, 0x5454AE, 0x5050AD, 0x4B4BAC, 0x4747AC, 0x212196,
    0x000084, 0x000088, 0x00008C, 0x000090, 0x000094, 0x000099, 0x00009D, 0x0000A1, 0x0000A5, 0x0000AA,
    0x0000AE, 0x0000B2, 0x0000B6, 0x0000BB, 0x0000BF, 0x0000C3, 0x0000C8, 0x0000CC, 0x0000D0, 0x0000D4,
    0x0000D9, 0x0000DD, 0x0000E1, 0x0000E5, 0x0000EA, 0x0000EE, 0x0000F2, 0x0000F6, 0x000080};

QColor FromBgr(unsigned bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

// Signed distance from (x, y) to a rectangle [0, w] x [0, h] with circular corners of
// radius r (negative inside).
double RoundedDistance(double x, double y, double w, double h, double r) {
    const double cx = std::clamp(x, r, w - r), cy = std::clamp(y, r, h - r);
    const double dx = x - cx, dy = y - cy;
    const bool inCore = (x >= r && x <= w - r) || (y >= r && y <= h - r);
    if (inCore) {
        // Distance to the nearest straight edge.
        return -std::min(std::min(x, w - x), std::min(y, h - y));
    }
    return std::sqrt(dx * dx + dy * dy) - r;
}

// The glossy cap: the rows of the middle bent round the button's left end. Supersampled
// per pixel, so the outline is anti-aliased.
QImage GlossyCap(const std::vector<unsigned>& rows, int capWidth, bool left) {
    const int h = static_cast<int>(rows.size());
    const double radius = std::min<double>(capWidth, h / 2.0);
    QImage im = Blank(capWidth, h);
    constexpr int kSub = 4;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < capWidth; ++x) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSub; ++sy) {
                for (int sx = 0; sx < kSub; ++sx) {
                    const double px = x + (sx + 0.5) / kSub, py = y + (sy + 0.5) / kSub;
                    // The shape reaches far to the right: only its left end is round.
                    const double d = RoundedDistance(px, py, capWidth * 3.0, h, radius);
                    if (d > 0) continue;
                    QColor c;
                    if (d > -1) c = FromBgr(rows.front());  // outline
                    else if (d > -2) c = FromBgr(rows[1]);  // dark inner line
                    else c = FromBgr(rows[y]);
                    r += c.red();
                    g += c.green();
                    b += c.blue();
                    a += 1;
                }
            }
            if (a == 0) continue;
            const double alpha = a / (kSub * kSub);
            const QColor c(qRound(r / a), qRound(g / a), qRound(b / a), qRound(255 * alpha));
            im.setPixelColor(left ? x : capWidth - 1 - x, y, c);
        }
    }
    return im;
}

QImage GlossyMiddle(const std::vector<unsigned>& rows) {
    const int h = static_cast<int>(rows.size());
    QImage im(16, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < 16; ++x) im.setPixelColor(x, y, FromBgr(rows[y]));
    return im;
}

// The flat style: a pure red pill with a soft gradient and a white inner highlight
// (pixels far from red, like the highlight, keep their colour when recoloured).
QImage FlatPart(int width, int h, int part /* 0 left, 1 middle, 2 right */) {
    const int over = 4;
    QImage im = Blank(width * over, h * over);
    {
        QPainter p(&im);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(over, over);
        // The pill is drawn across three widths so that each part is one third of it.
        const double radius = h / 2.0 - 0.5;
        const double total = width * 3.0;
        const double offset = part == 0 ? 0 : (part == 1 ? -width : -2.0 * width);
        const QRectF pill(offset + 0.5, 0.5, total - 1, h - 1);
        QLinearGradient g(0, 0, 0, h);
        g.setColorAt(0, QColor(255, 60, 50));
        g.setColorAt(0.5, QColor(230, 10, 10));
        g.setColorAt(1, QColor(150, 0, 0));
        p.setPen(QPen(QColor(110, 0, 0), 1));
        p.setBrush(g);
        p.drawPath(Rounded(pill, radius));
        QLinearGradient gloss(0, 1.5, 0, h * 0.5);
        gloss.setColorAt(0, QColor(255, 255, 255, 140));
        gloss.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(gloss);
        p.drawPath(Rounded(pill.adjusted(2, 1.5, -2, -h * 0.5), std::max(1.0, radius * 0.7)));
    }
    return im.scaled(width, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

void MakeButtonPictures(Output& out) {
    const struct {
        const char* Height;
        const std::vector<unsigned>* Rows;
        int Cap;
    } classes[] = {{"29", &kRows30, 8}, {"44", &kRows45, 13}, {"59", &kRows60, 17}};
    for (const auto& c : classes) {
        const QString n = c.Height;
        const int h = static_cast<int>(c.Rows->size());
        out.Picture("pictures", "R" + n + "_L", GlossyCap(*c.Rows, c.Cap, true));
        out.Picture("pictures", "R" + n + "_R", GlossyCap(*c.Rows, c.Cap, false));
        out.Picture("pictures", "R" + n + "_2", GlossyMiddle(*c.Rows));
        out.Picture("pictures", "Q" + n + "_L", FlatPart(c.Cap, h, 0));
        out.Picture("pictures", "Q" + n + "_R", FlatPart(c.Cap, h, 2));
        out.Picture("pictures", "Q" + n + "_2", FlatPart(16, h, 1));
    }
    out.Picture("pictures", "GFree", Blank(2, 2));
}

}  // namespace artgen
