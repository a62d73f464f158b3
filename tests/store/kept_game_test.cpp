// A kept game: written whole, read back to the same state, and refused as
// damaged when a byte changed or the state is one no game can be in.

#include "store/kept_game.h"

#include <gtest/gtest.h>

#include <bit>

#include "engine/engine.h"
#include "temp_folder.h"

namespace rovan {
namespace {

// A local game played to the middle of a trick of its second round, every
// seat taking its first legal card.
GameState GameInTheMiddle(std::uint64_t seed, int cardsInRoundTwo) {
    Engine e(seed);
    NewGame game;
    game.ProfileSlot = GuestSlot;
    game.Career.Name = "Jürgen";
    e.StartGame(game);
    int played = 0;
    for (int step = 0; step < 400 && !(e.State().RoundNo == 2 && played >= cardsInRoundTwo); ++step) {
        const GameState& g = e.State();
        if (g.Button7.Enabled) {
            e.ContinueCommand();
            continue;
        }
        const int seat = g.TurnState;
        if (!IsSeatToPlay(seat)) break;
        const int place = std::countr_zero(LegalPlaceMask(g, seat));
        if (seat == HumanSeat) e.HandClick(place);
        else e.PlayComputerCard(place);
        if (e.State().RoundNo == 2) ++played;
    }
    return e.State();
}

KeptGame Kept(const GameState& g) {
    KeptGame k;
    k.State = g;
    k.Login.ProfileSlot = 2;
    k.Login.PlayerName = "J\xFCrgen";  // bytes as the files hold them
    k.Login.ProfileName = k.Login.PlayerName + std::string(14, ' ');
    k.Login.Password = "ab c ";
    k.Login.Career = {"J\xFCrgen", 17, -40, 1.25};
    return k;
}

TEST(KeptGame, RoundTripsTheWholeState) {
    testing::TempFolder folder;
    for (int cards : {0, 2, 4, 7}) {
        SCOPED_TRACE(cards);
        const GameState g = GameInTheMiddle(7, cards);
        ASSERT_EQ(g.RoundNo, 2);
        const KeptGame kept = Kept(g);
        ASSERT_TRUE(WriteKeptGame(folder.Path, kept));
        const KeptGameFile read = ReadKeptGame(folder.Path);
        ASSERT_EQ(read.Result, KeptRead::Ok);
        // Every field the file holds comes back: the same text again.
        EXPECT_EQ(EncodeKeptGame(read.Game), EncodeKeptGame(kept));
        EXPECT_EQ(read.Game.State.Hand, g.Hand);
        EXPECT_EQ(read.Game.State.TableCard, g.TableCard);
        EXPECT_EQ(read.Game.State.GameTotal, g.GameTotal);
        EXPECT_EQ(read.Game.State.TurnState, g.TurnState);
        EXPECT_EQ(read.Game.State.Button7, g.Button7);
        EXPECT_EQ(read.Game.Login.Password, "ab c ");
        EXPECT_EQ(read.Game.Login.Career.Rating, 1.25);
    }
    // No temporary file is left beside it.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path)) files += entry.is_regular_file();
    EXPECT_EQ(files, 1);
    EXPECT_TRUE(RemoveKeptGame(folder.Path));
    EXPECT_EQ(ReadKeptGame(folder.Path).Result, KeptRead::None);
}

// Network games belong to the whole table: they are never written.
TEST(KeptGame, NetworkGamesAreNotKept) {
    testing::TempFolder folder;
    for (bool server : {false, true}) {
        KeptGame k = Kept(GameInTheMiddle(3, 1));
        (server ? k.State.ServerMode : k.State.LanMode) = true;
        EXPECT_FALSE(MayKeepGame(k.State));
        EXPECT_FALSE(WriteKeptGame(folder.Path, k));
        EXPECT_EQ(ReadKeptGame(folder.Path).Result, KeptRead::None);
    }
}

TEST(KeptGame, ADamagedFileIsRefused) {
    const std::string good = EncodeKeptGame(Kept(GameInTheMiddle(3, 5)));
    ASSERT_EQ(DecodeKeptGame(good).Result, KeptRead::Ok);
    // Any one byte changed anywhere, the file cut short, or nothing at all.
    for (std::size_t at : {std::size_t{0}, good.size() / 3, good.size() / 2, good.size() - 5}) {
        std::string bad = good;
        bad[at] = static_cast<char>(bad[at] ^ 0x04);
        EXPECT_EQ(DecodeKeptGame(bad).Result, KeptRead::Damaged) << at;
    }
    EXPECT_EQ(DecodeKeptGame(good.substr(0, good.size() / 2)).Result, KeptRead::Damaged);
    EXPECT_EQ(DecodeKeptGame("").Result, KeptRead::Damaged);
}

// A file with a valid checksum but a state the rules never reach is refused
// too: the engine indexes its lists by these values.
TEST(KeptGame, AStateNoGameCanBeInIsRefused) {
    const GameState base = GameInTheMiddle(3, 5);
    struct Case {
        const char* Name;
        void (*Spoil)(GameState&);
    };
    const Case cases[] = {
        {"nine cards", [](GameState& g) { g.HandSize[2] = 9; }},
        {"turn 0", [](GameState& g) { g.TurnState = 0; }},
        {"leader 5", [](GameState& g) { g.TrickLeader = 5; }},
        {"a card twice", [](GameState& g) { g.Hand[1][1] = g.Hand[2][1]; }},
        {"contract 15", [](GameState& g) { g.Contract = 15; }},
        {"an account game", [](GameState& g) { g.AccountState = AccountGameOn; }},
        {"no game", [](GameState& g) { g.GameActive = false; }},
    };
    for (const Case& c : cases) {
        KeptGame k = Kept(base);
        c.Spoil(k.State);
        // Written past the writer's own check, as a damaged or forged file would be.
        EXPECT_EQ(DecodeKeptGame(EncodeKeptGame(k)).Result, KeptRead::Damaged) << c.Name;
    }
}

}  // namespace
}  // namespace rovan
