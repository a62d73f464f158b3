/*
 * Forks child processes that take a data folder as the program does and record arena games into
 * it, then checks what the folder holds afterwards. Each child runs RecordGames and leaves through
 * _exit with 0, 1 or 3. ExitStatus maps a child killed by a signal to 128 plus the signal.
 * CountFolder compares the member's games played with the records of all history files and checks
 * that every file is valid. RunKillRun repeats the cycle of fork, random sleep, SIGKILL, reopen
 * and count. RecordInChild and RunTwoWriters wait for children that end on their own.
 */
#include "kill_test.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "arena.h"
#include "club_games.h"
#include "store/club.h"
#include "store/data_folder.h"
#include "store/history.h"
#include "store/journal.h"

namespace rovan::arena {

namespace {

// In the child: take the folder as the program does and record games until
// killed (or `games` are played). Never returns.
[[noreturn]] void RecordGames(const std::filesystem::path& folder, const std::string& player, std::uint64_t seed,
                              int games, bool wait) {
    // The lock lives in this frame until _exit. _exit skips the exit handlers and destructors of
    // the forked copy of the parent.
    DataFolderLock lock;
    bool busy = false;
    const std::string refused = PrepareClubFolder(folder, lock, wait, &busy);
    if (!refused.empty()) ::_exit(busy ? 3 : 1);
    ArenaOptions options;
    options.Games = games;
    options.Seed = seed;
    options.DataFolder = folder.string();
    options.Player = player;
    // Without output streams the arena only plays. Setting DataFolder makes seat 4 a club member,
    // so every finished game goes into the folder.
    const ArenaSummary summary = RunArena(options, nullptr, nullptr);
    ::_exit(summary.InvariantFailures == 0 ? 0 : 1);
}

// Example: a child killed by SIGKILL (9) gives 137.
int ExitStatus(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

}  // namespace

// ClubGames stays 0 when the player is not a member. FilesValid needs both the local and the net
// club to check Ok.
FolderCount CountFolder(const std::filesystem::path& dataFolder, const std::string& player) {
    FolderCount count;
    const ClubCheck local = CheckClubFile(ClubFilePath(dataFolder, false));
    const ClubCheck net = CheckClubFile(ClubFilePath(dataFolder, true));
    count.FilesValid = local.Result == ClubCheckResult::Ok && net.Result == ClubCheckResult::Ok;
    if (const int slot = FindMember(local.Club, player); slot > 0)
        count.ClubGames = local.Club.Members[static_cast<std::size_t>(slot)].Games();
    // Every history file there must be valid: one that is not would hide records.
    std::error_code error;
    int files = 0;
    // Counts .hst files straight from the directory. A read error ends the scan early.
    for (std::filesystem::directory_iterator it(HistoryFolder(dataFolder), error), end; !error && it != end;
         it.increment(error))
        if (it->path().extension() == ".hst") ++files;
    const std::vector<int> valid = ListHistoryFiles(dataFolder);
    // A file that is present but not listed counts as invalid.
    if (static_cast<int>(valid.size()) != files) count.FilesValid = false;
    for (const int number : valid) count.HistoryRecords += CheckHistoryFile(dataFolder, number).Records;
    return count;
}

KillRunResult RunKillRun(const KillRunOptions& options, std::ostream* progress) {
    KillRunResult result;
    // The lifetime is drawn in microseconds. Example: MaxLifeMs 60 gives 0 to 60,000 µs.
    std::mt19937_64 rng(options.Seed);
    std::uniform_int_distribution<int> life(0, options.MaxLifeMs * 1000);
    for (int k = 1; k <= options.Kills; ++k) {
        const pid_t child = ::fork();
        if (child < 0) {
            result.Failure = "fork failed";
            return result;
        }
        // Each child gets its own seed. A million games ensures the kill comes before the child
        // finishes. `wait` is true, so a child waits for the folder instead of giving up.
        if (child == 0)
            RecordGames(options.DataFolder, options.Player, options.Seed * 1000 + static_cast<std::uint64_t>(k),
                        1'000'000, true);
        std::this_thread::sleep_for(std::chrono::microseconds(life(rng)));
        ::kill(child, SIGKILL);
        // Reaping the child ensures it is gone before the parent opens the folder.
        int status = 0;
        ::waitpid(child, &status, 0);
        ++result.Kills;

        // The next start: a journal left behind means the kill fell inside the end of a game.
        std::error_code error;
        // The journal is looked for before OpenDataFolder, whose start-up recovers it.
        const bool journal = std::filesystem::exists(JournalPath(options.DataFolder), error);
        if (journal) ++result.JournalsFound;
        DataFolderStart start = OpenDataFolder(options.DataFolder);
        if (start.Locked != LockResult::Held) {
            result.Failure = "the folder is still held after the kill";
            return result;
        }
        const FolderCount count = CountFolder(options.DataFolder, options.Player);
        if (!count.Agree()) ++result.LeftApart;
        // Overwritten on every kill, so it holds the count after the last one.
        result.GamesRecorded = count.HistoryRecords;
        if (progress)
            *progress << "kill " << k << (journal ? " journal" : "") << " club " << count.ClubGames << " history "
                      << count.HistoryRecords << (count.Agree() ? "" : " APART") << "\n";
    }
    return result;
}

// Returns −1 when fork or waitpid fails.
int RecordInChild(const std::filesystem::path& dataFolder, int games, bool wait, const std::string& player,
                  std::uint64_t seed) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) RecordGames(dataFolder, player, seed, games, wait);
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return -1;
    return ExitStatus(status);
}

// The children use seeds 7 and 8. A fork failure leaves that child's pid and exit status at −1,
// and the wait for it is skipped.
TwoWriterResult RunTwoWriters(const std::filesystem::path& dataFolder, int games, bool wait,
                              const std::string& player) {
    TwoWriterResult result;
    pid_t children[2] = {-1, -1};
    for (int i = 0; i < 2; ++i) {
        children[i] = ::fork();
        if (children[i] == 0) RecordGames(dataFolder, player, 7 + static_cast<std::uint64_t>(i), games, wait);
        // The first one takes the folder before the second starts.
        if (i == 0) {
            // Waits up to 500 × 2 ms for the net club file to appear, then 20 ms more. This gives
            // the first child time to take the lock.
            for (int tries = 0; tries < 500 && !std::filesystem::exists(ClubFilePath(dataFolder, true)); ++tries)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    int status = 0;
    if (children[0] > 0 && ::waitpid(children[0], &status, 0) > 0) result.FirstExit = ExitStatus(status);
    if (children[1] > 0 && ::waitpid(children[1], &status, 0) > 0) result.SecondExit = ExitStatus(status);
    // Counted after both children have ended.
    result.Count = CountFolder(dataFolder, player);
    return result;
}

}  // namespace rovan::arena
