// The menu's placement and its pure drawing rules.

#include <gtest/gtest.h>

#include "table/menu_layout.h"
#include "table/menu_pictures.h"
#include "table/menu_screen.h"

#include <QImage>

using namespace rovan::menu;

TEST(MenuLayout, AverageWindow1PlacesTheMenuAtScale13AndHidesClocks) {
    const MenuLayout m = LayoutMenu(3, 990, 650);
    EXPECT_EQ(m.RowHeight, 39);
    EXPECT_EQ(m.Panel4, QRect(234, 292, 520, 39));  // 344 - one row - Scaled(10)
    for (int k = 0; k < 5; ++k) EXPECT_EQ(m.Members[k], QRect(234, 344 + 39 * k, 520, 39)) << k;
    EXPECT_EQ(m.Button6, QRect(364, 552, 260, 39));
    EXPECT_EQ(m.Button9, QRect(52, 292, 130, 39));  // 292.5 rounds to even
    EXPECT_EQ(m.Button10, QRect(806, 292, 130, 39));
    EXPECT_EQ(m.BHistory, QRect(52, 332, 130, 39));  // 331.5 rounds to even
    EXPECT_EQ(m.Button11, QRect(429, 604, 130, 39));
    EXPECT_EQ(m.ImTitle, QRect(299, 111, 390, 117));  // 117 - Scaled(5) = 117 - 6
    EXPECT_EQ(m.Gif1, QRect(33, 407, 160, 200));      // fixed size, centred on its place
    EXPECT_EQ(m.SvLeft, QRect(93, 69, 100, 200));
    EXPECT_FALSE(m.Clocks);
}

TEST(MenuLayout, AverageWindow2ShowsClockAndBoardUnderTheSidePictures) {
    const MenuLayout m = LayoutMenu(4, 1290, 850);
    EXPECT_EQ(m.RowHeight, 51);
    EXPECT_EQ(m.Panel4, QRect(306, 382, 680, 51));  // 450.5 rounds to 450
    EXPECT_EQ(m.Members[4], QRect(306, 654, 680, 51));
    EXPECT_EQ(m.Button6, QRect(476, 722, 340, 51));
    EXPECT_EQ(m.Button9, QRect(68, 382, 170, 51));
    EXPECT_EQ(m.Button10, QRect(1054, 382, 170, 51));
    EXPECT_EQ(m.SvLeft, QRect(137, 121, 100, 200));
    EXPECT_EQ(m.SvRight, QRect(1055, 121, 100, 200));
    EXPECT_EQ(m.Flames[0], QRect(153, 136, 20, 30));
    EXPECT_EQ(m.Flames[4], QRect(1096, 122, 20, 30));
    EXPECT_TRUE(m.Clocks);
    EXPECT_EQ(m.Clock1, QRect(130, 315, 115, 64));  // half of 61 rounds to even: 30
    EXPECT_EQ(m.Clock2, QRect(1048, 315, 115, 64));
    EXPECT_EQ(m.ImAc, QRect(1237, 164, 48, 48));
}

TEST(MenuLayout, FullScreenScalesEachAxis) {
    const MenuLayout m = LayoutMenu(2, 1600, 860);  // ScaleX 2.105..., ScaleY 1.72
    EXPECT_EQ(m.RowHeight, 52);                     // Scale is the smaller, 1.72
    EXPECT_EQ(m.Members[0].left(), 379);            // round(2.105 x 180)
    EXPECT_EQ(m.Members[0].width(), 842);
    EXPECT_TRUE(m.Clocks);
}

TEST(MenuLayout, ClocksOnlyInLargeWindowsAndLargeFullScreen) {
    EXPECT_FALSE(ClocksShown(1, 760, 500));
    EXPECT_FALSE(ClocksShown(3, 990, 650));
    EXPECT_TRUE(ClocksShown(5, 1520, 1000));
    EXPECT_FALSE(ClocksShown(2, 1290, 850));  // must be larger than Average window 2
    EXPECT_TRUE(ClocksShown(2, 1600, 860));
}

TEST(MenuLayout, SmallWindowIsTheDesign) {
    const MenuLayout m = LayoutMenu(1, 760, 500);
    EXPECT_EQ(m.Members[0], QRect(180, 265, 400, 30));
    EXPECT_EQ(m.Panel4, QRect(180, 225, 400, 30));
    EXPECT_EQ(m.Gif2, QRect(592, 290, 160, 200));
    EXPECT_EQ(m.Caption, QRect(180, 12, 400, 70));
    EXPECT_EQ(m.Banner, QRect(205, 183, 350, 40));
}

TEST(MenuAnimation, FlameFramesFollowTheTable) {
    const int phase3[6] = {3, 4, 5, 5, 4, 1};
    for (int f = 1; f <= 6; ++f) EXPECT_EQ(FlameFrame(3, f), phase3[f - 1]) << f;
    EXPECT_EQ(FlameFrame(5, 6), 2);
    EXPECT_EQ(FlameFrame(0, 4), 2);
}

TEST(CaptionColour, VariantsRecolourEachPixel) {
    struct Case {
        const char* name;
        QRgb in;
        int variant;
        QRgb out;
    };
    const Case cases[] = {
        {"variant 1 keeps the picture", qRgb(200, 100, 50), 1, qRgb(200, 100, 50)},
        {"variant 2 turns red to orange", qRgb(200, 100, 50), 2, qRgb(200, 101, 35)},
        {"variant 2 leaves G >= R", qRgb(100, 150, 20), 2, qRgb(100, 150, 20)},
        {"variant 3 copies R into G", qRgb(200, 100, 50), 3, qRgb(200, 200, 50)},
        {"variant 4 swaps R and G", qRgb(200, 100, 50), 4, qRgb(100, 200, 50)},
        {"variant 5 blue into red, red into G and B", qRgb(200, 100, 50), 5, qRgb(50, 200, 200)},
        {"variant 6 swaps R and B", qRgb(200, 100, 50), 6, qRgb(50, 100, 200)},
        {"variant 7 copies R into B", qRgb(200, 100, 50), 7, qRgb(200, 100, 200)},
    };
    // Variant 2: B' = round(min(50, 100) x 0.7) = 35, G' = 35 + round(165 x 0.4) = 35 + 66.
    for (const Case& c : cases) EXPECT_EQ(RecolourPixel(c.in, c.variant), c.out) << c.name;
    // Halves go to even: min(20, 15) x 0.7 = 10.5 gives 10, then 10 + |30 - 10| x 0.4.
    EXPECT_EQ(RecolourPixel(qRgb(30, 20, 15), 2), qRgb(30, 18, 10));
    EXPECT_EQ(qAlpha(RecolourPixel(qRgba(200, 100, 50, 77), 6)), 77);
}

TEST(CaptionColour, ClickStepsOneToSevenAndRoundToOne) {
    EXPECT_EQ(NextCaptionColour(1), 2);
    EXPECT_EQ(NextCaptionColour(6), 7);
    EXPECT_EQ(NextCaptionColour(7), 1);
    EXPECT_EQ(NextCaptionColour(0), 1);  // a hand-edited setting starts the cycle again
}

TEST(InfoBoard, PageOfTheMinuteAndTheAccountPage) {
    EXPECT_EQ(BoardPage(14, false), 1);
    EXPECT_EQ(BoardPage(20, false), 7);
    EXPECT_EQ(BoardPage(5, false), 7);  // the balance page needs an account
    EXPECT_EQ(BoardPage(5, true), 6);
    EXPECT_EQ(BoardDigitSet(1), "GRClock");
    EXPECT_EQ(BoardDigitSet(7), "GNClock");
}

TEST(InfoBoard, CountsAreAbbreviatedAndPlacedByLength) {
    EXPECT_EQ(AbbreviateCount(999).Text, "999");
    EXPECT_EQ(AbbreviateCount(12345).Text, "12");
    EXPECT_EQ(AbbreviateCount(12345).Suffix, "K");
    EXPECT_EQ(AbbreviateCount(1234567).Text, "1");
    EXPECT_EQ(AbbreviateCount(1234567).Suffix, "M");
    EXPECT_EQ(AbbreviateCount(5000000000).Suffix, "G");
    const DigitPlacement five = BoardDigits(5);  // a figure of 12345 draws five narrow digits
    EXPECT_EQ(five.X, (std::vector<int>{28, 40, 52, 64, 76}));
    EXPECT_EQ(five.Width, 12);
    EXPECT_TRUE(BoardDigits(7).X.empty());
    EXPECT_EQ(BoardDigits(2).X, (std::vector<int>{38, 58}));
}

TEST(MenuClock, NoLeadingHourDigitBeforeTen) {
    const auto d = ClockDigits(9, 5);
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].X, 34);
    EXPECT_EQ(d[0].Digit, 9);
    EXPECT_EQ(d[1].Digit, 0);
    EXPECT_EQ(d[2].Digit, 5);
    EXPECT_EQ(ClockDigits(23, 59).front().X, 14);
}

TEST(MenuPictures, AMissingPictureIsAQuietStandIn) {
    EXPECT_FALSE(HasPicture("NoSuchPicture"));
    const QPixmap p = Picture("NoSuchPicture", QSize(20, 30));
    EXPECT_EQ(p.size(), QSize(20, 30));
    EXPECT_TRUE(HasPicture("GTitle"));
    // A recoloured null picture stays null rather than failing.
    EXPECT_TRUE(RecolourPicture(QImage(), 3).isNull());
}

// The largest difference of one colour channel between two pictures of one
// size (the step's pictures are blended once, in their own buffer).
int MaxDifference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    int worst = x.size() == y.size() ? 0 : 255;
    for (int row = 0; row < x.height() && worst < 255; ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            worst = std::max(
                {worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

// An animation step repaints the two groups of flames from pictures made once
// for each phase: what it paints must be what the whole screen shows there.
TEST(MenuAnimation, AStepPaintsTheFlamesAsTheWholeScreenWould) {
    MenuScreen menu;
    MenuView v;
    v.WindowSize = 4;
    v.Table = QSize(1290, 850);
    v.GifAnimation = false;
    menu.DrawMainMenu(v);
    const MenuLayout& l = menu.Layout();
    const QRect groups[2] = {l.Flames[0].united(l.Flames[1]).united(l.Flames[2]),
                             l.Flames[3].united(l.Flames[4]).united(l.Flames[5])};
    const QRegion flames = QRegion(groups[0]) + QRegion(groups[1]);
    const QDateTime now(QDate(2026, 12, 12), QTime(10, 0, 30));
    for (int step = 0; step < 7; ++step) {
        SCOPED_TRACE(step);
        menu.AnimateMainMenu(now);
        // Painted as a step is: only the flames' region.
        QImage stepped(menu.size(), QImage::Format_ARGB32_Premultiplied);
        stepped.fill(Qt::magenta);
        menu.render(&stepped, flames.boundingRect().topLeft(), flames, QWidget::RenderFlags());
        // Painted whole.
        QImage whole(menu.size(), QImage::Format_ARGB32_Premultiplied);
        menu.render(&whole, QPoint(), QRegion(menu.rect()), QWidget::RenderFlags());
        for (const QRect& g : groups) EXPECT_LE(MaxDifference(stepped.copy(g), whole.copy(g)), 2);
        // And nothing outside them.
        EXPECT_EQ(stepped.pixel(l.Button6.center()), QColor(Qt::magenta).rgba());
    }
}
