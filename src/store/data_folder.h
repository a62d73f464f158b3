#pragma once

// Where the player's files live, the first start, and the check of the club
// files at start-up.
//
// The data folder holds "Rovan4.ini", "Rovan4.clb", "Rovan4.net", "History"
// and "GIFGame"; "VokUser.vok" is shared with the maker's other games and
// lives in its parent. The folder is handed in: the program passes the
// per-user data folder, tests a temporary one.

#include <filesystem>
#include <string>
#include <vector>

#include "store/club.h"
#include "store/folder_lock.h"
#include "store/messages.h"

namespace rovan {

std::filesystem::path UserFilePath(const std::filesystem::path& dataFolder);

// A first start is the installation: when `dataFolder` does not exist, or
// holds none of the player's files (the clubs, the settings, "History"...),
// it gets both club files fresh and valid.
// An installation cut short is done again at the next start (the mark
// "Rovan4.install" is written first and removed last). Call it while holding
// the folder's lock, before anything else writes into the folder. Returns
// true when it installed; false when the folder was installed already
// (nothing is touched) or could not be filled (`message` then says why).
bool InstallDataFolder(const std::filesystem::path& dataFolder, StoreMessage* message = nullptr);

// The start of every run on a data folder, by the program and the arena:
// take the folder's lock (waiting for another holder with `wait`), install
// on a first start, clear what a killed writer left behind, and complete an
// unfinished end of a game. Nothing is written unless the lock is held.
struct DataFolderStart {
    DataFolderLock Lock;
    LockResult Locked = LockResult::Failed;
    bool Installed = false;
    // What to tell the person, in order (a busy folder, a failed
    // installation, what the completion of a game's step found).
    std::vector<StoreMessage> Messages;
};
DataFolderStart OpenDataFolder(const std::filesystem::path& dataFolder, bool wait = false);

// Both club files as the start-up check found them.
struct ClubStartup {
    ClubCheck Local;  // "Rovan4.clb"
    ClubCheck Net;    // "Rovan4.net"
    // A club file is missing or damaged: the program says so and closes, and
    // neither the settings nor a club file is written in this run.
    bool ClubFileFault = false;
    // The club files may be written in this run (no fault, no bad attributes).
    bool ClubWritable = false;
    bool StartInRussian = false;
    std::string DistributionLabel;
    // The messages to show, in order.
    std::vector<StoreMessage> Messages;

    const ClubCheck& Active(bool multiplayer) const { return multiplayer ? Net : Local; }
};
ClubStartup CheckClubFiles(const std::filesystem::path& dataFolder);

}  // namespace rovan
