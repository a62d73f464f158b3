// A LAN table of real engines in one process: the host and its guests pass
// their records through the codec, byte streams cut at random, and the
// receivers' checks, exactly as the transport does, without sockets.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "net/lan/lan_apply.h"
#include "net/lan/lan_records.h"

namespace rovan::lan {
namespace {

// Plays the first legal card and orders the first open contract.
class FirstLegal : public SeatPolicy {
public:
    int ChooseCard(const GameState& g, int seat) override {
        const unsigned mask = LegalPlaceMask(g, seat);
        for (int p = 1; p <= 8; ++p)
            if ((mask >> p) & 1u) return p;
        return 0;
    }
    int OrderContract(const GameState& g, int seat) override {
        // The last open one: the seventh order (a second "Take tricks") comes early.
        for (int c = 8; c >= 1; --c)
            if (!g.OrderedSet[seat].test(static_cast<std::size_t>(c))) return c;
        return 0;
    }
};

struct Machine : EngineListener {
    explicit Machine(int player, std::uint64_t seed) : E(seed), Player(player) {
        E.SetListener(this);
        E.SetSoundOn(false);
        E.SetFlyCards(false);
        for (int s = 1; s <= 3; ++s) E.SetPolicy(s, &Policy);
    }
    void OnEvent(const EngineEvent& event) override {
        if (const auto* send = std::get_if<SendRecord>(&event)) {
            if (!send->ToServer) Outbox.push_back(send->Text);
        } else if (const auto* deal = std::get_if<DealMessageDue>(&event)) {
            Outbox.push_back(EncodePlay(PlayLeader, deal->FirstLeaderPlayer, 1));
            Outbox.push_back(EncodeDeal(deal->Deck, deal->EralashOn, deal->OrderedMode, deal->LongMatch));
        }
    }
    // One own step, as a person (or the host's computer) would take it.
    bool Step() {
        const GameState& g = E.State();
        if (!g.GameActive) return false;
        if (g.OrderPending) E.ChooseOrder(Policy.OrderContract(g, 4));
        else if (g.Button7.Enabled) E.ContinueCommand();
        else if (g.RoundState == RoundInPlay && g.TurnState == 4 && !(g.OrderedMode && g.Contract == 0))
            E.HandClick(Policy.ChooseCard(g, 4));
        else if (E.ComputerSeatDue() != 0) E.TurnTick();
        else if (g.Button8.Enabled) E.ExitCommand();
        else return false;
        return true;
    }
    int TotalOfPlayer(int p) const { return E.State().GameTotal[LocalSeatOfPlayer(Player, p)]; }

    Engine E;
    int Player;
    FirstLegal Policy;
    ReceiveState State;
    std::vector<std::string> Outbox;
    RecordReader In;  // on a guest: from the host; on the host: unused
};

class LanTable {
public:
    LanTable(int guests, std::uint64_t seed) : Rng(seed) {
        for (int p = 1; p <= guests + 1; ++p)
            M.push_back(std::make_unique<Machine>(p, seed + static_cast<std::uint64_t>(p)));
        HostIn.resize(static_cast<std::size_t>(guests + 2));
    }

    void Start(const NewGame& game) {
        LanTable::Names names;
        for (int p = 1; p <= 4; ++p) names[p] = p <= Guests() + 1 ? "P" + std::to_string(p) + "  " : "PC  ";
        // Guests first: they wait for the host's first deal.
        for (std::size_t i = 1; i < M.size(); ++i) {
            NewGame own;  // the guest's own options do not count
            M[i]->E.StartLanGame(own, {static_cast<int>(i + 1), Guests(), names});
        }
        M[0]->E.StartLanGame(game, {1, Guests(), names});
        Deliver();
    }

    int Guests() const { return static_cast<int>(M.size()) - 1; }

    // Carries every outbox to its receivers, in pieces of random length.
    void Deliver() {
        for (int guard = 0; guard < 1000; ++guard) {
            bool moved = false;
            for (std::size_t i = 0; i < M.size(); ++i) {
                if (M[i]->Outbox.empty()) continue;
                moved = true;
                std::string bytes;
                for (const auto& r : M[i]->Outbox) bytes += r;
                M[i]->Outbox.clear();
                if (i == 0) {
                    for (std::size_t g = 1; g < M.size(); ++g) Feed(*M[g], M[g]->In, 1, bytes, 0);
                } else {
                    Feed(*M[0], HostIn[i + 1], static_cast<int>(i + 1), bytes, static_cast<int>(i + 1));
                }
            }
            if (!moved) return;
        }
    }

    // Plays until every machine has left the finished game. False when stuck.
    bool PlayGame() {
        for (int steps = 0; steps < 100'000; ++steps) {
            bool any = false;
            for (auto& m : M) {
                if (m->Step()) {
                    any = true;
                    Deliver();
                }
            }
            if (!any) return std::all_of(M.begin(), M.end(), [](const auto& m) { return !m->E.State().GameActive; });
        }
        return false;
    }

    using Names = Array1<std::string, 4>;
    std::vector<std::unique_ptr<Machine>> M;
    std::vector<std::string> Rejections;

private:
    // On the host a guest's record is checked, passed on to the other guests
    // and applied; on a guest the host's record is checked and applied.
    void Feed(Machine& to, RecordReader& reader, int from, const std::string& bytes, int relayFrom) {
        std::size_t pos = 0;
        while (pos < bytes.size()) {
            const std::size_t n = 1 + Rng() % 20;
            reader.Append(std::string_view(bytes).substr(pos, n));
            pos += n;
            LanRecord r;
            for (int guard = 0; guard < 100; ++guard) {
                const DecodeResult d = reader.Next(r);
                if (d.Status == DecodeStatus::NeedMore) break;
                if (d.Status == DecodeStatus::Malformed) {
                    Rejections.push_back(d.Why);
                    return;
                }
                const Verdict v = ReceiveGameRecord(to.E, to.State, from, r);
                if (v != Verdict::Accept) {
                    Rejections.push_back(std::string(VerdictText(v)) + " " + Encode(r));
                    continue;
                }
                if (relayFrom != 0)
                    for (std::size_t g = 1; g < M.size(); ++g)
                        if (static_cast<int>(g + 1) != relayFrom) Feed(*M[g], M[g]->In, 1, Encode(r), 0);
            }
        }
    }

    std::mt19937_64 Rng;
    std::vector<RecordReader> HostIn;  // by guest player number
};

NewGame Mode(bool eralash, bool ordered, bool longMatch) {
    NewGame g;
    g.EralashOn = eralash;
    g.OrderedMode = ordered;
    g.LongMatch = longMatch;
    g.Career.Name = "Host";
    return g;
}

struct TableCase {
    const char* Name;
    int Guests;
    NewGame Game;
};

class WholeGames : public ::testing::TestWithParam<TableCase> {};

TEST_P(WholeGames, EveryMachineEndsWithTheSameTotalsAndNothingIsRejected) {
    const TableCase& c = GetParam();
    LanTable table(c.Guests, 100 + static_cast<std::uint64_t>(c.Guests));
    table.Start(c.Game);
    ASSERT_TRUE(table.PlayGame()) << c.Name;
    EXPECT_TRUE(table.Rejections.empty()) << table.Rejections.front();
    const GameState& host = table.M[0]->E.State();
    EXPECT_EQ(host.RoundNo, GameLength(c.Game.OrderedMode, c.Game.EralashOn, c.Game.LongMatch));
    for (const auto& m : table.M) {
        EXPECT_EQ(m->E.State().RoundNo, host.RoundNo) << "player " << m->Player;
        EXPECT_EQ(m->E.EndValues().History.Ac, LanGame);
        for (int p = 1; p <= 4; ++p)
            EXPECT_EQ(m->TotalOfPlayer(p), table.M[0]->TotalOfPlayer(p)) << "player " << m->Player << " sees " << p;
        if (c.Game.OrderedMode) {
            for (int p = 1; p <= 4; ++p) {
                EXPECT_EQ(m->E.State().OrderedSet[LocalSeatOfPlayer(m->Player, p)],
                          host.OrderedSet[LocalSeatOfPlayer(1, p)])
                    << "the orders of player " << p << " as player " << m->Player << " recorded them";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(LanTables, WholeGames,
                         ::testing::Values(TableCase{"fixed, one guest", 1, Mode(false, false, false)},
                                           TableCase{"eralash, two guests", 2, Mode(true, false, false)},
                                           TableCase{"ordered, three guests", 3, Mode(false, true, false)},
                                           TableCase{"ordered long, one guest", 1, Mode(false, true, true)},
                                           TableCase{"ordered, two guests", 2, Mode(false, true, false)}),
                         [](const ::testing::TestParamInfo<TableCase>& param) {
                             return "case" + std::to_string(param.index);
                         });

// The guests' own counts of games differ from the host's: they still lead
// as the host says.
TEST(LanTableLeader, GuestsFollowTheHostsFirstLeaderWhateverTheirGameCounts) {
    LanTable table(3, 7);
    for (std::size_t i = 0; i < table.M.size(); ++i) {
        CareerValues career;
        career.GamesBefore = static_cast<int>(i) * 5 + 2;
        table.M[i]->E.SetCareer(career);
    }
    NewGame game = Mode(false, false, false);
    game.ProfileSlot = 1;
    for (auto& m : table.M) m->E.State().ProfileSlot = 1;
    table.Start(game);
    const GameState& host = table.M[0]->E.State();
    for (const auto& m : table.M)
        EXPECT_EQ(PlayerAtSeat(m->Player, m->E.State().FirstLeader), PlayerAtSeat(1, host.FirstLeader));
    EXPECT_TRUE(table.PlayGame());
    EXPECT_TRUE(table.Rejections.empty());
}

// A dealt table of the host and one guest, play begun, the guest (player 2)
// to move when `guestMoves`.
struct Rejections : ::testing::Test {
    LanTable Table{1, 3};
    Machine& Host = *Table.M[0];
    Machine& Guest = *Table.M[1];

    void SetUp() override {
        Table.Start(Mode(false, false, false));
        // Play until it is the guest's turn in a started round.
        for (int i = 0; i < 50; ++i) {
            const GameState& g = Host.E.State();
            if (g.RoundState == RoundInPlay && g.TurnState == LocalSeatOfPlayer(1, 2)) return;
            if (!Host.Step()) Guest.Step();
            Table.Deliver();
        }
        FAIL() << "the guest never got its turn";
    }

    Verdict OnHost(const std::string& bytes) {
        LanRecord r;
        if (Decode(bytes, r).Status != DecodeStatus::Record) return Verdict::Malformed;
        return ReceiveGameRecord(Host.E, Host.State, 2, r);
    }
};

TEST_F(Rejections, ARecordThatBreaksTheRulesIsNeverApplied) {
    const GameState& g = Host.E.State();
    const int seat = g.TurnState;
    const unsigned legal = LegalPlaceMask(g, seat);
    int illegal = 0, good = 0;
    for (int p = 1; p <= g.HandSize[seat]; ++p) {
        if ((legal >> p) & 1u) good = good ? good : p;
        else illegal = illegal ? illegal : p;
    }
    ASSERT_NE(good, 0);
    const GameState before = g;
    struct Case {
        const char* Name;
        std::string Bytes;
        Verdict Expected;
    };
    std::vector<Case> cases = {
        {"a card in the name of player 3", EncodePlay(PlayCardAt, good, 3), Verdict::WrongSender},
        {"a card in the host's name", EncodePlay(PlayCardAt, good, 1), Verdict::WrongSender},
        {"a place with no card", EncodePlay(PlayCardAt, 8, 2), Verdict::IllegalCard},
        {"collecting a trick that is not complete", EncodePlay(PlayCollect, 0, 2), Verdict::OutOfTurn},
        {"closing the round", EncodePlay(PlayRoundEnd, 0, 2), Verdict::OutOfTurn},
        {"beginning a round already begun", EncodePlay(PlayBegin, 0, 2), Verdict::OutOfTurn},
        {"an order in the fixed sequence", EncodePlay(PlayOrder, 3, 2), Verdict::OutOfTurn},
        {"a first leader from a guest", EncodePlay(PlayLeader, 2, 2), Verdict::WrongSender},
        {"a deal from a guest", EncodeDeal(g.Deck, false, false, false), Verdict::WrongSender},
    };
    if (illegal)
        cases.push_back(
            {"a card that breaks the suit rules", EncodePlay(PlayCardAt, illegal, 2), Verdict::IllegalCard});
    for (const Case& c : cases) {
        EXPECT_EQ(OnHost(c.Bytes), c.Expected) << c.Name;
        EXPECT_EQ(g.TurnState, before.TurnState) << c.Name;
        EXPECT_EQ(g.Hand, before.Hand) << c.Name;
        EXPECT_EQ(g.TableCard, before.TableCard) << c.Name;
    }
    // The same card in the guest's own name is its move.
    EXPECT_EQ(OnHost(EncodePlay(PlayCardAt, good, 2)), Verdict::Accept);
    EXPECT_NE(g.TurnState, before.TurnState);
    // And the same record again is out of turn.
    EXPECT_EQ(OnHost(EncodePlay(PlayCardAt, 1, 2)), Verdict::OutOfTurn);
}

TEST_F(Rejections, AGuestTakesNoMoveForItsOwnSeatNorADealWithoutItsLeader) {
    LanRecord r;
    const GameState& g = Guest.E.State();
    // The host relays nothing in the guest's own name.
    ASSERT_EQ(Decode(EncodePlay(PlayCardAt, 1, 2), r).Status, DecodeStatus::Record);
    EXPECT_EQ(ReceiveGameRecord(Guest.E, Guest.State, 1, r), Verdict::WrongSender);
    // A deal in the middle of a round.
    ASSERT_EQ(Decode(EncodeDeal(g.Deck, false, false, false), r).Status, DecodeStatus::Record);
    EXPECT_EQ(ReceiveGameRecord(Guest.E, Guest.State, 1, r), Verdict::OutOfTurn);
    ASSERT_EQ(Decode(EncodePlay(PlayLeader, 1, 1), r).Status, DecodeStatus::Record);
    EXPECT_EQ(ReceiveGameRecord(Guest.E, Guest.State, 1, r), Verdict::OutOfTurn);
    // A player the table does not have: one guest means players 3 and 4 are computers.
    ASSERT_EQ(Decode(EncodeChat(3, "x"), r).Status, DecodeStatus::Record);
    EXPECT_EQ(CheckSenderNumber(g, 1, r.Sender), Verdict::WrongSender);
}

TEST(LanSeats, SeatMapAndItsInverse) {
    // Player 4 sees the host at its seat 1, player 2 at 3 and player 3 at 2.
    EXPECT_EQ(LocalSeatOfPlayer(4, 1), 1);
    EXPECT_EQ(LocalSeatOfPlayer(4, 2), 3);
    EXPECT_EQ(LocalSeatOfPlayer(4, 3), 2);
    for (int own = 1; own <= 4; ++own) {
        EXPECT_EQ(LocalSeatOfPlayer(own, own), 4);
        for (int p = 1; p <= 4; ++p) EXPECT_EQ(PlayerAtSeat(own, LocalSeatOfPlayer(own, p)), p);
    }
}

TEST(LanFlood, ChatLinesAndKeepAlivesAreLimitedPerWindow) {
    FloodGuard guard;
    std::int64_t t = 0;
    for (int i = 0; i < FloodGuard::ChatLines; ++i) EXPECT_TRUE(guard.Admit(RecordKind::Chat, t += 10));
    EXPECT_FALSE(guard.Admit(RecordKind::Chat, t += 10));
    EXPECT_TRUE(guard.Admit(RecordKind::Chat, t + FloodGuard::ChatWindowMs));
    // A keep-alive a second, forever, is never a flood.
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(guard.Admit(RecordKind::KeepAlive, 1000LL * i));
    for (int i = 0; i < FloodGuard::KeepAlives; ++i) guard.Admit(RecordKind::KeepAlive, 200'000);
    EXPECT_FALSE(guard.Admit(RecordKind::KeepAlive, 200'001));
    EXPECT_TRUE(guard.Admit(RecordKind::Play, 200'002));
}

}  // namespace
}  // namespace rovan::lan
