#pragma once

// The card-style push button that every window of the program uses: a glossy
// bar built from a left cap, a middle and a right cap of one of three design
// heights (30, 45, 60), drawn in the red design and recoloured at paint time
// into one of eight colour schemes, optionally lightened towards white.
//
// It keeps the caption, glyph (the icon), glyph layout, margin and default
// state of a QPushButton; every paint rebuilds the face from the pictures.

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QRect>

namespace rovan::table {

enum TColorSB { DRed = 0, DGreen, DBlue, DNavy, DYellow, DViolet, DOrang, DCards };
enum THeightSB { D30 = 0, D45, D60 };

// Where the glyph stands beside the caption.
enum class GlyphLayout { Left, Right, Bottom };

// A colour written as the program's tables write it: $BBGGRR.
constexpr QRgb FromBgr(unsigned bgr) {
    return qRgb(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

// Round to the nearest integer with halves to even, as every figure of the
// layout and the buttons is rounded.
int RoundEven(double v);

// One pixel or colour of the red design in `scheme`, lightened by `light`
// percent towards white. With `nata` the second picture style's rules apply:
// only pixels near pure red are changed by `DCards` and by the lightening.
QRgb Recolour(QRgb colour, TColorSB scheme, int light, bool nata);
// The whole picture, alpha kept. A `DRed` picture with light 0 is returned as it is.
QImage RecolourImage(const QImage& picture, TColorSB scheme, int light, bool nata);
// Bilinear resampling to `size`: each target pixel mixes the four source
// pixels around (x * (sw - 1) / tw, y * (sh - 1) / th). Pictures or targets
// smaller than 2 x 2 are returned as they are.
QImage ResampleSmooth(const QImage& picture, QSize size);

// The design a button height uses: its pictures ("29", "44", "59"), the base
// cap width over the base height, and the cap width at this height.
struct ButtonDesign {
    int Pictures;
    int BaseCap;
    int BaseHeight;
    int CapWidth;
    bool Standard;  // exactly 30, 45 or 60
};
ButtonDesign DesignOfHeight(int height);

// The middle-row colours of the red design at height 30, 45 or 60 (rows
// 1 .. height - 1, index 0 is row 1).
const std::vector<QRgb>& MiddleRows(int standardHeight);

class TVokCardsButton : public QPushButton {
    Q_OBJECT

public:
    explicit TVokCardsButton(QWidget* parent = nullptr);
    TVokCardsButton(const QString& caption, QWidget* parent = nullptr);

    TColorSB ColorSB() const { return FColorSB; }
    void SetColorSB(TColorSB scheme);
    THeightSB HeightSB() const { return FHeightSB; }
    // Also sets the button's height to 30, 45 or 60.
    void SetHeightSB(THeightSB height);
    int KLightSB() const { return FKLightSB; }
    void SetKLightSB(int percent);
    bool Kontur() const { return FKontur; }
    void SetKontur(bool on);
    bool Smooth() const { return FSmooth; }
    void SetSmooth(bool on);
    bool Nata() const { return FNata; }
    void SetNata(bool on);
    QColor ColorMouse() const { return FColorMouse; }
    void SetColorMouse(QColor colour);
    bool LightFont() const { return FLightFont; }
    void SetLightFont(bool on);
    bool GrayDis() const { return FGrayDis; }
    void SetGrayDis(bool on);

    // The caption colour (the font's colour).
    QColor FontColor() const { return FFontColor; }
    void SetFontColor(QColor colour);

    // Glyph: drawn with its transparency; none when null.
    QPixmap Glyph() const { return FGlyph; }
    void SetGlyph(const QPixmap& glyph);
    GlyphLayout Layout() const { return FLayout; }
    void SetLayout(GlyphLayout layout);
    // -1 (the default) centres the caption; otherwise it is left-aligned after the glyph.
    int Margin() const { return FMargin; }
    void SetMargin(int margin);

    bool MouseInside() const { return FMouseInPos; }
    // The face as painted now (pressed, disabled and focused as the button is),
    // on a transparent background: what tests and previews look at.
    QImage RenderFace() const;
    QSize sizeHint() const override;

signals:
    // Called after the button has painted itself, with its rectangle and state.
    void DrawButton(const QRect& rect, bool pressed, bool disabled, bool focused);
    void MouseEnter();
    void MouseLeave();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Paint(QPainter& p, bool pressed, bool disabled, bool focused) const;

    TColorSB FColorSB = DRed;
    THeightSB FHeightSB = D30;
    int FKLightSB = 0;
    bool FKontur = true;
    bool FSmooth = true;
    bool FNata = false;
    QColor FColorMouse = Qt::black;
    bool FLightFont = false;
    bool FGrayDis = false;
    QColor FFontColor = Qt::black;
    QPixmap FGlyph;
    GlyphLayout FLayout = GlyphLayout::Left;
    int FMargin = -1;
    bool FMouseInPos = false;
};

// Sets `Nata` of every card-style button inside `window` (the `NewButtons` option).
void ApplyNewButtons(QWidget* window, bool newButtons);

}  // namespace rovan::table
