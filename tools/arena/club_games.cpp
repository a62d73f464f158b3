/*
 * Opens a data folder for an arena run and plays seat 4 as a member of its club. PrepareClubFolder
 * takes the folder's lock through the normal start-up and checks both club files. A ClubSeat then
 * brackets each game: BeforeGame logs the player in and starts a club game on its ClubSession, and
 * AfterGame runs the end of the game on that same session. The session carries the data folder and
 * the login between the two calls.
 */
#include "club_games.h"

#include <iostream>

#include "store/data_folder.h"

namespace rovan::arena {

// `busy` is set before any early return. The lock is moved out only when it is held. If the club
// check fails, the lock is released again so that a refused run does not keep the folder. An empty
// return means the folder is ready.
std::string PrepareClubFolder(const std::filesystem::path& dataFolder, DataFolderLock& lock, bool wait, bool* busy) {
    DataFolderStart start = OpenDataFolder(dataFolder, wait);
    if (busy) *busy = start.Locked == LockResult::Busy;
    if (start.Locked != LockResult::Held) return start.Messages.front().Text();
    lock = std::move(start.Lock);
    std::string notes;
    for (const StoreMessage& message : start.Messages) notes += (notes.empty() ? "" : "; ") + message.Text();
    const ClubStartup startup = CheckClubFiles(dataFolder);
    if (!startup.Messages.empty()) {
        lock.Release();
        return startup.Messages.front().Text();
    }
    // What the completion of an earlier game found is told but stops nothing.
    if (!notes.empty()) std::cerr << "rovan-arena: " << notes << "\n";
    return {};
}

// The name is cut to 20 characters first and trailing blanks are trimmed after, so a cut that ends
// in blanks is trimmed too. Example: "Arena   " becomes "Arena".
ClubSeat::ClubSeat(const std::string& dataFolder, const std::string& player)
    : Enabled(!dataFolder.empty()), Player(player.substr(0, 20)) {
    // The club keeps 20 characters of a name, without trailing blanks when compared.
    while (!Player.empty() && Player.back() == ' ') Player.pop_back();
    Session.DataFolder = dataFolder;
}

std::string ClubSeat::BeforeGame(NewGame& game) {
    const ClubCheck check = CheckClubFile(ClubFilePath(Session.DataFolder, false));
    if (check.Result != ClubCheckResult::Ok) return check.Message.Text();
    // A slot above 0 is an existing member. Any other result logs the name in at the guest slot as
    // a new player.
    const int slot = FindMember(check.Club, Player);
    Session.Login =
        slot > 0 ? LoginMember(check.Club, slot, {}, {}) : LoginMember(check.Club, GuestSlot, Player, {}, {});
    // A refused login is cleared and the game still starts without one. The caller gets the reason
    // and decides what to do with it.
    if (Session.Login.Result != LoginResult::Ok) {
        const std::string refused = "login of " + Player + " refused: " + Session.Login.Message.Text();
        Session.Login = {};
        StartClubGame(game, Session);
        return refused;
    }
    StartClubGame(game, Session);
    return {};
}

// Store failures are joined with "; ", so an empty string means every write succeeded. The series
// line is written only when `lines` is given.
std::string ClubSeat::AfterGame(const GameEndValues& values, int game, std::ostream* lines) {
    const EndGameResult result = EndGameLocal(values, Session);
    if (values.SeriesComplete && lines)
        *lines << "series " << game << " place " << result.SeriesPlace << " score " << result.SeriesScore << "\n";
    std::string failures;
    for (const StoreMessage& message : result.Messages) failures += (failures.empty() ? "" : "; ") + message.Text();
    return failures;
}

}  // namespace rovan::arena
