#pragma once

// The game history: "History/Rovan4_I0001.hst" ... "Rovan4_I9999.hst" in the
// data folder, at most 840 records a file.
//
// A file is Windows-1251 text, lines ended by CR LF:
//   data lines  one per game, oldest first: 99 characters of content and 15
//               of line checksum (S1 over content positions 1..99, S2 over
//               the even positions, S3 over the multiples of three, five
//               digits each);
//   end line    "$", the character GameId + 100, "}", "#" up to 99, and its
//               line checksum;
//   totals line the sums of S1, S2, S3 over all those lines, ten digits each.
// The content of a data line: time "HH:MM" (5), date right-aligned (10), name
// (51), games (3), result (10), rating text (10), kind tag (10).
// A file edited by hand no longer matches its totals and is not valid.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game_end.h"
#include "store/messages.h"

namespace rovan {

inline constexpr int HistoryRecordsPerFile = 840;
inline constexpr int HistoryLastFile = 9999;

// What the check of one history file found.
struct HistoryFileCheck {
    bool Valid = false;
    int Records = 0;                     // data lines
    std::string Date;                    // the file's modification date, "dd.mm.yyyy"
    std::vector<std::string> DataLines;  // the data lines as stored
};

// The codec.
HistoryFileCheck CheckHistoryBytes(std::string_view bytes);
// The 99 content characters of a record written at `when` (local time).
std::string HistoryContent(const HistoryRecord& record, const std::tm& when);
// Content plus its line checksum.
std::string HistoryLine(std::string_view content);
// A whole file: the data lines (each at least 99 characters; the content is
// kept and its checksum recomputed), the end line and the totals line.
std::string HistoryFileBytes(const std::vector<std::string>& dataLines);

// The rating as the history writes it: hundredths with halves to even and a
// decimal comma ("0,12", "-7,50").
std::string HistoryRatingText(double rating);
// The kind tag of a game kind: "L#########", "A...", "T...", "N...".
std::string HistoryKindTag(int kind);

// One row of the history grid, the fields of a data line without padding
// where the grid shows them as text.
struct HistoryRow {
    std::string Time, Date, Name, Games, Result, Rating;
    char Kind = 'L';  // 'L' local, 'N' LAN, 'A' account, 'T' tournament
};
HistoryRow ParseHistoryLine(std::string_view line);

std::filesystem::path HistoryFolder(const std::filesystem::path& dataFolder);
std::filesystem::path HistoryFilePath(const std::filesystem::path& dataFolder, int number);

// Opens the file of `number` (1..9999) and checks it.
HistoryFileCheck CheckHistoryFile(const std::filesystem::path& dataFolder, int number);
// The numbers of the valid files, in order. A damaged or missing file does
// not hide the files after it.
std::vector<int> ListHistoryFiles(const std::filesystem::path& dataFolder);

// The data lines of a damaged file whose own line checksum still holds, in
// their order (the end line, the totals line and broken lines left out).
std::vector<std::string> IntactHistoryLines(std::string_view bytes);

// Where appended records go: the file's number and how many records it holds
// once they are in.
struct HistoryAppendPlan {
    int Number = 0;
    int RecordsAfter = 0;
};

// Appends records (each the 99 characters of `HistoryContent`) to the first
// file that is missing, damaged or holds fewer than 840 records.
//
// A damaged file keeps every record whose own checksum holds: the original is
// first copied aside under a new name beside it ("Rovan4_I0001.hst.damaged-"
// date, time and a number, never an existing name), then the file is
// replaced by the intact records followed by the new ones, and `notes` gets a
// message that says how many games were kept and where the original is. A
// file that cannot be read or copied aside is left as it is and the next
// number is taken. Creates the "History" folder when needed.
//
// With `write` false nothing is written and the plan says where the records
// would go. On a failure the old file stays and the result carries
// "Cann`t save history!".
StoreResult AppendHistoryContent(const std::filesystem::path& dataFolder, const std::vector<std::string>& contents,
                                 bool write = true, HistoryAppendPlan* plan = nullptr,
                                 std::vector<StoreMessage>* notes = nullptr);
// Whether the file of the plan holds exactly its records, the last being `content`:
// the append of the plan is done.
bool HistoryAppendDone(const std::filesystem::path& dataFolder, const HistoryAppendPlan& plan,
                       std::string_view content);

// The records written at `when` (local time), as above.
StoreResult AppendHistory(const std::filesystem::path& dataFolder, const std::vector<HistoryRecord>& records,
                          const std::tm& when, std::vector<StoreMessage>* notes = nullptr);
StoreResult AppendHistory(const std::filesystem::path& dataFolder, const std::vector<HistoryRecord>& records);

}  // namespace rovan
