/*
 * Drives whole turns through the engine's commands, TurnTick, ContinueCommand, HandClick and
 * ChooseOrder, with seats 1 to 3 played by a policy that takes the first legal card and the lowest
 * open contract, and seat 4 left to the test as the human. Each test deals a game whose leader is
 * chosen through the career values, then checks that commands sent at the wrong moment are
 * ignored, that a completed trick waits for OK, and how contracts are ordered. Further tests check
 * which seats a LAN host moves itself and how a server move clock runs out for the human.
 */
#include <gtest/gtest.h>

#include "test_support.h"

namespace rovan {
namespace {

// Plays the first legal card; orders the lowest open contract.
class FirstLegal : public SeatPolicy {
public:
    // Returns the first place, counting from 1, that CheckMove accepts, or 0 when no card is
    // legal.
    int ChooseCard(const GameState& g, int seat) override {
        for (int p = 1; p <= g.HandSize[seat]; ++p)
            if (CheckMove(g, seat, p) == MoveLegal) return p;
        return 0;
    }
    // Returns the lowest contract from 1 to 8 whose bit is not yet set in the seat's ordered set,
    // or 0 once all eight are used.
    int OrderContract(const GameState& g, int seat) override {
        for (int c = 1; c <= 8; ++c)
            if (!g.OrderedSet[seat].test(c)) return c;
        return 0;
    }
};

struct TurnDriver : ::testing::Test {
    Engine E{3};
    test::Recorder R;
    FirstLegal Policy;
    // Declared after E, so the engine exists when this reference is bound to its state.
    GameState& G = E.State();

    TurnDriver() {
        E.SetListener(&R);
        // Seat 4 gets no policy, so its cards are played only through HandClick.
        for (int s = 1; s <= 3; ++s) E.SetPolicy(s, &Policy);
    }
    // A new game whose first round is led by `leader` (GamesPlayed picks it).
    void NewGame(int leader) {
        E.SetCareer(CareerValues{"Tester", leader - 1, 0, 0.0});
        // Picks the first profile slot before the deal.
        G.ProfileSlot = 1;
        E.DealRound(false);
        // Stops the test if the career value did not produce the requested leader.
        ASSERT_EQ(G.FirstLeader, leader);
    }
    int FirstLegalOf(int seat) { return Policy.ChooseCard(G, seat); }
};

TEST_F(TurnDriver, BeginningTheRoundLetsTheComputerLeadAtTheNextTick) {
    NewGame(1);
    // Before ContinueCommand begins the round, a tick plays nothing and the trick stays at
    // position 1.
    E.TurnTick();  // the driver is stopped until the round begins
    EXPECT_EQ(G.TrickPos, 1);
    E.ContinueCommand();
    EXPECT_EQ(G.RoundState, RoundInPlay);
    // After the round begins, the OK button is present but disabled, since no trick is waiting.
    EXPECT_EQ(G.Button7, (TableButton{"OK", false, true}));
    EXPECT_TRUE(G.TurnTimerRunning);
    EXPECT_TRUE(G.FirstTurnPending);
    // The first tick after the start lets seat 1 lead and passes the turn to seat 2.
    E.TurnTick();
    EXPECT_EQ(G.TrickPos, 2);
    EXPECT_EQ(G.TurnState, 2);
    EXPECT_FALSE(G.FirstTurnPending);
}

TEST_F(TurnDriver, CommandsAtTheWrongTimeChangeNothing) {
    NewGame(1);
    const GameState dealt = G;
    // Every command here must leave the dealt hands alone and keep the game active.
    EXPECT_EQ(E.HandClick(1), MoveIgnored);  // play has not begun
    E.ExitCommand();                         // "Pass" is disabled
    EXPECT_EQ(G.Hand, dealt.Hand);
    EXPECT_TRUE(G.GameActive);

    E.ContinueCommand();
    E.TurnTick();  // seat 1 plays; seat 2 is due
    const GameState midTrick = G;
    // FirstLegalOf(4) gives a place that would be legal for the human, so only the turn check can
    // refuse it.
    EXPECT_EQ(E.HandClick(FirstLegalOf(4)), MoveIgnored);  // not the human's turn
    E.ContinueCommand();                                   // the button is disabled
    EXPECT_EQ(G.Hand, midTrick.Hand);
    EXPECT_EQ(G.TrickPos, midTrick.TrickPos);
    EXPECT_EQ(G.TurnState, midTrick.TurnState);
}

// Leader 2 means two ticks play seats 2 and 3, the human plays fourth, and one more tick lets seat
// 1 close the trick.
TEST_F(TurnDriver, CompletedTrickWaitsForOkThenTheWinnerLeads) {
    NewGame(2);
    E.ContinueCommand();
    E.TurnTick();
    E.TurnTick();
    ASSERT_EQ(G.TurnState, 4);
    ASSERT_EQ(E.HandClick(FirstLegalOf(4)), MoveLegal);
    E.TurnTick();  // seat 1 completes the trick
    ASSERT_EQ(G.TurnState, TurnTrickComplete);
    EXPECT_TRUE(G.Button7.Enabled);
    const int pos = G.TrickPos;
    E.TurnTick();
    E.TurnTick();
    // Ticks play no card while the trick waits.
    EXPECT_EQ(G.TrickPos, pos);  // no card is played until OK
    E.ContinueCommand();
    // OK collects the trick, hands the turn to its winner, updates the table's record of the
    // leader and disables the button again.
    EXPECT_EQ(G.TurnState, G.TrickLeader);
    EXPECT_EQ(G.TableTrickLeader, G.TrickLeader);
    EXPECT_FALSE(G.Button7.Enabled);
    EXPECT_EQ(R.Count<TrickCollected>(), 1);
}

// In an ordered long match with the human leading, beginning the round opens the contract dialog
// with all eight buttons enabled.
TEST_F(TurnDriver, HumanOrdersTheSecondTakeTricks) {
    G.OrderedMode = true;
    G.LongMatch = true;
    NewGame(4);
    E.ContinueCommand();
    ASSERT_TRUE(G.OrderPending);
    const auto asked = R.All<OrderAsked>();
    ASSERT_EQ(asked.size(), 1u);
    for (int k = 1; k <= 8; ++k) EXPECT_TRUE(asked[0].Enabled[k]);
    EXPECT_EQ(E.HandClick(FirstLegalOf(4)), MoveIgnored);  // the dialog is open
    // Button 9 does not exist, so the dialog stays open.
    E.ChooseOrder(9);                                      // not a button
    EXPECT_TRUE(G.OrderPending);
    // In this match, button 7 orders contract 8 and sets bit 7 of the human's ordered set, leaving
    // bit 8 clear.
    E.ChooseOrder(7);
    EXPECT_FALSE(G.OrderPending);
    EXPECT_EQ(G.Contract, 8);
    EXPECT_TRUE(G.OrderedSet[4].test(7));
    EXPECT_FALSE(G.OrderedSet[4].test(8));
    const auto orders = R.All<ContractOrdered>();
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].Name, "Take tricks");
    // The last pause the engine asked for is one second long.
    EXPECT_EQ(R.All<Pause>().back().Milliseconds, 1000);

    // At the human's next order button 7 is disabled and button 8 enabled.
    G.Contract = 0;
    // Contract is reset so OrderRound asks again. Button 7 is now used up and button 8 is still
    // open.
    E.OrderRound(4);
    const auto next = R.All<OrderAsked>().back();
    EXPECT_FALSE(next.Enabled[7]);
    EXPECT_TRUE(next.Enabled[8]);
}

TEST_F(TurnDriver, ComputerOrdersAnOpenContract) {
    G.OrderedMode = true;
    // Seat 1 leads, so its policy orders the lowest open contract, 1, and no dialog is left
    // waiting.
    NewGame(1);
    E.ContinueCommand();
    EXPECT_EQ(G.Contract, 1);
    EXPECT_TRUE(G.OrderedSet[1].test(1));
    EXPECT_FALSE(G.OrderPending);
}

TEST_F(TurnDriver, LanHostWithOneGuestMovesOnlySeatsOneAndThree) {
    NewGame(1);
    G.LanMode = true;
    G.NetPlayerNo = 1;
    G.LanGuests = 1;
    E.ContinueCommand();
    // Beginning the round sends this record to the guest.
    EXPECT_EQ(R.All<SendRecord>().back().Text, "h80#10000");
    E.TurnTick();
    ASSERT_EQ(G.TurnState, 2);
    // Seat 1's play is sent as a record made of the prefix "h9", one more character and the suffix
    // "#10000".
    const std::string move = R.All<SendRecord>().back().Text;
    EXPECT_EQ(move.substr(0, 2), "h9");
    EXPECT_EQ(move.substr(3), "#10000");
    E.TurnTick();  // seat 2 is the guest's: nothing moves
    EXPECT_EQ(G.TurnState, 2);
    // No computer seat is due while the guest's seat 2 is waiting.
    EXPECT_EQ(E.ComputerSeatDue(), 0);
    // Applying seat 2's card as it would arrive from the network makes seat 3, a computer seat,
    // due.
    E.PlayCard(2, 1, false);  // the guest's record arrives
    EXPECT_EQ(E.ComputerSeatDue(), 3);
}

TEST_F(TurnDriver, ServerMoveClockRunsOutForTheHuman) {
    NewGame(4);
    G.ServerMode = true;
    G.ServerSeat = 1;
    E.ContinueCommand();
    // A trick won by the human: collecting it gives the human the clock.
    G.TurnState = TurnTrickComplete;
    G.TrickLeader = 4;
    G.Button7.Enabled = true;
    E.ContinueCommand();
    EXPECT_EQ(R.All<SendRecord>().back().Text, "ha0#");
    ASSERT_EQ(R.All<MoveClockGiven>().back().Seat, 4);
    R.Clear();
    // Twenty-six clock ticks run the human's clock out. It starts with the "STimerA" cue, gives
    // one "STimerB" just before the end, and ends with "WWrongs".
    for (int s = 0; s < 26; ++s) E.ClockTick();
    const auto sounds = R.All<SoundCue>();
    EXPECT_EQ(sounds.front().Name, "STimerA");
    EXPECT_EQ(sounds[sounds.size() - 2].Name, "STimerB");
    EXPECT_EQ(sounds.back().Name, "WWrongs");
    // The timeout is sent as "TOut" and ends the game, leaving only "Exit to menu" enabled.
    EXPECT_EQ(R.All<SendRecord>().back().Text, "TOut");
    ASSERT_EQ(R.Count<AttentionShown>(), 1);
    EXPECT_EQ(R.All<AttentionShown>()[0].Text, "Your time is up!");
    EXPECT_EQ(G.TurnState, TurnRoundOver);
    EXPECT_TRUE(G.GameOver);
    EXPECT_EQ(G.Button8, (TableButton{"Exit to menu", true, true}));
    R.Clear();
    E.ClockTick();  // the clock has stopped
    EXPECT_TRUE(R.Events.empty());
}

}  // namespace
}  // namespace rovan
