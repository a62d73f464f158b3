#pragma once

// A local game kept when the program closes, to be taken up at the next
// start exactly where it stood: the whole game state and the login of the
// player whose club line the game's end updates.
//
// The file "Rovan4.kpt" in the data folder is written whole (a temporary file
// renamed over the old one) and carries a checksum; a file that fails it, or
// holds a state no game can be in, is refused as damaged. Network games are
// never kept: their state belongs to the whole table.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/game_state.h"
#include "store/club.h"

namespace rovan {

struct KeptGame {
    GameState State;
    MemberLogin Login;
    bool Multiplayer = false;  // the club the login came from
};

enum class KeptRead { None, Ok, Damaged };

struct KeptGameFile {
    KeptRead Result = KeptRead::None;
    KeptGame Game;
};

std::filesystem::path KeptGamePath(const std::filesystem::path& dataFolder);
// Whether a game may be kept: a local game on the table, not an account game.
bool MayKeepGame(const GameState& g);
std::string EncodeKeptGame(const KeptGame& kept);
// Ok with the game, or Damaged: a wrong checksum, a missing or malformed
// field, or a state outside what the rules can reach.
KeptGameFile DecodeKeptGame(std::string_view bytes);

bool WriteKeptGame(const std::filesystem::path& dataFolder, const KeptGame& kept);
KeptGameFile ReadKeptGame(const std::filesystem::path& dataFolder);
bool RemoveKeptGame(const std::filesystem::path& dataFolder);

}  // namespace rovan
