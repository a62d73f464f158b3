#pragma once

// Crash and contention runs of the end of a game on a real data folder.
//
// The kill run starts an arena process that records game after game into a
// data folder and kills it (SIGKILL) at a random moment, again and again;
// after each kill it runs the start-up of the next process (lock, recovery
// of a journal) and checks that the club and the history agree: the
// member's games played equal the history's records, and every file is
// valid. The two-writer run starts two such processes on one folder at once.
//
// The children are forks of the calling process, so a test binary and the
// rovan-arena tool drive them alike.

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

namespace rovan::arena {

struct KillRunOptions {
    std::filesystem::path DataFolder;
    int Kills = 30;
    std::uint64_t Seed = 1;
    // A child lives a uniformly random time up to this long before its kill.
    int MaxLifeMs = 60;
    std::string Player = "Killed";
};

struct FolderCount {
    bool FilesValid = false;  // both clubs and every history file pass their checks
    int ClubGames = 0;        // the member's games played
    int HistoryRecords = 0;   // the records of all history files
    bool Agree() const { return FilesValid && ClubGames == HistoryRecords; }
};

struct KillRunResult {
    int Kills = 0;
    int LeftApart = 0;      // after the recovery: club and history disagree, or a file is damaged
    int JournalsFound = 0;  // kills that fell inside the end of a game
    int GamesRecorded = 0;  // at the end
    std::string Failure;    // a child that could not be started, and such
};

// Counts what the data folder holds for `player` now (no lock taken).
FolderCount CountFolder(const std::filesystem::path& dataFolder, const std::string& player);

// The kill run; `progress` (optional) gets one line per kill.
KillRunResult RunKillRun(const KillRunOptions& options, std::ostream* progress = nullptr);

// One child process records `games` games into the folder (waiting for it
// with `wait`, else giving up at once when it is held); returns its exit
// status: 0 done, 3 the folder was busy, 1 another failure.
int RecordInChild(const std::filesystem::path& dataFolder, int games, bool wait, const std::string& player,
                  std::uint64_t seed = 1);

struct TwoWriterResult {
    int FirstExit = -1, SecondExit = -1;  // exit statuses of the two processes
    FolderCount Count;
};
// Two processes play `games` games each into one folder at the same time,
// both waiting for the folder (`wait`) or the second giving up at once.
TwoWriterResult RunTwoWriters(const std::filesystem::path& dataFolder, int games, bool wait,
                              const std::string& player = "Twice");

}  // namespace rovan::arena
