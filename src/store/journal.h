#pragma once

// The end of a game as one step that survives a crash.
//
// A finished game changes two files: the history gets a record and the club
// a member line. Written one after the other, a crash or a full disk between
// the two leaves them telling different stories. So the game's record is
// first written, whole and flushed, to the journal "Rovan4.jnl" in the data
// folder: the history record with the file it goes to, and the club file as
// it must read afterwards. Then the history, then the club; then the journal
// is removed. An unfinished journal found later (at start-up, or before the
// next game is written) is completed, so the two files always agree.
//
// Each step can be done again safely: the history step is done exactly when
// its file holds the planned number of records with this record last, and
// the club step writes the whole file. Only the holder of the data folder's
// lock (folder_lock.h) touches the journal.
//
// The file (bytes, lengths in decimal):
//   "rovan4-journal 1\n"
//   "history <file number> <records after> <length>\n" <content> "\n"
//   "club <file name or -> <length>\n" <club file bytes> "\n"
//   "end <FNV-1a 64 of everything above, 16 hex digits>\n"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "store/history.h"
#include "store/messages.h"

namespace rovan {

inline constexpr std::string_view JournalFileName = "Rovan4.jnl";

struct GameJournal {
    std::string HistoryContent;  // the 99 characters of the record
    HistoryAppendPlan History;
    std::string ClubFileName;  // "Rovan4.clb" or "Rovan4.net"; empty: the club is not written
    std::string ClubBytes;     // the whole club file after the game
};

std::string FormatJournal(const GameJournal& journal);
// Nothing when the bytes are not a whole journal.
std::optional<GameJournal> ParseJournal(std::string_view bytes);

std::filesystem::path JournalPath(const std::filesystem::path& dataFolder);
bool WriteJournal(const std::filesystem::path& dataFolder, const GameJournal& journal);

// Does what the journal says and still is not done: the history record (when
// the file does not hold it yet), then the club file. Removes the journal
// when both are done.
struct JournalRecovery {
    bool Found = false;                  // there was a journal
    bool Completed = true;               // nothing is left pending
    std::vector<StoreMessage> Messages;  // failures, and what happened to a damaged history file
};
// Completes an unfinished journal. A journal that is not whole (it was not
// written by us) is renamed "Rovan4.jnl.damaged-..." and left alone.
JournalRecovery RecoverJournal(const std::filesystem::path& dataFolder);

}  // namespace rovan
