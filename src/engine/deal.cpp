// The deal: shuffling, giving out the slices, the first leader, the contract
// of the round and the table made ready for "To Begin of Round".

#include <array>

#include "engine/engine.h"

namespace rovan {

namespace {

// Where each network player sits in the host's numbering: the host (player 1)
// at the bottom, player 2 opposite, players 3 and 4 at the left and right.
constexpr std::array<int, 4> HostSeatOfPlayer = {4, 2, 1, 3};

// Sort key of a card in a hand: suits clubs, diamonds, spades, hearts, then rank.
int HandOrder(char suit, std::uint8_t rank) {
    int suitOrder = 4;
    if (suit == Clubs) suitOrder = 0;
    else if (suit == Diamonds) suitOrder = 1;
    else if (suit == Spades) suitOrder = 2;
    else if (suit == Hearts) suitOrder = 3;
    return suitOrder * 16 + rank;
}

}  // namespace

int MapHostSeat(int ownPlayer, int hostSeat) {
    static constexpr std::array<int, 4> Shift = {0, 2, 3, 1};
    if (ownPlayer < 1 || ownPlayer > 4) return hostSeat;
    return (hostSeat - 1 + Shift[ownPlayer - 1]) % 4 + 1;
}

int LocalSeatOfPlayer(int ownPlayer, int player) {
    if (player < 1 || player > 4) return 0;
    return MapHostSeat(ownPlayer, HostSeatOfPlayer[player - 1]);
}

void SortHand(GameState& g, int seat) {
    // At most eight cards: an insertion sort on precomputed keys, stable.
    struct Held {
        int Key;
        CardCode Card;
        std::uint8_t Rank;
        std::uint8_t Mark;
    };
    std::array<Held, 8> held{};
    int n = 0;
    for (int p = 1; p <= 8; ++p) {
        const CardCode card = g.Hand[seat][p];
        if (IsEmptyCard(card)) continue;
        Held h{HandOrder(card.Suit, g.HandRank[seat][p]), card, g.HandRank[seat][p], g.HandMark[seat][p]};
        int i = n++;
        while (i > 0 && held[i - 1].Key > h.Key) {
            held[i] = held[i - 1];
            --i;
        }
        held[i] = h;
    }
    for (int p = 1; p <= 8; ++p) {
        if (p <= n) {
            const Held& h = held[p - 1];
            g.Hand[seat][p] = h.Card;
            g.HandRank[seat][p] = h.Rank;
            g.HandMark[seat][p] = h.Mark;
        } else {
            g.Hand[seat][p] = EmptyCard;
            g.HandRank[seat][p] = 99;
            g.HandMark[seat][p] = 99;
        }
    }
    g.HandSize[seat] = static_cast<std::uint8_t>(n);
}

Engine::Engine(std::uint64_t seed) : Rng(seed) {
    G.Deck.fill(EmptyCard);
    for (auto& hand : G.Hand) hand.fill(EmptyCard);
    G.TableCard.fill(EmptyCard);
    G.TrickHistory.fill(EmptyCard);
    G.LastTrick.fill(EmptyCard);
    for (auto& list : G.KnownOut) list.fill(EmptyCard);
    for (auto& list : G.AiSeatList) list.fill(EmptyCard);
}

void Engine::Emit(EngineEvent event) {
    if (Listener) Listener->OnEvent(event);
}

void Engine::EmitButtons() { Emit(ButtonsChanged{G.Button7, G.Button8}); }

void Engine::EmitHand(int seat, bool faceUp) {
    if (!Listener) return;
    HandDrawn e;
    e.Seat = seat;
    for (int p = 1; p <= 8; ++p) e.Cards[p] = G.Hand[seat][p];
    e.Size = G.HandSize[seat];
    e.FaceUp = faceUp;
    e.RevealHands = G.RevealHands;
    Emit(e);
}

void Engine::EmitSeatPanels(PanelValues shows, const Array1<bool, 4>& marked, int startSeat) {
    if (!Listener) return;
    SeatPanelsDrawn e;
    e.Shows = shows;
    e.Values = shows == PanelValues::GameTotal ? G.GameTotal : G.RoundPoints;
    e.Marked = marked;
    e.StartSeat = startSeat;
    e.OwnGameTotal = G.ShownGameTotal;
    e.OwnCareerScore = G.ShownCareerScore;
    Emit(e);
}

void Engine::EmitSeatNames() {
    if (Listener) Emit(SeatNamesDrawn{G.SeatName});
}

void Engine::EmitRoundPanel() { Emit(RoundPanelDrawn{G.RoundNo, G.Contract, G.OrderedMode}); }

void Engine::EmitRoundDealt() {
    if (!Listener) return;
    RoundDealt dealt;
    dealt.RoundNo = G.RoundNo;
    dealt.FirstLeader = G.FirstLeader;
    dealt.Contract = G.Contract;
    for (int s = 1; s <= 4; ++s)
        for (int p = 1; p <= 8; ++p) dealt.Hands[s][p] = G.Hand[s][p];
    Emit(dealt);
}

void Engine::Sound(std::string_view name, bool wait) {
    if (SoundOn) Emit(SoundCue{name, wait});
}

// Records of the own moves: the LAN form carries the sender's player number,
// the server form only the move.
void Engine::Send(std::string_view lanPrefix, std::string_view serverText) {
    if (G.LanMode) {
        std::string text(lanPrefix);
        text += '#';
        text += std::to_string(G.NetPlayerNo);
        text += "0000";
        Emit(SendRecord{false, std::move(text)});
    } else if (G.ServerMode) {
        Emit(SendRecord{true, std::string(serverText)});
    }
}

void Engine::SetTurnTimer(bool running, int intervalMs) {
    G.TurnTimerRunning = running;
    G.TurnTimerInterval = intervalMs;
    Emit(TurnTimerChanged{running, intervalMs});
}

void Engine::ShuffleDeck() {
    // Draw numbers 1..32, each again while it repeats one already drawn: a
    // uniform permutation of the deck.
    std::uniform_int_distribution<int> draw(1, 32);
    std::array<bool, 33> used{};
    for (int p = 1; p <= 32; ++p) {
        int v = draw(Rng);
        while (used[v]) v = draw(Rng);
        used[v] = true;
        G.Deck[p] = CardOfDeckNumber(v);
        G.DeckRank[p] = RankIndexOfDeckNumber(v);
        G.DeckMark[p] = 0;
    }
}

void Engine::LoadCareer() {
    const auto fromRecord = [this](const std::string& name) {
        G.ProfileName = name;
        G.GamesPlayed = Career.GamesBefore + 1;
        G.ScoreBefore = Career.Score;
        G.RatingBefore = Career.Rating;
        G.KonText = RightAligned(Career.GamesBefore, 7);
    };
    const auto asGuest = [this] {
        G.GamesPlayed = 1;
        G.ScoreBefore = 0;
        G.RatingBefore = 0.0;
        G.KonText = RightAligned(0, 7);
    };
    std::string padded = Career.Name.substr(0, 20);
    padded.resize(20, ' ');
    switch (G.ProfileSlot) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 5: fromRecord(Career.Name.substr(0, 20)); break;
        case AccountSlot:
            if (Career.GamesBefore > 0) {
                fromRecord(padded);
            } else {
                asGuest();
                G.ProfileName = padded;
            }
            break;
        case ServerSlot: {
            const std::int32_t scoreKept = G.ScoreBefore;  // the server's score is used directly
            fromRecord(Career.Name);
            G.ScoreBefore = scoreKept;
            break;
        }
        default: asGuest(); break;
    }
}

void Engine::ForceLastOrders() {
    if (!G.OrderedMode || G.LongMatch || G.RoundNo < 13 || G.RoundNo > 16) return;
    for (int s = 1; s <= 4; ++s) {
        if (G.OrderedSet[s].test(7)) continue;
        G.OrderedSet[s].reset();
        for (int c : {1, 2, 3, 4, 5, 6, 8}) G.OrderedSet[s].set(c);
    }
}

void Engine::DealRound(bool continuing) {
    const bool local = IsLocalGame();
    const bool lanHost = G.LanMode && G.NetPlayerNo == 1 && !G.ServerMode;
    const bool lanGuest = G.LanMode && G.NetPlayerNo >= 2 && !G.ServerMode;

    // The table is shown, the game commands of the pop-up menu are enabled.
    Emit(MenuCommandsChanged{true, true, local && G.AccountState != AccountGameOn});
    G.Button8.Caption = "Exit to menu";
    Emit(TableShown{G.ServerMode});

    if (!continuing) {
        G.RoundNo = 0;
        G.GameTotal.fill(0);
        G.GameOver = true;
        G.RevealHands = false;
        G.KeepRoundNo = false;
        G.ShownName.clear();
        for (auto& set : G.OrderedSet) set.reset();
        if (G.OrderedMode && !G.LongMatch)
            for (auto& set : G.OrderedSet) set.set(8);
        LoadCareer();
    }

    if (!G.KeepRoundNo) ++G.RoundNo;
    G.KeepRoundNo = false;

    if (local) {
        G.NetPlayerNo = 0;
        for (int s = 1; s <= 3; ++s) G.SeatName[s] = "PC";
        std::string own = G.ProfileName;
        while (!own.empty() && own.back() == ' ') own.pop_back();
        G.SeatName[4] = G.ShownName.empty() ? own : G.ShownName;
    }
    if (G.ServerMode) G.Button7.Enabled = false;

    if (!G.ServerMode && (local || lanHost)) {
        ShuffleDeck();
        for (int s = 1; s <= 4; ++s) {
            G.Hand[s].fill(EmptyCard);
            G.HandRank[s].fill(0);
        }
        G.TrickHistory.fill(EmptyCard);
    }
    // The first leader moves on one seat with every round and with every game.
    // A LAN guest takes the host's leader, sent with the deal: the machines'
    // own counts of games may differ.
    int a = G.GamesPlayed % 4;
    int b = G.RoundNo % 4;
    if (a == 0) a = 4;
    if (b == 0) b = 4;
    int leader = a + b - 1;
    if (leader > 4) leader -= 4;
    // So does a server table: the server names the leader in its deal.
    const bool leaderSent = ReceivedLeaderPlayer >= 1 && ReceivedLeaderPlayer <= 4;
    if (lanGuest && leaderSent) leader = LocalSeatOfPlayer(G.NetPlayerNo, ReceivedLeaderPlayer);
    else if (lanGuest) leader = MapHostSeat(G.NetPlayerNo, leader);
    else if (G.ServerMode && leaderSent) leader = LocalSeatOfPlayer(G.ServerSeat, ReceivedLeaderPlayer);
    else if (G.ServerMode && G.ServerSeat >= 2) leader = MapHostSeat(G.ServerSeat, leader);
    ReceivedLeaderPlayer = 0;
    if (lanHost) {
        for (int p = 33; p <= 36; ++p) {
            G.Deck[p] = EmptyCard;
            G.DeckRank[p] = 0;
        }
        // The host is player 1: its seat s is player 1, 3, 2, 4's for s = 4, 1, 2, 3.
        static constexpr std::array<int, 4> PlayerAtHostSeat = {3, 2, 4, 1};
        Emit(DealMessageDue{G.Deck, PlayerAtHostSeat[leader - 1], G.EralashOn, G.OrderedMode, G.LongMatch});
    }

    G.FirstLeader = leader;
    G.TurnState = static_cast<std::uint8_t>(leader);

    G.TrickLeader = leader;
    G.TableTrickLeader = leader;
    G.ShownGameTotal = G.GameTotal[4];
    G.ShownCareerScore = G.ScoreBefore + G.GameTotal[4];

    G.TableCard.fill(EmptyCard);
    G.TableRank.fill(0);
    G.AiTableMark.fill(99);
    G.LedSuit = NoSuit;
    G.TrickNo = 1;
    G.TrickPos = 1;
    G.RoundPoints.fill(0);
    G.FirstTurnPending = true;
    for (auto& list : G.KnownOut) list.fill(EmptyCard);
    for (auto& list : G.AiSeatList) list.fill(EmptyCard);

    G.Contract = G.OrderedMode ? 0 : ContractOfRound(G.RoundNo, G.EralashOn);

    G.GameOver = false;
    ForceLastOrders();

    G.GameActive = true;
    EmitRoundPanel();
    G.Button7 = {"To Begin of Round", false, true};
    G.Button8 = {"Pass", false, true};
    EmitButtons();
    Array1<bool, 4> marked{};
    marked[leader] = true;
    EmitSeatPanels(PanelValues::GameTotal, marked, leader);

    // The chat box starts empty with a LAN game's first deal and a server
    // table's first deal.
    if (G.LanMode) Emit(ChatShown{G.GamesPlayed == 1});
    if (G.ServerMode) Emit(ChatShown{!continuing});

    if (lanGuest && G.AwaitingFirstDeal) {
        static constexpr std::array<int, 3> HostSeatSeenBy = {2, 3, 1};  // by player 2, 3, 4
        Emit(GuestWaiting{HostSeatSeenBy[G.NetPlayerNo - 2]});
        // No round is on the table yet: nothing of a previous game may be played.
        G.RoundState = 0;
        G.HandSize.fill(0);
        return;
    }

    // Only the machine that opens the round may press "To Begin of Round".
    bool opens = false;
    if (local) opens = true;
    else if (G.ServerMode) opens = leader == 4;
    else opens = leader == 4 || (lanHost && IsComputerSeatHere(leader));
    G.Button7.Enabled = opens;

    if (!G.ServerMode) {
        const int own = local ? 1 : G.NetPlayerNo;
        for (int k = 1; k <= 4; ++k) {
            const int seat = LocalSeatOfPlayer(own, k);
            for (int i = 1; i <= 8; ++i) {
                const int p = 8 * k - 8 + i;
                G.Hand[seat][i] = G.Deck[p];
                G.HandRank[seat][i] = G.DeckRank[p];
                G.HandMark[seat][i] = G.DeckMark[p];
            }
        }
    }

    for (int s = 1; s <= 4; ++s) G.HandSize[s] = 8;
    EmitRoundPanel();
    for (int s = 1; s <= 4; ++s) {
        SortHand(G, s);
        EmitHand(s, s == 4);
    }
    EmitSeatNames();
    EmitButtons();
    EmitRoundDealt();

    Sound("WTasoKo", false);
    G.RoundState = RoundWaitsToBegin;
    SetTurnTimer(false, 200);
    Emit(RoundPanelTooltip{G.GamesPlayed, G.ServerMode ? 1 : 20});
    if (RecordGames) Emit(RecorderStarted{});
}

}  // namespace rovan
