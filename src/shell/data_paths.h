#pragma once

// Where this program keeps the player's files: the per-user data folder
// (XDG_DATA_HOME honoured), e.g. ~/.local/share/Rovan-Tessel/Rovan4. The
// folder above it holds "VokUser.vok", shared with the maker's other games.

#include <filesystem>

namespace rovan::shell {

// Sets the organisation and application names the data folder follows.
void SetApplicationNames();
std::filesystem::path ProgramDataFolder();

}  // namespace rovan::shell
