// The graphics packs: face sets rendered from the installed SVG decks, card
// backs (the decks' own and drawn ones), table backgrounds, the purple design,
// the click effect and the spoken card names. Each step writes its pictures
// into a staging folder; `PackList` then names a folder set as one Qt resource
// list, which rcc turns into the pack file.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QRadialGradient>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QTextStream>
#include <cmath>
#include <cstdio>

#include "art.h"
#include "table/face_mark.h"

namespace artgen {
namespace {

struct SuitWord {
    const char* Prefix;
    const char* Deck;
    Suit S;
};
constexpr SuitWord kSuits[] = {{"Ch", "heart", Suit::Hearts},
                               {"Bu", "diamond", Suit::Diamonds},
                               {"Kr", "club", Suit::Clubs},
                               {"Pi", "spade", Suit::Spades}};
constexpr const char* kRankCodes[] = {"07", "08", "09", "10", "2J", "3Q", "4K", "5A"};
constexpr const char* kRankDeck[] = {"7", "8", "9", "10", "jack", "queen", "king", "1"};

// Returns false and reports the path when the image is null or the write fails; callers chain it
// as `ok = Save(...) && ok` so every later picture is still written after one failure.
bool Save(const QImage& image, const QString& path, const char* format, int quality = -1) {
    if (image.isNull() || !image.save(path, format, quality)) {
        std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// The element of a card in the deck: KDE decks name it "7_heart", the GNOME
// themes "heart_7".
QString DeckElement(QSvgRenderer& deck, const QString& rank, const QString& suit) {
    // The rank-first name is tried before the suit-first one, so a deck holding both gets the
    // first; an empty id means neither exists and callers treat that as a missing card.
    for (const QString& id : {rank + "_" + suit, suit + "_" + rank})
        if (deck.elementExists(id)) return id;
    return {};
}

// One deck element rendered at its own proportions, `height` pixels high.
QImage RenderElement(QSvgRenderer& deck, const QString& id, int height) {
    // The element's bounds are mapped through its own transform so the aspect matches what the
    // renderer draws; a zero-height element falls back to 0.7 instead of dividing by zero.
    const QRectF bounds = deck.transformForElement(id).mapRect(deck.boundsOnElement(id));
    const double aspect = bounds.height() > 0 ? bounds.width() / bounds.height() : 0.7;
    // Example: bounds 200 x 280 at height 396 give aspect 0.714 and width 283; the max keeps the
    // width at least one pixel.
    QImage img = Blank(std::max(1, qRound(height * aspect)), height);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    deck.render(&p, id, QRectF(0, 0, img.width(), img.height()));
    return img;
}

// The card picture in a card's size: white under the rendered card (decks
// leave the corners open), corners rounded and transparent.
QImage CardOf(const QImage& rendered, int width, int height, bool rounded) {
    QImage out = Blank(width, height);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The radius scales with the width: 146 pixels give about 8.0, 126 give about 6.9; an
    // unrounded card uses a plain rectangle clip instead.
    const double r = rounded ? width * 0.055 : 0;
    QPainterPath clip = rounded ? Rounded(QRectF(0, 0, width, height), r) : QPainterPath();
    if (!rounded) clip.addRect(0, 0, width, height);
    p.setClipPath(clip);
    // White is filled inside the clip before the scaled picture, so transparent corners of the
    // deck art show white while the area outside the rounded clip stays transparent.
    p.fillRect(out.rect(), Qt::white);
    p.drawImage(QRect(0, 0, width, height),
                rendered.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    p.setClipping(false);
    p.setPen(QPen(QColor(70, 70, 70), 1.0));
    p.setBrush(Qt::NoBrush);
    // The outline is drawn half a pixel in so the one-pixel pen falls on whole pixels; only
    // rounded cards get it.
    if (rounded) p.drawPath(Rounded(QRectF(0.5, 0.5, width - 1, height - 1), r));
    return out;
}

QImage SmallCard(const QImage& rendered) {
    // The 69 x 94 inside of a 71 x 96 card (the table draws the frame), its
    // corner pixels darkened as the program's own small faces.
    QImage face(69, 94, QImage::Format_RGB32);
    face.fill(Qt::white);
    {
        QPainter p(&face);
        // The 71 x 96 card is drawn one pixel up and left into a 69 x 94 image, cutting off its
        // outermost pixel ring on every side.
        p.drawImage(QPoint(-1, -1), CardOf(rendered, 71, 96, false));
    }
    const QRgb corner = qRgb(96, 96, 96);
    // The four corners are the extreme pixels of the 69 x 94 face, indices 68 and 93.
    for (const QPoint c : {QPoint(0, 0), QPoint(68, 0), QPoint(0, 93), QPoint(68, 93)}) face.setPixel(c, corner);
    return face;
}

// Suit icons on the key colour $C0C0C0 (20 x 20) and transparent (40 x 40).
void SuitIcons(const QString& stage, const QString& iconCode, bool& ok) {
    // The names follow the order of kSuits, so index s pairs each name with its suit's colour and
    // path.
    const char* names[] = {"Cher", "Bubi", "Kres", "Piki"};
    for (int s = 0; s < 4; ++s) {
        QImage small(20, 20, QImage::Format_RGB32);
        small.fill(QColor(0xC0, 0xC0, 0xC0));
        QImage large = Blank(40, 40);
        for (QImage* img : {&small, &large}) {
            QPainter p(img);
            // Only the transparent 40 x 40 icon is antialiased; the keyed icon keeps hard edges,
            // so its pixels are either suit colour or exactly the key grey.
            p.setRenderHint(QPainter::Antialiasing, img == &large);
            p.setPen(Qt::NoPen);
            p.setBrush(SuitColour(kSuits[s].S));
            // m is 1 for the small icon and 2 for the large one, so the suit fills a 16m square
            // inset by 2m on each side.
            const double m = img->width() / 20.0;
            p.drawPath(SuitPath(kSuits[s].S, QRectF(2 * m, 2 * m, 16 * m, 16 * m)));
        }
        // Example: hearts with icon code "X" give "CherX.png" and "CherXB.png".
        const QString base = stage + "/" + names[s] + iconCode;
        ok = Save(small, base + ".png", "PNG") && ok;
        ok = Save(large, base + "B.png", "PNG") && ok;
    }
}

// A back of a deck with its own proportions.
QImage DeckBack(const QString& deckFile) {
    QSvgRenderer deck(deckFile);
    // A deck that cannot be read or has no "back" element yields a null image, which MakePackBacks
    // answers with a drawn back.
    if (!deck.isValid() || !deck.elementExists("back")) return {};
    return RenderElement(deck, "back", 396);
}

// ---- Drawn backs ----

QColor Hue(int i, int n, double s = 0.62, double v = 0.62) {
    // Variants are spread evenly round the hue circle, offset by 0.03: variant 3 of 7 gives hue
    // 0.459; fmod keeps the last ones below 1.
    return QColor::fromHsvF(static_cast<float>(std::fmod(i / double(n) + 0.03, 1.0)), static_cast<float>(s),
                            static_cast<float>(v));
}

// A drawn back of `kind` (0 carpet, 1 cross, 2 chess, 3 diamond, 4 animals,
// 5 flowers, 6 places, 7 other, 8 Russian ornament), variant i of n.
QImage DrawnBack(int kind, int i, int n, int width, int height) {
    QImage img = Blank(width, height);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The design is laid out on a 69-unit-wide card, so u scales every measure: 146 pixels give u
    // of about 2.12.
    const double u = width / 69.0;
    const QColor dark = Hue(i, n, 0.7, 0.45), light = Hue(i, n, 0.45, 0.85);
    const QRectF card(0, 0, width, height);
    // The first clip is the rounded card; the white border ring is painted before the dark inner
    // field, which is then clipped to exactly so patterns may overrun its edges.
    p.setClipPath(Rounded(card, width * 0.055));
    p.fillRect(card, Qt::white);
    const QRectF inner = card.adjusted(4 * u, 4 * u, -4 * u, -4 * u);
    p.fillRect(inner, dark);
    p.setClipRect(inner);
    // The seed depends on kind and variant only, so the same back draws the same random pattern on
    // every run and at both sizes.
    Noise noise(static_cast<unsigned>(kind * 977 + i * 131 + 7));
    switch (kind) {
        case 0:  // carpet: rows of lozenges with borders
            // Rows are 12 units apart: a 2-unit light band at the top of each row, then lozenges 8
            // units wide and tall set every 10 units.
            for (double y = inner.top(); y < inner.bottom(); y += 12 * u) {
                p.fillRect(QRectF(inner.left(), y, inner.width(), 2 * u), light);
                for (double x = inner.left(); x < inner.right(); x += 10 * u) {
                    QPolygonF d;
                    d << QPointF(x + 5 * u, y + 3 * u) << QPointF(x + 9 * u, y + 7 * u)
                      << QPointF(x + 5 * u, y + 11 * u) << QPointF(x + u, y + 7 * u);
                    p.setPen(Qt::NoPen);
                    // The shade alternates with the tenth of the summed position in units, giving
                    // alternating light and darkened lozenges.
                    p.setBrush((int((x + y) / u) / 10) % 2 ? light : light.darker(140));
                    p.drawPolygon(d);
                }
            }
            break;
        case 1:  // crosses
            p.setPen(Qt::NoPen);
            p.setBrush(light);
            // The loops run 10 units beyond the inner field so crosses cut by its edge are still
            // drawn; rows whose top in whole units is odd are shifted half a step, 5.5 units.
            for (double y = inner.top(); y < inner.bottom() + 10 * u; y += 11 * u)
                for (double x = inner.left() + (int(y / u) % 2 ? 5.5 * u : 0); x < inner.right() + 10 * u;
                     x += 11 * u) {
                    p.drawRect(QRectF(x - 1.2 * u, y - 4 * u, 2.4 * u, 8 * u));
                    p.drawRect(QRectF(x - 4 * u, y - 1.2 * u, 8 * u, 2.4 * u));
                }
            break;
        case 2: {  // chess board
            const double s = 7.5 * u;
            p.setPen(Qt::NoPen);
            // Squares are 7.5 units; the light one goes where row plus column is odd, leaving the
            // dark ground as the other colour.
            for (int r = 0; r * s < inner.height(); ++r)
                for (int c = 0; c * s < inner.width(); ++c)
                    if ((r + c) % 2) p.fillRect(QRectF(inner.left() + c * s, inner.top() + r * s, s, s), light);
            break;
        }
        case 3:  // diamonds with a centre gem
            p.setPen(QPen(light, 0.8 * u));
            // Starting a full height left of the field and ending a height beyond it lets the
            // slanted lines, which move 0.6 of the height sideways, cover every part of the field.
            for (double d = -inner.height(); d < inner.width() + inner.height(); d += 8 * u) {
                p.drawLine(QPointF(inner.left() + d, inner.top()),
                           QPointF(inner.left() + d + inner.height() * 0.6, inner.bottom()));
                p.drawLine(QPointF(inner.left() + d, inner.top()),
                           QPointF(inner.left() + d - inner.height() * 0.6, inner.bottom()));
            }
            p.setBrush(light);
            p.drawPath(
                SuitPath(Suit::Diamonds, QRectF(card.center() - QPointF(14 * u, 14 * u), QSizeF(28 * u, 28 * u))));
            break;
        case 4: {  // animals: fish, birds, butterflies, snails ... on a plain ground
            p.fillRect(inner, light);
            p.setPen(Qt::NoPen);
            p.setBrush(dark);
            const QPointF c = card.center();
            const double s = 14 * u;
            for (int k = 0; k < 3; ++k) {
                // The three animals are stacked 26 units apart vertically and shifted 4 units
                // sideways each, with the middle one on the card centre.
                const QPointF at(c.x() + (k - 1) * 4 * u, c.y() + (k - 1) * 26 * u);
                // The animal shifts with the variant: variant 2 draws kinds 2, 3 and 4 from top to
                // bottom.
                const int animal = (i + k) % 5;
                if (animal == 0) {  // fish
                    p.drawEllipse(at, s, s * 0.55);
                    QPolygonF tail;
                    tail << at + QPointF(s * 0.8, 0) << at + QPointF(s * 1.5, -s * 0.6)
                         << at + QPointF(s * 1.5, s * 0.6);
                    p.drawPolygon(tail);
                    p.setBrush(light);
                    p.drawEllipse(at + QPointF(-s * 0.5, -s * 0.12), s * 0.12, s * 0.12);
                    // The brush goes back to dark after each light detail because the next animal
                    // is painted with it.
                    p.setBrush(dark);
                } else if (animal == 1) {  // bird in flight
                    QPainterPath b;
                    b.moveTo(at + QPointF(-s * 1.3, -s * 0.2));
                    b.quadTo(at + QPointF(-s * 0.6, -s * 0.9), at);
                    b.quadTo(at + QPointF(s * 0.6, -s * 0.9), at + QPointF(s * 1.3, -s * 0.2));
                    b.quadTo(at + QPointF(s * 0.6, -s * 0.5), at + QPointF(0, s * 0.3));
                    b.quadTo(at + QPointF(-s * 0.6, -s * 0.5), at + QPointF(-s * 1.3, -s * 0.2));
                    p.drawPath(b);
                } else if (animal == 2) {  // butterfly
                    for (int sx : {-1, 1}) {
                        p.drawEllipse(at + QPointF(sx * s * 0.5, -s * 0.35), s * 0.5, s * 0.42);
                        p.drawEllipse(at + QPointF(sx * s * 0.4, s * 0.35), s * 0.36, s * 0.3);
                    }
                } else if (animal == 3) {  // snail
                    p.drawEllipse(at + QPointF(0, -s * 0.2), s * 0.6, s * 0.6);
                    p.drawRoundedRect(QRectF(at.x() - s, at.y() + s * 0.3, s * 2, s * 0.3), s * 0.15, s * 0.15);
                    p.setPen(QPen(light, u));
                    p.setBrush(Qt::NoBrush);
                    p.drawEllipse(at + QPointF(0, -s * 0.2), s * 0.3, s * 0.3);
                    p.setPen(Qt::NoPen);
                    p.setBrush(dark);
                } else {  // ladybird
                    p.drawEllipse(at, s * 0.8, s * 0.65);
                    p.drawEllipse(at + QPointF(-s * 0.85, 0), s * 0.3, s * 0.3);
                    p.setBrush(light);
                    for (const QPointF d :
                         {QPointF(-0.3, -0.3), QPointF(0.3, -0.3), QPointF(0, 0.25), QPointF(0.45, 0.2)})
                        p.drawEllipse(at + d * s, s * 0.12, s * 0.12);
                    p.setBrush(dark);
                }
            }
            break;
        }
        case 5: {  // flowers
            for (int k = 0; k < 9; ++k) {
                // Positions and sizes come from the seeded noise, so each flower variant is fixed;
                // radii fall between 5 and 11 units.
                const QPointF at(inner.left() + noise.Unit() * inner.width(),
                                 inner.top() + noise.Unit() * inner.height());
                const double r = (5 + noise.Unit() * 6) * u;
                p.setPen(Qt::NoPen);
                p.setBrush(Hue(i + k, n + 3, 0.5, 0.95));
                for (int a = 0; a < 6; ++a) {
                    // Six petals 60 degrees apart, the whole ring turned by k radians so
                    // neighbouring flowers differ.
                    const double ang = a * M_PI / 3 + k;
                    p.drawEllipse(at + QPointF(std::cos(ang), std::sin(ang)) * r * 0.7, r * 0.5, r * 0.5);
                }
                p.setBrush(QColor(250, 220, 80));
                p.drawEllipse(at, r * 0.35, r * 0.35);
            }
            break;
        }
        case 6: {  // places: sky, sun, hills and water
            QLinearGradient sky(inner.topLeft(), inner.bottomLeft());
            sky.setColorAt(0, Hue(i, n, 0.5, 0.95));
            sky.setColorAt(1, QColor(255, 240, 210));
            p.fillRect(inner, sky);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 220, 90));
            // The sun moves 6 percent of the field width right per variant, starting at 20
            // percent.
            p.drawEllipse(QPointF(inner.left() + (0.2 + 0.06 * i) * inner.width(), inner.top() + 0.25 * inner.height()),
                          7 * u, 7 * u);
            for (int layer = 0; layer < 3; ++layer) {
                QPainterPath hill;
                // The three layers have their base lines at 50, 63 and 76 percent of the field
                // height, the later ones drawn over the earlier.
                const double base = inner.top() + inner.height() * (0.5 + 0.13 * layer);
                hill.moveTo(inner.left(), inner.bottom());
                for (int x = 0; x <= 20; ++x) {
                    const double fx = x / 20.0;
                    hill.lineTo(inner.left() + fx * inner.width(),
                                base - std::sin(fx * (3 + layer + i % 3) + i + layer) * 7 * u * (layer == 2 ? 0.3 : 1));
                }
                hill.lineTo(inner.right(), inner.bottom());
                hill.closeSubpath();
                // On odd variants the front layer becomes blue water; otherwise each layer darkens
                // by 0.12 in value.
                p.setBrush(layer == 2 && i % 2 ? QColor(40, 90, 170)
                                               : Hue(i + layer * 2, n + 6, 0.55, 0.6 - 0.12 * layer));
                p.drawPath(hill);
            }
            break;
        }
        case 7: {  // other: rings and stars
            p.setBrush(Qt::NoBrush);
            // The ellipses go from largest to smallest so each smaller ring is drawn over the
            // larger, alternating light and lightened dark; the width grows 10 percent per variant
            // in a cycle of three.
            for (int k = 12; k > 0; --k) {
                p.setPen(QPen(k % 2 ? light : dark.lighter(130), 2 * u));
                p.drawEllipse(card.center(), k * 3.2 * u * (1 + 0.1 * (i % 3)), k * 4.2 * u);
            }
            break;
        }
        default: {  // Russian ornament: red ground, golden rhombs and crosses
            // The red grows by 10 per variant: variant 6 gives 210.
            p.fillRect(inner, QColor(150 + 10 * i, 20, 30));
            const QColor gold(232, 190, 80);
            p.setPen(QPen(gold, 1.1 * u));
            p.setBrush(Qt::NoBrush);
            // Rhombs with a small cross sit on a 16-unit grid whose first centre is 8 units in.
            for (double y = inner.top() + 8 * u; y < inner.bottom(); y += 16 * u)
                for (double x = inner.left() + 8 * u; x < inner.right(); x += 16 * u) {
                    QPolygonF d;
                    d << QPointF(x, y - 6 * u) << QPointF(x + 6 * u, y) << QPointF(x, y + 6 * u)
                      << QPointF(x - 6 * u, y);
                    p.drawPolygon(d);
                    p.drawLine(QPointF(x - 2 * u, y), QPointF(x + 2 * u, y));
                    p.drawLine(QPointF(x, y - 2 * u), QPointF(x, y + 2 * u));
                }
            break;
        }
    }
    // Replacing the inner clip with the rounded card lets the white frame, 2 units inside the
    // field, be drawn in full.
    p.setClipPath(Rounded(card, width * 0.055));
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.2 * u));
    p.setBrush(Qt::NoBrush);
    p.drawRect(inner.adjusted(2 * u, 2 * u, -2 * u, -2 * u));
    p.setClipping(false);
    p.setPen(QPen(QColor(70, 70, 70), 1.0));
    // The final outline is drawn unclipped, half a pixel in, as in CardOf.
    p.drawPath(Rounded(QRectF(0.5, 0.5, width - 1, height - 1), width * 0.055));
    return img;
}

// ---- Backgrounds ----

// A grey texture (0..255) of `kind` 1..10 in the size asked; the colours are
// laid over it afterwards.
std::vector<float> Texture(int kind, int w, int h) {
    // The grid starts at 0.5 and every pixel is overwritten below with a value clamped into 0..1,
    // where 0.5 leaves Colourise's base colour unchanged.
    std::vector<float> t(static_cast<size_t>(w) * static_cast<size_t>(h), 0.5f);
    Noise noise(static_cast<unsigned>(kind * 7919));
    // A coarse random field, bilinearly interpolated: the slow waves of many textures.
    const int gw = 33, gh = 23;
    std::vector<float> grid(gw * gh);
    for (float& g : grid) g = static_cast<float>(noise.Unit());
    auto field = [&](double fx, double fy) {  // fx, fy in 0..1
        // Only cells up to gw - 2 are indexed from fx below 1, so ix + 1 stays inside the grid; fx
        // 0.5 gives gx 15.5, ix 15 and a half-and-half blend.
        const double gx = fx * (gw - 2), gy = fy * (gh - 2);
        const int ix = int(gx), iy = int(gy);
        const double ax = gx - ix, ay = gy - iy;
        auto at = [&](int x, int y) { return grid[static_cast<size_t>(y * gw + x)]; };
        return (at(ix, iy) * (1 - ax) + at(ix + 1, iy) * ax) * (1 - ay) +
               (at(ix, iy + 1) * (1 - ax) + at(ix + 1, iy + 1) * ax) * ay;
    };
    // At 1520 pixels wide the scale is 1 and X, Y are plain pixels; at 760 they are doubled, so a
    // pattern stays the same size relative to the picture.
    const double scale = w / 1520.0;  // patterns keep their size in pixels of the large picture
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double fx = double(x) / w, fy = double(y) / h;
            const double X = x / scale, Y = y / scale;
            // Grain is drawn per pixel in row order from the same noise, so the whole texture
            // depends only on kind and size.
            const double grain = noise.Unit() - 0.5;
            double v = 0.5;
            switch (kind) {
                case 1: {  // sun: a glow from the middle
                    // The vertical distance is weighted by 0.66, so the glow is wider than it is
                    // tall and darkens outward from 0.85 at the centre.
                    const double d = std::hypot(fx - 0.5, (fy - 0.5) * 0.66);
                    v = 0.85 - d * 1.1 + grain * 0.04;
                    break;
                }
                case 2:  // felt
                    v = 0.5 + grain * 0.16 + (field(fx, fy) - 0.5) * 0.12;
                    break;
                case 3:  // gradient
                    v = 0.78 - fy * 0.55 + grain * 0.02;
                    break;
                case 4:  // cloth: a weave
                    v = 0.5 + 0.12 * std::sin(X * 0.9) * std::sin(Y * 0.9) + 0.08 * std::sin((X + Y) * 0.45) +
                        grain * 0.1;
                    break;
                case 5: {  // carpet: lozenges in bands
                    const double a =
                        std::fabs(std::fmod(X + 1e4, 60.0) - 30) + std::fabs(std::fmod(Y + 1e4, 60.0) - 30);
                    // Cell centres within 18 are lighter and a thin ring from 26 to 30 is lighter
                    // again, giving lozenges with a border.
                    v = 0.42 + (a < 18 ? 0.16 : 0) + (a > 26 && a < 30 ? 0.14 : 0) + grain * 0.08;
                    break;
                }
                case 6: {  // tree: wood grain with rings
                    const double warp = field(fx, fy * 0.3) * 40;
                    const double ring = std::sin((Y + warp + std::sin(X * 0.004) * 60) * 0.09);
                    v = 0.5 + ring * 0.13 + std::sin(X * 0.02 + Y * 0.3) * 0.02 + grain * 0.05;
                    break;
                }
                case 7: {  // casino: felt with a darker oval border
                    const double d = std::hypot((fx - 0.5) / 0.47, (fy - 0.5) / 0.44);
                    // d is 1 on an oval filling 94 by 88 percent of the picture; outside it is
                    // darker, and the band from 0.97 to 1 forms a brighter rim.
                    v = 0.55 + grain * 0.12 - (d > 1 ? 0.22 : 0) + (d > 0.97 && d < 1.0 ? 0.25 : 0);
                    break;
                }
                case 8: {  // pattern: marble veins
                    const double turb = field(fx, fy) * 6 + field(fy, fx) * 3;
                    // The quarter power pushes most of the sine towards 1, leaving thin dark veins
                    // where it crosses zero, bent by the turbulence from two swapped field
                    // lookups.
                    v = 0.58 + 0.22 * std::pow(std::fabs(std::sin(X * 0.006 + Y * 0.004 + turb)), 0.25) - 0.2 +
                        grain * 0.05;
                    break;
                }
                case 9:  // silk: smooth sheen
                    v = 0.5 + 0.22 * std::sin(X * 0.004 + field(fx, fy) * 5) + grain * 0.015;
                    break;
                default: {  // ornament: rosettes on a grid
                    const double cx = std::fmod(X + 1e4, 120.0) - 60, cy = std::fmod(Y + 1e4, 120.0) - 60;
                    const double r = std::hypot(cx, cy), a = std::atan2(cy, cx);
                    // Each 120-pixel cell holds an eight-lobed rosette whose outline, 5 pixels
                    // thick, swings between radius 18 and 42, plus a light dot of radius 8 at its
                    // centre.
                    const double petal = 30 + 12 * std::cos(a * 8);
                    v = 0.45 + (r < petal && r > petal - 5 ? 0.2 : 0) + (r < 8 ? 0.2 : 0) + grain * 0.06;
                    break;
                }
            }
            t[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                static_cast<float>(std::clamp(v, 0.0, 1.0));
        }
    }
    return t;
}

// The codes follow kColours in order and give each background file its colour suffix.
constexpr const char* kColourCodes[] = {"Gr", "Re", "Or", "Ye", "B1", "B2", "Fi"};
const QColor kColours[] = {QColor(24, 110, 52),  QColor(150, 28, 32), QColor(196, 98, 20), QColor(190, 160, 30),
                           QColor(40, 130, 190), QColor(22, 40, 120), QColor(110, 40, 140)};

QImage Colourise(const std::vector<float>& t, int w, int h, QColor base) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const double v = t[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
            // 0.5 is the base colour; darker below, lighter above.
            const double k = v * 2;
            auto ch = [&](int c) {
                const double out = k <= 1 ? c * k : c + (255 - c) * (k - 1) * 0.6;
                return std::clamp(int(out), 0, 255);
            };
            row[x] = qRgb(ch(base.red()), ch(base.green()), ch(base.blue()));
        }
    }
    return img;
}

}  // namespace

bool MakePackFaces(const QString& stage, const QString& deckFile, const QString& courtCode, const QString& pipCode,
                   const QString& aceCode, const QString& iconCode, bool wide) {
    QSvgRenderer deck(deckFile);
    if (!deck.isValid()) {
        std::fprintf(stderr, "artgen: cannot read the card deck %s\n", qPrintable(deckFile));
        return false;
    }
    QDir().mkpath(stage);
    const int largeWidth = wide ? 146 : 126;
    bool ok = true;
    for (int r = 0; r < 8; ++r) {
        // Ranks 0 to 3 are the pips seven to ten, 4 to 6 jack, queen and king, and 7 the ace, each
        // with its own set code.
        const QString& code = r < 4 ? pipCode : r < 7 ? courtCode : aceCode;
        if (code.isEmpty()) continue;  // another set's pictures
        for (const SuitWord& suit : kSuits) {
            // kRankDeck and kRankCodes share the rank index, so the deck's "1" becomes the ace
            // code "5A".
            const QString id = DeckElement(deck, kRankDeck[r], suit.Deck);
            if (id.isEmpty()) {
                std::fprintf(stderr, "artgen: %s has no card %s of %s\n", qPrintable(deckFile), kRankDeck[r],
                             suit.Deck);
                // A missing card ends the run at once, so icons are not made and later cards are
                // not written.
                return false;
            }
            const QImage rendered = RenderElement(deck, id, 396);
            // Example: hearts seven with pip code "X" are named "Ch07X", stored as "Ch07X.png" and
            // "Ch07XB.png".
            const QString name = QString(suit.Prefix) + kRankCodes[r] + code;
            // Stored inverted where the loader inverts, so they load as drawn.
            QImage small = SmallCard(rendered);
            // The small face is marked with 1 and the large with 0, both with the wide flag;
            // MakePackSheet and MakeFaceOverview call the same mark on load to show the faces as
            // the table does.
            rovan::table::InvertFaceMark(small, 1, wide);
            QImage large = CardOf(rendered, largeWidth, 198, true);
            rovan::table::InvertFaceMark(large, 0, wide);
            ok = Save(small, stage + "/" + name + ".png", "PNG") && ok;
            ok = Save(large, stage + "/" + name + "B.png", "PNG") && ok;
        }
    }
    if (!iconCode.isEmpty()) SuitIcons(stage, iconCode, ok);
    return ok;
}

bool MakePackBacks(const QString& stage, const QStringList& decks) {
    QDir().mkpath(stage);
    bool ok = true;
    // Back sets by code, with the drawn kind that fills them up (-1: decks only).
    struct BackSet {
        const char* Code;
        int Count;
        int Drawn;
        int FirstDeck;  // index into `decks`, 7 per deck-backed set
    };
    // Count sets how many backs a set has; pictures beyond the deck backs, or where a deck back
    // cannot be rendered, are drawn with the kind in Drawn.
    const BackSet sets[] = {{"Cl1", 7, 7, 0},   {"Cl2", 7, 3, 7},   {"Car", 7, 0, -1},  {"Cro", 7, 1, -1},
                            {"Che", 7, 2, -1},  {"Dia", 7, 3, -1},  {"Kni", 7, 0, 14},  {"Ani", 10, 4, 21},
                            {"Flo", 10, 5, -1}, {"Pla", 10, 6, -1}, {"Oth", 10, 7, -1}, {"Rus", 7, 8, 22}};
    // Names are indexed by back number, and no set has more than the ten entries here.
    const char* names[] = {"Ob01Mo", "Ob02Tu", "Ob03We", "Ob04Th", "Ob05Fr",
                           "Ob06Su", "Ob07Su", "Ob08XX", "Ob09XX", "Ob10XX"};
    for (const BackSet& set : sets) {
        for (int b = 0; b < set.Count; ++b) {
            QImage rendered;
            const int deckIndex = set.FirstDeck + b;
            // Most deck-backed sets take seven deck backs, but "Ani" takes only deck 21 and "Rus"
            // decks 22 to 25, the rest of each set being drawn.
            const int deckCount = set.FirstDeck < 0 ? 0
                                                    : (set.Code == QStringLiteral("Ani")   ? 1
                                                       : set.Code == QStringLiteral("Rus") ? 4
                                                                                           : 7);
            // A deck list shorter than needed is not an error: the missing backs fall through to
            // drawn ones.
            if (set.FirstDeck >= 0 && b < deckCount && deckIndex < decks.size()) rendered = DeckBack(decks[deckIndex]);
            QImage small, large;
            if (!rendered.isNull()) {
                small = CardOf(rendered, 138, 188, true);
                large = CardOf(rendered, 146, 198, true);
            } else {
                small = DrawnBack(set.Drawn, b, set.Count, 138, 188);
                large = DrawnBack(set.Drawn, b, set.Count, 146, 198);
            }
            // Example: the first back of "Ani" becomes "Ob01MoAni.png" and "Ob01MoAniB.png".
            const QString base = stage + "/" + names[b] + set.Code;
            ok = Save(small, base + ".png", "PNG") && ok;
            ok = Save(large, base + "B.png", "PNG") && ok;
        }
    }
    return ok;
}

bool MakePackBackgrounds(const QString& stage, int picture) {
    QDir().mkpath(stage);
    bool ok = true;
    // The texture is made once at full size and then coloured seven times.
    const std::vector<float> large = Texture(picture, 1520, 1000);
    for (int c = 0; c < 7; ++c) {
        // Texture 2 in colour 0 is skipped, so that picture gets only six colours.
        if (picture == 2 && c == 0) continue;  // the program's own "FonG"
        const QImage img = Colourise(large, 1520, 1000, kColours[c]);
        // Example: picture 3 in red gives "Fon03Re.jpg" at 760 x 500, quality 88, and
        // "Fon03ReB.jpg" at full size, quality 85.
        const QString base = stage + QString("/Fon%1%2").arg(picture, 2, 10, QChar('0')).arg(kColourCodes[c]);
        ok = Save(img.scaled(760, 500, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), base + ".jpg", "JPEG", 88) &&
             ok;
        ok = Save(img, base + "B.jpg", "JPEG", 85) && ok;
    }
    return ok;
}

bool MakePackGraph(const QString& stage) {
    QDir().mkpath(stage);
    // "BGLilu": the purple design's table, a deep violet velvet with a soft light.
    const int w = 1520, h = 1000;
    std::vector<float> t = Texture(9, w, h);
    std::vector<float> felt = Texture(2, w, h);
    // Silk and felt are averaged per pixel, giving the sheen of one with the grain of the other.
    for (size_t i = 0; i < t.size(); ++i) t[i] = 0.5f * t[i] + 0.5f * felt[i];
    QImage lilu = Colourise(t, w, h, QColor(88, 30, 120));
    {
        QPainter p(&lilu);
        // The light is centred a little above middle with radius 912 pixels, from translucent pink
        // inside to a dark veil at the edges.
        QRadialGradient light(QPointF(w / 2.0, h * 0.45), w * 0.6);
        light.setColorAt(0, QColor(255, 200, 255, 60));
        light.setColorAt(1, QColor(0, 0, 0, 90));
        p.fillRect(lilu.rect(), light);
    }
    bool ok = Save(lilu, stage + "/BGLilu.jpg", "JPEG", 88);
    // "GTouch": 30 frames of 100 x 100, side by side: a ring of sparks that
    // grows from the pointer and fades.
    QImage strip = Blank(3000, 100);
    {
        QPainter p(&strip);
        p.setRenderHint(QPainter::Antialiasing);
        for (int f = 0; f < 30; ++f) {
            // t01 runs from 0 on the first frame to 1 on the last, so the last frame has alpha 0
            // and is empty.
            const double t01 = f / 29.0;
            const QPointF c(f * 100 + 50, 50);
            const int alpha = int(255 * (1 - t01));
            // The square root makes the ring grow fast at first: from radius 6 to 46, reaching 26
            // by a quarter of the way.
            const double r = 6 + 40 * std::sqrt(t01);
            p.setPen(QPen(QColor(255, 230, 120, alpha), 3 - 2 * t01));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(c, r, r);
            p.setPen(Qt::NoPen);
            for (int k = 0; k < 12; ++k) {
                // Twelve sparks sit 30 degrees apart on 80 percent of the ring, turning by t01
                // radians over the effect and coloured by their place round the hue circle.
                const double a = k * M_PI / 6 + t01;
                const QPointF s = c + QPointF(std::cos(a), std::sin(a)) * (r * 0.8);
                p.setBrush(
                    QColor::fromHsvF(static_cast<float>(k) / 12.0f, 0.6f, 1.0f, static_cast<float>(alpha) / 255.0f));
                p.drawEllipse(s, 3.5 * (1 - t01) + 1, 3.5 * (1 - t01) + 1);
            }
        }
    }
    ok = Save(strip, stage + "/GTouch.png", "PNG") && ok;
    return ok;
}

// ---- Spoken card names ----

namespace {
struct Language {
    const char* Code;   // picture name suffix
    const char* Voice;  // espeak-ng voice
    // Ranks follow kRankCodes' order, seven to ace.
    const char* Ranks[8];
    const char* Suits[4];  // hearts, diamonds, clubs, spades
    const char* Pattern;   // %1 rank, %2 suit
};
// The card names as each language says them.
const Language kLanguages[] = {
    {"Eng",
     "en",
     {"Seven", "Eight", "Nine", "Ten", "Jack", "Queen", "King", "Ace"},
     {"hearts", "diamonds", "clubs", "spades"},
     "%1 of %2"},
    {"Rus",
     "ru",
     {"Семёрка", "Восьмёрка", "Девятка", "Десятка", "Валет", "Дама", "Король", "Туз"},
     {"червей", "бубен", "треф", "пик"},
     "%1 %2"},
    {"Deu",
     "de",
     {"Sieben", "Acht", "Neun", "Zehn", "Bube", "Dame", "König", "Ass"},
     {"Herz", "Karo", "Kreuz", "Pik"},
     "%2 %1"},
    {"Fra",
     "fr",
     {"Sept", "Huit", "Neuf", "Dix", "Valet", "Dame", "Roi", "As"},
     {"cœur", "carreau", "trèfle", "pique"},
     "%1 de %2"},
    {"Spa",
     "es",
     {"Siete", "Ocho", "Nueve", "Diez", "Jota", "Reina", "Rey", "As"},
     {"corazones", "diamantes", "tréboles", "picas"},
     "%1 de %2"},
    {"Chi", "cmn", {"七", "八", "九", "十", "杰克", "王后", "国王", "尖"}, {"红桃", "方块", "梅花", "黑桃"}, "%2%1"},
    {"Ita",
     "it",
     {"Sette", "Otto", "Nove", "Dieci", "Fante", "Donna", "Re", "Asso"},
     {"cuori", "quadri", "fiori", "picche"},
     "%1 di %2"},
    {"Cze",
     "cs",
     {"Sedma", "Osma", "Devítka", "Desítka", "Spodek", "Dáma", "Král", "Eso"},
     {"srdcová", "kárová", "křížová", "piková"},
     "%2 %1"},
    {"Jap",
     "ja",
     {"なな", "はち", "きゅう", "じゅう", "ジャック", "クイーン", "キング", "エース"},
     {"ハート", "ダイヤ", "クラブ", "スペード"},
     "%2の%1"},
    {"Kor",
     "ko",
     {"칠", "팔", "구", "십", "잭", "퀸", "킹", "에이스"},
     {"하트", "다이아몬드", "클로버", "스페이드"},
     "%2 %1"},
};
}  // namespace

// Only the language whose code matches exactly is spoken; an unknown code reports an error and
// returns false without writing anything.
bool MakePackVoice(const QString& stage, const QString& espeak, const QString& languageCode) {
    QDir().mkpath(stage);
    for (const Language& lang : kLanguages) {
        if (languageCode != QLatin1String(lang.Code)) continue;
        for (int r = 0; r < 8; ++r)
            for (int s = 0; s < 4; ++s) {
                // Example: English rank 0 and suit 0 give "Seven of hearts", written to
                // "Ch07VoiceEng.wav".
                const QString text = QString::fromUtf8(lang.Pattern)
                                         .arg(QString::fromUtf8(lang.Ranks[r]), QString::fromUtf8(lang.Suits[s]));
                const QString file = stage + "/" + kSuits[s].Prefix + kRankCodes[r] + "Voice" + lang.Code + ".wav";
                // Slightly slower than espeak-ng's default, as a card is announced.
                const int rc = QProcess::execute(espeak, {"-v", lang.Voice, "-s", "150", "-w", file, text});
                if (rc != 0 || !QFile::exists(file)) {
                    std::fprintf(stderr, "artgen: espeak-ng failed for %s\n", qPrintable(file));
                    // The first failure stops the language, leaving any cards already spoken in
                    // the stage.
                    return false;
                }
            }
        return true;
    }
    std::fprintf(stderr, "artgen: no language %s\n", qPrintable(languageCode));
    return false;
}

bool WritePackList(const QString& qrcFile, const QStringList& folders) {
    // QSaveFile writes to a temporary file and replaces the list only on commit, so an early
    // return leaves any earlier list in place.
    QSaveFile file(qrcFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    QTextStream s(&file);
    s << "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    QStringList seen;
    for (const QString& folder : folders) {
        // Within a folder files come sorted by name; folders are taken in the order given.
        QStringList files = QDir(folder).entryList({"*.png", "*.jpg", "*.wav"}, QDir::Files, QDir::Name);
        for (const QString& f : files) {
            // Each file's alias is its bare name, so the same name from two folders would give one
            // resource path twice; that aborts the whole list.
            if (seen.contains(f)) {
                std::fprintf(stderr, "artgen: %s is made twice\n", qPrintable(f));
                return false;
            }
            seen << f;
            // The alias puts every picture at the resource root, while the path is absolute so rcc
            // finds it wherever it runs.
            s << "  <file alias=\"" << f << "\">" << QDir(folder).absoluteFilePath(f) << "</file>\n";
        }
    }
    s << "</qresource>\n</RCC>\n";
    s.flush();
    return file.commit();
}

// A contact sheet of the pictures of a staging folder set (not part of a pack).
bool MakePackSheet(const QString& sheetFile, const QStringList& folders, int cellWidth, const QString& pattern) {
    QStringList files;
    // The pattern is matched anywhere in each file name; an empty pattern lets every picture
    // through.
    const QRegularExpression only(pattern);
    for (const QString& folder : folders)
        for (const QString& f : QDir(folder).entryList({"*.png", "*.jpg"}, QDir::Files, QDir::Name))
            if (only.match(f).hasMatch()) files << QDir(folder).absoluteFilePath(f);
    // With no matching picture no sheet is written and false is returned.
    if (files.isEmpty()) return false;
    // Cells are the cell width plus an 8-pixel gap within about 1600 pixels: a cell width of 138
    // gives 10 columns.
    const int columns = std::max(1, 1600 / (cellWidth + 8));
    QList<QImage> images;
    int rowHeight = 0;
    for (const QString& f : files) {
        QImage im(f);
        // Faces are shown as the table shows them, after the loader's inversion.
        static const QRegularExpression face(QStringLiteral("^(Ch|Bu|Kr|Pi)(07|08|09|10|2J|3Q|4K|5A)"));
        const QString base = QFileInfo(f).completeBaseName();
        if (face.match(base).hasMatch() && !base.contains(QStringLiteral("Voice"))) {
            // A face taller than 94 pixels is taken as a large one, and a 146-pixel width as the
            // wide set, matching how MakePackFaces marked it.
            const bool large = im.height() > 94;
            rovan::table::InvertFaceMark(im, large ? 0 : 1, im.width() == 146);
        }
        // Only wider pictures are scaled down; smaller ones keep their size inside the cell.
        if (im.width() > cellWidth) im = im.scaledToWidth(cellWidth, Qt::SmoothTransformation);
        rowHeight = std::max(rowHeight, im.height());
        images << im;
    }
    // Rows round up: 23 pictures in 10 columns need 3 rows, each as high as the tallest picture
    // plus 22 pixels for its label.
    const int rows = int((images.size() + columns - 1) / columns);
    QImage sheet(columns * (cellWidth + 8) + 8, rows * (rowHeight + 22) + 8, QImage::Format_RGB32);
    sheet.fill(QColor(34, 96, 52));
    QPainter p(&sheet);
    p.setFont(Font("DejaVu Sans", 10));
    p.setPen(QColor(255, 255, 210));
    for (int i = 0; i < images.size(); ++i) {
        const int x = 8 + (i % columns) * (cellWidth + 8), y = 8 + (i / columns) * (rowHeight + 22);
        p.drawImage(x, y, images[i]);
        p.drawText(QRect(x, y + rowHeight + 2, cellWidth + 8, 16), Qt::AlignLeft,
                   QFileInfo(files[i]).completeBaseName());
    }
    p.end();
    // A null format lets Qt choose the format from the file suffix.
    return sheet.save(sheetFile, nullptr, 85);
}

bool MakeFaceOverview(const QString& sheetFile, const QStringList& folders) {
    // One row a set: its hearts from seven to ace and the king of spades, as
    // the table shows them (after the loader's inversion), 64 pixels wide.
    constexpr int w = 64, h = 87, label = 70, gap = 4;
    const QStringList ranks = {"07", "08", "09", "10", "2J", "3Q", "4K", "5A"};
    // A label column plus nine cards of 64 pixels, each with a 4-pixel gap; one row per folder.
    QImage sheet(label + 9 * (w + gap) + gap, int(folders.size()) * (h + gap) + gap, QImage::Format_RGB32);
    sheet.fill(QColor(34, 96, 52));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setFont(Font("DejaVu Sans", 12, QFont::Bold));
    p.setPen(QColor(255, 255, 210));
    auto faceOf = [&](const QStringList& roots, const QString& prefix, const QString& rank) {
        // A set's pips or aces may come from another set's folder.
        for (const QString& folder : roots)
            for (const QString& f : QDir(folder).entryList({prefix + rank + "*B.png"}, QDir::Files)) {
                QImage im(QDir(folder).absoluteFilePath(f));
                // Only large "B" pictures are used, marked as large with the width again deciding
                // the wide flag.
                rovan::table::InvertFaceMark(im, 0, im.width() == 146);
                // The first listed match is used, whatever set code follows the rank.
                return im;
            }
        return QImage();
    };
    for (int row = 0; row < folders.size(); ++row) {
        const int y = gap + row * (h + gap);
        p.drawText(QRect(4, y, label - 8, h), Qt::AlignLeft | Qt::AlignVCenter,
                   "Set " + QFileInfo(folders[row]).fileName());
        for (int c = 0; c < 9; ++c) {
            // The ninth column shows the king of spades; a missing picture leaves its cell as bare
            // green.
            const QImage im = c < 8 ? faceOf({folders[row]}, "Ch", ranks[c]) : faceOf({folders[row]}, "Pi", "4K");
            if (!im.isNull()) p.drawImage(QRect(label + c * (w + gap), y, w, h), im);
        }
    }
    p.end();
    return sheet.save(sheetFile, nullptr, 85);
}

}  // namespace artgen
