// The passport's lamps, 24 x 24: red, yellow and green judgements of a field.
#include <QPainter>
#include <QRadialGradient>

#include "art.h"

namespace artgen {

namespace {

// Draws directly at 24 x 24 with antialiasing, without supersampling. The gradient centre and the
// white highlight both sit at (9, 8), up and left of the ball's centre, and the outline is darker
// than the colour.
QImage Lamp(QColor colour) {
    QImage img = Blank(24, 24);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour.darker(220), 1.2));
    QRadialGradient glow(QPointF(9, 8), 13);
    glow.setColorAt(0, colour.lighter(190));
    glow.setColorAt(0.45, colour);
    glow.setColorAt(1, colour.darker(160));
    p.setBrush(glow);
    p.drawEllipse(QPointF(12, 12), 10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(QPointF(9, 8), 3.2, 2.4);
    return img;
}

}  // namespace

void MakeLamps(Output& out) {
    out.Picture("pictures", "LampR24", Lamp(QColor(0xE0, 0x20, 0x20)));
    out.Picture("pictures", "LampY24", Lamp(QColor(0xF0, 0xC8, 0x10)));
    out.Picture("pictures", "LampG24", Lamp(QColor(0x20, 0xB8, 0x30)));
}

}  // namespace artgen
