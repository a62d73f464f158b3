/*
 * Draws a card-style push button by building each face off screen from three pictures (left cap,
 * middle, right cap) of the red design, recoloured per scheme and lightening, then adds the glyph,
 * the caption and an optional focus mark. CapPicture supplies a picture from the build, or makes
 * one from the middle-row table. RecolouredCap caches its recoloured result, so repeated paints
 * only scale and copy. Heights of 30, 45 and 60 use fixed figures. Other heights scale the cap
 * width from the nearest design class and may resample the caps bilinearly. All setters store
 * their value and request a repaint, and Paint reads every field anew.
 */
#include "table/cards_button.h"

#include <QEnterEvent>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>
#include <vector>

#include "table/button_rows.h"
#include "table/pictures.h"

namespace rovan::table {

// std::nearbyint follows the current floating-point rounding mode, which by default rounds to
// nearest with halves to even: 2.5 gives 2, 3.5 gives 4, -0.5 gives 0.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

namespace {

// qRgb inside FromBgr sets alpha to 255, so every table colour comes out opaque.
template <std::size_t N>
std::vector<QRgb> ToRgb(const std::array<unsigned, N>& rows) {
    std::vector<QRgb> out;
    out.reserve(N);
    for (unsigned bgr : rows) out.push_back(FromBgr(bgr));
    return out;
}

int Clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// Euclidean distance in RGB space from pure red (255, 0, 0). For example, (200, 40, 40) gives
// sqrt(3025 + 1600 + 1600), which is about 78.9, under the threshold of 180 that Recolour uses.
double DistanceFromRed(int r, int g, int b) {
    const double dr = r - 255;
    return std::sqrt(dr * dr + double(g) * g + double(b) * b);
}

// The design class of a button height: the pictures' number, the base cap
// width and the base height.
struct HeightClass {
    int Pictures;
    int BaseCap;
    int BaseHeight;
};

// Heights up to 30 use the 30 design, 31 to 45 the 45 design, and anything taller the 60 design,
// so every height, however small or large, maps to a class.
HeightClass ClassOf(int h) {
    if (h <= 30) return {29, 8, 30};
    if (h <= 45) return {44, 13, 45};
    return {59, 17, 60};
}

// The cap or middle picture of the red design. When the build supplied none
// under the name, one is made from the middle-row colours of the nearest
// design height, with rounded ends for the caps, so the button still reads.
QImage CapPicture(int pictures, bool nata, char part) {
    // The name joins the style letter, the picture number and the part. For example, pictures 29,
    // the first style and part 'L' give "R29_L".
    const QString name = QStringLiteral("%1%2_%3").arg(nata ? 'Q' : 'R').arg(pictures).arg(part);
    QImage found = FindPicture(name);
    if (!found.isNull()) return found.convertToFormat(QImage::Format_ARGB32);

    // The made picture is as tall as the picture number (29, 44 or 59), one less than the design
    // height, and rows[y] is the colour of row y + 1. The middle part is 8 wide, and a cap is as
    // wide as its class's base cap.
    const int height = pictures;
    const std::vector<QRgb>& rows = MiddleRows(height + 1);
    const int width = part == '2' ? 8 : ClassOf(height + 1).BaseCap;
    QImage img(width, height, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            QRgb c = rows[y];
            int alpha = 255;
            if (part != '2') {
                // Distance from the cap's outer corner circle decides coverage.
                const double radius = std::min(width, height / 2) - 0.5;
                const double cx = part == 'L' ? radius : width - 1 - radius;
                const double px = x;
                const bool outer = part == 'L' ? px < cx : px > cx;
                if (outer) {
                    // Clamping cy to [radius, height - 1 - radius] turns the two corner circles
                    // into a capsule, so rows between them keep full coverage.
                    double cy = y < radius ? radius : (y > height - 1 - radius ? height - 1 - radius : y);
                    const double d = std::hypot(px - cx, y - cy) - radius;
                    alpha = d <= -0.5 ? 255 : (d >= 0.5 ? 0 : RoundEven((0.5 - d) * 255));
                }
            }
            img.setPixel(x, y, qRgba(qRed(c), qGreen(c), qBlue(c), alpha));
        }
    }
    return img;
}

// Recoloured pictures are kept per name, scheme, light and style: painting a
// button then only stretches and copies.
QImage RecolouredCap(int pictures, bool nata, char part, TColorSB scheme, int light) {
    PictureCache& cache = PictureCache::Program();
    // The key holds every input that changes the pixels, so two buttons with equal settings share
    // one cached image. Changing a scheme or light makes a new entry rather than replacing an old
    // one.
    const QString key =
        QStringLiteral("cap/%1%2%3/%4/%5").arg(nata).arg(pictures).arg(part).arg(int(scheme)).arg(light);
    if (cache.Contains(key)) return cache.Find(key);
    QImage img = RecolourImage(CapPicture(pictures, nata, part), scheme, light, nata);
    cache.Insert(key, img);
    return img;
}

// The final return covers values outside the enumerators, which the switch leaves unmatched.
QRgb OutlineColour(TColorSB scheme) {
    switch (scheme) {
        case DRed:
        case DYellow: return FromBgr(0xC8C8FF);
        case DGreen: return FromBgr(0xFFC8C8);
        case DBlue:
        case DNavy: return FromBgr(0xC8FFC8);
        case DViolet: return FromBgr(0xC8FFFF);
        case DOrang: return FromBgr(0x4080FF);
        case DCards: return FromBgr(0x32AFC8);
    }
    return FromBgr(0xC8C8FF);
}

QRgb DotColour(TColorSB scheme) {
    switch (scheme) {
        case DRed: return FromBgr(0x00FFFF);
        case DYellow: return FromBgr(0x0000FF);
        case DGreen:
        case DBlue: return FromBgr(0xFF0000);
        case DNavy: return FromBgr(0x00FF00);
        case DViolet:
        case DOrang: return FromBgr(0xFFFFFF);
        case DCards: return FromBgr(0xFFB4DC);
    }
    return FromBgr(0x00FFFF);
}

// Glyph offset from the edge and caption shift after it, at the standard heights.
int GlyphOffset(int h, int q) {
    // At non-standard heights the offset follows the scaled cap width. For example, H = 40 gives q
    // = 12 and 1.6 * 12 = 19.2, so the offset is 19.
    if (h == 30) return 15;
    if (h == 45) return 18;
    if (h == 60) return 20;
    return RoundEven(1.6 * q);
}
// Example: H = 40, q = 12 and a glyph 16 wide shift the caption by 16 + 12 + 10 = 38 pixels.
int CaptionShift(int h, int q, int glyphWidth) {
    if (h == 30) return glyphWidth + 25;
    if (h == 45) return glyphWidth + 28;
    if (h == 60) return glyphWidth + 30;
    return glyphWidth + q + 10;
}

}  // namespace

// The cap width uses the same formula as Paint. For example, height 40 gives 13 * 40 / 45 = 11.56,
// which rounds to 12.
ButtonDesign DesignOfHeight(int height) {
    const HeightClass hc = ClassOf(height);
    return {hc.Pictures, hc.BaseCap, hc.BaseHeight, RoundEven(double(hc.BaseCap) * height / hc.BaseHeight),
            height == 30 || height == 45 || height == 60};
}

// The three tables are converted once, on first use, as function-local statics. The references
// stay valid for the program's life. Selection uses ClassOf's thresholds.
const std::vector<QRgb>& MiddleRows(int standardHeight) {
    static const std::vector<QRgb> r30 = ToRgb(ButtonRows30);
    static const std::vector<QRgb> r45 = ToRgb(ButtonRows45);
    static const std::vector<QRgb> r60 = ToRgb(ButtonRows60);
    if (standardHeight <= 30) return r30;
    if (standardHeight <= 45) return r45;
    return r60;
}

// nearRed is judged on the incoming colour, before any scheme change, so lightening and the DCards
// rule for the second style look at the original red design.
QRgb Recolour(QRgb colour, TColorSB scheme, int light, bool nata) {
    const int r = qRed(colour), g = qGreen(colour), b = qBlue(colour);
    const bool nearRed = DistanceFromRed(r, g, b) < 180;
    int nr = r, ng = g, nb = b;
    switch (scheme) {
        case DRed: break;
        // Each scheme from DGreen to DViolet copies or swaps channels of the red pixel. For
        // example, DGreen swaps red and green, so (200, 40, 40) becomes (40, 200, 40).
        case DGreen:
            nr = g;
            ng = r;
            nb = b;
            break;
        case DBlue:
            nr = b;
            ng = r;
            nb = r;
            break;
        case DNavy:
            nr = b;
            ng = g;
            nb = r;
            break;
        case DYellow:
            nr = r;
            ng = r;
            nb = b;
            break;
        case DViolet:
            nr = r;
            ng = g;
            nb = r;
            break;
        case DOrang:
            // Only red-dominant pixels change. Example: (200, 40, 40) gets blue round(28) = 28 and
            // green 28 + round(0.4 * 172) = 28 + 69 = 97, while red stays 200.
            if (g < r && b < r) {
                nb = RoundEven(0.7 * b);
                ng = nb + RoundEven(0.4 * (r - nb));
            }
            break;
        case DCards:
            // In the first style every pixel is remapped. In the second style only pixels near red
            // change, and the rest of the picture keeps its colours.
            if (!nata) {
                nr = RoundEven(0.7 * r);
                ng = 0;
                nb = r;
            } else if (nearRed) {
                nr = RoundEven(0.6 * r);
                ng = RoundEven(0.7 * g);
                nb = r;
            }
            break;
    }
    // Light moves each channel that percentage of the way to 255. For example, light 20 on 100
    // gives 0.2 * 155 + 100 = 131. Light 100 gives white.
    if (light != 0 && (!nata || nearRed)) {
        const double k = light / 100.0;
        nr = RoundEven(k * (255 - nr) + nr);
        ng = RoundEven(k * (255 - ng) + ng);
        nb = RoundEven(k * (255 - nb) + nb);
    }
    // The clamp keeps every channel in 0..255, and the alpha is carried over untouched.
    return qRgba(Clamp255(nr), Clamp255(ng), Clamp255(nb), qAlpha(colour));
}

QImage RecolourImage(const QImage& picture, TColorSB scheme, int light, bool nata) {
    // For DRed with light 0 the recolouring is an identity, so the loop is skipped.
    if (scheme == DRed && light == 0) return picture;
    // Format_ARGB32 is straight (not premultiplied) alpha, so Recolour sees the real channel
    // values of semi-transparent edge pixels.
    QImage img = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) line[x] = Recolour(line[x], scheme, light, nata);
    }
    return img;
}

QImage ResampleSmooth(const QImage& picture, QSize size) {
    const int sw = picture.width(), sh = picture.height();
    const int tw = size.width(), th = size.height();
    if (sw < 2 || sh < 2 || tw < 2 || th < 2) return picture;
    const QImage src = picture.convertToFormat(QImage::Format_ARGB32);
    QImage out(tw, th, QImage::Format_ARGB32);
    for (int y = 0; y < th; ++y) {
        // Worked sample: source width 8 and target 12 give x = 11 at 11 * 7 / 12 = 6.42. That
        // mixes columns 6 and 7 with weights 0.58 and 0.42. y0 and x0 stay below the source size,
        // so y1 and x1 are clamped only at the last row or column.
        const double sy = double(y) * (sh - 1) / th;
        const int y0 = static_cast<int>(sy);
        const int y1 = std::min(y0 + 1, sh - 1);
        const double fy = sy - y0;
        const auto* l0 = reinterpret_cast<const QRgb*>(src.constScanLine(y0));
        const auto* l1 = reinterpret_cast<const QRgb*>(src.constScanLine(y1));
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < tw; ++x) {
            const double sx = double(x) * (sw - 1) / tw;
            const int x0 = static_cast<int>(sx);
            const int x1 = std::min(x0 + 1, sw - 1);
            const double fx = sx - x0;
            // Each channel, alpha included, is interpolated separately on straight values, then
            // rounded and clamped.
            const auto mix = [&](auto channel) {
                const double top = channel(l0[x0]) * (1 - fx) + channel(l0[x1]) * fx;
                const double bottom = channel(l1[x0]) * (1 - fx) + channel(l1[x1]) * fx;
                return Clamp255(RoundEven(top * (1 - fy) + bottom * fy));
            };
            dst[x] = qRgba(mix([](QRgb c) { return qRed(c); }), mix([](QRgb c) { return qGreen(c); }),
                           mix([](QRgb c) { return qBlue(c); }), mix([](QRgb c) { return qAlpha(c); }));
        }
    }
    return out;
}

TVokCardsButton::TVokCardsButton(QWidget* parent) : QPushButton(parent) {
    // The default size matches the D30 height. Hover and mouse tracking are switched on so that
    // enter and leave events arrive.
    resize(100, 30);
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
}

TVokCardsButton::TVokCardsButton(const QString& caption, QWidget* parent) : TVokCardsButton(parent) {
    setText(caption);
}

void TVokCardsButton::SetColorSB(TColorSB scheme) {
    // Returning on an unchanged value avoids a needless repaint.
    if (scheme == FColorSB) return;
    FColorSB = scheme;
    update();
}

void TVokCardsButton::SetHeightSB(THeightSB height) {
    FHeightSB = height;
    // The enum value indexes this table directly, so height must be D30, D45 or D60. The width is
    // kept.
    static constexpr std::array<int, 3> Heights = {30, 45, 60};
    resize(width(), Heights[height]);
    update();
}

void TVokCardsButton::SetKLightSB(int percent) {
    // Clamping first means that, for example, 150 while already at 100 is treated as unchanged.
    percent = std::clamp(percent, 0, 100);
    if (percent == FKLightSB) return;
    FKLightSB = percent;
    update();
}

void TVokCardsButton::SetKontur(bool on) {
    FKontur = on;
    update();
}
void TVokCardsButton::SetSmooth(bool on) {
    FSmooth = on;
    update();
}
void TVokCardsButton::SetNata(bool on) {
    FNata = on;
    update();
}
void TVokCardsButton::SetColorMouse(QColor colour) {
    FColorMouse = colour;
    update();
}
void TVokCardsButton::SetLightFont(bool on) {
    FLightFont = on;
    update();
}
void TVokCardsButton::SetGrayDis(bool on) {
    FGrayDis = on;
    update();
}
void TVokCardsButton::SetFontColor(QColor colour) {
    FFontColor = colour;
    update();
}
void TVokCardsButton::SetGlyph(const QPixmap& glyph) {
    FGlyph = glyph;
    update();
}
void TVokCardsButton::SetLayout(GlyphLayout layout) {
    FLayout = layout;
    update();
}
void TVokCardsButton::SetMargin(int margin) {
    FMargin = margin;
    update();
}

QSize TVokCardsButton::sizeHint() const {
    const int textWidth = fontMetrics().horizontalAdvance(text());
    const int glyph = FGlyph.isNull() ? 0 : FGlyph.width() + 10;
    // Example: a caption 60 wide with no glyph at height 30 gives 60 + 16 + 16 = 92, which is
    // raised to the 100 minimum. The height is never below 30.
    return {std::max(100, textWidth + glyph + 2 * ClassOf(height()).BaseCap + 16), std::max(30, height())};
}

void TVokCardsButton::Paint(QPainter& p, bool pressed, bool disabled, bool focused) const {
    const int W = width(), H = height();
    const HeightClass hc = ClassOf(H);
    // At a standard height q equals the base cap, because H equals the class's base height.
    const int q = RoundEven(double(hc.BaseCap) * H / hc.BaseHeight);
    const bool standard = H == 30 || H == 45 || H == 60;

    // The face is assembled in its own image so that a pressed button can be drawn one pixel down
    // and right in one step.
    QImage face(W, H, QImage::Format_ARGB32_Premultiplied);
    face.fill(Qt::transparent);
    {
        QPainter f(&face);
        const QImage left = RecolouredCap(hc.Pictures, FNata, 'L', FColorSB, FKLightSB);
        const QImage right = RecolouredCap(hc.Pictures, FNata, 'R', FColorSB, FKLightSB);
        if (standard || !FSmooth) {
            // The caps are drawn H - 1 high, leaving the bottom row of the face transparent.
            f.drawImage(QRect(0, 0, q, H - 1), left);
            f.drawImage(QRect(W - q - 1, 0, q, H - 1), right);
        } else {
            // Non-standard heights with smoothing use ResampleSmooth's bilinear scaling rather
            // than the painter's own scaling.
            f.drawImage(0, 0, ResampleSmooth(left, QSize(q, H - 1)));
            f.drawImage(W - q - 1, 0, ResampleSmooth(right, QSize(q, H - 1)));
        }
        // For the first style at standard heights (except DCards), the middle is drawn row by row
        // from the colour table, from the base cap up to W - base cap - 2. If the button is too
        // narrow for x1 to reach the base cap, the line is skipped. The other cases stretch the
        // '2' picture between the caps.
        if (standard && !FNata && FColorSB != DCards) {
            const std::vector<QRgb>& rows = MiddleRows(H);
            for (int i = 1; i <= H - 1; ++i) {
                f.setPen(QColor(Recolour(rows[i - 1], FColorSB, FKLightSB, false)));
                const int x1 = W - hc.BaseCap - 2;  // the last pixel before W - base cap - 1
                if (x1 >= hc.BaseCap) f.drawLine(hc.BaseCap, i - 1, x1, i - 1);
            }
        } else {
            const QImage middle = RecolouredCap(hc.Pictures, FNata, '2', FColorSB, FKLightSB);
            f.drawImage(QRect(q, 0, W - 2 * q, H - 1), middle);
        }
        if (!FGlyph.isNull()) {
            // Example: H = 30 and a glyph 16 high give (30 - 16 - 1) / 2 = 6.5, which rounds to 6.
            // The Bottom layout keeps this vertical position and only centres the glyph
            // horizontally.
            const int gy = RoundEven((H - FGlyph.height() - 1) / 2.0);
            const int off = GlyphOffset(H, q);
            int gx = off;
            if (FLayout == GlyphLayout::Right) gx = W - FGlyph.width() - off;
            if (FLayout == GlyphLayout::Bottom) gx = RoundEven((W - FGlyph.width()) / 2.0);
            f.drawPixmap(gx, gy, FGlyph);
        }
    }
    p.drawImage(pressed ? QPoint(1, 1) : QPoint(0, 0), face);

    // Caption.
    QColor textColour = FFontColor;
    // Priority runs from the disabled grey, to the mouse-over colour, to the font colour, because
    // each later assignment overrides the earlier one.
    if (FLightFont && FMouseInPos) textColour = FColorMouse;
    if (disabled && FGrayDis) textColour = QColor(FromBgr(0xC0C0C0));
    QRect box(0, 0, W, H);
    if (pressed) box.translate(1, 1);
    // The second style raises the caption box by one pixel.
    if (FNata) box.translate(0, -1);
    p.setPen(textColour);
    p.setFont(font());
    // Only the sign of the margin is read here. The left-aligned caption starts after
    // CaptionShift, or ends that far from the right edge for the Right layout.
    if (FMargin < 0) {
        p.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text());
    } else {
        const int shift = CaptionShift(H, q, FGlyph.isNull() ? 0 : FGlyph.width());
        if (FLayout == GlyphLayout::Right) box.setRight(box.right() - shift);
        else box.setLeft(box.left() + shift);
        p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    }

    // Focus mark of the focused default button.
    if (!(focused && FKontur)) return;
    // The mark moves with a pressed face, so it stays aligned with the shifted caps.
    const int c = pressed ? 1 : 0;
    p.setRenderHint(QPainter::Antialiasing, false);
    if (!FNata) {
        int ix, iy, corner;
        if (H == 30) {
            ix = 7;
            iy = 4;
            corner = 7;
        } else if (H == 45) {
            ix = 9;
            iy = 5;
            corner = 9;
        } else if (H == 60) {
            ix = 11;
            iy = 6;
            corner = 11;
        } else {
            // Example for non-standard H = 40 (q = 12): b = 5, so the inset is 10 horizontally and
            // 5 vertically, with corner 10 drawn as radius 5.
            const int b = H <= 20 ? 3 : (H <= 30 ? 4 : (H <= 60 ? 5 : 6));
            ix = RoundEven(0.8 * q);
            iy = b;
            corner = 2 * b;
        }
        // (c + ix, c + iy) to (W + c - ix, H + c - iy), right and bottom excluded.
        p.setPen(QColor(OutlineColour(FColorSB)));
        p.setBrush(Qt::NoBrush);
        const QRect r(QPoint(c + ix, c + iy), QPoint(W + c - ix - 1, H + c - iy - 1));
        p.drawRoundedRect(r, corner / 2.0, corner / 2.0);
    } else {
        // Example for the second style at H = 40: dots 5 across, inset q = 12, and y = round(20 -
        // 2.5) = 18 by halves to even.
        const int g = (H >= 21 && H <= 30) ? 4 : (H > 30 && H <= 45) ? 5 : (H > 45 && H <= 60) ? 6 : (H > 60 ? 7 : 3);
        const int inset = H == 30 ? 10 : (H == 45 ? 13 : (H == 60 ? 15 : q));
        const int y = c + RoundEven(H / 2.0 - g / 2.0);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(DotColour(FColorSB)));
        p.setRenderHint(QPainter::Antialiasing, true);
        p.drawEllipse(QRect(c + inset, y, g, g));
        p.drawEllipse(QRect(W + c - inset - g, y, g, g));
    }
}

QImage TVokCardsButton::RenderFace() const {
    QImage img(size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    // The face is painted as focused when the button has focus or is the default button.
    Paint(p, isDown(), !isEnabled(), hasFocus() || isDefault());
    return img;
}

// The widget paints only through Paint, so what is drawn depends on Paint, the fields and the
// widget state.
void TVokCardsButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool pressed = isDown();
    const bool disabled = !isEnabled();
    // The platform's "focused" state of the default (focused) button.
    const bool focused = hasFocus();
    Paint(p, pressed, disabled, focused);
    // The signal is emitted after Paint, with the same flags it was given.
    emit DrawButton(rect(), pressed, disabled, focused);
}

void TVokCardsButton::enterEvent(QEnterEvent* event) {
    // The flag is set before update so the repaint already uses the mouse-over caption colour.
    FMouseInPos = true;
    update();
    QPushButton::enterEvent(event);
    emit MouseEnter();
}

void TVokCardsButton::leaveEvent(QEvent* event) {
    FMouseInPos = false;
    update();
    QPushButton::leaveEvent(event);
    emit MouseLeave();
}

// A double click acts as a second press.
void TVokCardsButton::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void TVokCardsButton::changeEvent(QEvent* event) {
    // An enabled change can switch the caption to grey, and a font change alters the caption, so
    // both need a repaint.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange) update();
    QPushButton::changeEvent(event);
}

void ApplyNewButtons(QWidget* window, bool newButtons) {
    // A null window is ignored. findChildren searches all descendants by default, and the window
    // itself is handled when it is such a button too.
    if (!window) return;
    for (TVokCardsButton* b : window->findChildren<TVokCardsButton*>()) b->SetNata(newButtons);
    if (auto* self = qobject_cast<TVokCardsButton*>(window)) self->SetNata(newButtons);
}

}  // namespace rovan::table
