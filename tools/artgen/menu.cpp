// The menu screen's pictures: title screen, title picture, captions and banners,
// the frames and animations beside the club table, the candelabra with its flames,
// the clock and information board, medals and the small icons.
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>
#include <vector>

#include "art.h"

namespace artgen {
namespace {

// Returns the image of the first entry in out with this group and name, or a 10 x 10 blank if
// there is none. A picture asked for before it is made therefore turns blank without an error.
// main runs MakeFaces, MakeCardPictures and MakeTablePictures before MakeMenuPictures.
QImage Find(const Output& out, const QString& group, const QString& name) {
    for (const auto& e : out.Entries())
        if (e.Group == group && e.Name == name) return e.Image;
    return Blank(10, 10);
}

// Supersampled drawing: draw at `over` times the size, hand back the smooth reduction.
template <typename Draw>
QImage Smooth(int w, int h, int over, Draw draw) {
    QImage im = Blank(w * over, h * over);
    {
        QPainter p(&im);
        p.setRenderHint(QPainter::Antialiasing);
        // Beyond antialiasing, this hint also smooths images drawn scaled, which the card fan and
        // the turning card rely on.
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.scale(over, over);
        draw(p);
    }
    return over == 1 ? im : im.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Lays the text out at the origin, then scales it uniformly by the smaller of the two ratios and
// centres it in box. Text whose path is 300 x 70, put in a 384 x 54 box, gets k = min(1.28, 0.77)
// ≈ 0.77 and ends up about 231 x 54.
QPainterPath FittedText(const QString& text, const QFont& font, const QRectF& box) {
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF b = path.boundingRect();
    const double k = std::min(box.width() / b.width(), box.height() / b.height());
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(k, k);
    t.translate(-b.center().x(), -b.center().y());
    return t.map(path);
}

// Gold lettering with a dark edge and a soft shadow.
void GoldText(QPainter& p, const QPainterPath& text, double edge) {
    const QRectF b = text.boundingRect();
    // Three shadow strokes are drawn widest first, each at alpha 40 and offset down and right, so
    // their overlap darkens toward the letters. With edge 1.6 the widths are 7.7, 6.2 and 4.7.
    for (int i = 3; i >= 1; --i) {
        p.setPen(QPen(QColor(0, 0, 0, 40), edge * 2 + i * 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(text.translated(edge * 0.8, edge * 1.2));
    }
    // The gradient spans the text's own height, so every caption gets the whole gold band whatever
    // its size.
    QLinearGradient g(0, b.top(), 0, b.bottom());
    g.setColorAt(0, QColor(255, 250, 200));
    g.setColorAt(0.35, QColor(250, 206, 70));
    g.setColorAt(0.55, QColor(200, 130, 20));
    g.setColorAt(1, QColor(250, 190, 60));
    p.setPen(QPen(QColor(80, 36, 0), edge, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPath(text);
}

void DrawCardAt(QPainter& p, const QImage& face, const QPointF& centre, double height, double angle) {
    // width keeps the face's aspect ratio, so a 10 x 10 blank from Find comes out square.
    const double width = height * face.width() / face.height();
    p.save();
    p.translate(centre);
    p.rotate(angle);
    // Shadow first.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    // The shadow is shifted (3, 4) in the card's rotated frame, with corners 4% of the card
    // height.
    p.drawRoundedRect(QRectF(-width / 2 + 3, -height / 2 + 4, width, height), height * 0.04, height * 0.04);
    p.drawImage(QRectF(-width / 2, -height / 2, width, height), face);
    p.restore();
}

// A fan of the heart royals: the game's own picture.
void CardFan(QPainter& p, const Output& out, QPointF pivot, double radius, double cardHeight, double spread) {
    const char* names[] = {"CH10", "CH2J", "CH3Q", "CH4K", "CH5A"};
    const double angles[] = {-2 * spread, -spread, 0, spread, 2 * spread};
    // Left to right, each card over the one before, so every index shows.
    for (int i = 0; i < 5; ++i) {
        // Angles are in degrees. The card centres lie on a circle of the given radius around
        // pivot, with angle 0 straight up. On the title screen (pivot (380, 470), radius 230,
        // spread 13), the card at 13° is centred near (431.8, 245.9) and turned 13°.
        const double a = angles[i] * M_PI / 180;
        const QPointF c(pivot.x() + radius * std::sin(a), pivot.y() - radius * std::cos(a));
        DrawCardAt(p, Find(out, "faces/large", names[i]), c, cardHeight, angles[i]);
    }
}

QImage Caption(const QString& text) {
    // The caption is fitted into the 384 x 54 box inside 400 x 70, so short and long texts both
    // fill it by height or by width.
    return Smooth(400, 70, 2, [&](QPainter& p) {
        GoldText(p, FittedText(text, Font("Liberation Serif", 60, QFont::Bold), QRectF(8, 6, 384, 54)), 1.6);
    });
}

QImage Banner(const QString& text, const QColor& ribbon) {
    return Smooth(350, 40, 3, [&](QPainter& p) {
        // A ribbon with folded ends.
        const QColor dark = ribbon.darker(170);
        p.setPen(QPen(dark.darker(150), 0.8));
        p.setBrush(dark);
        // Each folded end reaches 40 units inward from x0, which is 2 on the left and 348 on the
        // right. Each has a V notch cut 10 units in at y 24. The ends are drawn first, so the main
        // band from x 30 to 320 covers their inner parts.
        for (int side = 0; side < 2; ++side) {
            QPainterPath end;
            const double x0 = side ? 350 - 2 : 2, dir = side ? -1 : 1;
            end.moveTo(x0, 12);
            end.lineTo(x0 + dir * 40, 12);
            end.lineTo(x0 + dir * 40, 36);
            end.lineTo(x0, 36);
            end.lineTo(x0 + dir * 10, 24);
            end.closeSubpath();
            p.drawPath(end);
        }
        QLinearGradient g(0, 4, 0, 32);
        g.setColorAt(0, ribbon.lighter(140));
        g.setColorAt(0.5, ribbon);
        g.setColorAt(1, ribbon.darker(130));
        p.setBrush(g);
        p.setPen(QPen(dark.darker(130), 1));
        p.drawRect(QRectF(30, 4, 290, 28));
        p.setPen(QPen(QColor(255, 220, 120), 0.8));
        p.drawLine(QPointF(32, 7), QPointF(318, 7));
        p.drawLine(QPointF(32, 29), QPointF(318, 29));
        // The text is fitted to 250 x 18, between the gold lines at y 7 and 29.
        const QPainterPath t = FittedText(text, Font("Liberation Serif", 40, QFont::Bold), QRectF(50, 9, 250, 18));
        p.setPen(QPen(QColor(60, 20, 0), 1.2));
        p.setBrush(QColor(255, 236, 170));
        p.drawPath(t);
    });
}

void Velvet(QPainter& p, const QRectF& r, const QColor& c) {
    // The gradient radius is 0.7 of the longer side, so the lighter centre shades to the darker
    // colour near the corners.
    QRadialGradient g(r.center(), std::max(r.width(), r.height()) * 0.7);
    g.setColorAt(0, c.lighter(150));
    g.setColorAt(1, c.darker(160));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(r, 6, 6);
}

const QRectF kInner(12, 12, 136, 176);  // the picture area inside the menu frames

QImage MenuFrame(const QColor& velvet) {
    return Smooth(160, 200, 2, [&](QPainter& p) {
        // The frame is drawn back to front: the shadow offset by (1.5, 2), the gold body, an inner
        // gold line, the velvet in kInner with its dark edge, and finally the four corner studs.
        const QRectF outer(1, 1, 158, 198);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 80));
        p.drawRoundedRect(outer.translated(1.5, 2), 12, 12);
        QLinearGradient gold(0, 0, 160, 200);
        gold.setColorAt(0, QColor(255, 236, 160));
        gold.setColorAt(0.3, QColor(196, 144, 40));
        gold.setColorAt(0.6, QColor(246, 214, 120));
        gold.setColorAt(1, QColor(150, 100, 20));
        p.setBrush(gold);
        p.setPen(QPen(QColor(90, 56, 6), 1));
        p.drawRoundedRect(outer, 12, 12);
        p.setPen(QPen(QColor(110, 70, 10), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(outer.adjusted(5, 5, -5, -5), 8, 8);
        Velvet(p, kInner, velvet);
        p.setPen(QPen(QColor(70, 40, 0), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(kInner, 6, 6);
        // Corner studs.
        for (QPointF c : {QPointF(6.5, 6.5), QPointF(153.5, 6.5), QPointF(6.5, 193.5), QPointF(153.5, 193.5)}) {
            // Each stud's gradient centre is one unit up and left of the stud's centre, so the
            // light falls from there.
            QRadialGradient s(c - QPointF(1, 1), 4);
            s.setColorAt(0, QColor(255, 255, 230));
            s.setColorAt(1, QColor(170, 120, 30));
            p.setPen(Qt::NoPen);
            p.setBrush(s);
            p.drawEllipse(c, 3.2, 3.2);
        }
    });
}

// The menu animations are transparent around their figures: they play over the
// velvet of their frames ("PngMenu1", "PngMenu2") at the same place.

// The first menu animation: the king of hearts turning over and back.
std::vector<QImage> CardTurning(const Output& out) {
    const QImage face = Find(out, "faces/large", "CH4K");
    const QImage back = Find(out, "pictures", "Ob01MoB");
    std::vector<QImage> frames;
    constexpr int kFrames = 36;
    for (int i = 0; i < kFrames; ++i) {
        frames.push_back(Smooth(160, 200, 2, [&](QPainter& p) {
            // Turn for two thirds of the cycle, rest face up for the last third.
            const double t = std::min(1.0, i / (kFrames * 2.0 / 3.0));
            const double angle = t * 2 * M_PI;
            const double c = std::cos(angle);
            // The height 150 and the 146 / 198 ratio of the large faces keep the card's
            // proportions, about 110.6 wide.
            const double h = 150, w = h * 146 / 198.0;
            const QPointF centre = kInner.center();
            p.save();
            p.translate(centre);
            // Squeezing x by |cos| fakes the turn, and the 0.02 floor keeps the scale from
            // reaching zero. The back shows while cos is negative; at frame 12, angle π, the back
            // is at full width.
            p.scale(std::max(0.02, std::abs(c)), 1);
            p.drawImage(QRectF(-w / 2, -h / 2, w, h), c >= 0 ? face : back);
            p.restore();
        }));
    }
    return frames;
}

// Builds a star the same way as elsewhere: points * 2 corners alternating between outer and inner
// radius, starting at the top, with no turn.
QPainterPath StarPath(QPointF c, double outer, double inner, int points) {
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const double r = (i % 2) ? inner : outer;
        const double a = -M_PI / 2 + i * M_PI / points;
        const QPointF q(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0) path.moveTo(q);
        else path.lineTo(q);
    }
    path.closeSubpath();
    return path;
}

// The second menu animation: the four suits circling, with twinkling stars.
std::vector<QImage> SuitsCircling() {
    std::vector<QImage> frames;
    constexpr int kFrames = 36;
    const Suit suits[] = {Suit::Hearts, Suit::Clubs, Suit::Diamonds, Suit::Spades};
    for (int i = 0; i < kFrames; ++i) {
        frames.push_back(Smooth(160, 200, 2, [&](QPainter& p) {
            const QPointF c = kInner.center();
            // A new Noise is built each frame, so the 14 sparkles' places and phases repeat in
            // every frame if Noise depends only on its seed. Only i drives their twinkle.
            Noise n(5);
            for (int s = 0; s < 14; ++s) {
                const QPointF at(kInner.left() + 8 + n.Unit() * (kInner.width() - 16),
                                 kInner.top() + 8 + n.Unit() * (kInner.height() - 16));
                const double phase = n.Unit() * 2 * M_PI;
                // glow goes through three cycles per loop. A sparkle's alpha ranges from 40 to 240
                // and its outer radius from 1.5 to 4.
                const double glow = 0.5 + 0.5 * std::sin(phase + i * 2 * M_PI / kFrames * 3);
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(255, 240, 180, qRound(40 + 200 * glow)));
                p.drawPath(StarPath(at, 1.5 + 2.5 * glow, 0.8, 4));
            }
            // Depth order: the suits farther back first.
            struct Item {
                double Depth;
                int Index;
            };
            std::vector<Item> items;
            for (int k = 0; k < 4; ++k) {
                const double a = i * 2 * M_PI / kFrames + k * M_PI / 2;
                items.push_back({std::cos(a), k});
            }
            // Sorting by cos(a) in ascending order draws the suits with smaller cos first. Each
            // suit is then covered by those with larger cos, which are also drawn larger and
            // lower.
            std::sort(items.begin(), items.end(), [](const Item& x, const Item& y) { return x.Depth < y.Depth; });
            for (const Item& it : items) {
                const double a = i * 2 * M_PI / kFrames + it.Index * M_PI / 2;
                // The suits are a quarter turn apart. size runs from 16 at cos -1 to 52 at cos 1,
                // and the centres move on an ellipse 88 wide and 44 high, centred 6 above the
                // picture centre.
                const double size = 34 + 18 * std::cos(a);
                const QPointF at(c.x() + 44 * std::sin(a), c.y() + 22 * std::cos(a) - 6);
                const QRectF box(at.x() - size / 2, at.y() - size / 2, size, size);
                // Hearts and diamonds are red; clubs and spades are white.
                const QColor col = suits[it.Index] == Suit::Hearts || suits[it.Index] == Suit::Diamonds
                                       ? QColor(230, 30, 40)
                                       : QColor(250, 250, 250);
                QLinearGradient g(box.topLeft(), box.bottomRight());
                g.setColorAt(0, col.lighter(130));
                g.setColorAt(1, col.darker(140));
                p.setPen(QPen(QColor(40, 20, 0), 1));
                p.setBrush(g);
                p.drawPath(SuitPath(suits[it.Index], box));
            }
        }));
    }
    return frames;
}

// A brass candelabra with three candles; the flames (drawn by the menu) stand on
// the wicks at (26, 45), (51, 31) and (76, 45).
QImage Candelabra() {
    return Smooth(100, 200, 3, [&](QPainter& p) {
        QLinearGradient brass(0, 0, 100, 0);
        brass.setColorAt(0, QColor(140, 96, 20));
        brass.setColorAt(0.35, QColor(255, 226, 130));
        brass.setColorAt(0.6, QColor(200, 150, 50));
        brass.setColorAt(1, QColor(110, 70, 10));
        const QPen edge(QColor(70, 40, 0), 0.8);
        p.setPen(edge);
        p.setBrush(brass);
        // Base and stem.
        QPainterPath base;
        // Parts are drawn in painter's order: base, stem and knops, then arms, drip pans and
        // candles. Each later part covers the ends of the earlier ones.
        base.moveTo(24, 197);
        base.cubicTo(26, 186, 42, 182, 46, 170);
        base.lineTo(54, 170);
        base.cubicTo(58, 182, 74, 186, 76, 197);
        base.closeSubpath();
        p.drawPath(base);
        p.drawRoundedRect(QRectF(46.5, 96, 7, 76), 2, 2);
        p.drawEllipse(QPointF(50, 150), 6, 4);
        p.drawEllipse(QPointF(50, 126), 5, 3.5);
        // Arms.
        QPainterPath arms;
        arms.moveTo(26, 104);
        arms.cubicTo(26, 126, 50, 128, 50, 118);
        arms.cubicTo(50, 128, 76, 126, 76, 104);
        p.setBrush(Qt::NoBrush);
        // The arms are stroked twice, dark at 6.5 and brass at 4.8, which leaves a 0.85 dark edge
        // on each side.
        p.setPen(QPen(QColor(70, 40, 0), 6.5, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(arms);
        p.setPen(QPen(brass, 4.8, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(arms);
        // Drip pans.
        p.setPen(edge);
        p.setBrush(brass);
        for (QPointF c : {QPointF(26, 102), QPointF(51, 88), QPointF(76, 102)}) p.drawEllipse(c, 10, 3.4);
        // Candles.
        const struct { double X, Top, Bottom; } candles[] = {{26, 45, 101}, {51, 31, 87}, {76, 45, 101}};
        // Each candle's top matches a wick position given in the comment above the function. The
        // wick is a short line from 2.5 above the top to 0.5 below it.
        for (const auto& c : candles) {
            QLinearGradient wax(c.X - 5, 0, c.X + 5, 0);
            wax.setColorAt(0, QColor(226, 214, 190));
            wax.setColorAt(0.4, QColor(255, 252, 240));
            wax.setColorAt(1, QColor(200, 184, 156));
            p.setPen(QPen(QColor(150, 130, 100), 0.6));
            p.setBrush(wax);
            p.drawRoundedRect(QRectF(c.X - 5, c.Top, 10, c.Bottom - c.Top), 1.5, 1.5);
            // A drip of wax.
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 252, 240));
            p.drawRoundedRect(QRectF(c.X + 1.5, c.Top, 2.2, 9), 1.1, 1.1);
            p.setPen(QPen(QColor(40, 30, 20), 1.1, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(c.X, c.Top - 2.5), QPointF(c.X, c.Top + 0.5));
        }
    });
}

// One candle flame in a 20 x 30 box, its foot on the wick at (10, 30); the six
// phases lean and stretch so that the menu's sequence flickers.
QImage Flame(int phase) {
    // phase indexes these six-entry arrays, so it must be 0 to 5. lean moves the tip sideways,
    // tall shortens the flame, and wide scales its half-width.
    const double lean[] = {0, 1.2, 2.0, 0.6, -1.0, -1.8};
    const double tall[] = {1.0, 0.92, 0.85, 0.97, 0.9, 0.86};
    const double wide[] = {1.0, 1.05, 1.08, 0.96, 1.02, 1.1};
    return Smooth(20, 30, 4, [&](QPainter& p) {
        // For phase 2: topY = 29.5 − 27 × 0.85 = 6.55, w = 5.2 × 1.08 ≈ 5.62, and tipX = 12.
        const double baseY = 29.5, topY = baseY - 27 * tall[phase], w = 5.2 * wide[phase];
        const double tipX = 10 + lean[phase];
        // The outline starts at the tip, curves down the right side, rounds across the bottom near
        // baseY and returns up the left side to the tip.
        QPainterPath flame;
        flame.moveTo(tipX, topY);
        flame.cubicTo(tipX + w * 0.3, topY + 8, 10 + w, baseY - 10, 10 + w * 0.9, baseY - 5);
        flame.cubicTo(10 + w * 0.7, baseY - 1, 10 - w * 0.7, baseY - 1, 10 - w * 0.9, baseY - 5);
        flame.cubicTo(10 - w, baseY - 10, tipX - w * 0.3, topY + 8, tipX, topY);
        // A halo that fades out fully inside the picture.
        p.save();
        // The halo is centred 11 above the base and stretched 1.6 times vertically into an upright
        // oval.
        p.translate(10, baseY - 11);
        p.scale(1, 1.6);
        QRadialGradient glow(QPointF(0, 0), 9.5);
        glow.setColorAt(0, QColor(255, 210, 90, 110));
        glow.setColorAt(0.5, QColor(255, 180, 60, 40));
        glow.setColorAt(1, QColor(255, 160, 40, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(QPointF(0, 0), 9.5, 9.5);
        p.restore();
        p.setPen(Qt::NoPen);
        // The fill runs from orange at the tip through yellow and near-white to a blue tint at the
        // base. A pale core ellipse, shifted with lean, is drawn over it.
        QLinearGradient g(0, topY, 0, baseY);
        g.setColorAt(0, QColor(255, 90, 10, 230));
        g.setColorAt(0.45, QColor(255, 190, 40));
        g.setColorAt(0.8, QColor(255, 250, 210));
        g.setColorAt(1, QColor(120, 150, 255, 220));
        p.setBrush(g);
        p.drawPath(flame);
        p.setBrush(QColor(255, 255, 240, 200));
        p.drawEllipse(QPointF(10 + lean[phase] * 0.3, baseY - 6.5), w * 0.35, 4.2 * tall[phase]);
    });
}

// Seven-segment digit (0..9, or 10 for a minus) in the box, lit in `on`, the other
// segments faintly in `off`.
void SevenSegment(QPainter& p, const QRectF& box, int digit, const QColor& on, const QColor& off) {
    // Bit s of the entry for digit lights segments[s], so digit must be 0 to 10.
    static const int kSegments[11] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F, 0x40};
    // t is the segment thickness, 20% of the width. g is the gap between neighbouring segments,
    // 18% of t. slant is how far the italic shear moves the top and bottom edges.
    const double w = box.width(), h = box.height(), t = w * 0.2, g = t * 0.18, slant = w * 0.08;
    const double x0 = box.left(), y0 = box.top(), ym = y0 + h / 2;
    auto horizontal = [&](double y) {
        QPolygonF s;
        s << QPointF(x0 + t / 2 + g, y) << QPointF(x0 + t + g, y - t / 2) << QPointF(x0 + w - t - g, y - t / 2)
          << QPointF(x0 + w - t / 2 - g, y) << QPointF(x0 + w - t - g, y + t / 2) << QPointF(x0 + t + g, y + t / 2);
        return s;
    };
    auto vertical = [&](double x, double ya, double yb) {
        QPolygonF s;
        s << QPointF(x, ya + g) << QPointF(x + t / 2, ya + t / 2 + g) << QPointF(x + t / 2, yb - t / 2 - g)
          << QPointF(x, yb - g) << QPointF(x - t / 2, yb - t / 2 - g) << QPointF(x - t / 2, ya + t / 2 + g);
        return s;
    };
    // The segments are, in order: top, upper right, lower right, bottom, lower left, upper left
    // and middle. Each is a hexagon with pointed ends.
    const QPolygonF segments[7] = {horizontal(y0 + t / 2),
                                   vertical(x0 + w - t / 2, y0 + t / 2, ym),
                                   vertical(x0 + w - t / 2, ym, y0 + h - t / 2),
                                   horizontal(y0 + h - t / 2),
                                   vertical(x0 + t / 2, ym, y0 + h - t / 2),
                                   vertical(x0 + t / 2, y0 + t / 2, ym),
                                   horizontal(ym)};
    // The shear is taken about the middle line ym, so the top moves right and the bottom left,
    // each by slant. For Digit(d, ..., 18, 34) the main box is 14 x 30, t is 2.8, slant 1.12 and
    // the shear −0.075. At the top, y − ym is −15, which gives a shift of 1.12.
    QTransform italic;
    italic.translate(0, ym);
    italic.shear(-slant / h * 2, 0);
    italic.translate(0, -ym);
    p.setPen(Qt::NoPen);
    for (int s = 0; s < 7; ++s) {
        const bool lit = (kSegments[digit] >> s) & 1;
        p.setBrush(lit ? on : off);
        p.drawPolygon(italic.map(segments[s]));
    }
}

QImage Digit(int digit, const QColor& colour, int w, int h) {
    return Smooth(w, h, 4, [&](QPainter& p) {
        // Unlit segments keep the colour at alpha 34, so the digit's shape faintly shows.
        QColor off = colour;
        off.setAlpha(34);
        // A soft glow under the lit segments.
        QColor halo = colour;
        halo.setAlpha(70);
        p.save();
        p.translate(0, 0);
        // The halo pass uses a box 0.8 larger on each side than the main pass. It draws only the
        // lit segments, at alpha 70, giving a thin glow that the main pass then draws over.
        SevenSegment(p, QRectF(1.2, 1.2, w - 2.4, h - 2.4), digit, halo, Qt::transparent);
        p.restore();
        SevenSegment(p, QRectF(2, 2, w - 4, h - 4), digit, colour, off);
    });
}

QImage ClockBoard() {
    // Three layers: a metal bezel shaded from top to bottom, a dark glass 5 units in from the
    // edge, and a fading shine over the glass's upper part.
    return Smooth(115, 64, 3, [&](QPainter& p) {
        QLinearGradient bezel(0, 0, 0, 64);
        bezel.setColorAt(0, QColor(230, 232, 238));
        bezel.setColorAt(0.5, QColor(140, 144, 156));
        bezel.setColorAt(1, QColor(70, 72, 84));
        p.setPen(QPen(QColor(30, 30, 36), 1));
        p.setBrush(bezel);
        p.drawRoundedRect(QRectF(0.5, 0.5, 114, 63), 9, 9);
        QLinearGradient glass(0, 5, 0, 59);
        glass.setColorAt(0, QColor(22, 26, 40));
        glass.setColorAt(1, QColor(6, 8, 14));
        p.setBrush(glass);
        p.setPen(QPen(QColor(10, 10, 10), 1));
        p.drawRoundedRect(QRectF(5, 5, 105, 54), 6, 6);
        QLinearGradient shine(0, 5, 0, 30);
        shine.setColorAt(0, QColor(255, 255, 255, 40));
        shine.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(shine);
        p.drawRoundedRect(QRectF(7, 6.5, 101, 20), 5, 5);
    });
}

QImage Medal(int place) {
    // place indexes metals starting from 1, so only 1, 2 and 3 are valid.
    const QColor metals[] = {QColor(250, 200, 40), QColor(200, 204, 214), QColor(200, 120, 60)};
    const QColor metal = metals[place - 1];
    return Smooth(28, 28, 4, [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 70, 190));
        QPolygonF ribbon;
        // The two ribbon strips end at y 12, below the top of the disc at y 9, so the disc covers
        // their lower ends.
        ribbon << QPointF(8, 0) << QPointF(13, 0) << QPointF(15, 12) << QPointF(10, 12);
        p.drawPolygon(ribbon);
        p.setBrush(QColor(210, 30, 40));
        QPolygonF ribbon2;
        ribbon2 << QPointF(15, 0) << QPointF(20, 0) << QPointF(18, 12) << QPointF(13, 12);
        p.drawPolygon(ribbon2);
        QRadialGradient g(QPointF(12, 15), 12);
        g.setColorAt(0, metal.lighter(150));
        g.setColorAt(1, metal.darker(140));
        p.setBrush(g);
        p.setPen(QPen(metal.darker(220), 0.8));
        p.drawEllipse(QPointF(14, 18), 9, 9);
        p.setPen(Qt::NoPen);
        p.setBrush(metal.darker(200));
        // The number is fitted into a 7 x 10 box on the disc, in a darker shade of the metal.
        p.drawPath(
            FittedText(QString::number(place), Font("Liberation Sans", 20, QFont::Bold), QRectF(10.5, 13, 7, 10)));
    });
}

QImage IconMonitor(int side) {
    return Smooth(side, side, 2, [&](QPainter& p) {
        // The icon is designed on a 48-unit grid. This scale, on top of Smooth's factor 2, maps it
        // to side pixels; for side 48 it is 1, and the other icons work the same way.
        p.scale(side / 48.0, side / 48.0);
        p.setPen(QPen(QColor(40, 44, 56), 1.5));
        p.setBrush(QColor(70, 76, 92));
        p.drawRoundedRect(QRectF(4, 6, 40, 29), 3, 3);
        QLinearGradient screen(0, 9, 0, 32);
        screen.setColorAt(0, QColor(90, 170, 255));
        screen.setColorAt(1, QColor(20, 80, 190));
        p.setBrush(screen);
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(7, 9, 34, 23));
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawPath(SuitPath(Suit::Hearts, QRectF(18, 13, 12, 12)));
        p.setBrush(QColor(70, 76, 92));
        p.drawRect(QRectF(21, 35, 6, 5));
        p.drawRoundedRect(QRectF(13, 40, 22, 4), 2, 2);
    });
}

QImage IconPhone(int side) {
    return Smooth(side, side, 2, [&](QPainter& p) {
        p.scale(side / 48.0, side / 48.0);
        p.setPen(QPen(QColor(30, 40, 30), 1.5));
        p.setBrush(QColor(60, 70, 64));
        p.drawRoundedRect(QRectF(13, 3, 22, 42), 4, 4);
        QLinearGradient screen(0, 8, 0, 38);
        screen.setColorAt(0, QColor(150, 230, 120));
        screen.setColorAt(1, QColor(40, 150, 60));
        p.setPen(Qt::NoPen);
        p.setBrush(screen);
        p.drawRect(QRectF(16, 8, 16, 30));
        p.setBrush(QColor(255, 255, 255, 210));
        p.drawPath(SuitPath(Suit::Spades, QRectF(19, 16, 10, 10)));
        p.setBrush(QColor(200, 200, 200));
        p.drawEllipse(QPointF(24, 41.5), 1.8, 1.8);
    });
}

QImage IconAccount(int side) {
    return Smooth(side, side, 2, [&](QPainter& p) {
        p.scale(side / 48.0, side / 48.0);
        QRadialGradient g(QPointF(20, 18), 30);
        g.setColorAt(0, QColor(120, 190, 255));
        g.setColorAt(1, QColor(20, 70, 170));
        p.setPen(QPen(QColor(10, 40, 110), 1.2));
        p.setBrush(g);
        p.drawEllipse(QPointF(24, 24), 22, 22);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 235));
        p.drawEllipse(QPointF(24, 18), 7.5, 8);
        QPainterPath body;
        body.moveTo(10, 39);
        body.cubicTo(12, 28, 36, 28, 38, 39);
        body.cubicTo(32, 45, 16, 45, 10, 39);
        p.drawPath(body);
    });
}

QImage IconHelp(int side) {
    return Smooth(side, side, 2, [&](QPainter& p) {
        p.scale(side / 48.0, side / 48.0);
        QRadialGradient g(QPointF(20, 18), 30);
        g.setColorAt(0, QColor(255, 230, 120));
        g.setColorAt(1, QColor(210, 140, 10));
        p.setPen(QPen(QColor(110, 60, 0), 1.2));
        p.setBrush(g);
        p.drawEllipse(QPointF(24, 24), 22, 22);
        p.setPen(QPen(QColor(90, 40, 0), 1));
        p.setBrush(Qt::white);
        p.drawPath(FittedText("?", Font("Liberation Serif", 40, QFont::Bold), QRectF(14, 9, 20, 30)));
    });
}

QImage Coin(int side) {
    return Smooth(side, side, 2, [&](QPainter& p) {
        // The coin uses a 128-unit grid, so Coin(128) draws at scale 1 before Smooth's
        // supersampling.
        p.scale(side / 128.0, side / 128.0);
        QRadialGradient g(QPointF(50, 44), 80);
        g.setColorAt(0, QColor(255, 246, 170));
        g.setColorAt(0.6, QColor(236, 178, 40));
        g.setColorAt(1, QColor(150, 96, 10));
        p.setPen(QPen(QColor(110, 66, 0), 3));
        p.setBrush(g);
        p.drawEllipse(QPointF(64, 64), 60, 60);
        p.setPen(QPen(QColor(170, 110, 10), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(64, 64), 50, 50);
        GoldText(p, FittedText("V", Font("Liberation Serif", 90, QFont::Bold), QRectF(36, 30, 56, 68)), 2.5);
    });
}

// The title screen starts from the "FonG" picture, converted so it can be painted on. Its
// coordinates assume 760 x 500, since the outer frame sits 14 in from every side. If "FonG" is
// missing, Find's 10 x 10 blank is used and most of the drawing falls outside it.
QImage TitleScreen(const Output& out) {
    QImage im = Find(out, "pictures", "FonG").convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The vignette is centred on the picture and stays almost clear (alpha 20) out to 60% of its
    // 480 radius, then darkens to alpha 150 at the edges.
    QRadialGradient vignette(QPointF(380, 250), 480);
    vignette.setColorAt(0, QColor(0, 0, 0, 0));
    vignette.setColorAt(0.6, QColor(0, 0, 0, 20));
    vignette.setColorAt(1, QColor(0, 0, 0, 150));
    p.fillRect(im.rect(), vignette);
    // Gold rule frame.
    p.setPen(QPen(QColor(220, 180, 80, 200), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(14, 14, 732, 472), 14, 14);
    p.setPen(QPen(QColor(220, 180, 80, 120), 1));
    p.drawRoundedRect(QRectF(20, 20, 720, 460), 10, 10);
    // The fan pivots low on the picture, with five cards 13° apart on a radius of 230, below the
    // title.
    CardFan(p, out, QPointF(380, 470), 230, 190, 13);
    GoldText(p, FittedText("Rovan-Tessel", Font("Liberation Serif", 100, QFont::Bold), QRectF(90, 30, 580, 100)), 2.5);
    // Suit row under the title.
    const Suit suits[] = {Suit::Hearts, Suit::Clubs, Suit::Diamonds, Suit::Spades};
    for (int i = 0; i < 4; ++i) {
        p.setPen(QPen(QColor(255, 240, 200, 160), 0.8));
        p.setBrush(i % 2 ? QColor(20, 20, 24) : QColor(214, 16, 32));
        // The suits sit 26 apart starting from x 332. Even indexes (hearts, diamonds) are red and
        // odd ones (clubs, spades) near black.
        p.drawPath(SuitPath(suits[i], QRectF(332 + i * 26, 140, 18, 18)));
    }
    return im;
}

}  // namespace

void MakeMenuPictures(Output& out) {
    // The title screen and GTitle read card faces and "FonG" from out, so they only come out right
    // if those pictures are already there.
    out.Picture("pictures", "TitleScreen", TitleScreen(out));
    // GTitle uses over 1, so it is drawn at full size without reduction. Its pivot at y 330 lies
    // below the 180-high picture.
    out.Picture("pictures", "GTitle",
                Smooth(600, 180, 1, [&](QPainter& p) { CardFan(p, out, QPointF(300, 330), 248, 128, 10); }));
    // Caption pictures by language suffix: the product name, in Cyrillic for Russian.
    for (const char* suffix : {"Eng", "Deu", "Fra", "Spa", "Chi", "Ita", "Cze"})
        out.Picture("pictures", QString("Cap") + suffix, Caption("Rovan-Tessel"));
    out.Picture("pictures", "CapRus", Caption(QString::fromUtf8("Рован-Тессель")));
    out.Picture("pictures", "Elite", Banner("ELITE  CLUB", QColor(176, 20, 30)));
    out.Picture("pictures", "Net__", Banner("MULTIPLAYER  CLUB", QColor(20, 70, 170)));

    const QColor green(20, 80, 40), wine(96, 16, 30);
    // Both frames share kInner, where the menu animations play over the velvet.
    out.Picture("pictures", "PngMenu1", MenuFrame(green));
    out.Picture("pictures", "PngMenu2", MenuFrame(wine));
    // Both animations have 36 frames at 6 hundredths of a second each, a 2.16-second loop.
    // CardTurning reads "CH4K" and "Ob01MoB" from out.
    out.File("pictures", "GifMenu1.gif", AnimatedGif(CardTurning(out), 6));
    out.File("pictures", "GifMenu2.gif", AnimatedGif(SuitsCircling(), 6));

    // One candelabra image serves both the left and the right place.
    const QImage candelabra = Candelabra();
    out.Picture("pictures", "SvLeft", candelabra);
    out.Picture("pictures", "SvRight", candelabra);
    for (int i = 0; i < 6; ++i) out.Picture("pictures", QString("Flame%1").arg(i), Flame(i));

    out.Picture("pictures", "GClockBG", ClockBoard());
    const QColor clockBlue(110, 200, 255);
    // The clock digits are 18 x 34, named GBClock0 to GBClock9. GBClockP holds the two dots, 6 x
    // 16.
    for (int d = 0; d < 10; ++d) out.Picture("pictures", QString("GBClock%1").arg(d), Digit(d, clockBlue, 18, 34));
    out.Picture("pictures", "GBClockP", Smooth(6, 16, 4, [&](QPainter& p) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(clockBlue);
                    p.drawEllipse(QPointF(3, 4), 2.2, 2.2);
                    p.drawEllipse(QPointF(3, 12), 2.2, 2.2);
                }));
    const struct {
        const char* Name;
        QColor Colour;
    } boards[] = {{"GRClock", QColor(255, 70, 50)},   {"GAClock", QColor(255, 176, 20)},
                  {"GGClock", QColor(70, 240, 100)},  {"GYClock", QColor(255, 240, 70)},
                  {"GVClock", QColor(200, 120, 255)}, {"GLClock", QColor(120, 230, 255)},
                  {"GNClock", QColor(255, 120, 190)}};
    // Each board colour gets the digits 0 to 9 (for example GRClock0) and a minus, digit 10, under
    // its name plus "M", all 18 x 40.
    for (const auto& b : boards) {
        for (int d = 0; d < 10; ++d)
            out.Picture("pictures", QString("%1%2").arg(b.Name).arg(d), Digit(d, b.Colour, 18, 40));
        out.Picture("pictures", QString(b.Name) + "M", Digit(10, b.Colour, 18, 40));
    }
    // The medals are named GMEDAL01 to GMEDAL03, in order of place.
    for (int m = 1; m <= 3; ++m) out.Picture("pictures", QString("GMEDAL0%1").arg(m), Medal(m));
    out.Picture("pictures", "Windows", IconMonitor(48));
    out.Picture("pictures", "Android", IconPhone(48));
    out.Picture("pictures", "Account48", IconAccount(48));
    out.Picture("pictures", "GHelp", IconHelp(48));
    out.Picture("pictures", "GVoks128", Coin(128));
}

}  // namespace artgen
