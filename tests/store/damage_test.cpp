// Damaged input never crashes a reader: every reader meets truncated files,
// flipped and random bytes, overlong lines and files without line ends, and
// answers with a defined result. Each generated case is one seed.

#include <random>

#include <gtest/gtest.h>

#include "engine/cp1251.h"
#include "store/club.h"
#include "store/file_io.h"
#include "store/history.h"
#include "store/settings.h"

namespace rovan {
namespace {

using Damage = std::string (*)(const std::string&, std::mt19937_64&);

// Returns a uniform index in [0, n); for n == 0 it returns 0 without drawing a number. Callers
// pass size() + 1 to allow a cut or insert point at the very end.
std::size_t Pick(std::mt19937_64& rng, std::size_t n) {
    return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
}

// Each entry makes a damaged copy of a well-formed file and takes all its randomness from the
// generator it is given, so the whole run follows from one seed.
const Damage Damages[] = {
    // Cut anywhere.
    [](const std::string& s, std::mt19937_64& rng) { return s.substr(0, Pick(rng, s.size() + 1)); },
    // A few bytes replaced by any byte.
    [](const std::string& s, std::mt19937_64& rng) {
        std::string d = s;
        // At most three positions are overwritten, and the same one can be hit twice. An empty
        // input comes back unchanged. A drawn byte may equal the old one, so some cases leave the
        // file intact.
        for (int k = 0; k < 3 && !d.empty(); ++k) d[Pick(rng, d.size())] = static_cast<char>(rng());
        return d;
    },
    // Random bytes of the file's size.
    [](const std::string& s, std::mt19937_64& rng) {
        // Only the original's length is kept. Every byte is drawn, so zero bytes and bytes above
        // 0x7F both occur.
        std::string d(s.size(), '\0');
        for (char& c : d) c = static_cast<char>(rng());
        return d;
    },
    // An overlong line inserted.
    [](const std::string& s, std::mt19937_64& rng) {
        std::string d = s;
        // A run of 5000 to 9999 copies of one digit goes in at any point from 0 to size. The run
        // has no line end of its own, so it lengthens whichever line it lands in, or the file's
        // end.
        d.insert(Pick(rng, d.size() + 1), std::string(5000 + Pick(rng, 5000), static_cast<char>('0' + Pick(rng, 10))));
        return d;
    },
    // No line ends at all, or only some of them.
    [](const std::string& s, std::mt19937_64& rng) {
        std::string d;
        // With all set, every CR and LF is dropped. Otherwise each one survives with chance one in
        // three, so a CRLF pair can become a lone CR or a lone LF.
        const bool all = rng() % 2 == 0;
        for (char c : s)
            if ((c != '\r' && c != '\n') || (!all && rng() % 3 == 0)) d += c;
        return d;
    },
    // A line duplicated or dropped.
    [](const std::string& s, std::mt19937_64& rng) {
        auto lines = SplitLines(s);
        // The split lines are copied into a vector of strings so that one can be inserted or
        // erased. JoinLines then rebuilds the text with its own line ends.
        std::vector<std::string> out(lines.begin(), lines.end());
        // With no lines there is nothing to duplicate or drop.
        if (out.empty()) return s;
        const std::size_t i = Pick(rng, out.size());
        // Inserting out[i] before position i doubles line i. The other branch removes it.
        if (rng() % 2) out.insert(out.begin() + static_cast<std::ptrdiff_t>(i), out[i]);
        else out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
        return JoinLines(out);
    },
};

// Six damages at 300 cases each give 1800 reader calls per test.
constexpr int CasesPerDamage = 300;

template <typename Reader>
void ForEachDamage(const std::string& good, Reader read) {
    // One generator runs through all damages in order, so a failing case comes back with the same
    // bytes on every run.
    std::mt19937_64 rng(29);
    for (const Damage damage : Damages)
        for (int k = 0; k < CasesPerDamage; ++k) read(damage(good, rng));
}

// These are the bounds every parsed Settings must keep. Damaged input that leaks any out-of-range
// value into a field fails the test.
bool SettingsInRange(const Settings& s) {
    return s.Language <= 9 && (s.ClubColumn == 1 || s.ClubColumn == 2) && s.Speed >= 1 && s.Speed <= 6 &&
           s.WindowSize >= 1 && s.WindowSize <= 5 && s.CaptionColour >= 1 && s.CaptionColour <= 7 &&
           s.WindowDesign >= 1 && s.WindowDesign <= 3 && s.MenuDesign <= 1 && s.TableDesign <= 1 &&
           s.CardFaceSet <= 47 && s.DeckBack <= 12 && s.DecorScale >= 50 && s.DecorScale <= 150 && s.ConewScale >= 50 &&
           s.ConewScale <= 150 && s.Background >= 1 && s.Background <= 10 && s.BackgroundColour >= 0 &&
           s.BackgroundColour <= 6 && s.PassportNick.size() <= 12 && s.PassportCity.size() <= 15 &&
           (s.PassportSex == "M" || s.PassportSex == "W") && ValidCountry(s.PassportCountry) && s.GifSource >= 1 &&
           s.GifSource <= 2 && s.GifDelay >= 10 && s.GifDelay <= 5000;
}

TEST(Damage, SettingsReaderKeepsEveryFieldInRange) {
    Settings s;
    // A name of bytes above 0x7F and a set flag make the formatted file differ from the defaults,
    // so a fallback to defaults can be told apart from a real read.
    s.PlayerName = "\xC8\xE2\xE0\xED";
    s.GifSave = true;
    ForEachDamage(FormatSettings(s), [](const std::string& bytes) {
        Settings read;
        const SettingsRead r = ParseSettings(bytes, read);
        ASSERT_TRUE(SettingsInRange(read));
        if (!r.FileTaken) {
            ASSERT_EQ(read, Settings{});
        }
    });
}

TEST(Damage, ClubReaderRefusesAnythingChanged) {
    ClubFile club = NewClubFile();
    // One member in slot 1 and one record give the file real data for the damage to hit.
    club.Members[1] = MakeMemberLine("Tester                -0,250000     40      0", EncipherPassword("pw"));
    club.Records[1] = MakeRecordLine("Tester", 120);
    const std::string good = FormatClubFile(club);
    ForEachDamage(good, [&](const std::string& bytes) {
        ClubFile read;
        const ClubCheckResult result = ParseClubFile(bytes, read);
        // Only a file with the same 17 lines passes (a missing last line end is no damage).
        const auto split = SplitLines(bytes);
        // Rejoining the split lines yields good exactly when the damaged bytes still have the same
        // lines. The reader must accept those files and refuse every other one.
        const bool sameLines = JoinLines(std::vector<std::string>(split.begin(), split.end())) == good;
        ASSERT_EQ(result == ClubCheckResult::Ok, sameLines);
        if (result == ClubCheckResult::Ok) {
            // An accepted file must format back to exactly the original bytes.
            ASSERT_EQ(FormatClubFile(read), good);
            // A member read from the file works in a login and an update.
            LoginMember(read, 1, "", "pw");
            // Neither result is checked. The login and the update only have to complete on a
            // member that came from the file.
            UpdateMember(read, MakeMemberLine("Tester", 1.5, 41, 3, "y"), true, 0);
        }
    });
}

TEST(Damage, HistoryReaderAnswersValidOrNot) {
    // All five records share one zeroed time value.
    std::tm when{};
    std::vector<std::string> lines;
    for (int i = 0; i < 5; ++i) {
        HistoryRecord r;
        r.HName = "Player " + std::to_string(i);
        // Results run -40, -23, -6, 11 and 28, and ratings run 0 to 2.8, so both signs appear in
        // the fields.
        r.HRes = i * 17 - 40;
        r.HRei = i * 0.7;
        lines.push_back(HistoryContent(r, when));
    }
    const std::string good = HistoryFileBytes(lines);
    ForEachDamage(good, [&](const std::string& bytes) {
        const HistoryFileCheck check = CheckHistoryBytes(bytes);
        // The record count must always match the returned lines, and a file that is not valid
        // returns no lines at all.
        ASSERT_EQ(check.Records, static_cast<int>(check.DataLines.size()));
        if (!check.Valid) {
            ASSERT_EQ(check.Records, 0);
        }
        // The parser's rows are not checked. It only has to take each kept line and the first 200
        // raw bytes.
        for (const std::string& line : check.DataLines) ParseHistoryLine(line);
        ParseHistoryLine(bytes.substr(0, 200));
        // Whatever was read, appending to it makes a valid file.
        if (check.Valid) {
            // Writing the kept lines into a new file must give one the checker accepts.
            ASSERT_TRUE(CheckHistoryBytes(HistoryFileBytes(check.DataLines)).Valid);
        }
    });
}

TEST(Damage, TextCodecAndLineSplittingTakeAnyBytes) {
    // The sample mixes multibyte text, CRLF, LF and LF CR line ends, and bytes that do not make
    // complete UTF-8 sequences.
    const std::string sample = "Имя\r\nname\n\r\xFF\xC0\x80\xE2\x82";
    ForEachDamage(sample, [](const std::string& bytes) {
        const std::string narrow = Utf8ToCp1251(bytes);
        ASSERT_LE(narrow.size(), bytes.size());
        // Any bytes, read as code-page text, converted to UTF-8 and back, must return unchanged.
        ASSERT_EQ(Utf8ToCp1251(Cp1251ToUtf8(bytes)), bytes);
        std::size_t total = 0;
        for (std::string_view line : SplitLines(bytes)) total += line.size();
        // Line ends are not counted, so the summed line lengths cannot exceed the input.
        ASSERT_LE(total, bytes.size());
        std::string plain;
        // Only the call itself is tested; the output is not looked at.
        DecipherAddress(bytes, plain);
    });
}

}  // namespace
}  // namespace rovan
