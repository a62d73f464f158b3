#include "store/club.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "engine/game_end.h"
#include "store/file_io.h"
#include "store/settings.h"

namespace rovan {

namespace {

constexpr std::size_t ChecksumStart = 10;  // positions 11..28 of line 17

std::string Fitted(std::string_view text, std::size_t width, char fill = ' ') {
    // Cuts to width, then pads with fill: Fitted("Ann", 5) gives "Ann  " and Fitted("Annabel", 5)
    // gives "Annab".
    std::string out(text.substr(0, width));
    out.resize(width, fill);
    return out;
}

// A name on a line of its own: control bytes would break the line structure.
std::string NameField(std::string_view name) {
    std::string field = Fitted(name, 20);
    for (char& c : field)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return field;
}

std::string_view Field(std::string_view text, std::size_t from, std::size_t width) {
    // A start past the end yields an empty view, where substr would throw.
    return from < text.size() ? text.substr(from, width) : std::string_view{};
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// A right-aligned integer field; false when it holds anything else.
bool ParseInteger(std::string_view text, std::int32_t& value) {
    text = Trimmed(text);
    bool negative = false;
    if (!text.empty() && text[0] == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    // At most nine digits, so v * 10 cannot overflow int32. " 1234" gives 1234, while "", "-" and
    // "12a" fail.
    if (text.empty() || text.size() > 9) return false;
    std::int32_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    value = negative ? -v : v;
    return true;
}

std::int32_t IntegerOr0(std::string_view text) {
    std::int32_t value = 0;
    // An unparsable field reads as 0, so an empty "######" score is 0 here.
    return ParseInteger(text, value) ? value : 0;
}

// A rating field "-12,345678": parsed by hand, so the locale of the process
// never changes what a file means.
double ParseRating(std::string_view text) {
    text = Trimmed(text);
    bool negative = false;
    if (!text.empty() && text[0] == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    long long whole = 0, fraction = 0, scale = 1;
    bool inFraction = false;
    for (char c : text) {
        // Only the first comma or point starts the fraction; a second one fails the digit test and
        // the whole field reads 0.0.
        if ((c == ',' || c == '.') && !inFraction) {
            inFraction = true;
        } else if (c >= '0' && c <= '9') {
            if (inFraction) {
                // Fraction digits after the ninth are dropped, and the whole part stops growing at
                // 1e9, so the sums stay within long long.
                if (scale < 1'000'000'000) {
                    fraction = fraction * 10 + (c - '0');
                    scale *= 10;
                }
            } else if (whole < 1'000'000'000) {
                whole = whole * 10 + (c - '0');
            }
        } else {
            return 0.0;
        }
    }
    // "-12,345678" gives whole 12, fraction 345678 and scale 1e6: (12000000 + 345678) / 1e6 =
    // 12.345678, then negated.
    const double value = static_cast<double>(whole * scale + fraction) / static_cast<double>(scale);
    return negative ? -value : value;
}

std::int32_t Clamp(std::int64_t value, std::int64_t low, std::int64_t high) {
    // The value is narrowed to int32 only after it is bounded to [low, high].
    return static_cast<std::int32_t>(value < low ? low : value > high ? high : value);
}

using Sums = std::array<std::int64_t, 3>;

// S1 over all bytes, S2 over the even positions, S3 over the multiples of three.
Sums ClubSums(std::string_view text) {
    Sums s{};
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<std::uint8_t>(text[i]);
        // Positions count from 1, so the second byte goes into S2 and the third into S3.
        const std::size_t position = i + 1;
        s[0] += b;
        if (position % 2 == 0) s[1] += b;
        if (position % 3 == 0) s[2] += b;
    }
    return s;
}

// Each sum is zero-padded to six digits: sums 1234, 56 and 7 give "001234000056000007".
std::string ChecksumText(const Sums& s) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%06lld%06lld%06lld", static_cast<long long>(s[0]),
                  static_cast<long long>(s[1]), static_cast<long long>(s[2]));
    // A sum above 999999 prints more digits, which widens the text.
    return buffer;
}

std::string MarkLineStart() {
    // The mark line must begin with these two bytes, or ParseClubFile answers Incorrect.
    std::string start(1, static_cast<char>(GameId + 100));
    return start + '}';
}

// Lines 1..16 joined without line ends: what the checksums cover.
std::string CheckedText(const ClubFile& club) {
    std::string text;
    // Short lines are padded with '#', so the sums cover exactly the lines FormatClubFile writes.
    for (const MemberLine& m : club.Members) text += Fitted(m.Text, MemberLineLength, '#');
    for (const RecordLine& r : club.Records) text += Fitted(r.Text, RecordLineLength, '#');
    text += Fitted(club.MarkLine, ClubMarkLineLength, '#');
    return text;
}

StoreMessage FileMessage(const char* word, const std::filesystem::path& path) {
    StoreMessage message = StoreMessage::Word(word);
    message.Pieces.push_back({" \"" + path.string() + "\"!", false});
    return message;
}

}  // namespace

// ---- Lines ----

std::string MemberLine::EmptyText() { return std::string(37, '#') + ' ' + std::string(21, '#'); }
// A member line is empty when it is shorter than 37 bytes or its games field ends in '#', as in
// EmptyText.
bool MemberLine::Empty() const { return Text.size() < 37 || Text[36] == '#'; }
std::string MemberLine::Name() const { return Fitted(Text, 20); }
double MemberLine::Rating() const { return ParseRating(Field(Text, 20, 10)); }
std::int32_t MemberLine::Games() const { return IntegerOr0(Field(Text, 30, 7)); }
std::int32_t MemberLine::SeriesScore() const { return IntegerOr0(Field(Text, 38, 6)); }
std::string MemberLine::Password() const { return Fitted(Field(Text, 44, 15), 15); }

CareerValues MemberLine::Career() const {
    CareerValues career;
    career.Name = Name();
    career.GamesBefore = Games();
    career.Score = SeriesScore();
    career.Rating = Rating();
    return career;
}

bool RecordLine::Empty() const {
    std::int32_t score = 0;
    // A record is empty when its score columns 20..25 hold no integer, such as "######".
    return !ParseInteger(Field(Text, 20, 6), score);
}
std::string RecordLine::Name() const { return Fitted(Text, 20); }
std::int32_t RecordLine::Score() const { return IntegerOr0(Field(Text, 20, 6)); }

bool ClubFile::StartsInRussian() const { return !ConfigLine.empty() && ConfigLine[0] == '1'; }
std::string ClubFile::DistributionLabel() const { return std::string(Field(ConfigLine, 6, 3)); }

std::string EncipherPassword(std::string_view password) {
    std::string text;
    for (char c : Fitted(password, 5)) {
        char digits[8];
        // Each of the five characters, padded with spaces, becomes three digits of its byte value
        // plus 234, so the result fills the 15-character password field. A space (32) gives "266".
        std::snprintf(digits, sizeof digits, "%03d", static_cast<std::uint8_t>(c) + 234);
        text += digits;
    }
    return text;
}

RecordLine MakeRecordLine(std::string_view name, std::int32_t score) {
    // The score is clamped so it fits six right-aligned columns.
    return RecordLine{NameField(name) + RightAligned(Clamp(score, -99'999, 999'999), 6)};
}

MemberLine MakeMemberLine(std::string_view profileLine, std::string_view password) {
    // Everything after the name, cut or padded to the 24 columns 20..43, is kept as it stands.
    const std::string_view figures = profileLine.substr(std::min<std::size_t>(20, profileLine.size()));
    return MemberLine{NameField(profileLine) + Fitted(figures, 24) + Fitted(password, 15)};
}

MemberLine MakeMemberLine(std::string_view name, double rating, std::int64_t games, std::int64_t seriesScore,
                          std::string_view password) {
    if (!std::isfinite(rating)) rating = 0.0;
    // Non-finite ratings become 0 and the rest is clamped to ±99.99 so the text keeps its 10
    // columns.
    rating = std::clamp(rating, -99.99, 99.99);
    std::string ratingText = CommaDecimal(rating, 6, 10);
    // A value that rounds to zero from below is written as zero.
    if (ratingText.find_first_of("123456789") == std::string::npos) ratingText = CommaDecimal(0.0, 6, 10);
    // Games are capped at seven columns; the space after them lands in column 37, which Empty
    // checks.
    return MemberLine{NameField(name) + ratingText + RightAligned(Clamp(games, 0, 9'999'999), 7) + " " +
                      RightAligned(Clamp(seriesScore, -99'999, 999'999), 6) + Fitted(password, 15)};
}

// ---- Codec ----

ClubCheckResult ParseClubFile(std::string_view bytes, ClubFile& club) {
    const std::vector<std::string_view> lines = SplitLines(bytes);
    // A wrong line count or line length is Faulty; a wrong mark or wrong sums are Incorrect.
    if (lines.size() != 17) return ClubCheckResult::Faulty;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t want = i < 5 ? MemberLineLength : i < 15 ? RecordLineLength : ClubMarkLineLength;
        if (lines[i].size() != want) return ClubCheckResult::Faulty;
    }
    ClubFile read;
    // Slots are numbered from 1: file line i fills Members[i], and the lines after the members
    // fill Records[1..].
    for (std::size_t i = 1; i <= ClubMembers; ++i) read.Members[i].Text = lines[i - 1];
    for (std::size_t i = 1; i <= ClubRecords; ++i) read.Records[i].Text = lines[4 + i];
    read.MarkLine = lines[15];
    read.ConfigLine = lines[16];
    if (read.MarkLine.substr(0, 2) != MarkLineStart()) return ClubCheckResult::Incorrect;
    if (read.ConfigLine.substr(ChecksumStart) != ChecksumText(ClubSums(CheckedText(read))))
        return ClubCheckResult::Incorrect;
    // `club` is changed only on success; any failure leaves the caller's club as it was.
    club = std::move(read);
    return ClubCheckResult::Ok;
}

std::string FormatClubFile(const ClubFile& club) {
    std::vector<std::string> lines;
    for (const MemberLine& m : club.Members) lines.push_back(Fitted(m.Text, MemberLineLength, '#'));
    for (const RecordLine& r : club.Records) lines.push_back(Fitted(r.Text, RecordLineLength, '#'));
    lines.push_back(Fitted(club.MarkLine, ClubMarkLineLength, '#'));
    // The first ten config positions are kept or padded with '#', and fresh sums follow, so a
    // written file always passes its own check.
    lines.push_back(Fitted(club.ConfigLine, ChecksumStart, '#') + ChecksumText(ClubSums(CheckedText(club))));
    return JoinLines(lines);
}

ClubFile NewClubFile() {
    ClubFile club;
    club.MarkLine = Fitted(MarkLineStart(), ClubMarkLineLength, '#');
    // Position 1 "0": the interface keeps its language; 7..9: our distribution label.
    club.ConfigLine = "0#####rvt#";
    return club;
}

// ---- Files ----

std::filesystem::path ClubFilePath(const std::filesystem::path& dataFolder, bool multiplayer) {
    return dataFolder / (multiplayer ? NetClubFileName : LocalClubFileName);
}

ClubCheck CheckClubFile(const std::filesystem::path& path) {
    ClubCheck check;
    std::error_code error;
    // The error_code form returns false on an error, so a path that cannot be checked counts as
    // missing.
    if (!std::filesystem::exists(path, error)) {
        check.Result = ClubCheckResult::Missing;
        check.Message = FileMessage(WordCantFindFile, path);
        return check;
    }
    // A club file is under 1 000 bytes; a far larger one is damage.
    const std::optional<std::string> bytes = ReadWholeFile(path, 1u << 16);
    // A read that returns nothing counts as Faulty.
    check.Result = bytes ? ParseClubFile(*bytes, check.Club) : ClubCheckResult::Faulty;
    if (check.Result != ClubCheckResult::Ok) {
        check.Club = ClubFile{};
        check.Message = FileMessage(WordIncorrectFile, path);
        return check;
    }
    // The file is replaced through a new file in its folder: both must be
    // writable. A file or folder that nobody may write is marked read-only by
    // its owner, and is respected as such even by the superuser.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    const auto writable = [](const std::filesystem::path& p) {
        std::error_code statusError;
        const auto perms = std::filesystem::status(p, statusError).permissions();
        const auto anyWrite = std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                              std::filesystem::perms::others_write;
        return ::access(p.c_str(), W_OK) == 0 && !statusError && (perms & anyWrite) != std::filesystem::perms::none;
    };
    if (!writable(path) || !writable(folder)) {
        // Unlike the failures above, BadAttributes keeps the parsed Club.
        check.Result = ClubCheckResult::BadAttributes;
        check.Message = StoreMessage::Word(WordTheFile);
        check.Message.Pieces.push_back({" \"" + path.string() + "\"", false});
        check.Message.Pieces.push_back({WordIncorrectAttributes, true});
        check.Message.Pieces.push_back({"\n", false});
        check.Message.Pieces.push_back({WordWorkIncorrect, true});
    }
    return check;
}

StoreResult WriteClubFile(const std::filesystem::path& path, const ClubFile& club) {
    if (WriteWholeFile(path, FormatClubFile(club))) return {};
    return StoreResult::Failed(WordDiskWriteError);
}

// ---- Member login ----

MemberLogin LoginMember(const ClubFile& club, int slot, std::string_view name, std::string_view password,
                        std::string_view passwordAgain) {
    MemberLogin login;
    const auto refuse = [&](LoginResult result, const char* word) {
        login.Result = result;
        login.Message = StoreMessage::Word(word);
        return login;
    };
    // A slot in range logs in an existing member; any other slot creates a new name.
    if (slot >= 1 && slot <= ClubMembers) {
        // Slots that hold no line or a blank name are refused before the password is compared.
        const MemberLine& member = club.Members[static_cast<std::size_t>(slot)];
        if (member.Empty() || Trimmed(member.Name()).empty())
            return refuse(LoginResult::IncorrectName, WordIncorrectName);
        if (EncipherPassword(password) != member.Password())
            return refuse(LoginResult::IncorrectPassword, WordIncorrectPassword);
        login.ProfileSlot = slot;
        login.ProfileName = member.Name();
        login.Password = member.Password();
        login.Career = member.Career();
    } else {
        // Typed names are cut to 20 bytes, the width of the name field.
        const std::string typed(name.substr(0, 20));
        if (Trimmed(typed).empty()) return refuse(LoginResult::IncorrectName, WordIncorrectName);
        // A line break or a tab would be lost in the file's line; the name
        // read back would no longer be the name typed.
        for (char c : typed)
            if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F')
                return refuse(LoginResult::IncorrectName, WordIncorrectName);
        // A name already used by a member is refused; FindMember ignores trailing spaces.
        if (FindMember(club, typed) != 0) return refuse(LoginResult::NameTaken, WordNameTaken);
        // Only the first five characters count, as in EncipherPassword.
        if (Fitted(password, 5) != Fitted(passwordAgain, 5))
            return refuse(LoginResult::PasswordsDiffer, WordPasswordsDiffer);
        // A new name gets GuestSlot and a career carrying only its name.
        login.ProfileSlot = GuestSlot;
        login.ProfileName = NameField(typed);
        login.Password = EncipherPassword(password);
        login.Career.Name = login.ProfileName;
    }
    // PlayerName is the 20-byte profile name without its trailing spaces.
    std::string shown = login.ProfileName;
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    login.PlayerName = shown;
    return login;
}

int FindMember(const ClubFile& club, std::string_view name) {
    name = name.substr(0, 20);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    // A blank name never matches, so 0 always means "not found".
    if (name.empty()) return 0;
    for (int i = 1; i <= ClubMembers; ++i) {
        const MemberLine& member = club.Members[static_cast<std::size_t>(i)];
        std::string own = member.Name();
        while (!own.empty() && own.back() == ' ') own.pop_back();
        // Stored "Ann" padded with spaces matches "Ann"; empty lines are skipped.
        if (!member.Empty() && own == name) return i;
    }
    return 0;
}

// ---- Member update ----

MemberUpdate UpdateMember(ClubFile& club, const MemberLine& newLine, bool seriesComplete, std::int32_t scoreAfter) {
    MemberUpdate update;
    MemberLine line = newLine;

    // Removes the member's old line by shifting later lines up and blanking the last slot, so no
    // name stays in two slots.
    if (const int slot = FindMember(club, line.Name()); slot > 0) {
        for (int i = slot; i < ClubMembers; ++i)
            club.Members[static_cast<std::size_t>(i)] = club.Members[static_cast<std::size_t>(i + 1)];
        club.Members[ClubMembers] = MemberLine{};
    }

    if (seriesComplete) {
        update.SeriesScore = scoreAfter;
        for (int r = 1; r <= ClubRecords; ++r) {
            const RecordLine& record = club.Records[static_cast<std::size_t>(r)];
            // Stops at the first slot that is empty or holds a score not above the new one, so
            // ties go above the older record. With scores 50, 40, 30, a new 40 takes slot 2 and
            // the old 40 moves to slot 3; the tenth record falls off. When every slot holds a
            // higher score, SeriesPlace keeps its default.
            if (!record.Empty() && record.Score() > scoreAfter) continue;
            for (int k = ClubRecords; k > r; --k)
                club.Records[static_cast<std::size_t>(k)] = club.Records[static_cast<std::size_t>(k - 1)];
            club.Records[static_cast<std::size_t>(r)] = MakeRecordLine(line.Name(), scoreAfter);
            update.SeriesPlace = r;
            break;
        }
        // The next series starts from nothing.
        line.Text.replace(38, 6, RightAligned(0, 6));
    }

    const double rating = line.Rating();
    for (int i = 1; i <= ClubMembers; ++i) {
        const MemberLine& there = club.Members[static_cast<std::size_t>(i)];
        // Members are placed by rating the same way; when every slot holds a higher rating, the
        // line is not stored and NewSlot keeps its default.
        if (!there.Empty() && there.Rating() > rating) continue;
        for (int k = ClubMembers; k > i; --k)
            club.Members[static_cast<std::size_t>(k)] = club.Members[static_cast<std::size_t>(k - 1)];
        club.Members[static_cast<std::size_t>(i)] = line;
        update.NewSlot = i;
        break;
    }
    return update;
}

// ---- Club table ----

namespace {

// Removes name characters from the 20th backwards until the caption fits;
// when a removed character was more than filling, the last three kept
// characters become "...".
std::string Shortened(const std::string& name, const std::string& rest, int limit,
                      const std::function<int(const std::string&)>& width) {
    std::size_t kept = name.size();
    bool lost = false;
    // Without a width function nothing is cut.
    while (kept > 0 && width && width(name.substr(0, kept) + rest) > limit) {
        const char c = name[kept - 1];
        // Spaces and '#' are filler; cutting only those adds no "...".
        if (c != ' ' && c != '#') lost = true;
        --kept;
    }
    std::string shown = name.substr(0, kept);
    if (lost) {
        // "Alexander" cut to "Alexan" becomes "Ale..."; fewer than three kept characters become
        // "...".
        if (shown.size() >= 3) shown.replace(shown.size() - 3, 3, "...");
        else shown = "...";
    }
    return shown + rest;
}

}  // namespace

ClubTable MakeClubTable(const ClubFile& club, int clubColumn, const std::function<int(const std::string&)>& memberWidth,
                        const std::function<int(const std::string&)>& recordWidth) {
    ClubTable table;
    // Column 2 shows games and rating; any other value shows games and series score.
    table.Heading =
        clubColumn == 2 ? " The members of club    Games   Rating " : " The members of club    Games    Score ";
    for (std::size_t i = 1; i <= ClubMembers; ++i) {
        const MemberLine& m = club.Members[i];
        std::string rest;
        if (clubColumn == 2) {
            rest = "  " + (m.Empty() ? std::string("###") : std::string(Field(m.Text, 30, 7))) + "  " +
                   (m.Empty() ? std::string("######") : CommaDecimal(m.Rating(), 2, 6));
        } else {
            // Games are shown modulo 20, so 47 shows as 7.
            rest = "    " + (m.Empty() ? std::string("###") : RightAligned(m.Games() % 20, 3)) + "    " +
                   std::string(Field(m.Text, 38, 6));
        }
        table.MemberCaptions[i] = Shortened(m.Name(), rest, 361, memberWidth);
    }
    // Only the first three records get captions.
    for (std::size_t i = 1; i <= 3; ++i) {
        const RecordLine& r = club.Records[i];
        table.RecordCaptions[i] =
            Shortened(r.Name(), "  " + std::string(Trimmed(Field(r.Text, 20, 6))), 251, recordWidth);
    }
    return table;
}

std::string_view TopTenHeading(bool multiplayer) {
    // The same texts as the last two views of the world lists window.
    return multiplayer ? "WINDOWS. NET GAMES" : "WINDOWS. LOCAL GAMES WITH PC";
}

}  // namespace rovan
