// The player's files survive two processes, kills at any moment, damage and
// odd values: the data folder's lock, the temporary files, the member update
// by name, the journal of the end of a game, the first start in an empty
// folder, the club of a multiplayer login, and fields that keep their width.

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "engine/engine.h"
#include "finished_game.h"
#include "kill_test.h"
#include "store/data_folder.h"
#include "store/end_game.h"
#include "store/file_io.h"
#include "store/folder_lock.h"
#include "store/history.h"
#include "store/journal.h"
#include "store/settings.h"
#include "temp_folder.h"

namespace rovan {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Strips trailing blanks only; member names are stored padded, and leading blanks are part of the
// name.
std::string Trim(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// A member logged in from a club file, playing games whose end runs on the files.
struct Player {
    // Logs in through the local or the multiplayer club file. A member found by name (slot > 0)
    // logs in at that slot with password "pw"; otherwise the name joins through GuestSlot, with
    // the password given twice.
    Player(const std::filesystem::path& data, const std::string& name, bool multiplayer = false) {
        Session.DataFolder = data;
        Session.Multiplayer = multiplayer;
        const ClubFile club = CheckClubFile(ClubFilePath(data, multiplayer)).Club;
        const int slot = FindMember(club, name);
        Session.Login = slot > 0 ? LoginMember(club, slot, "", "pw") : LoginMember(club, GuestSlot, name, "pw", "pw");
    }
    // A rating of 999.0 means the computed rating is kept; any other value overrides both the
    // rating after the game and the history's rating.
    EndGameResult Play(std::int32_t total, double rating = 999.0) {
        Values = test::FinishedGameValues(Session, total);
        if (rating != 999.0) Values.RatingAfter = Values.History.HRei = rating;
        return EndGameLocal(Values, Session, When);
    }
    ClubSession Session;
    GameEndValues Values;
    // A fixed end time, so every game a Player records carries the same time.
    std::tm When{0, 30, 18, 1, 0, 127, 0, 0, 0, 0, nullptr};
};

// A failed check is reported without stopping the test, and whatever club the check produced is
// still returned.
ClubFile Club(const std::filesystem::path& data, bool multiplayer = false) {
    const ClubCheck check = CheckClubFile(ClubFilePath(data, multiplayer));
    EXPECT_EQ(check.Result, ClubCheckResult::Ok);
    return check.Club;
}

// ---- 1. Two processes on one data folder ----

TEST(FolderLock, ASecondHolderIsToldTheFolderIsBusyUntilTheFirstLetsGo) {
    TempFolder root;
    const auto data = root.Path / "data";
    DataFolderStart first = OpenDataFolder(data);
    ASSERT_EQ(first.Locked, LockResult::Held);

    DataFolderLock second;
    StoreMessage message;
    // false means no waiting: Busy comes back at once, the lock is not held, and the message names
    // the folder.
    EXPECT_EQ(AcquireDataFolderLock(data, second, false, &message), LockResult::Busy);
    EXPECT_FALSE(second.Held());
    EXPECT_EQ(message.Text(), "The folder \"" + data.string() + "\" is used by another copy of the program!");
    // A second start writes nothing, not even a recovery.
    const DataFolderStart refused = OpenDataFolder(data);
    EXPECT_EQ(refused.Locked, LockResult::Busy);
    // The refused start reports only the busy folder, in one message.
    ASSERT_EQ(refused.Messages.size(), 1u);
    EXPECT_EQ(refused.Messages[0].Key(), "The folder");

    first.Lock.Release();
    // Once the first holder releases, the same non-waiting call gets the lock.
    EXPECT_EQ(AcquireDataFolderLock(data, second, false), LockResult::Held);
}

TEST(FolderLock, AKilledHolderLeavesTheFolderFree) {
    TempFolder root;
    const auto data = root.Path / "data";
    // The child takes the lock and sleeps until it is killed; the parent then learns from its own
    // attempts when the child is holding it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DataFolderLock lock;
        AcquireDataFolderLock(data, lock);
        ::pause();
        ::_exit(0);
    }
    DataFolderLock lock;
    // The child takes the folder; a waiting acquisition returns once it is killed.
    for (int tries = 0; tries < 1000 && AcquireDataFolderLock(data, lock) == LockResult::Held; ++tries) {
        lock.Release();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_FALSE(lock.Held()) << "the child never took the folder";
    ::kill(child, SIGKILL);
    // true waits for the lock; it returns Held only after the killed child's hold is gone, and the
    // child is reaped afterwards.
    EXPECT_EQ(AcquireDataFolderLock(data, lock, true), LockResult::Held);
    ::waitpid(child, nullptr, 0);
}

TEST(FolderLock, TwoArenasWaitingForTheFolderLoseNoGame) {
    TempFolder root;
    const auto data = root.Path / "data";
    // Two writers that both wait on the folder record 12 games each, so all 24 must reach both the
    // club and the history.
    const arena::TwoWriterResult result = arena::RunTwoWriters(data, 12, true);
    EXPECT_EQ(result.FirstExit, 0);
    EXPECT_EQ(result.SecondExit, 0);
    EXPECT_TRUE(result.Count.FilesValid);
    EXPECT_EQ(result.Count.ClubGames, 24);
    EXPECT_EQ(result.Count.HistoryRecords, 24);
}

TEST(FolderLock, AnArenaThatWillNotWaitForAHeldFolderWritesNothing) {
    TempFolder root;
    const auto data = root.Path / "data";
    DataFolderStart held = OpenDataFolder(data);
    ASSERT_EQ(held.Locked, LockResult::Held);
    const std::string club = ReadBytes(ClubFilePath(data, false));
    EXPECT_EQ(arena::RecordInChild(data, 5, false, "Late"), 3);  // refused: the folder is busy
    EXPECT_EQ(ReadBytes(ClubFilePath(data, false)), club);
    // Not even the history folder was created by the refused child.
    EXPECT_FALSE(std::filesystem::exists(HistoryFolder(data)));

    held.Lock.Release();
    // After the release the same child run exits 0 and records all 5 games.
    EXPECT_EQ(arena::RecordInChild(data, 5, false, "Late"), 0);
    const arena::FolderCount count = arena::CountFolder(data, "Late");
    EXPECT_TRUE(count.FilesValid);
    EXPECT_EQ(count.ClubGames, 5);
    EXPECT_EQ(count.HistoryRecords, 5);
}

// ---- 4. Temporary files ----

TEST(WholeFile, APlantedLinkIsNeverFollowedAndTheModeIsKept) {
    TempFolder root;
    const auto data = root.Path / "data";
    ASSERT_TRUE(InstallDataFolder(data));
    const auto outside = root.Path / "outside.txt";
    WriteBytes(outside, "precious");
    const auto clb = ClubFilePath(data, false);
    // Links at the old temporary name and in place of the file itself.
    std::filesystem::create_symlink(outside, data / "Rovan4.clb.tmp");
    // One link sits at an old temporary name and one takes the place of the settings file; both
    // point outside the data folder.
    std::filesystem::create_symlink(outside, data / "Rovan4.ini");
    ::chmod(clb.c_str(), 0600);  // the owner keeps the club's passwords private

    Player player(data, "Tester");
    ASSERT_TRUE(player.Play(40).Messages.empty());
    ASSERT_TRUE(SaveSettings(data, Settings{}, false).Ok);
    EXPECT_EQ(ReadBytes(outside), "precious");
    // symlink_status does not follow links, so this checks that the link was replaced by a regular
    // file rather than written through.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(data / "Rovan4.ini")));
    struct stat info {};
    ASSERT_EQ(::stat(clb.c_str(), &info), 0);
    // The club was rewritten but keeps the owner-only mode it had before.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(FindMember(Club(data), "Tester"), 1);
}

TEST(WholeFile, TemporariesOfAKilledWriterGoAtTheNextStart) {
    TempFolder root;
    const auto data = root.Path / "data";
    ASSERT_TRUE(InstallDataFolder(data));
    std::filesystem::create_directories(HistoryFolder(data));
    // Leftovers of a killed writer: a dot, the file's name, ".tmp." and a suffix, both in the data
    // folder and in the history folder.
    WriteBytes(data / ".Rovan4.clb.tmp.Ab12Cd", "half");
    WriteBytes(HistoryFolder(data) / ".Rovan4_I0001.hst.tmp.xYz789", "half");
    WriteBytes(data / ".mine", "the user's");
    const DataFolderStart start = OpenDataFolder(data);
    ASSERT_EQ(start.Locked, LockResult::Held);
    EXPECT_FALSE(std::filesystem::exists(data / ".Rovan4.clb.tmp.Ab12Cd"));
    EXPECT_FALSE(std::filesystem::exists(HistoryFolder(data) / ".Rovan4_I0001.hst.tmp.xYz789"));
    // A dot file that does not match that pattern is kept, so the start removes only the writer's
    // temporaries.
    EXPECT_TRUE(std::filesystem::exists(data / ".mine"));
}

// ---- 1. The member update finds the member by name ----

TEST(MemberByName, AReorderedClubLosesNobody) {
    TempFolder root;
    const auto data = root.Path / "data";
    ASSERT_TRUE(InstallDataFolder(data));
    ClubFile club = Club(data);
    club.Members[1] = MakeMemberLine("Ann", 5.0, 200, 10, EncipherPassword("pw"));
    club.Members[2] = MakeMemberLine("Bob", 1.0, 30, 0, EncipherPassword("pw"));
    ASSERT_TRUE(WriteClubFile(ClubFilePath(data, false), club).Ok);
    Player bob(data, "Bob");
    // Bob logs in at slot 2 with 30 games and a rating of 1.0.
    ASSERT_EQ(bob.Session.Login.ProfileSlot, 2);

    // Since the login the order changed: Ann sits where Bob logged in.
    club.Members[1] = MakeMemberLine("Bob", 9.0, 37, 0, EncipherPassword("pw"));
    club.Members[2] = MakeMemberLine("Ann", 5.0, 201, 10, EncipherPassword("pw"));
    ASSERT_TRUE(WriteClubFile(ClubFilePath(data, false), club).Ok);
    ASSERT_TRUE(bob.Play(20).Messages.empty());

    // Bob's game counts from his login (30 games, rating 1); Ann keeps her line.
    const ClubFile after = Club(data);
    ASSERT_EQ(FindMember(after, "Ann"), 1);
    EXPECT_EQ(after.Members[1].Games(), 201);
    ASSERT_EQ(FindMember(after, "Bob"), 2);
    // 31 is the 30 games from the login plus this one, not the 37 found in the file.
    EXPECT_EQ(after.Members[2].Games(), 31);
    EXPECT_TRUE(after.Members[3].Empty());  // one line for Bob
}

// ---- 2. The journal of the end of a game ----

struct CutPoint {
    const char* Name;
    bool HistoryWritten;
    bool ClubWritten;
};

class JournalCut : public ::testing::TestWithParam<CutPoint> {};

TEST_P(JournalCut, TheNextStartCompletesTheGameOnce) {
    TempFolder root;
    const auto data = root.Path / "data";
    ASSERT_TRUE(InstallDataFolder(data));
    Player player(data, "Tester");
    ASSERT_TRUE(player.Play(40).Messages.empty());
    const auto clb = ClubFilePath(data, false);
    const auto hst = HistoryFilePath(data, 1);
    const std::string clubBefore = ReadBytes(clb), historyBefore = ReadBytes(hst);
    ASSERT_TRUE(player.Play(-20).Messages.empty());
    const std::string clubAfter = ReadBytes(clb), historyAfter = ReadBytes(hst);
    ASSERT_FALSE(std::filesystem::exists(JournalPath(data)));

    // The journal of the second game, and the files as a kill left them.
    GameJournal journal;
    // The journal carries the first 99 characters of the history record and history file 1 with 2
    // records after the game, plus the club's bytes after it; this is what the second game's end
    // would have recorded.
    journal.HistoryContent = CheckHistoryFile(data, 1).DataLines.back().substr(0, 99);
    journal.History = {1, 2};
    journal.ClubFileName = "Rovan4.clb";
    journal.ClubBytes = clubAfter;
    ASSERT_TRUE(WriteJournal(data, journal));
    // Each file is put back to its state before or after the second game, depending on the cut.
    WriteBytes(hst, GetParam().HistoryWritten ? historyAfter : historyBefore);
    WriteBytes(clb, GetParam().ClubWritten ? clubAfter : clubBefore);

    for (int start = 0; start < 2; ++start) {  // a second start finds nothing left to do
        const DataFolderStart opened = OpenDataFolder(data);
        ASSERT_EQ(opened.Locked, LockResult::Held);
        EXPECT_TRUE(opened.Messages.empty());
        // Whatever the cut, the start brings both files to their state after the game, reports
        // nothing and removes the journal.
        EXPECT_EQ(ReadBytes(hst), historyAfter);
        EXPECT_EQ(ReadBytes(clb), clubAfter);
        EXPECT_FALSE(std::filesystem::exists(JournalPath(data)));
    }
}

// Each instance is named after its cut point.
INSTANTIATE_TEST_SUITE_P(EndGame, JournalCut,
                         ::testing::Values(CutPoint{"BeforeTheHistory", false, false},
                                           CutPoint{"BetweenHistoryAndClub", true, false},
                                           CutPoint{"BeforeTheJournalWentAway", true, true}),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST(Journal, OnlyAWholeJournalIsFollowed) {
    GameJournal journal;
    journal.HistoryContent = std::string(99, 'h');
    journal.History = {3, 17};
    journal.ClubFileName = "Rovan4.net";
    journal.ClubBytes = "club\r\nbytes\n";
    const std::string bytes = FormatJournal(journal);
    const std::optional<GameJournal> read = ParseJournal(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->HistoryContent, journal.HistoryContent);
    EXPECT_EQ(read->History.Number, 3);
    EXPECT_EQ(read->History.RecordsAfter, 17);
    EXPECT_EQ(read->ClubFileName, "Rovan4.net");
    EXPECT_EQ(read->ClubBytes, journal.ClubBytes);
    // Every prefix shorter than the whole is refused; the full length is excluded by cut < size.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) EXPECT_FALSE(ParseJournal(bytes.substr(0, cut))) << cut;
    std::string changed = bytes;
    // Flipping one bit inside the journal is enough to refuse it.
    changed[40] ^= 1;
    EXPECT_FALSE(ParseJournal(changed));
    journal.ClubFileName = "../elsewhere";
    // A club file name that climbs out of the folder is refused.
    EXPECT_FALSE(ParseJournal(FormatJournal(journal)));

    // A journal that is not whole is set aside and changes nothing.
    TempFolder root;
    const auto data = root.Path / "data";
    ASSERT_TRUE(InstallDataFolder(data));
    const std::string club = ReadBytes(ClubFilePath(data, false));
    // Half a journal on disk is found and counted as completed, yet it is deleted without touching
    // the club.
    WriteBytes(JournalPath(data), bytes.substr(0, bytes.size() / 2));
    const JournalRecovery recovery = RecoverJournal(data);
    EXPECT_TRUE(recovery.Found);
    EXPECT_TRUE(recovery.Completed);
    EXPECT_FALSE(std::filesystem::exists(JournalPath(data)));
    EXPECT_EQ(ReadBytes(ClubFilePath(data, false)), club);
}

TEST(Journal, WhileAnEarlierGameCannotBeCompletedNoOtherIsRecorded) {
    TempFolder root;
    const auto data = root.Path / "data";
    ASSERT_TRUE(InstallDataFolder(data));
    Player player(data, "Tester");
    ASSERT_TRUE(player.Play(40).Messages.empty());
    const auto clb = ClubFilePath(data, false);
    const std::string clubBefore = ReadBytes(clb);
    ASSERT_TRUE(player.Play(-20).Messages.empty());
    // The second game reached the history; its club write did not happen,
    // and the club cannot be replaced now (a folder with something in it
    // took its place).
    GameJournal journal;
    journal.HistoryContent = CheckHistoryFile(data, 1).DataLines.back().substr(0, 99);
    journal.History = {1, 2};
    journal.ClubFileName = "Rovan4.clb";
    journal.ClubBytes = ReadBytes(clb);
    ASSERT_TRUE(WriteJournal(data, journal));
    // A folder with contents now stands where the club file was, so the club cannot be replaced.
    std::filesystem::remove(clb);
    std::filesystem::create_directories(clb / "in the way");

    const EndGameResult refused = player.Play(10);
    ASSERT_GE(refused.Messages.size(), 2u);
    // The journal of the earlier game cannot be completed, so this game is refused and the history
    // stays at 2 records with the journal left in place.
    EXPECT_EQ(refused.Messages.back().Key(), "Cann`t save history!");
    EXPECT_EQ(CheckHistoryFile(data, 1).Records, 2);
    EXPECT_TRUE(std::filesystem::exists(JournalPath(data)));

    // Once the club can be written, the earlier game goes in first.
    std::filesystem::remove_all(clb);
    // The club goes back to its state after one game; the journal's club bytes bring it to two
    // games, and the new game makes three.
    WriteBytes(clb, clubBefore);
    ASSERT_TRUE(player.Play(10).Messages.empty());
    EXPECT_EQ(CheckHistoryFile(data, 1).Records, 3);
    EXPECT_EQ(Club(data).Members[1].Games(), 3);
    EXPECT_FALSE(std::filesystem::exists(JournalPath(data)));
}

TEST(Journal, AHistoryTheDiskNoLongerTakesStopsTheClubToo) {
    TempFolder root;
    const auto data = root.Path / "data";
    ASSERT_TRUE(InstallDataFolder(data));
    Player player(data, "Tester");
    // Files may grow to 2000 bytes: the club and the journal fit, a history
    // of more than 15 records does not, as on a disk that fills up.
    static const auto oldAction = std::signal(SIGXFSZ, SIG_IGN);
    (void)oldAction;
    // SIGXFSZ is ignored, so a write past the limit fails with an error instead of killing the
    // test process; the static runs the signal call once per process.
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    const rlim_t unlimited = limit.rlim_cur;
    limit.rlim_cur = 2000;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::vector<EndGameResult> results;
    // Every third game (3, 6, 9, ...) is lost by 10 and the others are won by 20.
    for (int game = 1; game <= 20; ++game) results.push_back(player.Play(game % 3 ? 20 : -10));
    limit.rlim_cur = unlimited;
    ::setrlimit(RLIMIT_FSIZE, &limit);

    // Index 14 is game 15, the last one that fits; from game 16 on the history write fails.
    EXPECT_TRUE(results[14].Messages.empty());
    ASSERT_FALSE(results[15].Messages.empty());
    EXPECT_EQ(results[15].Messages.back().Key(), "Cann`t save history!");
    EXPECT_EQ(CheckHistoryFile(data, 1).Records, 15);
    // The club stops at 15 games like the history, and no journal is left behind.
    EXPECT_EQ(Club(data).Members[1].Games(), 15);
    EXPECT_FALSE(std::filesystem::exists(JournalPath(data)));
}

// ---- 5. An empty data folder ----

TEST(FirstStart, AnEmptyOrHalfInstalledFolderIsInstalled) {
    TempFolder root;
    const auto empty = root.Path / "empty";
    std::filesystem::create_directory(empty);
    // A foreign file alone does not count as use, so the folder is still installed.
    WriteBytes(empty / ".directory", "[Desktop Entry]\n");  // a file manager's, not ours
    DataFolderStart start = OpenDataFolder(empty);
    EXPECT_TRUE(start.Installed);
    EXPECT_FALSE(CheckClubFiles(empty).ClubFileFault);
    start.Lock.Release();

    // Killed while installing: the mark is still there, one club is missing.
    const auto half = root.Path / "half";
    ASSERT_TRUE(InstallDataFolder(half));
    std::filesystem::remove(ClubFilePath(half, true));
    // The install mark shows that an install was cut short; the start installs the missing club
    // and removes the mark.
    WriteBytes(half / "Rovan4.install", "");
    start = OpenDataFolder(half);
    EXPECT_TRUE(start.Installed);
    EXPECT_FALSE(CheckClubFiles(half).ClubFileFault);
    EXPECT_FALSE(std::filesystem::exists(half / "Rovan4.install"));
    start.Lock.Release();

    // Once used, a missing club is reported, not installed over.
    std::filesystem::remove(ClubFilePath(half, true));
    start = OpenDataFolder(half);
    EXPECT_FALSE(start.Installed);
    EXPECT_TRUE(CheckClubFiles(half).ClubFileFault);
}

// ---- 6. The club of a multiplayer login ----

TEST(Multiplayer, TheGameUpdatesTheClubTheLoginCameFrom) {
    TempFolder root;
    const auto data = root.Path / "data";
    ASSERT_TRUE(InstallDataFolder(data));
    ClubFile local = Club(data, false);
    local.Members[1] = MakeMemberLine("Local Lou", 3.0, 50, 0, EncipherPassword("pw"));
    ASSERT_TRUE(WriteClubFile(ClubFilePath(data, false), local).Ok);
    ClubFile net = Club(data, true);
    net.Members[1] = MakeMemberLine("Net Ned", 1.0, 10, 0, EncipherPassword("pw"));
    ASSERT_TRUE(WriteClubFile(ClubFilePath(data, true), net).Ok);
    const std::string localBefore = ReadBytes(ClubFilePath(data, false));

    // true selects the multiplayer club file for the login.
    Player ned(data, "Net Ned", true);
    ASSERT_EQ(ned.Session.Login.ProfileSlot, 1);
    ASSERT_TRUE(ned.Play(30).Messages.empty());  // a game against the computer, not on a LAN
    // The local club is untouched, and the multiplayer club goes from 10 games to 11.
    EXPECT_EQ(ReadBytes(ClubFilePath(data, false)), localBefore);
    const ClubFile after = Club(data, true);
    ASSERT_EQ(FindMember(after, "Net Ned"), 1);
    EXPECT_EQ(after.Members[1].Games(), 11);
}

// ---- 7, 8. Values that keep their fields ----

TEST(MemberFields, ZeroHasNoSignAndNoFieldOverflows) {
    // A member line is 59 characters. From index 20 come a 10-wide rating with a comma and six
    // decimals, then a 7-wide game count and a 7-wide score. Values that do not fit are clamped to
    // the largest that do: 12,345,678 games become 9999999, 1,234,567 becomes 999999, -123,456
    // becomes -99999, and a rating of 150 becomes 99,99.
    struct Case {
        const char* What;
        double Rating;
        std::int64_t Games, Score;
        const char* Figures;  // positions 21..44
    } const cases[] = {
        {"zero from below", -0.0000004, 12, 0, "  0,000000     12      0"},
        {"negative zero", -0.0, 12, 0, "  0,000000     12      0"},
        {"plain", -1.25, 1234, -57, " -1,250000   1234    -57"},
        {"games past seven digits", 2.0, 12'345'678, 5, "  2,0000009999999      5"},
        {"scores past six digits", 2.0, 1, 1'234'567, "  2,000000      1 999999"},
        {"scores below five digits", 2.0, 1, -123'456, "  2,000000      1 -99999"},
        {"rating out of range", 150.0, 1, 0, " 99,990000      1      0"},
    };
    for (const Case& c : cases) {
        const MemberLine line = MakeMemberLine("Name", c.Rating, c.Games, c.Score, EncipherPassword("pw"));
        ASSERT_EQ(line.Text.size(), 59u) << c.What;
        EXPECT_EQ(line.Text.substr(20, 24), c.Figures) << c.What;
        // Whatever the figures, the password field comes through unchanged.
        EXPECT_EQ(line.Password(), EncipherPassword("pw")) << c.What;
    }
    // CommaDecimal rounds first and only then decides the sign: -0.004 to 2 decimals is zero and
    // has no minus, while -0.006 becomes -0,01.
    EXPECT_EQ(CommaDecimal(-0.004, 2, 6), "  0,00");
    EXPECT_EQ(CommaDecimal(-0.0, 6, 10), "  0,000000");
    EXPECT_EQ(CommaDecimal(-0.006, 2, 6), " -0,01");
}

TEST(MemberFields, AGameOfACraftedCareerKeepsTheFileValid) {
    TempFolder root;
    const auto data = root.Path / "data";
    ASSERT_TRUE(InstallDataFolder(data));
    ClubFile club = Club(data);
    // A member already at 9,999,999 games, the largest count the field holds.
    club.Members[1] = MakeMemberLine("Crafted", 0.0, 9'999'999, 999'999, EncipherPassword("pw"));
    ASSERT_TRUE(WriteClubFile(ClubFilePath(data, false), club).Ok);
    Player crafted(data, "Crafted");
    ASSERT_TRUE(crafted.Play(0, -0.0).Messages.empty());
    const ClubFile after = Club(data);
    ASSERT_EQ(FindMember(after, "Crafted"), 1);
    EXPECT_EQ(after.Members[1].Text.substr(20, 10), "  0,000000");
    // The extra game is clamped, so the field stays 9,999,999, and the negative-zero rating is
    // written without a sign.
    EXPECT_EQ(after.Members[1].Games(), 9'999'999);
}

TEST(MemberNames, ANewNameMustLogInAgainAsItself) {
    ClubFile club = NewClubFile();
    club.Members[1] = MakeMemberLine("Ann", 1.0, 3, 0, EncipherPassword("pw"));
    club.Members[2] = MakeMemberLine("Alexander the Great", 1.0, 3, 0, EncipherPassword("pw"));
    // Names are compared after trailing blanks are removed and after the cut to 20 characters:
    // "Alexander the Great 2" cuts to "Alexander the Great " and so matches the member, while
    // leading blanks give a different name. Blank names and names with CR, LF or a tab are
    // refused.
    struct Case {
        const char* What;
        std::string Name;
        LoginResult Result;
    } const cases[] = {
        {"blank", "    ", LoginResult::IncorrectName},
        {"carriage return", "A\rB", LoginResult::IncorrectName},
        {"line feed", "A\nB", LoginResult::IncorrectName},
        {"tab", "A\tB", LoginResult::IncorrectName},
        {"a member's", "Ann", LoginResult::NameTaken},
        {"a member's with blanks after", "Ann   ", LoginResult::NameTaken},
        {"a member's after the cut to 20", "Alexander the Great 2", LoginResult::NameTaken},
        {"leading blanks make another name", "  Ann", LoginResult::Ok},
        {"twenty characters", "Twenty characters Xy", LoginResult::Ok},
    };
    for (const Case& c : cases) {
        const MemberLogin login = LoginMember(club, GuestSlot, c.Name, "pw", "pw");
        EXPECT_EQ(login.Result, c.Result) << c.What;
        if (c.Result == LoginResult::NameTaken) {
            EXPECT_EQ(login.Message.Key(), "A member of the club has this name already!");
        }
    }

    // A new member plays and logs in again under the same name.
    TempFolder root;
    const auto data = root.Path / "data";
    ASSERT_TRUE(InstallDataFolder(data));
    Player twenty(data, "Twenty characters Xy");
    ASSERT_EQ(twenty.Session.Login.Result, LoginResult::Ok);
    ASSERT_TRUE(twenty.Play(10).Messages.empty());
    const ClubFile after = Club(data);
    const int slot = FindMember(after, "Twenty characters Xy");
    ASSERT_EQ(slot, 1);
    // Logging in again at the slot, with an empty name, gives back the stored name without its
    // padding.
    const MemberLogin again = LoginMember(after, slot, "", "pw");
    EXPECT_EQ(again.Result, LoginResult::Ok);
    EXPECT_EQ(again.PlayerName, "Twenty characters Xy");
    EXPECT_EQ(Trim(after.Members[1].Name()), "Twenty characters Xy");
}

// ---- 2. Kills at random moments ----

TEST(KillTest, RandomKillsWhileGamesAreRecordedLeaveClubAndHistoryAgreeing) {
    TempFolder root;
    // 40 kills at random moments, with a fixed seed so that runs can be repeated, and processes
    // that live at most 60 ms.
    arena::KillRunOptions options;
    options.DataFolder = root.Path / "data";
    options.Kills = 40;
    options.Seed = 11;
    options.MaxLifeMs = 60;
    const arena::KillRunResult result = arena::RunKillRun(options);
    ASSERT_EQ(result.Failure, "");
    EXPECT_EQ(result.Kills, 40);
    // After all kills, no game may be in the club without being in the history, or the other way
    // round, and at least one game must have been recorded.
    EXPECT_EQ(result.LeftApart, 0);
    EXPECT_GT(result.GamesRecorded, 0);
    std::cout << "kills " << result.Kills << ", inside the end of a game " << result.JournalsFound << ", left apart "
              << result.LeftApart << ", games recorded " << result.GamesRecorded << "\n";
}

}  // namespace
}  // namespace rovan
