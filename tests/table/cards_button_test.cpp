#include "table/cards_button.h"

#include <gtest/gtest.h>

namespace rovan::table {
namespace {

TEST(CardsButton, RecolourSchemes) {
    struct Case {
        TColorSB Scheme;
        bool Nata;
        QRgb Expected;
    };
    const QRgb colour = qRgb(200, 100, 50);
    const Case cases[] = {
        {DRed, false, qRgb(200, 100, 50)},    {DGreen, false, qRgb(100, 200, 50)},
        {DBlue, false, qRgb(50, 200, 200)},   {DNavy, false, qRgb(50, 100, 200)},
        {DYellow, false, qRgb(200, 200, 50)}, {DViolet, false, qRgb(200, 100, 200)},
        {DOrang, false, qRgb(200, 101, 35)},  {DCards, false, qRgb(140, 0, 200)},
        {DCards, true, qRgb(120, 70, 200)},  // near pure red: changed
    };
    for (const Case& c : cases)
        EXPECT_EQ(Recolour(colour, c.Scheme, 0, c.Nata), c.Expected) << int(c.Scheme) << " nata " << c.Nata;
    // Far from pure red the second style leaves DCards pixels and the lightening alone.
    EXPECT_EQ(Recolour(qRgb(0, 0, 255), DCards, 50, true), qRgb(0, 0, 255));
}

TEST(CardsButton, LightFiftyRoundsHalvesToEven) {
    // $000088 -> $8080C4: 127.5 gives 128, 195.5 gives 196.
    EXPECT_EQ(Recolour(FromBgr(0x000088), DRed, 50, false), FromBgr(0x8080C4));
}

TEST(CardsButton, NavyMiddleRowIsBlue) {
    TVokCardsButton b;
    b.SetColorSB(DNavy);
    const QImage face = b.RenderFace();
    // Row 28 of the height-30 table, $0000EE, lies at y = 27.
    EXPECT_EQ(face.pixel(50, 27), FromBgr(0xEE0000));
    // The middle runs from x = 8 to W - 8 - 2; the last column and row stay free.
    EXPECT_EQ(face.pixel(8, 27), FromBgr(0xEE0000));
    EXPECT_EQ(qAlpha(face.pixel(99, 15)), 0);
    EXPECT_EQ(qAlpha(face.pixel(50, 29)), 0);
}

TEST(CardsButton, LightenedButtonRow) {
    TVokCardsButton b;
    b.SetKLightSB(50);
    // Row 16 of the height-30 table is $000088.
    EXPECT_EQ(b.RenderFace().pixel(50, 15), FromBgr(0x8080C4));
}

TEST(CardsButton, HeightsAndCaps) {
    struct Case {
        int Height;
        int Pictures, CapWidth;
        bool Standard;
    };
    const Case cases[] = {{30, 29, 8, true},   {45, 44, 13, true}, {60, 59, 17, true},
                          {40, 44, 12, false}, {20, 29, 5, false}, {70, 59, 20, false}};
    for (const Case& c : cases) {
        const ButtonDesign d = DesignOfHeight(c.Height);
        EXPECT_EQ(d.Pictures, c.Pictures) << c.Height;
        EXPECT_EQ(d.CapWidth, c.CapWidth) << c.Height;
        EXPECT_EQ(d.Standard, c.Standard) << c.Height;
    }
    TVokCardsButton b;
    EXPECT_EQ(b.size(), QSize(100, 30));
    b.SetHeightSB(D60);
    EXPECT_EQ(b.height(), 60);
    // A non-standard height paints its stretched middle over the whole width.
    b.resize(120, 40);
    const QImage face = b.RenderFace();
    EXPECT_EQ(qAlpha(face.pixel(60, 20)), 255);
    EXPECT_EQ(qAlpha(face.pixel(60, 39)), 0);
}

int CountColour(const QImage& img, QRgb colour) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == colour;
    return n;
}

TEST(CardsButton, DisabledCaptionIsGreyOnlyWithGrayDis) {
    const QRgb grey = FromBgr(0xC0C0C0);
    for (bool grayDis : {true, false}) {
        TVokCardsButton b(QStringLiteral("MMMMMM"));
        QFont f = b.font();
        f.setPixelSize(20);
        f.setBold(true);
        b.setFont(f);
        b.resize(160, 30);
        b.SetFontColor(Qt::white);
        b.SetGrayDis(grayDis);
        b.setEnabled(false);
        const QImage face = b.RenderFace();
        if (grayDis) {
            EXPECT_GT(CountColour(face, grey), 20);
        } else {
            EXPECT_EQ(CountColour(face, grey), 0);
            EXPECT_GT(CountColour(face, qRgb(255, 255, 255)), 20);
        }
    }
}

TEST(CardsButton, FocusOutlineOrDots) {
    TVokCardsButton b;
    b.setDefault(true);
    // Outline of the red scheme, $C8C8FF, from (7, 4) at height 30.
    EXPECT_EQ(b.RenderFace().pixel(50, 4), FromBgr(0xC8C8FF));
    b.SetKontur(false);
    EXPECT_NE(b.RenderFace().pixel(50, 4), FromBgr(0xC8C8FF));
    b.SetKontur(true);
    // The second style draws two yellow dots of 4 pixels instead, centred at y 13..16.
    b.SetNata(true);
    const QImage face = b.RenderFace();
    EXPECT_EQ(face.pixel(12, 15), FromBgr(0x00FFFF));
    EXPECT_EQ(face.pixel(100 - 10 - 2, 15), FromBgr(0x00FFFF));
    EXPECT_NE(face.pixel(50, 4), FromBgr(0xC8C8FF));
}

TEST(CardsButton, SmoothResamplingMixesNeighbours) {
    QImage src(2, 2, QImage::Format_ARGB32);
    src.setPixel(0, 0, qRgba(0, 0, 0, 255));
    src.setPixel(1, 0, qRgba(200, 0, 0, 255));
    src.setPixel(0, 1, qRgba(0, 200, 0, 255));
    src.setPixel(1, 1, qRgba(200, 200, 0, 255));
    const QImage out = ResampleSmooth(src, QSize(4, 4));
    // Target (2, 2) samples the source at (0.5, 0.5): the mean of all four.
    EXPECT_EQ(out.pixel(2, 2), qRgba(100, 100, 0, 255));
    EXPECT_EQ(out.pixel(0, 0), qRgba(0, 0, 0, 255));
    // Too small to resample: left as it is.
    EXPECT_EQ(ResampleSmooth(src, QSize(1, 5)).size(), QSize(2, 2));
}

}  // namespace
}  // namespace rovan::table
