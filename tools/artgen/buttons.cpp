// The card-style button's pictures in the red design: left cap, right cap and middle
// for the three heights, in the glossy style ("R") and the flat style ("Q"). The
// buttons recolour them at paint time. The glossy middle repeats, row by row, the
// colours the button itself draws at the standard heights, so caps and middle meet
// without a seam.
#include <QPainter>
#include <cmath>
#include <span>

#include "art.h"
#include "table/button_rows.h"

namespace artgen {
namespace {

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
QImage GlossyCap(std::span<const unsigned> rows, int capWidth, bool left) {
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

QImage GlossyMiddle(std::span<const unsigned> rows) {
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
        std::span<const unsigned> Rows;
        int Cap;
    } classes[] = {{"29", rovan::table::ButtonRows30, 8},
                   {"44", rovan::table::ButtonRows45, 13},
                   {"59", rovan::table::ButtonRows60, 17}};
    for (const auto& c : classes) {
        const QString n = c.Height;
        const int h = static_cast<int>(c.Rows.size());
        out.Picture("pictures", "R" + n + "_L", GlossyCap(c.Rows, c.Cap, true));
        out.Picture("pictures", "R" + n + "_R", GlossyCap(c.Rows, c.Cap, false));
        out.Picture("pictures", "R" + n + "_2", GlossyMiddle(c.Rows));
        out.Picture("pictures", "Q" + n + "_L", FlatPart(c.Cap, h, 0));
        out.Picture("pictures", "Q" + n + "_R", FlatPart(c.Cap, h, 2));
        out.Picture("pictures", "Q" + n + "_2", FlatPart(16, h, 1));
    }
    out.Picture("pictures", "GFree", Blank(2, 2));
}

}  // namespace artgen
