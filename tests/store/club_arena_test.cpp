// The arena plays seat 4 as a club member and writes every game into the
// data folder, as the program does at the end of a game.

#include <gtest/gtest.h>

#include <sstream>

#include "arena.h"
#include "club_games.h"
#include "store/club.h"
#include "store/history.h"
#include "temp_folder.h"

namespace rovan {
namespace {

// Forty games with seed 11 close two series of 20 games. The records of a fresh club start empty
// and take any score, so the first series enters at place 1 and exactly two record lines end up
// filled. The member's series score is back at 0 after game 40.
TEST(ClubArena, FortyGamesFillTheFilesOfAFirstStart) {
    testing::TempFolder root;
    arena::ArenaOptions options;
    options.Games = 40;
    options.Seed = 11;
    options.DataFolder = (root.Path / "rovan").string();
    options.Player = "Tester";
    DataFolderLock lock;
    // PrepareClubFolder returns an empty string when the folder is ready to play in, and takes the
    // lock passed to it.
    ASSERT_EQ(arena::PrepareClubFolder(options.DataFolder, lock), "");
    std::ostringstream lines;
    const arena::ArenaSummary summary = arena::RunArena(options, &lines, nullptr);
    EXPECT_EQ(summary.InvariantFailures, 0);
    EXPECT_NE(lines.str().find("series 20 place 1"), std::string::npos);
    EXPECT_NE(lines.str().find("series 40 place "), std::string::npos);

    const HistoryFileCheck history = CheckHistoryFile(options.DataFolder, 1);
    EXPECT_TRUE(history.Valid);
    EXPECT_EQ(history.Records, 40);

    const ClubCheck club = CheckClubFile(ClubFilePath(options.DataFolder, false));
    ASSERT_EQ(club.Result, ClubCheckResult::Ok);
    // A freshly installed club has no members, so the only player takes the top slot.
    const int slot = FindMember(club.Club, "Tester");
    ASSERT_EQ(slot, 1);
    EXPECT_EQ(club.Club.Members[1].Games(), 40);
    EXPECT_EQ(club.Club.Members[1].SeriesScore(), 0);
    // The club file keeps the rating as text, so it is compared with the arena's figure within a
    // tolerance rather than exactly.
    EXPECT_NEAR(club.Club.Members[1].Rating(), summary.Rating, 1e-6);
    int entered = 0;
    for (const RecordLine& record : club.Club.Records) entered += record.Empty() ? 0 : 1;
    EXPECT_EQ(entered, 2);

    // A second run goes on with the member's career.
    options.Games = 2;
    // The same folder and options with two more games go on from the saved career: 40 + 2 = 42
    // games, both in the club file and in the history.
    EXPECT_EQ(arena::RunArena(options, nullptr, nullptr).InvariantFailures, 0);
    EXPECT_EQ(CheckClubFile(ClubFilePath(options.DataFolder, false)).Club.Members[1].Games(), 42);
    EXPECT_EQ(CheckHistoryFile(options.DataFolder, 1).Records, 42);
}

TEST(ClubArena, ADamagedClubStopsItBeforeAnyGame) {
    testing::TempFolder root;
    const auto data = root.Path / "rovan";
    DataFolderLock lock;
    ASSERT_EQ(arena::PrepareClubFolder(data, lock), "");
    // The lock is released so that the second PrepareClubFolder can try to take it again; after
    // that call fails, it must not be held.
    lock.Release();
    std::filesystem::remove(ClubFilePath(data, false));
    EXPECT_NE(arena::PrepareClubFolder(data, lock).find("Can`t find the file"), std::string::npos);
    EXPECT_FALSE(lock.Held());
}

}  // namespace
}  // namespace rovan
