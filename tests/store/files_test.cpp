// The files on disk: the first start, the club check at start-up, the flow
// of the end of a game, and what happens when the disk refuses a write.

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "finished_game.h"
#include "store/data_folder.h"
#include "store/end_game.h"
#include "store/history.h"
#include "store/settings.h"
#include "temp_folder.h"

namespace rovan {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

TEST(DataFolder, FirstStartInstallsValidClubs) {
    TempFolder root;
    const auto data = root.Path / "share" / "rovan";
    ASSERT_TRUE(InstallDataFolder(data));
    // The first call sets up the folder and returns true. A second call finds it in use and
    // returns false.
    EXPECT_FALSE(InstallDataFolder(data));  // installed once only
    // No rovan.install entry may remain beside the data folder once the install returns.
    EXPECT_FALSE(std::filesystem::exists(root.Path / "share" / "rovan.install"));
    const ClubStartup startup = CheckClubFiles(data);
    EXPECT_FALSE(startup.ClubFileFault);
    EXPECT_TRUE(startup.ClubWritable);
    EXPECT_TRUE(startup.Messages.empty());
    EXPECT_EQ(startup.DistributionLabel, "rvt");
    // The user file lives in the data folder's parent, not inside the data folder.
    EXPECT_EQ(UserFilePath(data), root.Path / "share" / "VokUser.vok");

    // An empty folder is a first start too; a folder with anything in it is not.
    const auto empty = root.Path / "empty";
    std::filesystem::create_directory(empty);
    // A folder that exists but is empty gets installed into.
    EXPECT_TRUE(InstallDataFolder(empty));
    EXPECT_FALSE(CheckClubFiles(empty).ClubFileFault);
    const auto used = root.Path / "used";
    std::filesystem::create_directory(used);
    // One file is enough to make the folder count as used. Nothing is installed, so its club files
    // are missing and the check reports a fault.
    WriteBytes(used / "Rovan4.ini", "x");
    EXPECT_FALSE(InstallDataFolder(used));
    EXPECT_TRUE(CheckClubFiles(used).ClubFileFault);
}

TEST(DataFolder, MissingOrDamagedClubIsReportedAndStopsWriting) {
    TempFolder root;
    const auto data = root.Path / "data";
    ASSERT_TRUE(InstallDataFolder(data));
    // false gives the local club file and true the multiplayer one, as the LAN test below relies
    // on.
    const auto clb = ClubFilePath(data, false);
    const auto net = ClubFilePath(data, true);

    // With only the multiplayer file gone, there is exactly one message, and it names that path.
    std::filesystem::remove(net);
    ClubStartup startup = CheckClubFiles(data);
    EXPECT_TRUE(startup.ClubFileFault);
    ASSERT_EQ(startup.Messages.size(), 1u);
    EXPECT_EQ(startup.Messages[0].Text(), "Can`t find the file \"" + net.string() + "\"!");

    // Fresh club bytes restore the multiplayer file. The local file gets one character changed in
    // the first run of 26 hashes and is reported as incorrect.
    std::string bytes = FormatClubFile(NewClubFile());
    WriteBytes(net, bytes);
    bytes[bytes.find("##########################")] = '1';  // a changed record line
    WriteBytes(clb, bytes);
    startup = CheckClubFiles(data);
    EXPECT_TRUE(startup.ClubFileFault);
    ASSERT_EQ(startup.Messages.size(), 1u);
    EXPECT_EQ(startup.Messages[0].Text(), "The incorrect file \"" + clb.string() + "\"!");

    // With the fault set, the settings are not written.
    EXPECT_TRUE(SaveSettings(data, Settings{}, startup.ClubFileFault).Ok);
    EXPECT_FALSE(std::filesystem::exists(data / "Rovan4.ini"));
}

TEST(DataFolder, ReadOnlyClubIsReportedAndNotWritten) {
    TempFolder root;
    const auto data = root.Path / "data";
    ASSERT_TRUE(InstallDataFolder(data));
    // A read-only multiplayer club is not a fault. It only clears ClubWritable and adds one
    // warning message under the key "The file".
    std::filesystem::permissions(ClubFilePath(data, true), std::filesystem::perms::owner_read);
    const ClubStartup startup = CheckClubFiles(data);
    EXPECT_FALSE(startup.ClubFileFault);
    EXPECT_FALSE(startup.ClubWritable);
    ASSERT_EQ(startup.Messages.size(), 1u);
    EXPECT_EQ(startup.Messages[0].Key(), "The file");
    EXPECT_NE(startup.Messages[0].Text().find("The work of the program will be incorrect!"), std::string::npos);
}

// Plays `games` games of one player through the engine's career loading,
// each with the given game total, and runs the end of each game.
struct ClubPlayer {
    // The login runs against a new club value from NewClubFile, at the guest slot, with the
    // password given twice. The games then record the player in profile slot 1, as the series test
    // checks.
    explicit ClubPlayer(const std::filesystem::path& data) {
        Session.DataFolder = data;
        ClubFile club = NewClubFile();
        Session.Login = LoginMember(club, GuestSlot, "Tester", "pw", "pw");
    }
    // Each call computes the end of a game with the given total through the engine, then ends it
    // into the session's data folder at the fixed time When. Values keeps the last end.
    EndGameResult Play(std::int32_t total) {
        Values = test::FinishedGameValues(Session, total);
        return EndGameLocal(Values, Session, When);
    }
    ClubSession Session;
    GameEndValues Values;
    // A fixed broken-down time, so every game in a test carries the same stamp.
    std::tm When{0, 30, 18, 1, 0, 127, 0, 0, 0, 0, nullptr};
};

TEST(EndGame, TwentyGamesMakeASeriesInTheRecords) {
    TempFolder root;
    const auto data = root.Path / "data";
    ASSERT_TRUE(InstallDataFolder(data));
    ClubPlayer player(data);
    EndGameResult result;
    for (int game = 1; game <= 20; ++game) {
        // Odd games score 30 and even games score -10. Ten of each give 300 - 100 = 200, the
        // series score checked after the loop.
        result = player.Play(game % 2 ? 30 : -10);
        ASSERT_TRUE(result.Messages.empty()) << result.Messages[0].Text();
        EXPECT_EQ(player.Session.Login.ProfileSlot, 1);
    }
    EXPECT_EQ(result.SeriesPlace, 1);
    EXPECT_EQ(result.SeriesScore, 200);

    const ClubCheck check = CheckClubFile(ClubFilePath(data, false));
    ASSERT_EQ(check.Result, ClubCheckResult::Ok);
    const MemberLine& member = check.Club.Members[1];
    // Member names are padded to 20 characters: 6 letters plus 14 spaces.
    EXPECT_EQ(member.Name(), "Tester" + std::string(14, ' '));
    EXPECT_EQ(member.Games(), 20);
    // After the twentieth game the member's series score is 0 again, while the record line holds
    // the 200.
    EXPECT_EQ(member.SeriesScore(), 0);
    EXPECT_DOUBLE_EQ(member.Rating(), 0.5);  // 200 / 20 / 20
    EXPECT_EQ(member.Password(), EncipherPassword("pw"));
    EXPECT_EQ(check.Club.Records[1].Text, "Tester                 200");
    // A local game leaves slot 1 of the multiplayer club empty.
    EXPECT_EQ(CheckClubFile(ClubFilePath(data, true)).Club.Members[1].Empty(), true);

    const HistoryFileCheck history = CheckHistoryFile(data, 1);
    EXPECT_TRUE(history.Valid);
    EXPECT_EQ(history.Records, 20);
    // The rating is written as text with a decimal comma, and 'L' marks the local game.
    EXPECT_EQ(ParseHistoryLine(history.DataLines[19]).Rating, "0,50");
    EXPECT_EQ(ParseHistoryLine(history.DataLines[19]).Kind, 'L');
}

TEST(EndGame, LanGameUpdatesTheMultiplayerClub) {
    TempFolder root;
    const auto data = root.Path / "data";
    ASSERT_TRUE(InstallDataFolder(data));
    ClubPlayer player(data);
    player.Session.Multiplayer = true;  // a LAN game is played from the multiplayer club
    Engine engine(3);
    NewGame game;
    StartClubGame(game, player.Session);
    engine.StartGame(game);
    GameState g = engine.State();
    // LAN mode and four seat names are set on a copy of the engine state, and the game end is
    // computed from that copy.
    g.LanMode = true;
    for (int s = 1; s <= 4; ++s) g.SeatName[s] = "P" + std::to_string(s);
    const GameEndValues values = ComputeGameEnd(g);
    ASSERT_TRUE(EndGameLocal(values, player.Session, player.When).Messages.empty());
    // FindMember gives 1 in the multiplayer club and 0 in the local one.
    EXPECT_EQ(FindMember(CheckClubFile(ClubFilePath(data, true)).Club, "Tester"), 1);
    EXPECT_EQ(FindMember(CheckClubFile(ClubFilePath(data, false)).Club, "Tester"), 0);
    const HistoryRow row = ParseHistoryLine(CheckHistoryFile(data, 1).DataLines[0]);
    EXPECT_EQ(row.Kind, 'N');
    // The row's name joins the seat names from seat 4 down to seat 1 with '/', and 'N' marks the
    // LAN game.
    EXPECT_EQ(row.Name, "P4/P3/P2/P1");
}

// Ways to make every write into the data folder fail while the old files stay readable.
enum class Blocker { FolderReadOnly, DiskFull };

class WriteFailure : public ::testing::TestWithParam<Blocker> {};

TEST_P(WriteFailure, OldFilesStayAndTheErrorIsReported) {
    // The superuser ignores permission bits, so for root the read-only case could not block any
    // write and is skipped.
    if (GetParam() == Blocker::FolderReadOnly && testing::RunningAsRoot())
        GTEST_SKIP() << "permission bits do not bind the superuser";
    TempFolder root;
    const auto data = root.Path / "data";
    ASSERT_TRUE(InstallDataFolder(data));
    ClubPlayer player(data);
    // One game and one settings save before blocking give the settings, club and history files
    // known contents.
    ASSERT_TRUE(player.Play(40).Messages.empty());
    Settings settings;
    settings.PlayerName = "Tester";
    ASSERT_TRUE(SaveSettings(data, settings, false).Ok);

    const auto ini = data / "Rovan4.ini";
    const auto clb = ClubFilePath(data, false);
    const auto hst = HistoryFilePath(data, 1);
    const std::string iniBefore = ReadBytes(ini), clbBefore = ReadBytes(clb), hstBefore = ReadBytes(hst);

    const auto block = [&](bool on) {
        if (GetParam() == Blocker::FolderReadOnly) {
            // Owner read and exec keep the data folder and its history folder readable but take
            // away write permission. owner_all gives it back.
            const auto perms = on ? std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec
                                  : std::filesystem::perms::owner_all;
            std::filesystem::permissions(data, perms);
            std::filesystem::permissions(HistoryFolder(data), perms);
        } else {
            // No file may grow past 64 bytes: every write fails as on a full disk.
            static const auto oldAction = std::signal(SIGXFSZ, SIG_IGN);
            (void)oldAction;
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            // The soft limit drops to 64 bytes while blocking and goes back to the hard maximum
            // afterwards.
            limit.rlim_cur = on ? 64 : limit.rlim_max;
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
    };
    block(true);
    settings.PlayerName = "Changed";
    const StoreResult saved = SaveSettings(data, settings, false);
    EXPECT_FALSE(saved.Ok);
    EXPECT_EQ(saved.Message.Key(), "Can`t save options!");

    const EndGameResult result = player.Play(-20);
    // The end of the game reports two failures, in this order: the disk write first, then the
    // history.
    ASSERT_EQ(result.Messages.size(), 2u);
    EXPECT_EQ(result.Messages[0].Key(), "Error of disk writing!");
    EXPECT_EQ(result.Messages[1].Key(), "Cann`t save history!");

    EXPECT_EQ(ReadBytes(ini), iniBefore);
    EXPECT_EQ(ReadBytes(clb), clbBefore);
    EXPECT_EQ(ReadBytes(hst), hstBefore);
    // Under the read-only folder the club check answers BadAttributes although the bytes are
    // unchanged. Under the size limit the file checks Ok.
    EXPECT_EQ(CheckClubFile(clb).Result,
              GetParam() == Blocker::FolderReadOnly ? ClubCheckResult::BadAttributes : ClubCheckResult::Ok);

    // Once the disk takes writes again, the next game is recorded.
    block(false);
    // The login is redone from the club as read back from disk: slot 1, an empty name and the
    // password.
    player.Session.Login = LoginMember(CheckClubFile(clb).Club, 1, "", "pw");
    EXPECT_TRUE(player.Play(10).Messages.empty());
    // Two records and two games remain: the 40 and the 10. The blocked game left no trace.
    EXPECT_EQ(CheckHistoryFile(data, 1).Records, 2);
    EXPECT_EQ(CheckClubFile(clb).Club.Members[1].Games(), 2);
}

INSTANTIATE_TEST_SUITE_P(Store, WriteFailure, ::testing::Values(Blocker::FolderReadOnly, Blocker::DiskFull),
                         [](const auto& param) {
                             // Each instance is named after its blocker, so results show
                             // FolderReadOnly and DiskFull.
                             return param.param == Blocker::FolderReadOnly ? std::string("FolderReadOnly")
                                                                           : std::string("DiskFull");
                         });

}  // namespace
}  // namespace rovan
