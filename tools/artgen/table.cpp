// The table's own pictures: the green cloth, seat panels, speech plates, markers,
// move clocks, the round panel's frame, the no-hearts-lead sign and the cursors.
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>
#include <vector>

#include "art.h"

namespace artgen {
namespace {

// Periodic value noise: a grid of cells x cells random values that wraps around, so
// the picture it textures tiles without a seam.
class PeriodicNoise {
public:
    PeriodicNoise(int cellsX, int cellsY, unsigned seed)
        : cx_(cellsX), cy_(cellsY), v_(static_cast<std::size_t>(cellsX * cellsY)) {
        Noise n(seed);
        for (double& x : v_) x = n.Unit();
    }
    // u, v in 0..1 over the whole picture.
    double At(double u, double v) const {
        const double x = u * cx_, y = v * cy_;
        const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        const double fx = Smooth(x - x0), fy = Smooth(y - y0);
        const double a = Get(x0, y0), b = Get(x0 + 1, y0), c = Get(x0, y0 + 1), d = Get(x0 + 1, y0 + 1);
        return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
    }

private:
    static double Smooth(double t) { return t * t * (3 - 2 * t); }
    double Get(int x, int y) const {
        x = ((x % cx_) + cx_) % cx_;
        y = ((y % cy_) + cy_) % cy_;
        return v_[y * cx_ + x];
    }
    int cx_, cy_;
    std::vector<double> v_;
};

int Clamp255(double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); }

// Green billiard cloth: a soft mottle of large periodic noise, a finer nap and single
// fibres. Tiles seamlessly at its own size.
QImage Cloth(int w, int h, const QColor& base, unsigned seed) {
    QImage im(w, h, QImage::Format_RGB32);
    // Cell counts divide the picture so the noise wraps exactly.
    const PeriodicNoise large(w / 95, h / 100, seed), medium(w / 20, h / 20, seed + 1), fine(w / 4, h / 4, seed + 2);
    Noise grain(seed + 3);
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(im.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const double u = static_cast<double>(x) / w, v = static_cast<double>(y) / h;
            const double n = 0.5 * large.At(u, v) + 0.3 * medium.At(u, v) + 0.2 * fine.At(u, v);
            const double g = grain.Unit();
            const double k = 0.90 + 0.16 * n + 0.06 * (g - 0.5);
            line[x] = qRgb(Clamp255(base.red() * k), Clamp255(base.green() * k), Clamp255(base.blue() * k));
        }
    }
    return im;
}

// Gold frame and cream field: the seat panel, at 155 x 95 design pixels times s.
QImage SeatPanel(double s) {
    const int w = qRound(155 * s), h = qRound(95 * s);
    QImage im = Blank(w, h);
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(s, s);
    const QRectF outer(1, 1, 153, 93);
    QLinearGradient gold(0, 0, 0, 95);
    gold.setColorAt(0, QColor(250, 226, 140));
    gold.setColorAt(0.45, QColor(190, 142, 46));
    gold.setColorAt(1, QColor(120, 82, 20));
    // Soft shadow on the cloth.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawPath(Rounded(outer.translated(1.5, 2), 12));
    p.setBrush(gold);
    p.setPen(QPen(QColor(90, 60, 10), 1));
    p.drawPath(Rounded(outer, 12));
    const QRectF field = outer.adjusted(5, 5, -5, -5);
    QLinearGradient cream(0, field.top(), 0, field.bottom());
    cream.setColorAt(0, QColor(255, 252, 238));
    cream.setColorAt(1, QColor(236, 226, 196));
    p.setBrush(cream);
    p.setPen(QPen(QColor(120, 84, 24), 0.8));
    p.drawPath(Rounded(field, 8));
    // Wells: the total (A) and, below, the marker (B) and the round points (D).
    auto well = [&](const QRectF& r) {
        QLinearGradient g(0, r.top(), 0, r.bottom());
        g.setColorAt(0, QColor(222, 210, 176));
        g.setColorAt(0.25, QColor(246, 240, 222));
        g.setColorAt(1, QColor(252, 250, 242));
        p.setBrush(g);
        p.setPen(QPen(QColor(168, 140, 90), 0.8));
        p.drawPath(Rounded(r, 5));
    };
    well(QRectF(15, 13, 125, 34));
    well(QRectF(15, 50, 35, 31));
    well(QRectF(105, 50, 35, 31));
    // Between them the four suits, small and faint.
    const Suit suits[] = {Suit::Hearts, Suit::Spades, Suit::Diamonds, Suit::Clubs};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        QColor c = SuitColour(suits[i]);
        c.setAlpha(150);
        p.setBrush(c);
        const double x = 58 + (i % 2) * 20, y = 53 + (i / 2) * 14;
        p.drawPath(SuitPath(suits[i], QRectF(x, y, 10, 10)));
    }
    return im;
}

// A rounded plate for a seat name (yellow) or an ordered contract (blue), 160 x 20
// design pixels times s; the text on it is bold white.
QImage SpeechPlate(double s, const QColor& top, const QColor& bottom, const QColor& edge) {
    const int w = qRound(160 * s), h = qRound(20 * s);
    QImage im = Blank(w, h);
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(s, s);
    const QRectF r(0.5, 0.5, 159, 19);
    QLinearGradient g(0, 0, 0, 20);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(edge, 1));
    p.setBrush(g);
    p.drawPath(Rounded(r, 9.5));
    // Gloss on the upper half.
    QLinearGradient gloss(0, 1, 0, 10);
    gloss.setColorAt(0, QColor(255, 255, 255, 120));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    p.drawPath(Rounded(QRectF(4, 1.5, 152, 8.5), 4.2));
    return im;
}

// A hand with the index finger pointing up, in a 20 x 30 box: the turn marker and
// the playing cursor.
QPainterPath HandUp() {
    QPainterPath finger, fist, thumb, cuff;
    finger.addRoundedRect(QRectF(6.5, 0.8, 5.4, 16), 2.7, 2.7);
    fist.addRoundedRect(QRectF(5, 11.5, 13, 13.5), 3.8, 3.8);
    thumb.addRoundedRect(QRectF(1.6, 13, 7.5, 5.2), 2.6, 2.6);
    cuff.addRoundedRect(QRectF(5.6, 24.4, 11.8, 4.8), 1.2, 1.2);
    QPainterPath hand = finger.united(fist).united(thumb);
    hand.addPath(cuff);
    return hand;
}

QPainterPath HandCreases() {
    QPainterPath c;
    for (double y : {15.5, 18.6, 21.6}) {
        c.moveTo(12.2, y);
        c.lineTo(17.2, y);
    }
    c.moveTo(6, 24.4);
    c.lineTo(17, 24.4);
    return c;
}

QImage PointingHand(int w, int h, bool up) {
    const int over = 4;
    QImage im = Blank(w * over, h * over);
    {
        QPainter p(&im);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(over, over);
        // Drawn pointing up in 20 x 30; turned a quarter clockwise to point right.
        if (up) {
            p.scale(w / 20.0, h / 30.0);
        } else {
            p.scale(w / 30.0, h / 20.0);
            p.translate(30, 0);
            p.rotate(90);
        }
        QLinearGradient g(0, 0, 20, 30);
        g.setColorAt(0, QColor(255, 244, 170));
        g.setColorAt(1, QColor(226, 146, 24));
        p.setPen(QPen(QColor(84, 42, 0), 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(g);
        p.drawPath(HandUp());
        p.setPen(QPen(QColor(120, 64, 0), 0.8, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(HandCreases());
    }
    return im.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The move clock: a round dial with a crown like a stopwatch.
QImage TimerDial(int side, const QColor& light, const QColor& dark) {
    QImage im = Blank(side, side);
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = side / 48.0;
    p.scale(s, s);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(200, 200, 200));
    p.drawRoundedRect(QRectF(20, 0.5, 8, 6), 2, 2);
    QRadialGradient g(QPointF(20, 20), 30);
    g.setColorAt(0, light);
    g.setColorAt(1, dark);
    p.setPen(QPen(QColor(50, 50, 50), 2));
    p.setBrush(g);
    p.drawEllipse(QPointF(24, 26.5), 20.5, 20.5);
    p.setPen(QPen(QColor(255, 255, 255, 150), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(7, 10, 34, 34), 40 * 16, 100 * 16);
    return im;
}

// The round panel's frame: parchment in a gold frame, 110 x 160 design pixels times s.
QImage RoundFrame(double s) {
    const int w = qRound(110 * s), h = qRound(160 * s);
    QImage im = Blank(w, h);
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(s, s);
    const QRectF outer(1, 1, 108, 158);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawPath(Rounded(outer.translated(1.5, 2), 10));
    QLinearGradient gold(0, 0, 110, 160);
    gold.setColorAt(0, QColor(252, 230, 150));
    gold.setColorAt(0.5, QColor(186, 136, 40));
    gold.setColorAt(1, QColor(236, 200, 110));
    p.setBrush(gold);
    p.setPen(QPen(QColor(90, 60, 10), 1));
    p.drawPath(Rounded(outer, 10));
    const QRectF field = outer.adjusted(5, 5, -5, -5);
    QRadialGradient paper(field.center(), 90);
    paper.setColorAt(0, QColor(255, 251, 236));
    paper.setColorAt(1, QColor(238, 224, 188));
    p.setBrush(paper);
    p.setPen(QPen(QColor(120, 84, 24), 0.8));
    p.drawPath(Rounded(field, 7));
    p.setPen(QPen(QColor(196, 150, 60), 0.7));
    p.setBrush(Qt::NoBrush);
    p.drawPath(Rounded(field.adjusted(3, 3, -3, -3), 5));
    // The four suits in the corners.
    const Suit corners[] = {Suit::Hearts, Suit::Spades, Suit::Clubs, Suit::Diamonds};
    const QPointF spots[] = {{15, 15}, {95, 15}, {15, 145}, {95, 145}};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        QColor c = SuitColour(corners[i]);
        c.setAlpha(110);
        p.setBrush(c);
        p.drawPath(SuitPath(corners[i], QRectF(spots[i].x() - 3.5, spots[i].y() - 3.5, 7, 7)));
    }
    // A thin rule under the title line.
    p.setPen(QPen(QColor(190, 150, 80), 0.8));
    p.drawLine(QPointF(22, 36), QPointF(88, 36));
    return im;
}

// Hearts may not be led: a heart under a red "no" sign.
QImage NoHearts(int side) {
    const int over = 4;
    QImage im = Blank(side * over, side * over);
    {
        QPainter p(&im);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(over * side / 24.0, over * side / 24.0);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 230));
        p.drawEllipse(QPointF(12, 12), 11.4, 11.4);
        p.setBrush(SuitColour(Suit::Hearts));
        p.drawPath(SuitPath(Suit::Hearts, QRectF(5.5, 6, 13, 13)));
        QPen ring(QColor(200, 0, 0), 2.4);
        p.setPen(ring);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(12, 12), 10.2, 10.2);
        p.drawLine(QPointF(4.8, 4.8), QPointF(19.2, 19.2));
    }
    return im.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage Cursor(int kind) {
    const int over = 4, side = 32;
    QImage im = Blank(side * over, side * over);
    {
        QPainter p(&im);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(over, over);
        const QPen outline(QColor(0, 0, 0), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        switch (kind) {
            case 0: {  // arrow, hot spot (1, 1)
                QPainterPath a;
                a.moveTo(1, 1);
                a.lineTo(1, 21);
                a.lineTo(6, 16.5);
                a.lineTo(9.5, 24.5);
                a.lineTo(13, 23);
                a.lineTo(9.5, 15);
                a.lineTo(16, 15);
                a.closeSubpath();
                p.setPen(outline);
                p.setBrush(Qt::white);
                p.drawPath(a);
                break;
            }
            case 1: {  // pointing hand for playing a card, hot spot at the fingertip (9, 1)
                p.save();
                p.translate(0, 0.5);
                QLinearGradient g(0, 0, 0, 30);
                g.setColorAt(0, QColor(255, 255, 255));
                g.setColorAt(1, QColor(255, 236, 196));
                p.setPen(outline);
                p.setBrush(g);
                p.drawPath(HandUp());
                p.setPen(QPen(Qt::black, 0.9, Qt::SolidLine, Qt::RoundCap));
                p.drawPath(HandCreases());
                p.restore();
                break;
            }
            case 2: {  // hourglass, hot spot in the middle (16, 16)
                QPainterPath glass;
                glass.moveTo(8, 4);
                glass.lineTo(24, 4);
                glass.cubicTo(24, 12, 17, 14, 17, 16);
                glass.cubicTo(17, 18, 24, 20, 24, 28);
                glass.lineTo(8, 28);
                glass.cubicTo(8, 20, 15, 18, 15, 16);
                glass.cubicTo(15, 14, 8, 12, 8, 4);
                glass.closeSubpath();
                p.setPen(outline);
                p.setBrush(QColor(235, 245, 255));
                p.drawPath(glass);
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(220, 170, 60));
                QPainterPath sand;
                sand.moveTo(10.5, 27);
                sand.lineTo(21.5, 27);
                sand.cubicTo(21, 23, 17, 22, 16, 20);
                sand.cubicTo(15, 22, 11, 23, 10.5, 27);
                p.drawPath(sand);
                p.drawRect(QRectF(15.5, 15, 1, 6));
                p.setPen(QPen(QColor(110, 70, 20), 2.2, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(QPointF(6, 3.5), QPointF(26, 3.5));
                p.drawLine(QPointF(6, 28.5), QPointF(26, 28.5));
                break;
            }
            default: {  // text beam, hot spot in the middle (16, 16)
                QPainterPath beam;
                beam.moveTo(11, 5);
                beam.cubicTo(14, 5, 16, 6, 16, 8);
                beam.cubicTo(16, 6, 18, 5, 21, 5);
                beam.moveTo(16, 8);
                beam.lineTo(16, 24);
                beam.moveTo(11, 27);
                beam.cubicTo(14, 27, 16, 26, 16, 24);
                beam.cubicTo(16, 26, 18, 27, 21, 27);
                p.setBrush(Qt::NoBrush);
                p.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap));
                p.drawPath(beam);
                p.setPen(QPen(Qt::black, 1.3, Qt::SolidLine, Qt::RoundCap));
                p.drawPath(beam);
                break;
            }
        }
    }
    return im.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

void MakeTablePictures(Output& out) {
    const QColor felt(24, 108, 56);
    out.Picture("pictures", "FonG", Cloth(760, 500, felt, 11));
    out.Picture("pictures", "FonGB", Cloth(1520, 1000, felt, 11));
    // The plain background of recorded games: one colour keeps the pictures small.
    QImage plain(760, 500, QImage::Format_RGB32);
    plain.fill(QColor(20, 104, 52));
    out.Picture("pictures", "GIFBackGr", plain);

    out.Picture("pictures", "TabloSm", SeatPanel(1));
    out.Picture("pictures", "TabloBg", SeatPanel(2));
    out.Picture("pictures", "Marker1", PointingHand(20, 30, true));
    out.Picture("pictures", "Marker2", PointingHand(30, 20, false));
    out.Picture("pictures", "Hand_Up", PointingHand(40, 60, true));
    out.Picture("pictures", "Hand_Right", PointingHand(60, 40, false));

    const QColor amberTop(236, 170, 30), amberBottom(170, 100, 0), amberEdge(110, 62, 0);
    const QColor blueTop(70, 130, 230), blueBottom(20, 56, 150), blueEdge(10, 30, 90);
    out.Picture("pictures", "SPYellow", SpeechPlate(1, amberTop, amberBottom, amberEdge));
    out.Picture("pictures", "SPYellowB", SpeechPlate(2, amberTop, amberBottom, amberEdge));
    out.Picture("pictures", "SPBlue", SpeechPlate(1, blueTop, blueBottom, blueEdge));
    out.Picture("pictures", "SPBlueB", SpeechPlate(2, blueTop, blueBottom, blueEdge));

    // Red with a yellow number under 8 seconds, yellow with a red number from 8.
    out.Picture("pictures", "GTimerR", TimerDial(48, QColor(255, 110, 100), QColor(170, 0, 0)));
    out.Picture("pictures", "GTimerY", TimerDial(48, QColor(255, 250, 170), QColor(230, 180, 0)));

    out.Picture("pictures", "RamkaABSm", RoundFrame(1));
    out.Picture("pictures", "RamkaABBg", RoundFrame(2));
    out.Picture("pictures", "NOCH", NoHearts(24));
    out.Picture("pictures", "NOCHB", NoHearts(30));

    out.Picture("cursors", "CURARROW", Cursor(0));
    out.Picture("cursors", "CURHAND", Cursor(1));
    out.Picture("cursors", "CURWAIT", Cursor(2));
    out.Picture("cursors", "CUREDIT", Cursor(3));
}

}  // namespace artgen
