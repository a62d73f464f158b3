// The flags of the language list, 24 x 16: "FlagO" + language suffix, and the
// own names of the Japanese and Korean flags.
#include <QPainter>
#include <cmath>

#include "art.h"

namespace artgen {
namespace {

// These are the design units of every flag. Flag scales the painter by 4, so one unit is four
// pixels before the reduction to 24 x 16.
constexpr double kW = 24, kH = 16;

// Fills equal bands in the order given: top to bottom when horizontal, otherwise left to right.
// With three horizontal bands, each is 16 / 3 ≈ 5.33 units high.
void Bands(QPainter& p, bool horizontal, std::initializer_list<QColor> colours) {
    const int n = static_cast<int>(colours.size());
    int i = 0;
    for (const QColor& c : colours) {
        const QRectF r = horizontal ? QRectF(0, kH * i / n, kW, kH / n) : QRectF(kW * i / n, 0, kW / n, kH);
        // Each band reaches 0.05 further right and down, so the antialiased edges of neighbours
        // overlap instead of leaving a light seam.
        p.fillRect(r.adjusted(0, 0, 0.05, 0.05), c);
        ++i;
    }
}

// Ten corners alternate between r and 0.38 r, starting at the top and turned by turn radians.
QPainterPath Star(QPointF c, double r, double turn) {
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        const double rr = (i % 2) ? r * 0.38 : r;
        const double a = -M_PI / 2 + turn + i * M_PI / 5;
        const QPointF q(c.x() + rr * std::cos(a), c.y() + rr * std::sin(a));
        if (i == 0) path.moveTo(q);
        else path.lineTo(q);
    }
    path.closeSubpath();
    return path;
}

void UnionFlag(QPainter& p) {
    p.fillRect(QRectF(0, 0, kW, kH), QColor(1, 33, 105));
    p.save();
    // The clip keeps the wide diagonal strokes from spilling past the flag. The thin red diagonals
    // go over the white ones, and the crosses drawn afterwards cover the middle.
    p.setClipRect(QRectF(0, 0, kW, kH));
    p.setPen(QPen(Qt::white, 3.2));
    p.drawLine(QPointF(0, 0), QPointF(kW, kH));
    p.drawLine(QPointF(kW, 0), QPointF(0, kH));
    p.setPen(QPen(QColor(200, 16, 46), 1.1));
    p.drawLine(QPointF(0, 0), QPointF(kW, kH));
    p.drawLine(QPointF(kW, 0), QPointF(0, kH));
    p.restore();
    p.fillRect(QRectF(kW / 2 - 2.6, 0, 5.2, kH), Qt::white);
    p.fillRect(QRectF(0, kH / 2 - 2.6, kW, 5.2), Qt::white);
    p.fillRect(QRectF(kW / 2 - 1.6, 0, 3.2, kH), QColor(200, 16, 46));
    p.fillRect(QRectF(0, kH / 2 - 1.6, kW, 3.2), QColor(200, 16, 46));
}

// Bit i controls the bar at y = -1.6 + 1.6 i, so bit 0 is the top bar in the rotated frame.
// Pattern 0 gives three whole bars and 7 gives three broken ones.
void Trigram(QPainter& p, QPointF c, double angle, int pattern) {
    // Three bars; bit set = broken bar.
    p.save();
    p.translate(c);
    p.rotate(angle);
    for (int i = 0; i < 3; ++i) {
        const double y = -1.6 + i * 1.6;
        if ((pattern >> i) & 1) {
            p.fillRect(QRectF(-2.2, y - 0.45, 1.9, 0.9), Qt::black);
            p.fillRect(QRectF(0.3, y - 0.45, 1.9, 0.9), Qt::black);
        } else {
            p.fillRect(QRectF(-2.2, y - 0.45, 4.4, 0.9), Qt::black);
        }
    }
    p.restore();
}

QImage Flag(const QString& code) {
    const int over = 4;
    // The flag is painted at 96 x 64 and reduced to 24 x 16 at the end. A code not handled below
    // gets only the frame.
    QImage im = Blank(24 * over, 16 * over);
    {
        QPainter p(&im);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(over, over);
        p.setPen(Qt::NoPen);
        if (code == "Eng") {
            UnionFlag(p);
        } else if (code == "Rus") {
            Bands(p, true, {Qt::white, QColor(0, 57, 166), QColor(213, 43, 30)});
        } else if (code == "Deu") {
            Bands(p, true, {Qt::black, QColor(221, 0, 0), QColor(255, 206, 0)});
        } else if (code == "Fra") {
            Bands(p, false, {QColor(0, 35, 149), Qt::white, QColor(237, 41, 57)});
        } else if (code == "Ita") {
            Bands(p, false, {QColor(0, 146, 70), Qt::white, QColor(206, 43, 55)});
        } else if (code == "Spa") {
            // The two middle bands share a colour, so they form one band of half the height
            // between two quarter-height bands.
            Bands(p, true, {QColor(170, 21, 27), QColor(241, 191, 0), QColor(241, 191, 0), QColor(170, 21, 27)});
        } else if (code == "Cze") {
            Bands(p, true, {Qt::white, QColor(215, 20, 26)});
            QPolygonF wedge;
            wedge << QPointF(0, 0) << QPointF(kW / 2, kH / 2) << QPointF(0, kH);
            p.setBrush(QColor(17, 69, 126));
            p.drawPolygon(wedge);
        } else if (code == "Chi") {
            p.fillRect(QRectF(0, 0, kW, kH), QColor(222, 41, 16));
            p.setBrush(QColor(255, 222, 0));
            p.drawPath(Star(QPointF(4, 4), 2.6, 0));
            const QPointF small[] = {{8, 1.6}, {9.6, 3.2}, {9.6, 5.4}, {8, 7}};
            for (const QPointF& s : small) p.drawPath(Star(s, 0.9, 0.4));
        } else if (code == "Jap") {
            p.fillRect(QRectF(0, 0, kW, kH), Qt::white);
            p.setBrush(QColor(188, 0, 45));
            p.drawEllipse(QPointF(kW / 2, kH / 2), 4.8, 4.8);
        } else if (code == "Kor") {
            p.fillRect(QRectF(0, 0, kW, kH), Qt::white);
            const QPointF c(kW / 2, kH / 2);
            const double r = 4;
            p.save();
            p.translate(c);
            // The disc is turned by 33.7°: its upper half is red and its lower half blue. Two
            // half-radius circles, one of each colour, then overlap the halves to make the curved
            // dividing line.
            p.rotate(33.7);
            p.setBrush(QColor(205, 46, 58));
            p.drawPie(QRectF(-r, -r, 2 * r, 2 * r), 0, 180 * 16);
            p.setBrush(QColor(0, 71, 160));
            p.drawPie(QRectF(-r, -r, 2 * r, 2 * r), 180 * 16, 180 * 16);
            p.setBrush(QColor(205, 46, 58));
            p.drawEllipse(QPointF(-r / 2, 0), r / 2, r / 2);
            p.setBrush(QColor(0, 71, 160));
            p.drawEllipse(QPointF(r / 2, 0), r / 2, r / 2);
            p.restore();
            Trigram(p, QPointF(4.4, 3.6), -56.3, 0);
            Trigram(p, QPointF(19.6, 12.4), -56.3, 7);
            Trigram(p, QPointF(19.6, 3.6), 56.3, 2);
            Trigram(p, QPointF(4.4, 12.4), 56.3, 5);
        }
        // A translucent frame 0.5 wide edges every flag. It is inset 0.25 so the whole stroke lies
        // inside the 24 x 16 box.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0, 0, 0, 110), 0.5));
        p.drawRect(QRectF(0.25, 0.25, kW - 0.5, kH - 0.5));
    }
    return im.scaled(24, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

void MakeFlags(Output& out) {
    // "Jap" and "Kor" use the same Flag call and naming as these codes; they are only listed
    // separately.
    for (const char* code : {"Eng", "Rus", "Deu", "Fra", "Spa", "Chi", "Ita", "Cze"})
        out.Picture("pictures", QString("FlagO") + code, Flag(code));
    out.Picture("pictures", "FlagOJap", Flag("Jap"));
    out.Picture("pictures", "FlagOKor", Flag("Kor"));
}

}  // namespace artgen
