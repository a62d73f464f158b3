// Card faces rendered from the SVG deck, in the two forms the table uses:
// small 69 x 94 (the table adds a one-pixel black frame around it) and large
// 146 x 198 with rounded, transparent corners (the card size at scale 2; the table
// resamples it for the sizes in between).
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

#include "art.h"

namespace artgen {
namespace {

struct SuitNames {
    const char* Prefix;  // face name prefix
    const char* Deck;    // suit word in the deck's element ids
};
constexpr SuitNames kSuits[] = {{"CH", "heart"}, {"BU", "diamond"}, {"KR", "club"}, {"PI", "spade"}};

struct RankNames {
    const char* Code;
    const char* Deck;
};
constexpr RankNames kRanks[] = {{"06", "6"},    {"07", "7"},     {"08", "8"},    {"09", "9"}, {"10", "10"},
                                {"2J", "jack"}, {"3Q", "queen"}, {"4K", "king"}, {"5A", "1"}};

// Renders one deck element into width x height, supersampled by `over` for crisp
// small sizes.
QImage Render(QSvgRenderer& deck, const QString& id, int width, int height, int over) {
    QImage big = Blank(width * over, height * over);
    {
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        deck.render(&p, id, QRectF(0, 0, big.width(), big.height()));
    }
    return big.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

QImage SmallFaceFrom(const QImage& full71x96) {
    // The inner 69 x 94 of the 71 x 96 card over white; its corner pixels are darkened
    // so that, with the table's frame whose lines stop two pixels short of each corner,
    // the card shows a rounded outline.
    QImage face(69, 94, QImage::Format_RGB32);
    face.fill(Qt::white);
    {
        QPainter p(&face);
        p.drawImage(QPoint(-1, -1), full71x96);
    }
    const QRgb corner = qRgb(96, 96, 96);
    face.setPixel(0, 0, corner);
    face.setPixel(68, 0, corner);
    face.setPixel(0, 93, corner);
    face.setPixel(68, 93, corner);
    return face;
}

bool MakeFaces(Output& out, const QString& deckFile) {
    QSvgRenderer deck(deckFile);
    if (!deck.isValid()) {
        std::fprintf(stderr, "artgen: cannot read the card deck %s\n", qPrintable(deckFile));
        return false;
    }
    for (const auto& rank : kRanks) {
        for (const auto& suit : kSuits) {
            const QString id = QString("%1_%2").arg(rank.Deck, suit.Deck);
            if (!deck.elementExists(id)) {
                std::fprintf(stderr, "artgen: the deck has no element %s\n", qPrintable(id));
                return false;
            }
            const QString name = QString(suit.Prefix) + rank.Code;
            out.Picture("faces/small", name, SmallFaceFrom(Render(deck, id, 71, 96, 4)));
            out.Picture("faces/large", name, Render(deck, id, 146, 198, 2));
        }
    }
    return true;
}

}  // namespace artgen
