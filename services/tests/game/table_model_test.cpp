/*
 * Drives whole games through the table model: one server model and four player models take the
 * same deals and the same client records, and each must accept every record and end with equal
 * totals. The deals pass through the deal encoding and parsing, and the records arrive in the
 * order a table relays them. Bot bodies from bot_moves.h give a legal move for whoever is due, so
 * the game loop only checks and applies. Further tests pin the table options, the rotation of the
 * first leader, the verdicts Check gives for out-of-turn and illegal records, and the rating
 * arithmetic of AfterGame.
 */
#include <gtest/gtest.h>

#include "bot_moves.h"
#include "game/standings.h"
#include "game/table_model.h"

namespace rovan::game {
namespace {

using testing::BotBody;
using testing::IllegalPlace;

// Sends each body through the full client encoding and back, so tests work on the same bytes a
// client would send; a failed parse is reported with the body and a default record is still
// returned.
ClientRecord Parsed(const std::string& body, int sender) {
    ClientRecord r;
    EXPECT_TRUE(ParseClientRecord(EncodeClientRecord(body, sender), r)) << body;
    return r;
}

// The server's model and the four players' own models, fed the same deals and
// the same records, in the order a table delivers them.
struct Table {
    // All five models are built from the same table number, so the server and the players follow
    // the same table rules.
    explicit Table(int t) : Server(t), Players{TableModel(t), TableModel(t), TableModel(t), TableModel(t)} {}
    // Only the server shuffles; players learn the deck and leader solely from the encoded deal, so
    // anything lost in EncodeDeal or ParseDeal shows up later as a disagreement. StartGame is used
    // for the first deal and DealNext for every later one.
    void Deal(bool first) {
        const auto deck = TableModel::Shuffle(Rng);
        if (first) Server.StartGame(deck);
        else Server.DealNext(deck);
        ServerDeal d;
        ASSERT_TRUE(ParseDeal(EncodeDeal(Server.LastDeck(), Server.LastLeader()), d));
        for (auto& p : Players) ASSERT_TRUE(p.TakeDeal(d));
    }
    TableModel Server;
    std::array<TableModel, 4> Players;
    // One fixed seed makes shuffles and bot moves repeat from run to run; the same engine feeds
    // both Shuffle and BotBody.
    std::mt19937_64 Rng{7};
};

class WholeGame : public ::testing::TestWithParam<int> {};

TEST_P(WholeGame, ServerAndPlayersAgreeOnEveryStepAndTheTotals) {
    Table table(GetParam());
    table.Deal(true);
    EXPECT_EQ(table.Server.LastLeader(), 1);
    int records = 0;
    // The loop stops once the server is due a report; the cap of 5000 applied records stops a
    // model that never reaches that step from hanging the test.
    while (table.Server.Due() != Step::Report && records < 5000) {
        const int actor = table.Server.Actor();
        // BotBody reads the server's state, and the actor it is due from is used as the sender.
        const std::string body = BotBody(table.Server, table.Rng);
        ASSERT_FALSE(body.empty());
        const ClientRecord r = Parsed(body, actor);
        ASSERT_EQ(table.Server.Check(r), Verdict::Accept) << body << " from " << actor;
        // A Next record goes to no model's Apply: the server deals the next round instead, the
        // players take that deal, and the new round's leader must be FirstLeaderOfRound of its
        // number. Next records are not counted in records.
        if (r.Kind == ClientKind::Next) {
            table.Deal(false);
            EXPECT_EQ(table.Server.LastLeader(), FirstLeaderOfRound(table.Server.RoundNo()));
            continue;
        }
        table.Server.Apply(r);
        // Players check and apply after the server, so each sees the record in the order a table
        // relays it.
        for (auto& p : table.Players) {
            ASSERT_EQ(p.Check(r), Verdict::Accept);
            p.Apply(r);
        }
        ++records;
    }
    ASSERT_TRUE(table.Server.Complete());
    EXPECT_EQ(table.Server.RoundNo(), table.Server.GameLength());
    // Players never see the server's totals, so equal totals show that all five copies scored the
    // game alike.
    for (auto& p : table.Players) EXPECT_EQ(p.Totals(), table.Server.Totals());
}

// Runs the whole game on tables 1, 4 and 7; table 7 is the ordered table used in the Check test.
INSTANTIATE_TEST_SUITE_P(TableKinds, WholeGame, ::testing::Values(1, 4, 7));

TEST(TableOptions, FollowTheTableNumber) {
    EXPECT_TRUE(OptionsOfTable(2).EralashOn);
    EXPECT_FALSE(OptionsOfTable(2).OrderedMode);
    EXPECT_FALSE(OptionsOfTable(5).EralashOn);
    EXPECT_FALSE(OptionsOfTable(5).OrderedMode);
    EXPECT_TRUE(OptionsOfTable(6).OrderedMode);
    EXPECT_FALSE(OptionsOfTable(10).LongMatch);
}

// Round 1 opens with player 1, then 3, 2 and 4, which is the order of play; round 5 opens like
// round 1, so the rotation repeats every four rounds.
TEST(FirstLeader, GoesRoundInTheOrderOfPlay) {
    EXPECT_EQ(FirstLeaderOfRound(1), 1);
    EXPECT_EQ(FirstLeaderOfRound(2), 3);
    EXPECT_EQ(FirstLeaderOfRound(3), 2);
    EXPECT_EQ(FirstLeaderOfRound(4), 4);
    EXPECT_EQ(FirstLeaderOfRound(5), 1);
}

TEST(Check, RefusesStepsOutOfTurnIllegalCardsAndRepeatedOrders) {
    Table table(7);  // ordered
    table.Deal(true);
    TableModel& m = table.Server;
    // Nobody but the leader (player 1) begins; nobody plays before the order.
    EXPECT_EQ(m.Check(Parsed("h80#", 3)), Verdict::OutOfTurn);
    // Before the begin record, a play, a collect and a next record are all out of turn, even from
    // the leader.
    EXPECT_EQ(m.Check(Parsed("h91", 1)), Verdict::OutOfTurn);
    EXPECT_EQ(m.Check(Parsed("ha0#", 1)), Verdict::OutOfTurn);
    EXPECT_EQ(m.Check(Parsed("bnext", 1)), Verdict::OutOfTurn);
    m.Apply(Parsed("h80#", 1));
    // The short ordered game starts with "Take tricks" (8) used.
    EXPECT_EQ(m.Check(Parsed("hz8", 1)), Verdict::IllegalCard);
    EXPECT_EQ(m.Check(Parsed("hz3", 2)), Verdict::OutOfTurn);
    ASSERT_EQ(m.Check(Parsed("hz3", 1)), Verdict::Accept);
    m.Apply(Parsed("hz3", 1));
    // A second order from the player who has just ordered is out of turn, so repeated orders count
    // as turn errors.
    EXPECT_EQ(m.Check(Parsed("hz4", 1)), Verdict::OutOfTurn);
    // Player 1 leads; player 3 is next, not player 2.
    const std::string lead = BotBody(m, table.Rng);
    EXPECT_EQ(m.Check(Parsed(lead, 3)), Verdict::OutOfTurn);
    m.Apply(Parsed(lead, 1));
    EXPECT_EQ(m.Actor(), 3);
    EXPECT_EQ(m.Check(Parsed(BotBody(m, table.Rng), 2)), Verdict::OutOfTurn);
    // A hand place beyond the cards held is never legal.
    if (const int bad = IllegalPlace(m, 3); bad != 0) {
        EXPECT_EQ(m.Check(Parsed("h9" + std::to_string(bad), 3)), Verdict::IllegalCard);
    }
}

TEST(Check, RefusesACardThatDoesNotFollowSuit) {
    // Deal until player 3 holds a card it may not play after player 1's lead.
    for (int attempt = 0; attempt < 200; ++attempt) {
        Table table(4);
        table.Rng.seed(static_cast<std::uint64_t>(attempt));
        table.Deal(true);
        TableModel& m = table.Server;
        // Records are applied here without Check; the begin by player 1 is followed straight by
        // the lead, with no order step.
        m.Apply(Parsed("h80#", 1));
        m.Apply(Parsed(BotBody(m, table.Rng), 1));
        const int bad = IllegalPlace(m, 3);
        if (bad == 0) continue;
        EXPECT_EQ(m.Check(Parsed("h9" + std::to_string(bad), 3)), Verdict::IllegalCard);
        return;
    }
    FAIL() << "no deal gave player 3 an illegal card";
}

TEST(Standings, TheWinnerGainsWhatTheOthersLoseAndScoresAddUp) {
    Array1<Standing, 4> before;
    // Each Standing is score, kon and rating, as read back below: a score of 10 plus a result of
    // 40 gives 50, and kon 3 becomes 4.
    for (auto& s : before) s = Standing{10, 3, 1500};
    // Results go to players 1 to 4 in order, so player 1 wins and player 4 loses the most.
    const auto after = AfterGame(before, {40, -10, 0, -30});
    EXPECT_EQ(after[1].Score, 50);
    EXPECT_EQ(after[1].Kon, 4);
    EXPECT_GT(after[1].Rating, 1500);
    EXPECT_LT(after[4].Rating, 1500);
    // The rating changes of the four players sum to zero, give or take at most 2.
    int sum = 0;
    for (const auto& s : after) sum += s.Rating - 1500;
    EXPECT_LE(std::abs(sum), 2);  // rounding only
    // A favourite that only draws loses rating.
    before[1].Rating = 1800;
    const auto draw = AfterGame(before, {0, 0, 0, 0});
    EXPECT_LT(draw[1].Rating, 1800);
}

}  // namespace
}  // namespace rovan::game
