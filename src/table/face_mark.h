#pragma once

// The one inversion a pack face goes through when it is loaded: an ellipse
// over the face's upper part, every pixel inside it inverted once. Pack faces
// are stored already inverted there, so the loaded face looks as drawn; the
// program and the pack generator share this function so both invert exactly
// the same pixels. Header only: the generator links no table code.

#include <QColor>
#include <QImage>
#include <QPainter>

namespace rovan::table {

// The inverted ellipse's corners, inclusive, in the face's own pixels: the
// small face (card size mode 1), a wide set's large face and a narrow set's.
inline QRect FaceMarkRect(int cardSizeMode, bool wideSet) {
    const QPoint end = cardSizeMode == 1 ? QPoint(84, 59) : (wideSet ? QPoint(188, 136) : QPoint(188, 116));
    return QRect(QPoint(10, 10), end);
}

// Inverts the colour of every pixel of the ellipse (alpha stays); the image
// becomes premultiplied ARGB, the format the table draws from.
inline void InvertFaceMark(QImage& face, int cardSizeMode, bool wideSet) {
    face.convertTo(QImage::Format_ARGB32_Premultiplied);
    QImage mask(face.size(), QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawEllipse(FaceMarkRect(cardSizeMode, wideSet));
    }
    for (int y = 0; y < face.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(face.scanLine(y));
        const uchar* m = mask.constScanLine(y);
        for (int x = 0; x < face.width(); ++x) {
            if (m[x] < 128) continue;
            const QRgb c = row[x];
            const int a = qAlpha(c);
            // In premultiplied form the inverse of a colour channel c is a - c.
            row[x] = qRgba(a - qRed(c), a - qGreen(c), a - qBlue(c), a);
        }
    }
}

}  // namespace rovan::table
