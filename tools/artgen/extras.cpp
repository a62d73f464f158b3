// Pictures of the order dialog and the end of a series: the status marks beside the
// order buttons, the end-of-series animations, the medal with its place numbers, and
// the tournament icon.
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>
#include <vector>

#include "art.h"

namespace artgen {
namespace {

// Draws through `draw` on a canvas `over` times larger each way, with the painter scaled so the
// callback works in w x h units, then smoothly reduces it. Smooth(24, 24, 4, ...) paints 96 x 96
// and returns 24 x 24; with over 1 the canvas comes back as drawn.
template <typename Draw>
QImage Smooth(int w, int h, int over, Draw draw) {
    QImage im = Blank(w * over, h * over);
    {
        QPainter p(&im);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(over, over);
        draw(p);
    }
    return over == 1 ? im : im.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// With open true this draws a green ball with a white tick; otherwise it draws a grey ball with a
// white cross. Both are 24 x 24, supersampled four times.
QImage StatusMark(bool open) {
    return Smooth(24, 24, 4, [&](QPainter& p) {
        // The gradient centre sits up and left of the disc centre (12, 12), which gives the ball
        // its highlight.
        QRadialGradient g(QPointF(9, 8), 16);
        g.setColorAt(0, open ? QColor(130, 220, 120) : QColor(220, 220, 220));
        g.setColorAt(1, open ? QColor(30, 130, 40) : QColor(130, 130, 130));
        p.setPen(QPen(open ? QColor(10, 70, 20) : QColor(80, 80, 80), 1));
        p.setBrush(g);
        p.drawEllipse(QPointF(12, 12), 10.5, 10.5);
        p.setPen(QPen(Qt::white, 2.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        if (open) {
            p.drawPolyline(QPolygonF({QPointF(7, 12.5), QPointF(10.5, 16), QPointF(17, 8)}));
        } else {
            p.drawLine(QPointF(8, 8), QPointF(16, 16));
            p.drawLine(QPointF(16, 8), QPointF(8, 16));
        }
    });
}

// A gold cup in a 48 x 48 box.
void Cup(QPainter& p, const QRectF& box) {
    // save and restore keep the caller's transform, pen and brush. The translate and scale map the
    // 48 x 48 design onto box, so a 60 x 60 box scales it by 1.25.
    p.save();
    p.translate(box.topLeft());
    p.scale(box.width() / 48.0, box.height() / 48.0);
    QLinearGradient gold(6, 0, 42, 0);
    gold.setColorAt(0, QColor(170, 110, 10));
    gold.setColorAt(0.4, QColor(255, 236, 140));
    gold.setColorAt(0.7, QColor(230, 170, 40));
    gold.setColorAt(1, QColor(150, 96, 10));
    const QPen edge(QColor(90, 54, 0), 1.1);
    // Each handle is a half circle stroked twice, first thick and dark, then thinner in gold, so
    // 0.9 units of dark edge show on each side. Angles are in sixteenths of a degree: the left arc
    // runs 180° from the top through the left, and the right arc runs from the bottom through the
    // right.
    p.setPen(QPen(QColor(90, 54, 0), 4.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(3, 7, 14, 14), 90 * 16, 180 * 16);
    p.drawArc(QRectF(31, 7, 14, 14), -90 * 16, 180 * 16);
    p.setPen(QPen(gold, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(3, 7, 14, 14), 90 * 16, 180 * 16);
    p.drawArc(QRectF(31, 7, 14, 14), -90 * 16, 180 * 16);
    QPainterPath bowl;
    // The bowl runs across the rim at y 4, then down both sides in curves that meet at the bottom
    // point (24, 29), where the stem starts.
    bowl.moveTo(9, 4);
    bowl.lineTo(39, 4);
    bowl.cubicTo(39, 20, 32, 28, 24, 29);
    bowl.cubicTo(16, 28, 9, 20, 9, 4);
    bowl.closeSubpath();
    p.setPen(edge);
    p.setBrush(gold);
    p.drawPath(bowl);
    p.drawRect(QRectF(21.5, 29, 5, 8));
    p.drawRoundedRect(QRectF(14, 37, 20, 4), 1.5, 1.5);
    p.drawRoundedRect(QRectF(11, 41, 26, 5), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(214, 16, 32));
    p.drawPath(SuitPath(Suit::Hearts, QRectF(19, 9, 10, 10)));
    p.restore();
}

// Builds a closed star of points * 2 corners that alternate between outer and inner radius. The
// first corner is at the top and the whole star is turned by turn radians; with points 4 the
// corners are 45° apart.
QPainterPath Star(QPointF c, double outer, double inner, int points, double turn) {
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const double r = (i % 2) ? inner : outer;
        const double a = -M_PI / 2 + turn + i * M_PI / points;
        const QPointF q(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0) path.moveTo(q);
        else path.lineTo(q);
    }
    path.closeSubpath();
    return path;
}

// Best result: the cup among bursting fireworks.
std::vector<QImage> Fireworks() {
    std::vector<QImage> frames;
    // At 7 hundredths of a second a frame, the 30 frames loop in 2.1 seconds.
    constexpr int kFrames = 30;
    const QColor colours[] = {QColor(255, 80, 80), QColor(255, 220, 60), QColor(90, 200, 255), QColor(140, 255, 120)};
    const QPointF centres[] = {{28, 30}, {92, 26}, {24, 84}, {96, 86}};
    for (int f = 0; f < kFrames; ++f) {
        frames.push_back(Smooth(120, 120, 2, [&](QPainter& p) {
            for (int b = 0; b < 4; ++b) {
                // Each burst has its own moment in the cycle.
                const double t = std::fmod(f / static_cast<double>(kFrames) + b * 0.25, 1.0);
                // A burst shows while its t is at most 0.7 and is hidden for the rest of the
                // cycle; the four bursts are a quarter cycle apart. The radius grows from 4 to 26
                // with the square root of t / 0.7, and the alpha falls linearly. For f 0 and b 1,
                // t is 0.25, r is about 17.2 and the alpha is 164.
                if (t > 0.7) continue;
                const double r = 4 + 22 * std::sqrt(t / 0.7);
                QColor c = colours[b];
                c.setAlpha(qRound(255 * (1 - t / 0.7)));
                p.setPen(QPen(c, 2.2, Qt::SolidLine, Qt::RoundCap));
                // Draws twelve spokes 30° apart, each 6 units long and ending at radius r. Adding
                // b radians turns each burst's spokes differently.
                for (int k = 0; k < 12; ++k) {
                    const double a = k * M_PI / 6 + b;
                    const QPointF from(centres[b].x() + (r - 6) * std::cos(a), centres[b].y() + (r - 6) * std::sin(a));
                    const QPointF to(centres[b].x() + r * std::cos(a), centres[b].y() + r * std::sin(a));
                    p.drawLine(from, to);
                }
            }
            // The cup is drawn after the bursts so it stays in front of them.
            Cup(p, QRectF(30, 30, 60, 60));
            // glint goes through two full sine cycles per loop, so the four-point sparkle on the
            // cup grows and brightens twice.
            const double glint = 0.5 + 0.5 * std::sin(f * 2 * M_PI / kFrames * 2);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 230, qRound(120 + 135 * glint)));
            p.drawPath(Star(QPointF(46, 38), 3 + 4 * glint, 1.2, 4, 0));
        }));
    }
    return frames;
}

// Good result: a gold star turning, with confetti falling.
std::vector<QImage> Confetti() {
    std::vector<QImage> frames;
    constexpr int kFrames = 30;
    const QColor colours[] = {QColor(255, 80, 80), QColor(255, 220, 60), QColor(90, 200, 255), QColor(140, 255, 120),
                              QColor(255, 140, 230)};
    for (int f = 0; f < kFrames; ++f) {
        frames.push_back(Smooth(120, 120, 2, [&](QPainter& p) {
            // A new Noise is built each frame with the same argument, and its values are drawn in
            // the same order. If Noise depends only on that seed, each piece's x, start height and
            // spin are the same in every frame, and only the f terms move them.
            Noise n(9);
            for (int k = 0; k < 26; ++k) {
                const double x = 6 + n.Unit() * 108;
                const double y0 = n.Unit() * 120;
                // Pieces fall 4 units a frame and wrap at 120. Since 30 frames times 4 is exactly
                // 120, the loop joins without a jump.
                const double y = std::fmod(y0 + f * 4.0, 120.0);
                const double spin = n.Unit() * 6 + f * 0.4;
                p.save();
                p.translate(x + 3 * std::sin(spin), y);
                p.rotate(spin * 57.3);
                p.setPen(Qt::NoPen);
                p.setBrush(colours[k % 5]);
                // The strip's height follows |cos(spin)| so it seems to flip. The added 0.8 keeps
                // it from ever shrinking to nothing.
                p.drawRect(QRectF(-3, -1.5 * std::abs(std::cos(spin)) - 0.4, 6, 3 * std::abs(std::cos(spin)) + 0.8));
                p.restore();
            }
            // Over the loop the star turns 2π/5, which is one point's spacing, so the last frame
            // leads back to the first without a jump.
            const double turn = f * 2 * M_PI / kFrames / 5;
            QRadialGradient g(QPointF(54, 52), 40);
            g.setColorAt(0, QColor(255, 250, 190));
            g.setColorAt(1, QColor(220, 150, 20));
            p.setPen(QPen(QColor(110, 66, 0), 1.4));
            p.setBrush(g);
            p.drawPath(Star(QPointF(60, 62), 36, 15, 5, turn));
        }));
    }
    return frames;
}

// A result that keeps to wish best: a small cloud with rain.
std::vector<QImage> Rain() {
    std::vector<QImage> frames;
    constexpr int kFrames = 24;
    for (int f = 0; f < kFrames; ++f) {
        frames.push_back(Smooth(120, 120, 2, [&](QPainter& p) {
            Noise n(3);
            p.setPen(QPen(QColor(120, 170, 255), 2, Qt::SolidLine, Qt::RoundCap));
            for (int k = 0; k < 16; ++k) {
                const double x = 26 + n.Unit() * 68;
                const double y0 = n.Unit() * 60;
                // Drops fall 5 units a frame (60 / 24 * 2) inside a 60-unit band that starts at y
                // 56. The 24 frames make 120 units, two full wraps, so the loop is seamless.
                const double y = 56 + std::fmod(y0 + f * 60.0 / kFrames * 2, 60.0);
                p.drawLine(QPointF(x, y), QPointF(x - 2, y + 7));
            }
            // The cloud is drawn after the rain, so the drops start behind it.
            QPainterPath cloud;
            cloud.addEllipse(QPointF(42, 44), 20, 16);
            cloud.addEllipse(QPointF(62, 34), 22, 20);
            cloud.addEllipse(QPointF(82, 44), 18, 15);
            cloud.addRoundedRect(QRectF(24, 40, 74, 20), 10, 10);
            // The winding rule and simplified() merge the overlapping ellipses and rounded rect
            // into one outline, so the pen draws no seams where the shapes overlap.
            cloud.setFillRule(Qt::WindingFill);
            QLinearGradient g(0, 14, 0, 60);
            g.setColorAt(0, QColor(210, 214, 226));
            g.setColorAt(1, QColor(120, 126, 146));
            p.setPen(QPen(QColor(70, 74, 90), 1.2));
            p.setBrush(g);
            p.drawPath(cloud.simplified());
        }));
    }
    return frames;
}

QImage Medal() {
    return Smooth(60, 80, 3, [&](QPainter& p) {
        // Ribbon in a V behind the disc.
        p.setPen(QPen(QColor(20, 30, 90), 0.8));
        p.setBrush(QColor(40, 70, 190));
        // The two ribbon halves cross near the bottom, and the disc drawn after them covers their
        // lower ends.
        QPolygonF left;
        left << QPointF(10, 0) << QPointF(26, 0) << QPointF(36, 30) << QPointF(22, 34);
        p.drawPolygon(left);
        p.setBrush(QColor(200, 30, 40));
        QPolygonF right;
        right << QPointF(34, 0) << QPointF(50, 0) << QPointF(38, 34) << QPointF(24, 30);
        p.drawPolygon(right);
        // The gradient centre (24, 36) lies up and left of the disc centre (30, 42), so the light
        // falls from there. The smaller disc drawn next forms the medal's flat face.
        QRadialGradient g(QPointF(24, 36), 30);
        g.setColorAt(0, QColor(255, 246, 170));
        g.setColorAt(0.6, QColor(236, 182, 40));
        g.setColorAt(1, QColor(150, 96, 10));
        p.setPen(QPen(QColor(100, 60, 0), 1.2));
        p.setBrush(g);
        p.drawEllipse(QPointF(30, 42), 23, 23);
        p.setPen(QPen(QColor(170, 110, 10), 1));
        p.setBrush(QColor(250, 226, 130));
        p.drawEllipse(QPointF(30, 42), 16.5, 16.5);
    });
}

QImage PlaceNumber(int place) {
    return Smooth(24, 24, 4, [&](QPainter& p) {
        // The number is laid out at the origin, then scaled uniformly to fit 20 x 17 and centred
        // on (12, 12). A 30 x 20 bounding box would get k = min(0.667, 0.85) = 0.667.
        QPainterPath path;
        QFont f = Font("Liberation Serif", 20, QFont::Bold);
        path.addText(0, 0, f, QString::number(place));
        const QRectF b = path.boundingRect();
        const double k = std::min(20.0 / b.width(), 17.0 / b.height());
        QTransform t;
        t.translate(12, 12);
        t.scale(k, k);
        t.translate(-b.center().x(), -b.center().y());
        // The path is drawn twice. The first pass uses a pale 1.6 pen around the dark fill; the
        // second, with fill only, covers the inner half of that stroke, leaving a thin halo
        // outside the figures.
        p.setPen(QPen(QColor(255, 250, 220), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(110, 50, 0));
        p.drawPath(t.map(path));
        p.setPen(Qt::NoPen);
        p.drawPath(t.map(path));
    });
}

}  // namespace

void MakeExtraPictures(Output& out) {
    out.Picture("pictures", "GOrderOpen", StatusMark(true));
    out.Picture("pictures", "GOrderUsed", StatusMark(false));
    out.Picture("pictures", "GTour", Smooth(48, 48, 2, [&](QPainter& p) { Cup(p, QRectF(0, 0, 48, 48)); }));
    // All frames of the three end animations share a delay of 7 hundredths of a second.
    out.File("pictures", "GEndBest.gif", AnimatedGif(Fireworks(), 7));
    out.File("pictures", "GEndGood.gif", AnimatedGif(Confetti(), 7));
    out.File("pictures", "GEndBads.gif", AnimatedGif(Rain(), 7));
    out.Picture("pictures", "GMedal", Medal());
    // The places 1 to 10 are named with two digits, GPlace01 to GPlace10.
    for (int place = 1; place <= 10; ++place)
        out.Picture("pictures", QString("GPlace%1").arg(place, 2, 10, QLatin1Char('0')), PlaceNumber(place));
}

}  // namespace artgen
