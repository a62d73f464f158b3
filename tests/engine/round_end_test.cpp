/*
 * Covers the end of rounds and games: the rating formula, the profile line and history record
 * written at game end, the figures of the game information window, and the engine's continue and
 * exit commands through a finished game. The RoundEnd fixture skips trick play by marking a round
 * as over and calling ContinueCommand, so each test reaches the end states directly.
 */
#include <gtest/gtest.h>

#include "test_support.h"

namespace rovan {
namespace {

TEST(NewRating, RunningAverageRoundedHalvesToEvenAndClamped) {
    struct Case {
        const char* Name;
        int Before;
        double Rating;
        int Total;
        int Played;
        double Expected;
    };
    // NewRating gives (Before x Rating + Total / 20) / Played, rounded to six decimals with halves
    // to even and clamped to plus or minus 99.99: (9 x 1.5 + 2) / 10 = 1.55, and 3 / 20 / 20000 =
    // 0.0000075 rounds up to 0.000008.
    const Case cases[] = {
        {"running average", 9, 1.5, 40, 10, 1.55},
        {"first game", 0, 0.0, -30, 1, -1.5},
        {"clamped high", 0, 0.0, 5000, 1, 99.99},
        {"clamped low", 0, 0.0, -5000, 1, -99.99},
        {"half a millionth rounds to even, down", 0, 0.0, 1, 20000, 0.000002},
        {"half a millionth rounds to even, up", 0, 0.0, 3, 20000, 0.000008},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(NewRating(c.Before, c.Played, c.Total, c.Rating), c.Expected) << c.Name;
    // The overload takes the earlier games as the right-aligned KonText string and gives the same
    // result.
    EXPECT_DOUBLE_EQ(NewRating(std::string("      9"), 10, 40, 1.5), 1.55);
}

TEST(GameEnd, ProfileLineAndHistoryRecord) {
    GameState g;
    g.ProfileName = "Ivan";
    g.GamesPlayed = 10;
    g.KonText = "      9";
    g.RatingBefore = 1.5;
    g.ScoreBefore = 100;
    g.GameTotal[4] = 40;
    const GameEndValues v = ComputeGameEnd(g);
    // ScoreAfter adds seat 4's game total to ScoreBefore: 100 + 40 = 140.
    EXPECT_EQ(v.ScoreAfter, 140);
    EXPECT_DOUBLE_EQ(v.RatingAfter, 1.55);
    // The profile line is 44 characters wide: the name, the rating with six decimals and a decimal
    // comma, the games played and the score.
    EXPECT_EQ(v.ProfileLine, "Ivan                  1,550000     10    140");
    EXPECT_EQ(v.ProfileLine.size(), 44u);
    EXPECT_EQ(v.History.HName, "Ivan");
    EXPECT_EQ(v.History.HRes, 40);
    EXPECT_EQ(v.History.Ac, LocalGame);
    EXPECT_FALSE(v.SeriesComplete);

    // In a LAN game the history name joins the seat names from seat 4 down to seat 1 with slashes,
    // with trailing spaces dropped.
    g.LanMode = true;
    g.SeatName[4] = "Ivan  ";
    g.SeatName[3] = "Olga";
    g.SeatName[2] = "PC";
    g.SeatName[1] = "Petr";
    EXPECT_EQ(ComputeGameEnd(g).History.HName, "Ivan/Olga/PC/Petr");
    EXPECT_EQ(ComputeGameEnd(g).History.Ac, LanGame);
}

TEST(GameInfo, FiguresOfTheGameInformationWindow) {
    GameState g;
    g.GamesPlayed = 40;
    g.KonText = "     39";
    g.ScoreBefore = -12;
    g.RatingBefore = 0.25;
    g.GameTotal[4] = 20;
    const TCount c = GameInfo(g);
    EXPECT_EQ(c.Count_KonAll, "40");
    // The current game counts within a series of 20: game 40 gives 20 rather than 0, and game 41
    // starts again at 1.
    EXPECT_EQ(c.Count_KonCur, "20");  // not 0
    EXPECT_EQ(c.Count_ScoBeg, "-12");
    EXPECT_EQ(c.Count_ScoCur, "20");
    // The overall score is -12 + 20 = 8.
    EXPECT_EQ(c.Count_ScoAll, "8");
    // Ratings are shown with two decimals and a decimal comma, right-aligned in six characters.
    EXPECT_EQ(c.Count_ReiBeg, "  0,25");
    EXPECT_EQ(c.Count_ReiCur, "  0,27");  // (39 x 0.25 + 1) / 40 = 0.26875
    g.GamesPlayed = 41;
    EXPECT_EQ(GameInfo(g).Count_KonCur, "1");
}

// Plays rounds to their end through the continue command with all tricks
// given away at once: the round's state is set as a finished round.
struct RoundEnd : ::testing::Test, test::TableFixture {
    // Marks the round in play with TurnRoundOver and button 7 enabled, the state ContinueCommand
    // needs to close a round.
    void FinishRound() {
        G.RoundState = RoundInPlay;
        G.TurnState = TurnRoundOver;
        G.Button7.Enabled = true;
        E.ContinueCommand();
    }
};

TEST_F(RoundEnd, LastRoundOfEachSequenceSumsUp) {
    for (bool eralash : {false, true}) {
        G.EralashOn = eralash;
        E.DealRound(false);
        const int length = eralash ? 14 : 12;
        for (int r = 1; r <= length; ++r) {
            FinishRound();
            if (r < length) {
                EXPECT_EQ(G.TurnState, TurnNextRound);
                EXPECT_EQ(G.Button7.Caption, "Next Round");
                EXPECT_FALSE(G.GameOver);
                // From TurnNextRound the second ContinueCommand deals the next round.
                E.ContinueCommand();
            }
        }
        EXPECT_EQ(G.TurnState, TurnGameOver);
        EXPECT_EQ(G.Button7, (TableButton{"To sum up of game", true, true}));
        EXPECT_EQ(G.Button8, (TableButton{"Exit to menu", false, true}));
        EXPECT_TRUE(G.GameOver);
        // After the sum-up only Exit to menu stays enabled.
        E.ContinueCommand();
        EXPECT_FALSE(G.Button7.Enabled);
        EXPECT_TRUE(G.Button8.Enabled);
    }
}

// An account game's information shows the account's series and rating, not
// the games and rating of a club line (the account game starts with them).
TEST_F(RoundEnd, AnAccountGameShowsTheAccountsFigures) {
    NewGame game;
    game.AccountState = AccountGameOn;
    game.ProfileSlot = AccountSlot;
    game.Career = {"ann", 26, 40, 3.5};
    game.Account = {6, 3.5};
    E.StartGame(game);
    const TCount c = E.ShowGameInfo();
    // 26 earlier career games give 27 overall; the account's 6 series games give 7 current; its
    // rating 3.5 shows as 4 and the current rating as "?".
    EXPECT_EQ(c.Count_KonAll, "27");
    EXPECT_EQ(c.Count_KonCur, "7");  // the account's games in its series, plus this one
    EXPECT_EQ(c.Count_ScoBeg, "40");
    EXPECT_EQ(c.Count_ReiBeg, "4");
    EXPECT_EQ(c.Count_ReiCur, "?");
}

TEST_F(RoundEnd, LanGuestWaitsForTheHostUntilTheLastRound) {
    E.DealRound(false);
    G.LanMode = true;
    G.NetPlayerNo = 2;
    for (int r = 1; r <= 12; ++r) {
        G.RoundNo = r;
        E.EndRound(false);
        // A LAN guest's button 7 stays disabled until round 12, the last one of a fixed game
        // without Eralash.
        EXPECT_EQ(G.Button7.Enabled, r == 12) << r;
    }
}

TEST_F(RoundEnd, RoundPointsGoIntoTheTotals) {
    E.DealRound(false);
    // Round points are set directly, and FinishRound must add them to the zero totals of a new
    // game.
    G.RoundPoints[1] = -4;
    G.RoundPoints[3] = -12;
    FinishRound();
    EXPECT_EQ(G.GameTotal[1], -4);
    EXPECT_EQ(G.GameTotal[3], -12);
    const auto ended = R.All<RoundEnded>();
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].GameTotal[3], -12);
    // All four hands are turned face up.
    int faceUp = 0;
    for (const auto& h : R.All<HandDrawn>()) faceUp += h.FaceUp ? 1 : 0;
    // At least four rather than exactly four, because the deal has already drawn seat 4 face up.
    EXPECT_GE(faceUp, 4);
}

// The result sounds at the end of a game, and none at the end of a series.
TEST_F(RoundEnd, ExitSoundsTheResultExceptAtTheEndOfASeries) {
    struct Case {
        int GamesBefore;
        int Total;
        const char* Sound;
    };
    // A positive total sounds WKoGood, a negative one WKoBads and zero nothing; games 20 and 40,
    // the ends of a series, stay silent whatever the total.
    const Case cases[] = {
        {0, 10, "WKoGood"}, {0, -10, "WKoBads"}, {0, 0, nullptr}, {19, 10, nullptr}, {39, -3, nullptr}};
    for (const Case& c : cases) {
        E.SetCareer(CareerValues{"Tester", c.GamesBefore, 0, 0.0});
        G.ProfileSlot = 1;
        E.DealRound(false);
        G.GameTotal[4] = c.Total;
        G.GameOver = true;
        // Exit acts only with the game over and button 8 enabled.
        G.Button8 = {"Exit to menu", true, true};
        R.Clear();
        E.ExitCommand();
        const auto sounds = R.All<SoundCue>();
        if (c.Sound) {
            ASSERT_EQ(sounds.size(), 1u) << c.GamesBefore;
            EXPECT_EQ(sounds[0].Name, c.Sound);
        } else {
            EXPECT_TRUE(sounds.empty()) << c.GamesBefore << " " << c.Total;
        }
        EXPECT_EQ(R.Count<GameEnded>(), 1);
        EXPECT_FALSE(G.GameActive);
        // A second exit does nothing.
        R.Clear();
        E.ExitCommand();
        // The first exit ends the game and clears GameActive, so the repeated exit emits no event.
        EXPECT_TRUE(R.Events.empty());
    }
}

}  // namespace
}  // namespace rovan
