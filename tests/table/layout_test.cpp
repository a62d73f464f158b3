/*
 * Checks the table layout's geometry: the design rectangles at the small window, and the scale,
 * table area and card size for each window size and face set. It also covers full-screen sizing
 * from screen and frame, the spacing of fanned cards, and where tricks leave the window and move
 * clocks stand.
 */
#include "table/layout.h"

#include <gtest/gtest.h>

namespace rovan::table {
namespace {

// The face set is set before the window size; only full-screen cases pass a client size.
TableLayout At(int windowSize, QSize client = {}, bool wide = true) {
    TableLayout l;
    l.SetWideFaceSet(wide);
    l.SetWindowSize(windowSize, client);
    return l;
}

// At scale 1 these rectangles are the unscaled design values.
TEST(TableLayout, SmallWindowRectanglesAreTheDesignValues) {
    const TableLayout l = At(SmallWindow);
    EXPECT_EQ(l.HandArea(1), QRect(10, 178, 190, 96));
    EXPECT_EQ(l.HandArea(2), QRect(285, 8, 190, 96));
    EXPECT_EQ(l.HandArea(3), QRect(560, 178, 190, 96));
    EXPECT_EQ(l.HandArea(4), QRect(285, 395, 190, 96));
    EXPECT_EQ(l.SeatPanel(1), QRect(28, 300, 155, 95));
    EXPECT_EQ(l.SeatPanel(2), QRect(123, 18, 155, 95));
    EXPECT_EQ(l.SeatPanel(3), QRect(578, 300, 155, 95));
    EXPECT_EQ(l.SeatPanel(4), QRect(123, 402, 155, 95));
    EXPECT_EQ(l.SpeechPlate(1), QRect(23, 278, 160, 20));
    EXPECT_EQ(l.SpeechPlate(2), QRect(299, 108, 160, 20));
    EXPECT_EQ(l.SpeechPlate(3), QRect(574, 278, 160, 20));
    EXPECT_EQ(l.SpeechPlate(4), QRect(299, 372, 160, 20));
    EXPECT_EQ(l.TableArea(), QRect(264, 150, 232, 200));
    EXPECT_EQ(l.RoundPanel(), QRect(10, 5, 110, 160));
    EXPECT_EQ(l.ChatLines(), QRect(615, 30, 130, 90));
    // Chat input: below the lines, centred on the send button's height.
    EXPECT_EQ(l.ChatInput(), QRect(615, 120 + 1 + 8, 94, 20));
    EXPECT_EQ(l.SendButton(), QRect(710, 121, 35, 35));
    EXPECT_EQ(l.CardWidth, 71);
    EXPECT_EQ(l.CardHeight, 96);
    EXPECT_EQ(l.CardSizeMode, 1);
    EXPECT_EQ(l.PlaceShift, 0);
}

struct SizeCase {
    const char* Name;
    int WindowSize;
    QSize Client;
    bool Wide;
    QSize Table;
    double Scale;
    QRect TableArea;
    QSize Card;
    int Mode;
    int PlaceShift;
};

class WindowSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(WindowSizes, ScaleCardSizeAndTableElement) {
    const SizeCase& c = GetParam();
    const TableLayout l = At(c.WindowSize, c.Client, c.Wide);
    EXPECT_EQ(QSize(l.TableWidth, l.TableHeight), c.Table);
    EXPECT_DOUBLE_EQ(l.Scale, c.Scale);
    EXPECT_EQ(l.TableArea(), c.TableArea);
    EXPECT_EQ(QSize(l.CardWidth, l.CardHeight), c.Card);
    EXPECT_EQ(l.CardSizeMode, c.Mode);
    EXPECT_EQ(l.PlaceShift, c.PlaceShift);
}

// The narrow set only narrows the card (92 to 79, 146 to 126) and, at scales 1.3 and 2, gives
// PlaceShift 5. Full screen at 1600 by 860 scales by 860 / 500 = 1.72: table area top 150 × 1.72 =
// 258, height 200 × 1.72 = 344, cards 71 × 1.72 ≈ 122 by 96 × 1.72 ≈ 165.
INSTANTIATE_TEST_SUITE_P(
    Table, WindowSizes,
    ::testing::Values(
        SizeCase{"small", SmallWindow, {}, true, {760, 500}, 1.0, {264, 150, 232, 200}, {71, 96}, 1, 0},
        SizeCase{"small_narrow_set_keeps_places",
                 SmallWindow,
                 {},
                 false,
                 {760, 500},
                 1.0,
                 {264, 150, 232, 200},
                 {71, 96},
                 1,
                 0},
        SizeCase{"average1", AverageWindow1, {}, true, {990, 650}, 1.3, {343, 195, 302, 260}, {92, 125}, 0, 0},
        SizeCase{"average1_narrow", AverageWindow1, {}, false, {990, 650}, 1.3, {343, 195, 302, 260}, {79, 125}, 0, 5},
        SizeCase{"average2", AverageWindow2, {}, true, {1290, 850}, 1.7, {449, 255, 394, 340}, {121, 163}, 0, 0},
        SizeCase{"large_card_is_146_not_142",
                 LargeWindow,
                 {},
                 true,
                 {1520, 1000},
                 2.0,
                 {528, 300, 464, 400},
                 {146, 198},
                 2,
                 0},
        SizeCase{"large_narrow", LargeWindow, {}, false, {1520, 1000}, 2.0, {528, 300, 464, 400}, {126, 198}, 2, 5},
        SizeCase{"full_screen_1600x860",
                 FullScreen,
                 {1600, 860},
                 true,
                 {1600, 860},
                 1.72,
                 {601, 258, 399, 344},
                 {122, 165},
                 0,
                 0}),
    [](const ::testing::TestParamInfo<SizeCase>& p) { return std::string(p.param.Name); });

TEST(TableLayout, FullScreenScalesEachAxis) {
    const TableLayout l = At(FullScreen, {1600, 860});
    // The axes scale apart: 1600 / 760 = 2.105263 across and 860 / 500 = 1.72 down.
    EXPECT_NEAR(l.ScaleX, 2.105263, 1e-6);
    EXPECT_DOUBLE_EQ(l.ScaleY, 1.72);
    // left = round(2.105... x 264) + round((2.105... - 1.72) x 232 / 2) = 556 + 45
    EXPECT_EQ(l.ScaledX(264, 232), 601);
}

// Full screen fits the window's frame, not its client, into the available
// area: the title bar and borders come off the client size.
TEST(TableLayout, FullScreenClientLeavesRoomForTheFrame) {
    // The frame's extra size over the client comes off the screen: 768 − 760 = 8 and 538 − 500 =
    // 38 leave 1592 by 822. Decoration wider than the screen gives 0 by 0, and a frame smaller
    // than the client counts as no frame.
    struct Case {
        const char* Name;
        QSize Frame, Client, Expected;
    } cases[] = {
        {"no frame (offscreen, before the first show)", {760, 500}, {760, 500}, {1600, 860}},
        {"title bar 30, borders 4", {768, 538}, {760, 500}, {1592, 822}},
        {"frame larger than the screen", {1700, 950}, {20, 20}, {0, 0}},
        {"frame not yet known (smaller than the client)", {0, 0}, {760, 500}, {1600, 860}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TableLayout::FullScreenClientSize({1600, 860}, c.Frame, c.Client), c.Expected) << c.Name;
}

// Entry i is the left offset of hand place i + 1 within width W. From three cards on, the first
// lies at 0 with equal steps, while one or two cards sit inward.
TEST(TableLayout, FanPositions) {
    struct Case {
        int W, CardWidth, n;
        std::vector<int> Expected;
    };
    const Case cases[] = {
        {190, 71, 1, {58}},
        {190, 71, 2, {21, 95}},
        {190, 71, 3, {0, 58, 116}},
        {190, 71, 8, {0, 16, 32, 48, 64, 80, 96, 112}},
        {380, 146, 2, {41, 190}},
        {380, 146, 8, {0, 33, 66, 99, 132, 165, 198, 231}},
        {247, 92, 5, {0, 37, 74, 111, 148}},  // a whole quotient gives one less
    };
    for (const Case& c : cases) {
        TableLayout l;
        l.CardWidth = c.CardWidth;
        const FanRow row = l.FanPositions(0, c.W, c.n);
        for (int i = 0; i < c.n; ++i)
            EXPECT_EQ(row[i], c.Expected[i])
                << "W " << c.W << " card " << c.CardWidth << " n " << c.n << " i " << i + 1;
    }
}

TEST(TableLayout, EightCardHandEndsInsideItsArea) {
    const TableLayout l = At(SmallWindow);
    const FanRow row = l.HandPositions(8);
    // The eighth card starts at 112 and ends at 112 + 71 = 183, inside the 190-wide hand area.
    EXPECT_EQ(row[7] + l.CardWidth, 183);
}

TEST(TableLayout, NarrowSetAtScaleTwoShiftsTablePlacesTenPixels) {
    const TableLayout wide = At(LargeWindow, {}, true);
    const TableLayout narrow = At(LargeWindow, {}, false);
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(narrow.TablePlace(s).x() - wide.TablePlace(s).x(), 10) << s;
    EXPECT_EQ(wide.TablePlace(1), QPoint(0, 100));
    EXPECT_EQ(wide.TablePlace(3), QPoint(308, 100));
    EXPECT_EQ(wide.TablePlace(4), QPoint(154, 200));
}

// Seats 1 and 3 exit a card width past the side edges, at the hand areas' top 178. Seats 2 and 4
// exit at x = 380 − 35.5, either a card height above the top or at the bottom edge 500.
TEST(TableLayout, TrickExitsLieOutsideTheWindow) {
    const TableLayout l = At(SmallWindow);
    EXPECT_EQ(l.TrickExit(1), QPoint(-71, 178));
    EXPECT_EQ(l.TrickExit(2), QPoint(344, -96));  // 344.5 rounds to even
    EXPECT_EQ(l.TrickExit(3), QPoint(760 + 71, 178));
    EXPECT_EQ(l.TrickExit(4), QPoint(344, 500));
    // The human's card starts at hand left 285 plus the eighth card's offset 112, at the hand top
    // 395.
    EXPECT_EQ(l.HumanCardStart(8, 8), QPoint(285 + 112, 395));
}

// Each clock is a 20-pixel square 10 pixels from its plate toward the table: right of seat 1's
// plate, left of seat 3's.
TEST(TableLayout, MoveClocksStandOnTheInnerSideOfThePlates) {
    const TableLayout l = At(SmallWindow);
    EXPECT_EQ(l.MoveClock(1), QRect(23 + 160 + 10, 278, 20, 20));
    EXPECT_EQ(l.MoveClock(3), QRect(574 - 10 - 20, 278, 20, 20));
}

}  // namespace
}  // namespace rovan::table
