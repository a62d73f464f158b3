/*
 * Output writes each picture or file under its folder as soon as it is handed over, and records
 * the relative path in call order only when the write succeeds. A failed write is reported on
 * stderr and sets the failure flag, but later writes still go ahead. WriteResourceList then lists
 * exactly the recorded paths in art.qrc. The free helpers supply a shared transparent canvas, suit
 * shapes and colours, fonts, rounded rectangles and a repeatable number stream.
 */
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSaveFile>
#include <QTextStream>
#include <cstdio>

#include "art.h"

namespace artgen {

Output::Output(QString folder) : folder_(std::move(folder)) {}

void Output::Picture(const QString& group, const QString& name, const QImage& image) {
    const QString relative = group + "/" + name + ".png";
    QDir().mkpath(folder_ + "/" + group);
    // A null image counts as a failure and nothing is recorded, so the resource list never names a
    // file that was not written. Repeating a group and name overwrites the file and records the
    // path a second time.
    if (image.isNull() || !image.save(folder_ + "/" + relative, "PNG")) {
        std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(relative));
        failed_ = true;
        return;
    }
    files_ << relative;
    entries_.push_back({group, name, image});
}

void Output::File(const QString& group, const QString& file, const QByteArray& bytes) {
    const QString relative = group + "/" + file;
    QDir().mkpath(folder_ + "/" + group);
    QFile f(folder_ + "/" + relative);
    // A short write counts as a failure, just as a failed open does; the entry carries a null
    // image, which is how Entries tells plain files apart from pictures.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(relative));
        failed_ = true;
        return;
    }
    files_ << relative;
    entries_.push_back({group, file, QImage()});
}

bool Output::WriteResourceList() const {
    // Written through a temporary file so that an interrupted run leaves no half list.
    QSaveFile file(folder_ + "/art.qrc");
    // Returns false if the list cannot be opened or committed; the paths are relative to the
    // folder that holds art.qrc itself.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    QTextStream s(&file);
    s << "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    for (const QString& f : files_) s << "  <file>" << f << "</file>\n";
    s << "</qresource>\n</RCC>\n";
    s.flush();
    return file.commit();
}

QImage Blank(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A newly constructed QImage holds undefined pixels, so this fill is what makes the picture
    // start out transparent.
    image.fill(Qt::transparent);
    return image;
}

QColor SuitColour(Suit suit) {
    return (suit == Suit::Hearts || suit == Suit::Diamonds) ? QColor(214, 16, 32) : QColor(20, 20, 24);
}

QPainterPath SuitPath(Suit suit, const QRectF& box) {
    // Drawn in a 100 x 100 unit square, then mapped into the box.
    QPainterPath p;
    switch (suit) {
        case Suit::Hearts:
            p.moveTo(50, 96);
            p.cubicTo(38, 78, 2, 60, 2, 32);
            p.cubicTo(2, 12, 16, 4, 28, 4);
            p.cubicTo(40, 4, 47, 12, 50, 22);
            p.cubicTo(53, 12, 60, 4, 72, 4);
            p.cubicTo(84, 4, 98, 12, 98, 32);
            p.cubicTo(98, 60, 62, 78, 50, 96);
            p.closeSubpath();
            break;
        case Suit::Diamonds:
            p.moveTo(50, 2);
            p.cubicTo(62, 22, 74, 36, 90, 50);
            p.cubicTo(74, 64, 62, 78, 50, 98);
            p.cubicTo(38, 78, 26, 64, 10, 50);
            p.cubicTo(26, 36, 38, 22, 50, 2);
            p.closeSubpath();
            break;
        case Suit::Clubs:
            p.addEllipse(QPointF(50, 27), 22, 22);
            p.addEllipse(QPointF(26, 56), 22, 22);
            p.addEllipse(QPointF(74, 56), 22, 22);
            p.addRect(QRectF(44, 36, 12, 30));
            {
                QPainterPath stem;
                stem.moveTo(47, 60);
                stem.cubicTo(47, 80, 40, 90, 30, 97);
                stem.lineTo(70, 97);
                stem.cubicTo(60, 90, 53, 80, 53, 60);
                stem.closeSubpath();
                p.addPath(stem);
            }
            p.setFillRule(Qt::WindingFill);
            // The winding fill together with simplified merges the overlapping circles, bar and
            // stem into one outline, so a pen strokes only the outer edge.
            p = p.simplified();
            break;
        case Suit::Spades: {
            p.moveTo(50, 2);
            p.cubicTo(60, 20, 96, 38, 96, 62);
            p.cubicTo(96, 78, 84, 86, 72, 86);
            p.cubicTo(62, 86, 56, 80, 53, 74);
            p.cubicTo(54, 86, 60, 92, 70, 98);
            p.lineTo(30, 98);
            p.cubicTo(40, 92, 46, 86, 47, 74);
            p.cubicTo(44, 80, 38, 86, 28, 86);
            p.cubicTo(16, 86, 4, 78, 4, 62);
            p.cubicTo(4, 38, 40, 20, 50, 2);
            p.closeSubpath();
            break;
        }
    }
    // Keeps the symbol square: a 20 x 40 box gives a side of 20, a scale of 0.2 and the symbol
    // placed 10 units down, centred in the box.
    const double side = std::min(box.width(), box.height());
    QTransform t;
    t.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    t.scale(side / 100.0, side / 100.0);
    return t.map(p);
}

QFont Font(const QString& family, double pixelSize, int weight) {
    QFont f(family);
    // The size is rounded to whole pixels and never goes below 1, so a size of 0.3 still yields a
    // 1-pixel font.
    f.setPixelSize(std::max(1, qRound(pixelSize)));
    f.setWeight(static_cast<QFont::Weight>(weight));
    f.setStyleStrategy(QFont::PreferAntialias);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QPainterPath Rounded(const QRectF& rect, double radius) {
    QPainterPath p;
    p.addRoundedRect(rect, radius, radius);
    return p;
}

unsigned Noise::Next() {
    // xorshift32
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

// Keeps the top 24 bits and divides by 2^24, so the result lies in [0, 1) in steps of 2^-24, with
// 1 - 2^-24 as the largest value.
double Noise::Unit() { return static_cast<double>(Next() >> 8) / 16777216.0; }

}  // namespace artgen
