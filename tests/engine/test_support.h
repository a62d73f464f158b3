#pragma once

// Small fixtures for the engine's tests: an event recorder and hands written
// in the arena's ASCII card form.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace rovan::test {

class Recorder : public EngineListener {
public:
    std::vector<EngineEvent> Events;
    void OnEvent(const EngineEvent& e) override { Events.push_back(e); }

    template <typename T>
    std::vector<T> All() const {
        std::vector<T> found;
        for (const auto& e : Events)
            if (const auto* x = std::get_if<T>(&e)) found.push_back(*x);
        return found;
    }
    template <typename T>
    int Count() const {
        return static_cast<int>(All<T>().size());
    }
    void Clear() { Events.clear(); }
};

inline CardCode Card(const std::string& ascii) {
    CardCode c;
    EXPECT_TRUE(ParseAsciiCard(ascii, c)) << ascii;
    return c;
}

// Puts the given cards into places 1..n of a seat's hand, unsorted.
inline void SetHand(GameState& g, int seat, std::initializer_list<const char*> cards) {
    g.Hand[seat].fill(EmptyCard);
    g.HandRank[seat].fill(0);
    int p = 0;
    for (const char* text : cards) {
        ++p;
        g.Hand[seat][p] = Card(text);
        g.HandRank[seat][p] = RankIndexOf(g.Hand[seat][p]);
    }
    g.HandSize[seat] = static_cast<std::uint8_t>(p);
}

// The place of a card in a seat's hand, 0 when it is not there.
inline int PlaceOf(const GameState& g, int seat, const std::string& ascii) {
    for (int p = 1; p <= 8; ++p)
        if (g.Hand[seat][p] == Card(ascii)) return p;
    return 0;
}

// A dealt local game, play begun, with the hands replaced by the given ones
// (sorted as the deal sorts them) and `leader` to lead trick 1.
struct TableFixture {
    Engine E{7};
    Recorder R;
    GameState& G = E.State();

    TableFixture() {
        E.SetListener(&R);
        E.SetFlyCards(false);
    }
    void Deal(int contract, int leader, bool ordered = false) {
        G.OrderedMode = ordered;
        E.DealRound(false);
        G.Contract = contract;
        G.RoundNo = ordered ? 1 : contract;
        G.FirstLeader = G.TrickLeader = G.TableTrickLeader = leader;
        G.TurnState = static_cast<std::uint8_t>(leader);
        G.RoundState = RoundInPlay;
        G.TurnTimerRunning = true;
        G.Button7.Caption = "OK";
        G.Button7.Enabled = false;
    }
    void Hands(std::initializer_list<const char*> s1, std::initializer_list<const char*> s2,
               std::initializer_list<const char*> s3, std::initializer_list<const char*> s4) {
        SetHand(G, 1, s1);
        SetHand(G, 2, s2);
        SetHand(G, 3, s3);
        SetHand(G, 4, s4);
        for (int s = 1; s <= 4; ++s) SortHand(G, s);
    }
    // Plays the named card for the seat whose turn it is.
    void Play(const std::string& ascii) {
        const int seat = G.TurnState;
        const int place = PlaceOf(G, seat, ascii);
        ASSERT_NE(place, 0) << ascii << " not in hand of seat " << seat;
        E.PlayCard(seat, place, true);
    }
};

}  // namespace rovan::test
