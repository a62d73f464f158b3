#pragma once

// The club files: "Rovan4.clb" (the local club) and "Rovan4.net" (the
// multiplayer club), in the data folder.
//
// 17 lines of Windows-1251 text, each ended by CR LF:
//   1..5   member lines of 59 characters, best rating first:
//          name (20), rating with six decimals and a comma, right-aligned (10),
//          games played (7), a blank, score of the running series (6),
//          password (15: each of the five characters as its code + 234 in
//          three digits). An empty slot has "#" at position 37.
//   6..15  record lines of 26 characters, best series first: name (20),
//          series score (6). An empty record is 26 "#" and ranks below any score.
//   16     28 characters: the character GameId + 100, "}", the rest unread.
//   17     28 characters: position 1 "1" starts the interface in Russian,
//          positions 7..9 the distribution label, 11..28 the checksums S1,
//          S2, S3 (six digits each) over the 583 characters of lines 1..16:
//          all bytes, the even positions, the positions divisible by three.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/game_state.h"
#include "store/messages.h"

namespace rovan {

inline constexpr int ClubMembers = 5;
inline constexpr int ClubRecords = 10;
inline constexpr int MemberLineLength = 59;
inline constexpr int RecordLineLength = 26;
inline constexpr int ClubMarkLineLength = 28;
inline constexpr std::string_view LocalClubFileName = "Rovan4.clb";
inline constexpr std::string_view NetClubFileName = "Rovan4.net";

// A member line, kept as its 59 stored characters.
struct MemberLine {
    std::string Text = EmptyText();

    static std::string EmptyText();
    bool Empty() const;
    std::string Name() const;          // positions 1..20, blanks kept
    double Rating() const;             // positions 21..30
    std::int32_t Games() const;        // positions 31..37
    std::int32_t SeriesScore() const;  // positions 39..44
    std::string Password() const;      // positions 45..59, the stored form
    // The career values a game of this member starts from.
    CareerValues Career() const;
};

// A record line, kept as its 26 stored characters.
struct RecordLine {
    std::string Text = std::string(RecordLineLength, '#');

    bool Empty() const;
    std::string Name() const;
    std::int32_t Score() const;
};

struct ClubFile {
    Array1<MemberLine, ClubMembers> Members;
    Array1<RecordLine, ClubRecords> Records;
    std::string MarkLine;    // line 16
    std::string ConfigLine;  // line 17 (its checksum part is recomputed on writing)

    bool StartsInRussian() const;
    std::string DistributionLabel() const;
};

// The stored form of a password of up to five characters.
std::string EncipherPassword(std::string_view password);
// A record line for a name and a series score.
RecordLine MakeRecordLine(std::string_view name, std::int32_t score);
// A member line from the 44 characters of the profile line and the password.
MemberLine MakeMemberLine(std::string_view profileLine, std::string_view password);
// A member line from its values. Each field keeps its width whatever the
// value: the rating is held to -99.99..99.99 and never written "-0,000000",
// the games to 0..9 999 999, the series score to -99 999..999 999.
MemberLine MakeMemberLine(std::string_view name, double rating, std::int64_t games, std::int64_t seriesScore,
                          std::string_view password);

// ---- The codec ----

// What reading a club file found.
enum class ClubCheckResult {
    Ok,
    Missing,        // no such file
    Faulty,         // not 17 lines of the right lengths
    Incorrect,      // checksums or the mark of line 16 do not match
    BadAttributes,  // valid, but the program may not replace it
};

// Checks the lines and the content; fills `club` when the result is Ok.
ClubCheckResult ParseClubFile(std::string_view bytes, ClubFile& club);
// The 17 lines with the checksums of line 17 recomputed.
std::string FormatClubFile(const ClubFile& club);
// A fresh club: five empty members, ten empty records, the mark and config lines.
ClubFile NewClubFile();

// ---- The files ----

std::filesystem::path ClubFilePath(const std::filesystem::path& dataFolder, bool multiplayer);

struct ClubCheck {
    ClubCheckResult Result = ClubCheckResult::Missing;
    ClubFile Club;         // valid when Result is Ok or BadAttributes
    StoreMessage Message;  // empty when Ok
};
// Reads and checks one club file, with the message to show for a fault.
ClubCheck CheckClubFile(const std::filesystem::path& path);
// Writes the club file whole; on a failure the old file stays and the
// message "Error of disk writing!" is returned.
StoreResult WriteClubFile(const std::filesystem::path& path, const ClubFile& club);

// ---- Member login ----

enum class LoginResult { Ok, IncorrectName, PasswordsDiffer, IncorrectPassword, NameTaken };

// What the welcome dialog hands on when "Ok" is accepted.
struct MemberLogin {
    LoginResult Result = LoginResult::Ok;
    StoreMessage Message;  // empty when Ok
    int ProfileSlot = GuestSlot;
    std::string PlayerName;   // the name as typed or stored
    std::string ProfileName;  // the name blank-filled to 20
    std::string Password;     // the stored form (15), kept for the member update
    CareerValues Career;      // for slots 1..5; a new player starts from nothing
};

// `slot` 1..5 logs in the member of that line with `password`; `slot` 6 (a
// new player) checks `name` and that both passwords agree. A member is known
// by the first 20 characters of the name without trailing blanks, so a new
// player's name must differ from every member's there; a blank name or one
// with control characters (a line break, a tab) is refused.
MemberLogin LoginMember(const ClubFile& club, int slot, std::string_view name, std::string_view password,
                        std::string_view passwordAgain = {});
// The line of the first member whose name (without trailing blanks) is
// `name` cut to 20 characters and without trailing blanks, or 0.
int FindMember(const ClubFile& club, std::string_view name);

// ---- Member update after a game ----

struct MemberUpdate {
    int SeriesPlace = 0;           // 1..10 when the series entered the records
    std::int32_t SeriesScore = 0;  // the series score compared with the records
    int NewSlot = 0;               // the member's line now, 0 when it dropped out
};

// Removes the old line of the member named in `line` (found by name, never
// by a slot remembered from the login: the order changes with every game;
// none for a new player), enters the series score into the records when the
// game completed a series (the member's series score then starts again at
// 0), and inserts the new line by rating: before the first line whose rating
// is lower or equal, or into the first empty slot.
MemberUpdate UpdateMember(ClubFile& club, const MemberLine& line, bool seriesComplete, std::int32_t scoreAfter);

// ---- The club table of the main menu ----

struct ClubTable {
    std::string Heading;                              // a word of the catalogue
    Array1<std::string, ClubMembers> MemberCaptions;  // Windows-1251
    Array1<std::string, 3> RecordCaptions;
};
// `memberWidth` and `recordWidth` give a caption's width in pixels in the
// font of the member buttons and the record panels.
ClubTable MakeClubTable(const ClubFile& club, int clubColumn, const std::function<int(const std::string&)>& memberWidth,
                        const std::function<int(const std::string&)>& recordWidth);

// The top ten window's heading word for the club.
std::string_view TopTenHeading(bool multiplayer);

}  // namespace rovan
