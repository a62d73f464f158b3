#include "table/panels.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

namespace rovan::table {
namespace {

TEST(SeatPanel, TotalsAreSigned) {
    EXPECT_EQ(TotalText(12), "+12");
    EXPECT_EQ(TotalText(-7), "-7");
    EXPECT_EQ(TotalText(0), "0");
}

TEST(SeatPanel, KeepAndClearValues) {
    SeatPanelState s;
    ApplySeatPanel(s, 1, true, 0, 24);  // the deal: total, round points 0, marked
    EXPECT_TRUE(s.Marked && s.HasTotal && s.HasRoundPoints);
    ApplySeatPanel(s, 2, false, -4, KeepValue);  // a trick: only the round points
    EXPECT_EQ(s.Total, 24);
    EXPECT_EQ(s.RoundPoints, -4);
    EXPECT_FALSE(s.Marked);
    ApplySeatPanel(s, 0, false, ClearValue, KeepValue);  // mark 0 leaves the marker
    EXPECT_FALSE(s.HasRoundPoints);
    EXPECT_TRUE(s.HasTotal);
    ApplySeatPanel(s, 1, true, KeepValue, ClearValue);  // a full redraw starts empty
    EXPECT_TRUE(s.Marked);
    EXPECT_FALSE(s.HasTotal || s.HasRoundPoints);
}

TEST(RoundPanel, ContractLinesAndNoHeartsPicture) {
    EXPECT_EQ(ContractLineKeys(1), QStringList({"To not", "take", "tricks"}));
    EXPECT_EQ(ContractLineKeys(6), QStringList({"To not", "take", "two", "last"}));
    EXPECT_EQ(ContractLineKeys(8), QStringList({"", "To Take", "tricks#2"}));
    EXPECT_EQ(ContractLineKeys(13), QStringList({"", "To Take", "two", "last"}));
    EXPECT_TRUE(ContractLineKeys(0).isEmpty());
    EXPECT_TRUE(ShowsNoHeartsPicture(4));   // "To not take hearts"
    EXPECT_TRUE(ShowsNoHeartsPicture(5));   // "To not take Rovan"
    EXPECT_FALSE(ShowsNoHeartsPicture(8));  // "Take tricks"
}

TEST(SpeechPlate, LongNamesStepDownTheFontAndAreNeverCut) {
    TableLayout l;
    FontRoles f;
    EXPECT_EQ(PlateFontSize(l, QStringLiteral("PC"), f), 18);
    // Grow a name until it no longer fits at 18, then at 16.
    QString name = QStringLiteral("W");
    while (PlateFontSize(l, name, f) == 18) name += QLatin1Char('W');
    EXPECT_EQ(PlateFontSize(l, name, f), 16);
    while (PlateFontSize(l, name, f) == 16) name += QLatin1Char('W');
    EXPECT_EQ(PlateFontSize(l, name, f), 14);
    // Longer still (a contract name of some language): smaller until it fits
    // the plate, 8 pixels at the least.
    const QString longer = name + QStringLiteral("WWWW");
    const int size = PlateFontSize(l, longer, f);
    EXPECT_LT(size, 14);
    EXPECT_GE(size, 8);
    EXPECT_LE(QFontMetrics(f.SerifFace(size, true)).horizontalAdvance(longer), l.Scaled(150));
    EXPECT_EQ(PlateFontSize(l, name + QString(40, QLatin1Char('W')), f), 8);
}

TEST(RoundPanel, ALongLineIsWrittenSmallerToFitTheFrame) {
    FontRoles f;
    for (int windowSize : {SmallWindow, LargeWindow}) {
        TableLayout l;
        l.SetWindowSize(windowSize);
        const int full = f.ScaledFontSize(l.Scaled(20), "decor");
        EXPECT_EQ(PanelFontSize(l, QStringLiteral("take"), f), full);
        const QString word = QStringLiteral("WWWWWWWWW");
        const int size = PanelFontSize(l, word, f);
        EXPECT_LT(size, full);
        EXPECT_LE(QFontMetrics(f.Decorative(size, true)).horizontalAdvance(word), l.Scaled(90));
    }
}

TEST(FontRoles, ScaledFontSizeRoundsHalvesToEven) {
    FontRoles f;
    f.DecorScale = 150;
    EXPECT_EQ(f.ScaledFontSize(20, "decor"), 30);
    f.DecorScale = 125;
    EXPECT_EQ(f.ScaledFontSize(20, "decor"), 25);
    f.SerifScale = 50;
    EXPECT_EQ(f.ScaledFontSize(13, "serif"), 6);
    EXPECT_EQ(f.ScaledFontSize(20, "other"), 0);
}

}  // namespace
}  // namespace rovan::table
