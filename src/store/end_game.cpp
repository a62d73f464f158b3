#include "store/end_game.h"

#include "store/history.h"

namespace rovan {

namespace {

std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return t;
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
    if (!values.ServerMode && values.AccountState <= 2) {
        const std::filesystem::path path = ClubFilePath(session.DataFolder, values.LanMode);
        ClubCheck check = CheckClubFile(path);
        const bool readable =
            check.Result == ClubCheckResult::Ok || check.Result == ClubCheckResult::BadAttributes;
        if (readable) {
            const MemberUpdate update =
                UpdateMember(check.Club, session.Login.ProfileSlot, values.ProfileLine,
                             session.Login.Password, values.SeriesComplete, values.ScoreAfter);
            result.SeriesPlace = update.SeriesPlace;
            result.SeriesScore = update.SeriesScore;
            result.NewSlot = update.NewSlot;
            if (session.ClubWritable) {
                const StoreResult written = WriteClubFile(path, check.Club);
                if (!written.Ok) result.Messages.push_back(written.Message);
            }
            // The next game of the run starts from the member's new line.
            if (update.NewSlot > 0) {
                const MemberLine& line = check.Club.Members[static_cast<std::size_t>(update.NewSlot)];
                session.Login.ProfileSlot = update.NewSlot;
                session.Login.Career = line.Career();
                session.Login.ProfileName = line.Name();
            } else {
                session.Login.ProfileSlot = GuestSlot;
                session.Login.Career = CareerValues{};
                session.Login.Career.Name = session.Login.ProfileName;
            }
        } else if (session.ClubWritable) {
            // The file went missing or was damaged since the start: it is left as it is.
            result.Messages.push_back(StoreMessage::Word(WordDiskWriteError));
        }
    }
    const StoreResult history = AppendHistory(session.DataFolder, {values.History}, when);
    if (!history.Ok) result.Messages.push_back(history.Message);
    return result;
}

EndGameResult EndGameLocal(const GameEndValues& values, ClubSession& session) {
    return EndGameLocal(values, session, LocalNow());
}

}  // namespace rovan
