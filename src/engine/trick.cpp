// Trick play: a card from a hand to the table, the knowledge lists of the
// computer players, the winner and the score of a complete trick, the early
// end of a round, and the legal-move rules of the human's cards.

#include "engine/engine.h"

namespace rovan {

namespace {

// A card is written into a knowledge list once, into its first free place.
// Lists fill from the front and are only ever emptied whole, so the first
// free place ends the search; the list never holds more than the deck.
void NoteKnownOut(CardCode card, CardList32& list) {
    for (CardCode& c : list) {
        if (c == card) return;
        if (IsEmptyCard(c)) {
            c = card;
            return;
        }
    }
}

}  // namespace

void Engine::PlayCard(int seat, int place, bool send) {
    // A move from a peer is applied to the seat whose turn it is; a place
    // that holds no card cannot be a move and is dropped.
    if (seat < 1 || seat > 4 || G.TurnState != seat || G.TrickPos < 1 || G.TrickPos > 4) return;
    if (place < 1 || place > G.HandSize[seat] || IsEmptyCard(G.Hand[seat][place])) return;

    if (send) {
        const std::string move = "h9" + std::to_string(place);
        Send(move, move);
    }
    const int k = G.TrickPos;
    const CardCode card = G.Hand[seat][place];
    G.TableCard[k] = card;
    G.TableRank[k] = G.HandRank[seat][place];
    if (k == 1) G.LedSuit = card.Suit;

    const int sizeBefore = G.HandSize[seat];
    G.Hand[seat][place] = EmptyCard;
    G.HandRank[seat][place] = 99;
    SortHand(G, seat);
    EmitHand(seat, seat == 4);

    Emit(CardPlayed{seat, place, sizeBefore, k, card, FlyCards});
    Sound("WHodsDo", true);

    UpdateKnownOut(k);
    for (int j = 1; j <= 4; ++j)
        if (G.AiSeatList[seat][j] == card) G.AiSeatList[seat][j] = EmptyCard;

    G.TrickPos = k + 1;
    G.TurnState = static_cast<std::uint8_t>(NextSeat(G.TurnState));
    if (G.TrickPos == 5) {
        G.TurnState = TurnTrickComplete;
        CompleteTrick();
    }
}

void Engine::UpdateKnownOut(int k) {
    const CardCode card = G.TableCard[k];
    for (int s = 1; s <= 4; ++s) NoteKnownOut(card, G.KnownOut[s]);
    if (k >= 2 && card.Suit != G.LedSuit) {
        // The seat could not follow: it holds no card of the led suit.
        CardList32& list = G.KnownOut[SeatAtPosition(G.TrickLeader, k)];
        for (int rank = 1; rank <= 8; ++rank) NoteKnownOut(CardCode{RankChars[rank - 1], G.LedSuit}, list);
    }
}

bool Engine::DrivesTable() const {
    if (G.ServerMode) return G.ServerSeat == 1;
    if (G.LanMode) return G.NetPlayerNo == 1;
    return true;
}

void Engine::CompleteTrick() {
    for (int i = 1; i <= 4; ++i) G.TrickHistory[4 * G.TrickNo - 4 + i] = G.TableCard[i];

    // The highest card of the led suit wins; there is no trump.
    const int leader = G.TrickLeader;
    int best = 0;
    for (int i = 1; i <= 4; ++i) {
        if (G.TableCard[i].Suit == G.LedSuit && G.TableRank[i] > best) {
            best = G.TableRank[i];
            G.TrickLeader = SeatAtPosition(leader, i);
        }
    }
    const int winner = G.TrickLeader;

    G.LastTrick = G.TableCard;
    G.TableCard.fill(EmptyCard);
    G.TableRank.fill(0);

    // In the fixed sequence the round number names the contract; in the
    // ordered mode the order does.
    const int scoring = G.OrderedMode ? G.Contract : ContractOfRound(G.RoundNo, G.EralashOn);
    const int points = TrickScore(scoring, G.OrderedMode, CountTrick(G.LastTrick, G.TrickNo));
    G.RoundPoints[winner] += points;
    Emit(TrickWon{G.TrickNo, G.LastTrick, leader, winner, points});
    Array1<bool, 4> marked{};
    marked[winner] = true;
    EmitSeatPanels(PanelValues::RoundPoints, marked, 1);

    if (G.TrickNo == 8) G.TurnState = TurnRoundOver;
    ++G.TrickNo;
    G.TrickPos = 1;

    if (DrivesTable()) {
        G.Button7.Enabled = true;
        EmitButtons();
    }

    // The round ends as soon as all its points are taken.
    std::int32_t sum = 0;
    for (std::int32_t p : G.RoundPoints) sum += p;
    if (sum == RoundTotal(scoring, G.OrderedMode)) G.TurnState = TurnRoundOver;
}

void Engine::CollectTrick() {
    Emit(TrickCollected{G.LastTrick, G.TableTrickLeader, G.TrickLeader, FlyCards});
    if (FlyCards) Emit(Pause{200});
    G.TableTrickLeader = G.TrickLeader;
    EmitSeatNames();
}

namespace {

// What the legal-move rules ask of a hand, gathered in one pass.
struct Holdings {
    bool Other = false;  // a diamond, club or spade
    bool Led = false;    // a card of the led suit
    bool Rovan = false;  // the king of hearts
};

Holdings HoldingsOf(const GameState& g, int seat) {
    Holdings h;
    for (int p = 1; p <= 8; ++p) {
        const CardCode c = g.Hand[seat][p];
        if (c.Suit == Diamonds || c.Suit == Clubs || c.Suit == Spades) h.Other = true;
        if (c.Suit == g.LedSuit) h.Led = true;
        if (c == RovanCard) h.Rovan = true;
    }
    return h;
}

int LeadCheck(const GameState& g, const Holdings& h, CardCode card) {
    if (card.Suit == Hearts && h.Other && IsHeartBanContract(g.Contract)) return HeartLeadRefused;
    return MoveLegal;
}

int FollowCheck(const GameState& g, const Holdings& h, CardCode card) {
    if (card.Suit != g.LedSuit && h.Led) return SuitNotFollowed;
    // A player who cannot follow and holds the king of hearts must put it.
    if (card != RovanCard && !h.Led && h.Rovan) return RovanNotPut;
    return MoveLegal;
}

}  // namespace

int CheckLead(const GameState& g, int seat, int place) {
    if (seat < 1 || seat > 4 || place < 1 || place > 8) return MoveIgnored;
    return LeadCheck(g, HoldingsOf(g, seat), g.Hand[seat][place]);
}

int CheckFollow(const GameState& g, int seat, int place) {
    if (seat < 1 || seat > 4 || place < 1 || place > 8) return MoveIgnored;
    return FollowCheck(g, HoldingsOf(g, seat), g.Hand[seat][place]);
}

int CheckMove(const GameState& g, int seat, int place) {
    return g.TrickPos == 1 ? CheckLead(g, seat, place) : CheckFollow(g, seat, place);
}

unsigned LegalPlaceMask(const GameState& g, int seat) {
    if (seat < 1 || seat > 4) return 0;
    const Holdings h = HoldingsOf(g, seat);
    unsigned mask = 0;
    for (int p = 1; p <= g.HandSize[seat] && p <= 8; ++p) {
        const CardCode card = g.Hand[seat][p];
        if (IsEmptyCard(card)) continue;
        const int result = g.TrickPos == 1 ? LeadCheck(g, h, card) : FollowCheck(g, h, card);
        if (result == MoveLegal) mask |= 1u << p;
    }
    return mask;
}

int Engine::CheckLead(int place, int seat) const { return rovan::CheckLead(G, seat, place); }
int Engine::CheckFollow(int place, int seat) const { return rovan::CheckFollow(G, seat, place); }
int Engine::CheckMove(int place, int seat) const { return rovan::CheckMove(G, seat, place); }

}  // namespace rovan
