#include "store/end_game.h"

#include "store/file_io.h"
#include "store/history.h"
#include "store/journal.h"

namespace rovan {

namespace {

std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return t;
}

// The next game of the run starts from the member's line in the club as it
// is now written (or, when the member dropped out, as a new player).
void MoveLogin(ClubSession& session, const ClubFile& club, int newSlot) {
    if (newSlot > 0) {
        const MemberLine& line = club.Members[static_cast<std::size_t>(newSlot)];
        session.Login.ProfileSlot = newSlot;
        session.Login.Career = line.Career();
        session.Login.ProfileName = line.Name();
    } else {
        session.Login.ProfileSlot = GuestSlot;
        session.Login.Career = CareerValues{};
        session.Login.Career.Name = session.Login.ProfileName;
    }
}

}  // namespace

void StartClubGame(NewGame& game, const ClubSession& session) {
    game.ProfileSlot = session.Login.ProfileSlot;
    game.Career = session.Login.Career;
    // A new player's career starts from nothing, under the name typed.
    if (session.Login.ProfileSlot == GuestSlot) game.Career.Name = session.Login.ProfileName;
}

EndGameResult EndGameLocal(const GameEndValues& values, ClubSession& session, const std::tm& when) {
    EndGameResult result;
    const std::filesystem::path& folder = session.DataFolder;
    const bool clubGame = !values.ServerMode && values.AccountState != AccountGameOn;

    // An earlier game whose step was cut short goes in first; while it cannot,
    // nothing more is recorded (its club file would be overwritten).
    JournalRecovery earlier = RecoverJournal(folder);
    if (!earlier.Completed) {
        result.Messages = std::move(earlier.Messages);
        if (clubGame) result.Messages.push_back(StoreMessage::Word(WordDiskWriteError));
        result.Messages.push_back(StoreMessage::Word(WordCantSaveHistory));
        return result;
    }
    result.Messages = std::move(earlier.Messages);

    GameJournal journal;
    journal.HistoryContent = HistoryContent(values.History, when);
    ClubFile club;
    MemberUpdate update;
    bool clubRead = false;
    if (clubGame) {
        // The file is the truth, not the copy read at the login.
        const std::filesystem::path path = ClubFilePath(folder, session.Multiplayer);
        ClubCheck check = CheckClubFile(path);
        clubRead = check.Result == ClubCheckResult::Ok || check.Result == ClubCheckResult::BadAttributes;
        if (clubRead) {
            club = std::move(check.Club);
            const MemberLine line = MakeMemberLine(session.Login.ProfileName, values.RatingAfter, values.GamesPlayed,
                                                   values.ScoreAfter, session.Login.Password);
            update = UpdateMember(club, line, values.SeriesComplete, values.ScoreAfter);
            result.SeriesPlace = update.SeriesPlace;
            result.SeriesScore = update.SeriesScore;
            result.NewSlot = update.NewSlot;
            if (session.ClubWritable) {
                journal.ClubFileName = path.filename().string();
                journal.ClubBytes = FormatClubFile(club);
            }
        } else if (session.ClubWritable) {
            // The file went missing or was damaged since the start: it is left as it is.
            result.Messages.push_back(StoreMessage::Word(WordDiskWriteError));
        }
    }

    const auto notRecorded = [&] {
        if (!journal.ClubFileName.empty()) result.Messages.push_back(StoreMessage::Word(WordDiskWriteError));
        result.Messages.push_back(StoreMessage::Word(WordCantSaveHistory));
        return result;
    };
    // Where the record will go, so that a later recovery can tell whether it got there.
    if (!AppendHistoryContent(folder, {journal.HistoryContent}, false, &journal.History).Ok) return notRecorded();
    if (!WriteJournal(folder, journal)) return notRecorded();
    const StoreResult history = AppendHistoryContent(folder, {journal.HistoryContent}, true, nullptr, &result.Messages);
    if (!history.Ok) {
        RemoveFile(JournalPath(folder));
        return notRecorded();
    }
    // The game is recorded: the club follows now or, should this fail, from the journal.
    if (clubRead) MoveLogin(session, club, update.NewSlot);
    if (!journal.ClubFileName.empty() && !WriteWholeFile(folder / journal.ClubFileName, journal.ClubBytes)) {
        result.Messages.push_back(StoreMessage::Word(WordDiskWriteError));
        return result;
    }
    RemoveFile(JournalPath(folder));
    return result;
}

EndGameResult EndGameLocal(const GameEndValues& values, ClubSession& session) {
    return EndGameLocal(values, session, LocalNow());
}

}  // namespace rovan
