// Card backs (one per weekday) and the suit icons.
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>

#include "art.h"

namespace artgen {

QImage SmallFaceFrom(const QImage& full71x96);  // faces.cpp

namespace {

// One back design: the ground is a gradient from Light through Dark to a darker Light along the
// inner rectangle's diagonal, and Pattern picks the case of DrawPattern drawn over it; a value
// outside 0..6 leaves the ground plain.
struct BackStyle {
    const char* Name;
    QColor Dark, Light;  // ground colours
    int Pattern;         // 0 lattice, 1 diamonds, 2 rings, 3 stripes, 4 scales, 5 stars, 6 suits
};

// MakeCardPictures writes two pictures per entry, one under Name and one under Name plus "B", so
// each Name has to differ from the others and from the suit icon names; a repeated name would
// overwrite an earlier picture.
const BackStyle kBacks[] = {
    {"Ob01Mo", QColor(22, 52, 140), QColor(64, 110, 210), 0}, {"Ob02Tu", QColor(140, 16, 28), QColor(210, 52, 60), 1},
    {"Ob03We", QColor(14, 92, 52), QColor(52, 160, 96), 2},   {"Ob04Th", QColor(78, 28, 120), QColor(140, 84, 190), 3},
    {"Ob05Fr", QColor(110, 20, 48), QColor(184, 64, 96), 4},  {"Ob06Su", QColor(14, 24, 72), QColor(48, 70, 150), 5},
    {"Ob07Su", QColor(150, 96, 14), QColor(222, 170, 60), 6},
};

// Builds a closed star with 2 * points vertices, alternating the outer and inner radius, each pi /
// points apart and starting at the top; for 5 points that is 10 vertices 36 degrees apart.
QPainterPath Star(QPointF c, double outer, double inner, int points) {
    QPainterPath p;
    for (int i = 0; i < points * 2; ++i) {
        const double r = (i % 2) ? inner : outer;
        const double a = -M_PI / 2 + i * M_PI / points;
        const QPointF q(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0) p.moveTo(q);
        else p.lineTo(q);
    }
    p.closeSubpath();
    return p;
}

// A crown over a heart: the king of hearts, the game's own card, as the back's emblem.
void Emblem(QPainter& p, QPointF c, double size, const QColor& ink) {
    // The heart fills a 0.84 * size square reaching from 0.18 * size above the centre to 0.66 *
    // size below it, and the crown spans 0.62 to 0.22 * size above the centre, so the two shapes
    // do not overlap.
    const QRectF heart(c.x() - size * 0.42, c.y() - size * 0.18, size * 0.84, size * 0.84);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(SuitPath(Suit::Hearts, heart));
    QPainterPath crown;
    const double w = size * 0.6, top = c.y() - size * 0.62, base = c.y() - size * 0.22;
    const double l = c.x() - w / 2;
    crown.moveTo(l, base);
    crown.lineTo(l - size * 0.03, top + size * 0.12);
    crown.lineTo(l + w * 0.25, top + size * 0.26);
    crown.lineTo(c.x(), top);
    crown.lineTo(l + w * 0.75, top + size * 0.26);
    crown.lineTo(l + w + size * 0.03, top + size * 0.12);
    crown.lineTo(l + w, base);
    crown.closeSubpath();
    p.drawPath(crown);
    // Three balls are drawn: the middle one on the peak at top, and the outer two 0.12 * size
    // lower, level with the side points; the pen is still off, so they are filled with ink only.
    for (double fx : {-0.03, 0.5, 1.03}) {
        const double y = fx == 0.5 ? top : top + size * 0.12;
        p.drawEllipse(QPointF(l + w * fx, y), size * 0.05, size * 0.05);
    }
}

// Every measure is a multiple of the design unit u, so both back sizes show the same pattern at
// scale; the caller has already clipped to the inner rounded rectangle, so the loops may run past
// r.
void DrawPattern(QPainter& p, const QRectF& r, const BackStyle& s, double u) {
    const QColor line = s.Light.lighter(130);
    switch (s.Pattern) {
        case 0: {  // diagonal lattice with small dots at the crossings
            p.setPen(QPen(line, 0.9 * u));
            const double step = 9 * u;
            // Each pass draws one 45-degree line in each direction over the full height; running d
            // from -height to width + height lets lines that enter through the side edges reach
            // the corners as well.
            for (double d = -r.height(); d < r.width() + r.height(); d += step) {
                p.drawLine(QPointF(r.left() + d, r.top()), QPointF(r.left() + d - r.height(), r.bottom()));
                p.drawLine(QPointF(r.left() + d - r.height(), r.top()), QPointF(r.left() + d, r.bottom()));
            }
            break;
        }
        case 1: {  // chequer of diamonds
            const double w = 10 * u, h = 14 * u;
            p.setPen(Qt::NoPen);
            // Rows are half a diamond apart and odd rows shift by half a width, so the diamonds
            // interlock; both loops run one diamond past the edge to leave no gap, and the fill
            // colour alternates by row.
            for (int row = 0; row * h / 2 < r.height() + h; ++row) {
                for (int col = 0; col * w < r.width() + w; ++col) {
                    const double cx = r.left() + col * w + ((row % 2) ? w / 2 : 0);
                    const double cy = r.top() + row * h / 2;
                    QPainterPath d;
                    d.moveTo(cx, cy - h / 2);
                    d.lineTo(cx + w / 2, cy);
                    d.lineTo(cx, cy + h / 2);
                    d.lineTo(cx - w / 2, cy);
                    d.closeSubpath();
                    p.setBrush(row % 2 ? s.Light : s.Dark.lighter(115));
                    p.drawPath(d);
                }
            }
            break;
        }
        case 2: {  // overlapping rings
            p.setPen(QPen(line, 0.9 * u));
            p.setBrush(Qt::NoBrush);
            const double step = 10 * u;
            // The ring radius of 0.7 * step is more than half the spacing, so neighbouring rings
            // cross each other.
            for (double y = r.top(); y < r.bottom() + step; y += step)
                for (double x = r.left(); x < r.right() + step; x += step)
                    p.drawEllipse(QPointF(x, y), step * 0.7, step * 0.7);
            break;
        }
        case 3: {  // fine stripes with a rope of circles
            p.setPen(QPen(line, 0.8 * u));
            for (double x = r.left(); x < r.right(); x += 4 * u)
                p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
            p.setPen(QPen(s.Light.lighter(160), 1.0 * u));
            p.setBrush(s.Dark);
            // Circles of radius 3.2u on a 12u grid that starts 6u in, drawn after the stripes and
            // filled with the dark ground colour.
            for (double y = r.top() + 6 * u; y < r.bottom(); y += 12 * u)
                for (double x = r.left() + 6 * u; x < r.right(); x += 12 * u)
                    p.drawEllipse(QPointF(x, y), 3.2 * u, 3.2 * u);
            break;
        }
        case 4: {  // fish scales
            p.setPen(QPen(line, 0.9 * u));
            p.setBrush(s.Dark);
            const double w = 10 * u;
            int row = 0;
            // Qt measures chord angles in sixteenths of a degree, so 0 to 180 * 16 gives the upper
            // half of a w-wide circle; rows climb half a scale at a time and alternate rows shift
            // by half a scale.
            for (double y = r.bottom() + w; y > r.top() - w; y -= w * 0.5, ++row)
                for (double x = r.left() - w + ((row % 2) ? w / 2 : 0); x < r.right() + w; x += w)
                    p.drawChord(QRectF(x - w / 2, y - w / 2, w, w), 0, 180 * 16);
            break;
        }
        case 5: {  // a night of small stars
            // The fixed seed gives the same star sizes on every back and every run, with outer
            // radii between 1.6u and 2.6u.
            Noise n(77);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 236, 160));
            // Each row starts at an offset of fmod(y * 0.37, 11u), so the rows begin at varying
            // offsets instead of lining up in straight columns.
            for (double y = r.top() + 5 * u; y < r.bottom(); y += 11 * u)
                for (double x = r.left() + 5 * u + std::fmod(y * 0.37, 11 * u); x < r.right(); x += 11 * u)
                    p.drawPath(Star(QPointF(x, y), (1.6 + n.Unit()) * u, 0.7 * u, 5));
            break;
        }
        case 6: {  // the four suits in a grid
            const Suit suits[] = {Suit::Hearts, Suit::Spades, Suit::Diamonds, Suit::Clubs};
            p.setPen(Qt::NoPen);
            const double step = 12 * u;
            int i = 0;
            for (double y = r.top() + step / 2; y < r.bottom(); y += step, ++i) {
                // Starting j at the row index shifts the suit order by one place per row, so row i
                // begins with suits[i % 4]; along a row, red and black suits alternate.
                int j = i;
                for (double x = r.left() + step / 2 + ((i % 2) ? step / 2 : 0); x < r.right(); x += step, ++j) {
                    p.setBrush(s.Light.lighter(135));
                    p.drawPath(SuitPath(suits[j % 4], QRectF(x - 3.5 * u, y - 3.5 * u, 7 * u, 7 * u)));
                }
            }
            break;
        }
        default: break;
    }
}

// One back at card size w x h (71 x 96 or 146 x 198), with a transparent outside.
QImage DrawBack(const BackStyle& s, int w, int h, int over) {
    QImage im = Blank(w * over, h * over);
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(over, over);
    // Example: the 146-wide large back gets u of about 2.06, so every measure below scales with
    // the card and both sizes look alike.
    const double u = w / 71.0;  // design unit: one pixel of the small card
    // The half-pixel inset keeps the 1-unit outline inside the image instead of half outside it.
    const QRectF card(0.5, 0.5, w - 1, h - 1);
    p.setPen(QPen(QColor(40, 40, 40), 1.0));
    p.setBrush(QColor(252, 252, 248));
    p.drawPath(Rounded(card, 4 * u));
    const QRectF inner = card.adjusted(4 * u, 4 * u, -4 * u, -4 * u);
    const QPainterPath innerPath = Rounded(inner, 3 * u);
    QLinearGradient ground(inner.topLeft(), inner.bottomRight());
    ground.setColorAt(0, s.Light);
    ground.setColorAt(0.5, s.Dark);
    ground.setColorAt(1, s.Light.darker(115));
    p.setPen(Qt::NoPen);
    p.setBrush(ground);
    p.drawPath(innerPath);
    // save and restore confine the clip and the 55% opacity to the pattern, so the gold rule and
    // the medallion drawn afterwards are opaque and unclipped.
    p.save();
    p.setClipPath(innerPath);
    p.setOpacity(0.55);
    DrawPattern(p, inner, s, u);
    p.restore();
    // A double gold rule around the pattern.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(236, 206, 120), 1.0 * u));
    p.drawPath(Rounded(inner.adjusted(2.2 * u, 2.2 * u, -2.2 * u, -2.2 * u), 2.5 * u));
    // The medallion with the emblem.
    const QPointF c = inner.center();
    // The medallion is 34u by 42u and its inner ring is 2.2u smaller on each axis; the emblem sits
    // 2u below the centre.
    const double rx = 17 * u, ry = 21 * u;
    QRadialGradient glow(c, ry);
    glow.setColorAt(0, QColor(255, 252, 240));
    glow.setColorAt(1, QColor(236, 226, 200));
    p.setBrush(glow);
    p.setPen(QPen(QColor(236, 206, 120), 1.4 * u));
    p.drawEllipse(c, rx, ry);
    p.setPen(QPen(s.Dark, 0.7 * u));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, rx - 2.2 * u, ry - 2.2 * u);
    Emblem(p, QPointF(c.x(), c.y() + 2 * u), 24 * u, s.Dark);
    // The painter is ended before scaling so that all drawing is in the image; a factor of 1
    // returns the image as it is, and otherwise smooth downscaling anti-aliases the edges.
    p.end();
    return over == 1 ? im : im.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Drawn at four times side inside a scope that ends the painter, then scaled down smoothly; the
// box and the path are each inset half a pixel, so the side / 20 light edge stays inside the
// picture at both icon sizes.
QImage SuitIcon(Suit suit, int side) {
    const int over = 4;
    QImage im = Blank(side * over, side * over);
    {
        QPainter p(&im);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(over, over);
        const QRectF box(0.5, 0.5, side - 1, side - 1);
        const QPainterPath path = SuitPath(suit, box.adjusted(0.5, 0.5, -0.5, -0.5));
        const QColor c = SuitColour(suit);
        QLinearGradient g(box.topLeft(), box.bottomRight());
        // Red suits are lightened by 35% toward the top-left corner; the near-black of the black
        // suits needs the larger factor of 260 to show any visible gradient.
        g.setColorAt(0, c.lighter(suit == Suit::Hearts || suit == Suit::Diamonds ? 135 : 260));
        g.setColorAt(1, c);
        // A thin light edge keeps black suits readable on dark green.
        p.setPen(QPen(QColor(255, 255, 255, 200), side / 20.0));
        p.setBrush(g);
        p.drawPath(path);
    }
    return im.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

// Each back is written twice: at 71 x 96, drawn at four times that size and passed through
// SmallFaceFrom, and at 146 x 198, drawn at double size under the name plus "B". Each suit icon
// follows at 20 and 40 pixels, with "B" marking the larger one.
void MakeCardPictures(Output& out) {
    for (const BackStyle& s : kBacks) {
        out.Picture("pictures", s.Name, SmallFaceFrom(DrawBack(s, 71, 96, 4)));
        out.Picture("pictures", QString(s.Name) + "B", DrawBack(s, 146, 198, 2));
    }
    const struct {
        const char* Name;
        Suit S;
    } icons[] = {{"Cher", Suit::Hearts}, {"Bubi", Suit::Diamonds}, {"Kres", Suit::Clubs}, {"Piki", Suit::Spades}};
    for (const auto& i : icons) {
        out.Picture("pictures", i.Name, SuitIcon(i.S, 20));
        out.Picture("pictures", QString(i.Name) + "B", SuitIcon(i.S, 40));
    }
}

}  // namespace artgen
