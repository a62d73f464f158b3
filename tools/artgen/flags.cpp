// The options dialog's pictures: the flags of the ten languages (also used for
// the card sets' countries) and the passport's three lamps.
#include <QPainter>
#include <QRadialGradient>
#include <cmath>

#include "art.h"

namespace artgen {

namespace {

constexpr int FlagW = 24;
constexpr int FlagH = 16;

// Horizontal or vertical bands of equal size.
QImage Bands(std::initializer_list<QColor> colours, bool vertical) {
    QImage img = Blank(FlagW, FlagH);
    QPainter p(&img);
    const int n = static_cast<int>(colours.size());
    int i = 0;
    for (const QColor& c : colours) {
        if (vertical)
            p.fillRect(QRectF(FlagW * i / double(n), 0, FlagW / double(n) + 0.5, FlagH), c);
        else
            p.fillRect(QRectF(0, FlagH * i / double(n), FlagW, FlagH / double(n) + 0.5), c);
        ++i;
    }
    return img;
}

QImage UnionFlag() {
    QImage img = Blank(FlagW, FlagH);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(img.rect(), QColor(0x01, 0x21, 0x69));
    p.setPen(QPen(Qt::white, 3.5));
    p.drawLine(QPointF(0, 0), QPointF(FlagW, FlagH));
    p.drawLine(QPointF(FlagW, 0), QPointF(0, FlagH));
    p.setPen(QPen(QColor(0xC8, 0x10, 0x2E), 1.2));
    p.drawLine(QPointF(0, 0), QPointF(FlagW, FlagH));
    p.drawLine(QPointF(FlagW, 0), QPointF(0, FlagH));
    p.fillRect(QRectF(0, 5.5, FlagW, 5), Qt::white);
    p.fillRect(QRectF(9.5, 0, 5, FlagH), Qt::white);
    p.fillRect(QRectF(0, 6.5, FlagW, 3), QColor(0xC8, 0x10, 0x2E));
    p.fillRect(QRectF(10.5, 0, 3, FlagH), QColor(0xC8, 0x10, 0x2E));
    return img;
}

QImage ChineseFlag() {
    QImage img = Blank(FlagW, FlagH);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(img.rect(), QColor(0xDE, 0x29, 0x10));
    QPainterPath star;
    const QPointF c(5, 5);
    for (int k = 0; k < 10; ++k) {
        const double r = k % 2 ? 1.5 : 3.6;
        const double a = -M_PI / 2 + k * M_PI / 5;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        k ? star.lineTo(pt) : star.moveTo(pt);
    }
    star.closeSubpath();
    p.fillPath(star, QColor(0xFF, 0xDE, 0x00));
    for (const QPointF& s : {QPointF(10, 2), QPointF(12, 4), QPointF(12, 7), QPointF(10, 9)}) {
        p.setBrush(QColor(0xFF, 0xDE, 0x00));
        p.setPen(Qt::NoPen);
        p.drawEllipse(s, 0.9, 0.9);
    }
    return img;
}

QImage CzechFlag() {
    QImage img = Bands({Qt::white, QColor(0xD7, 0x14, 0x1A)}, false);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath wedge;
    wedge.moveTo(0, 0);
    wedge.lineTo(FlagW / 2.0, FlagH / 2.0);
    wedge.lineTo(0, FlagH);
    wedge.closeSubpath();
    p.fillPath(wedge, QColor(0x11, 0x45, 0x7E));
    return img;
}

QImage JapaneseFlag() {
    QImage img = Blank(FlagW, FlagH);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(img.rect(), Qt::white);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xBC, 0x00, 0x2D));
    p.drawEllipse(QPointF(FlagW / 2.0, FlagH / 2.0), 4.6, 4.6);
    return img;
}

QImage KoreanFlag() {
    QImage img = Blank(FlagW, FlagH);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(img.rect(), Qt::white);
    const QRectF disc(FlagW / 2.0 - 4.5, FlagH / 2.0 - 4.5, 9, 9);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xCD, 0x2E, 0x3A));
    p.drawPie(disc, 0, 180 * 16);
    p.setBrush(QColor(0x00, 0x47, 0xA0));
    p.drawPie(disc, 180 * 16, 180 * 16);
    // The four trigrams as short black bars in the corners.
    p.setPen(QPen(Qt::black, 1.2));
    for (const QLineF& bar : {QLineF(2, 4, 5, 1.5), QLineF(19, 1.5, 22, 4), QLineF(2, 12, 5, 14.5),
                              QLineF(19, 14.5, 22, 12)})
        p.drawLine(bar);
    return img;
}

// A thin dark frame keeps white flags visible on a white list.
QImage Framed(QImage img) {
    QPainter p(&img);
    p.setPen(QColor(0x60, 0x60, 0x60));
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, img.width() - 1, img.height() - 1);
    return img;
}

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

void MakeOptionsPictures(Output& out) {
    const QColor white = Qt::white;
    out.Picture("pictures", "FlagOEng", Framed(UnionFlag()));
    out.Picture("pictures", "FlagORus",
                Framed(Bands({white, QColor(0x00, 0x39, 0xA6), QColor(0xD5, 0x2B, 0x1E)}, false)));
    out.Picture("pictures", "FlagODeu", Framed(Bands({Qt::black, QColor(0xDD, 0x00, 0x00), QColor(0xFF, 0xCE, 0x00)}, false)));
    out.Picture("pictures", "FlagOFra",
                Framed(Bands({QColor(0x00, 0x23, 0x95), white, QColor(0xED, 0x29, 0x39)}, true)));
    {
        QImage spain = Bands({QColor(0xAA, 0x15, 0x1B), QColor(0xF1, 0xBF, 0x00), QColor(0xF1, 0xBF, 0x00),
                              QColor(0xAA, 0x15, 0x1B)},
                             false);
        out.Picture("pictures", "FlagOSpa", Framed(spain));
    }
    out.Picture("pictures", "FlagOChi", Framed(ChineseFlag()));
    out.Picture("pictures", "FlagOIta",
                Framed(Bands({QColor(0x00, 0x92, 0x46), white, QColor(0xCE, 0x2B, 0x37)}, true)));
    out.Picture("pictures", "FlagOCze", Framed(CzechFlag()));
    out.Picture("pictures", "FlagOJap", Framed(JapaneseFlag()));
    out.Picture("pictures", "FlagOKor", Framed(KoreanFlag()));

    out.Picture("pictures", "LampR24", Lamp(QColor(0xE0, 0x20, 0x20)));
    out.Picture("pictures", "LampY24", Lamp(QColor(0xF0, 0xC8, 0x10)));
    out.Picture("pictures", "LampG24", Lamp(QColor(0x20, 0xB8, 0x30)));
}

}  // namespace artgen
