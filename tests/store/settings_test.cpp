/*
 * Tests the text form of the settings. FormatSettings turns a Settings into lines, and
 * ParseSettings reads them back into a Settings while reporting, through SettingsRead, whether the
 * file and its addresses were taken. LinesOf and ParseLines split and join those lines, so a test
 * can edit one line by its 0-based index and parse again. The cases cover the round trip, the
 * packed flag line, lines whose wrong length stops reading or falls back to defaults, the
 * enciphered addresses, font scaling, and LoadSettings and SaveSettings on a temporary folder.
 */
#include "store/settings.h"

#include <gtest/gtest.h>

#include "engine/cp1251.h"
#include "store/file_io.h"
#include "temp_folder.h"

namespace rovan {
namespace {

// Formats the settings and splits the result into lines, so tests can index the file's lines from
// 0 (lines[1] is the file's second line) and compare whole vectors.
std::vector<std::string> LinesOf(const Settings& s) {
    const std::string bytes = FormatSettings(s);
    std::vector<std::string> lines;
    // emplace_back builds an owned std::string from each view, so the returned lines outlive the
    // local bytes they were cut from.
    for (std::string_view line : SplitLines(bytes)) lines.emplace_back(line);
    return lines;
}

// A file of the given lines (1-based `line(n)` edits before joining).
Settings ParseLines(const std::vector<std::string>& lines, SettingsRead* read = nullptr) {
    Settings s;
    // s starts as Settings{}, so any field the parse never reaches keeps its default; several
    // tests rely on this when they compare against Settings{} or against default values.
    const SettingsRead r = ParseSettings(JoinLines(lines), s);
    if (read) *read = r;
    return s;
}

// Moves many fields away from their defaults, so a field that is lost in the round trip shows up
// as a mismatch against Settings{}.
Settings Customised() {
    Settings s;
    s.Language = 1;
    s.SoundOn = false;
    s.MusicOn = true;
    s.GifAnimation = false;
    s.ClubColumn = 2;
    s.Multiplayer = true;
    s.Speed = 6;
    s.WindowSize = 5;
    s.StatRegistered = false;
    s.LikeSent = false;
    s.RadioFromServer = false;
    s.CaptionColour = 7;
    s.NewButtons = true;
    s.PurpleWindows = true;
    s.WindowDesign = 3;
    s.MenuDesign = 1;
    s.TableDesign = 1;
    s.SaluteButtons = false;
    s.SaluteCards = false;
    s.CardFaceSet = 47;
    s.DeckBack = 12;
    s.SameDeck = true;
    s.EralashOn = true;
    s.OrderedMode = true;
    s.LongMatch = true;
    s.ComputerLevel = 1;
    s.DecorFont = "DejaVu Sans";
    s.ConewScale = 150;
    s.SerifScale = 50;
    s.LanAddress = "10.0.0.7";
    s.LanPort = "31000";
    s.Background = 10;
    s.BackgroundColour = 6;
    // The name is held in CP1251; EveryFieldRoundTrips converts it back to check that the
    // non-ASCII letters survive the file.
    s.PlayerName = Utf8ToCp1251("Пётр Ёлкин");
    s.WorldServer = "https://world.example/top?x=1";
    s.PassportNick = "Nick";
    s.PassportCountry = "6-054";
    s.PassportCity = "Tver";
    s.PassportSex = "W";
    // An empty address is part of the round trip as well.
    s.StatServer = "";
    s.GifSave = true;
    s.GifSource = 2;
    s.GifDelay = 5000;
    return s;
}

TEST(SettingsFile, EveryFieldRoundTrips) {
    const Settings written = Customised();
    Settings read;
    const SettingsRead r = ParseSettings(FormatSettings(written), read);
    EXPECT_TRUE(r.FileTaken);
    EXPECT_TRUE(r.AddressesTaken);
    EXPECT_EQ(read, written);
    EXPECT_EQ(Cp1251ToUtf8(read.PlayerName), "Пётр Ёлкин");
    // A full file has 35 lines; ThirtyFourLinesAreIgnoredEntirely shows that one line fewer is
    // refused.
    EXPECT_EQ(LinesOf(written).size(), 35u);
}

TEST(SettingsFile, DefaultsRoundTripAndLineTwoIsTwentyFlags) {
    EXPECT_EQ(ParseLines(LinesOf(Settings{})), Settings{});
    // The second line packs twenty one-character flags; this is the default string.
    EXPECT_EQ(LinesOf(Settings{})[1], "011110141RL010020011");
}

// The marks of the playable cards live one position past the family's twenty
// flags: a file with the marks on is the family's file unchanged, a file with
// them off carries a 21st flag that shorter readers never reach.
TEST(SettingsFile, MarkPlayableTakesAPositionPastTheTwentyFlags) {
    Settings off;
    off.MarkPlayable = false;
    const std::vector<std::string> lines = LinesOf(off);
    EXPECT_EQ(lines.size(), 35u);
    // The same twenty flags with a trailing '0', which makes 21 characters.
    EXPECT_EQ(lines[1], "011110141RL0100200110");
    EXPECT_FALSE(ParseLines(lines).MarkPlayable);
    EXPECT_EQ(ParseLines(lines), off);
    std::vector<std::string> other = LinesOf(Settings{});
    other[1] += "x";  // anything but "0" leaves the marks on
    // The marks default to on, and a 21st character other than '0' keeps them on.
    EXPECT_TRUE(ParseLines(other).MarkPlayable);
}

// With the last line dropped, the 34-line file is refused as a whole: nothing is read, every field
// stays at its default, and FileTaken is false.
TEST(SettingsFile, ThirtyFourLinesAreIgnoredEntirely) {
    std::vector<std::string> lines = LinesOf(Customised());
    lines.pop_back();
    SettingsRead r;
    EXPECT_EQ(ParseLines(lines, &r), Settings{});
    EXPECT_FALSE(r.FileTaken);
}

TEST(SettingsFile, ShortLineTwoLeavesLaterFlagsAtDefaults) {
    std::vector<std::string> lines = LinesOf(Settings{});
    // Eight characters fill positions 0 to 7, which are read here as language, the sound/music
    // code, GIF animation, flying cards, club column, multiplayer, own cursor and speed; the flags
    // from position 8 on are missing and keep their defaults.
    lines[1] = "30020106";
    const Settings s = ParseLines(lines);
    EXPECT_EQ(s.Language, 3);
    EXPECT_FALSE(s.SoundOn);
    EXPECT_FALSE(s.MusicOn);
    EXPECT_FALSE(s.GifAnimation);
    EXPECT_TRUE(s.FlyCards);  // "2" at position 3 leaves the default
    EXPECT_EQ(s.ClubColumn, 1);
    EXPECT_TRUE(s.Multiplayer);
    EXPECT_FALSE(s.OwnCursor);
    EXPECT_EQ(s.Speed, 6);
    EXPECT_EQ(s.WindowSize, 1);
    EXPECT_TRUE(s.StatRegistered);
    EXPECT_TRUE(s.LikeSent);
    EXPECT_TRUE(s.RadioFromServer);
    EXPECT_EQ(s.WindowDesign, 2);
    EXPECT_TRUE(s.SaluteCards);
}

// Position 1 holds one code for two switches: 0 turns both off, 1 turns both on, 2 is sound only
// and 3 is music only; any other character reads as both on.
TEST(SettingsFile, SoundAndMusicCodes) {
    struct Case {
        char code;
        bool sound, music;
    } const cases[] = {
        {'0', false, false}, {'1', true, true}, {'2', true, false}, {'3', false, true}, {'x', true, true}};
    for (const Case& c : cases) {
        std::vector<std::string> lines = LinesOf(Settings{});
        lines[1][1] = c.code;
        const Settings s = ParseLines(lines);
        EXPECT_EQ(s.SoundOn, c.sound) << c.code;
        EXPECT_EQ(s.MusicOn, c.music) << c.code;
        // 'x' reads as both on, and that is written back as '1', so only the four real codes are
        // expected to come back unchanged.
        if (c.code != 'x') {
            EXPECT_EQ(LinesOf(s)[1][1], c.code);
        }
    }
}

// The deck line (index 5) normally has three characters; with two, reading stops there, so the
// earlier lines keep their values while this line and every later one keep the defaults.
TEST(SettingsFile, LineSixOfTwoCharactersStopsReading) {
    std::vector<std::string> lines = LinesOf(Customised());
    lines[5] = "05";
    const Settings s = ParseLines(lines);
    EXPECT_EQ(s.CardFaceSet, 47);  // line 4 came first
    EXPECT_EQ(s.DeckBack, 0);
    EXPECT_FALSE(s.EralashOn);
    EXPECT_EQ(s.DecorFont, Settings{}.DecorFont);
    EXPECT_EQ(s.LanAddress, Settings{}.LanAddress);
    EXPECT_EQ(s.Background, 2);
    EXPECT_EQ(s.PlayerName, "Mr.X");
}

// The deck line is the back as two digits plus 1 or 0 for SameDeck; the background line is the
// background as two digits plus the colour digit, so 10 and 6 give "106".
TEST(SettingsFile, WritingFormsOfDeckAndBackground) {
    struct Case {
        int deck;
        bool same;
        int background, colour;
        const char* line6;
        const char* line22;
    } const cases[] = {
        {7, true, 2, 0, "071", "020"},
        {7, false, 10, 6, "070", "106"},
        {12, true, 1, 3, "121", "013"},
        {12, false, 9, 1, "120", "091"},
    };
    for (const Case& c : cases) {
        Settings s;
        s.DeckBack = static_cast<std::uint8_t>(c.deck);
        s.SameDeck = c.same;
        s.Background = c.background;
        s.BackgroundColour = c.colour;
        const auto lines = LinesOf(s);
        EXPECT_EQ(lines[5], c.line6);
        EXPECT_EQ(lines[21], c.line22);
        const Settings back = ParseLines(lines);
        EXPECT_EQ(back.DeckBack, c.deck);
        EXPECT_EQ(back.SameDeck, c.same);
        EXPECT_EQ(back.Background, c.background);
        EXPECT_EQ(back.BackgroundColour, c.colour);
    }
}

// The country line (index 27) is a continent digit, a dash and three digits. An unknown continent,
// a number past the continent's last country or a non-digit gives "1-001" while reading goes on. A
// length other than five stops reading, so the nick (an earlier line) is kept and the city, sex
// and GIF lines fall back to their defaults.
TEST(SettingsFile, CountryLines) {
    struct Case {
        const char* line;
        const char* country;
        bool readingGoesOn;
    } const cases[] = {
        {"2-051", "2-051", true},   {"2-052", "1-001", true},  // beyond the continent's last country
        {"7-001", "1-001", true},                              // no such continent
        {"1-0x1", "1-001", true},   {"2-51", "1-001", false},  // four characters stop reading
        {"2-0510", "1-001", false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = LinesOf(Customised());
        lines[27] = c.line;
        const Settings s = ParseLines(lines);
        EXPECT_EQ(s.PassportCountry, c.country) << c.line;
        EXPECT_EQ(s.PassportNick, "Nick") << c.line;
        EXPECT_EQ(s.PassportCity, c.readingGoesOn ? "Tver" : "Moscow") << c.line;
        EXPECT_EQ(s.PassportSex, c.readingGoesOn ? "W" : "M") << c.line;
        EXPECT_EQ(s.GifSave, c.readingGoesOn) << c.line;
        EXPECT_EQ(s.GifDelay, c.readingGoesOn ? 5000 : 1000) << c.line;
    }
}

// "F" is not taken as a sex and reads as "M". The GIF line is a single byte, and only the byte
// that the writer produces for true turns GifSave on; another byte, and even the digit '1', read
// as off.
TEST(SettingsFile, SexAndGifByte) {
    std::vector<std::string> lines = LinesOf(Customised());
    lines[29] = "F";
    lines[32] = "\xEB";
    Settings s = ParseLines(lines);
    EXPECT_EQ(s.PassportSex, "M");
    EXPECT_FALSE(s.GifSave);
    lines[32] = "1";
    EXPECT_FALSE(ParseLines(lines).GifSave);
    lines[32] = "\xE8";
    EXPECT_TRUE(ParseLines(lines).GifSave);
    EXPECT_EQ(LinesOf(Customised())[32], "\xE8");
}

// The nick is cut to 12 characters and the city to 15.
TEST(SettingsFile, NickAndCityAreCutAndEmptyLinesStopReading) {
    std::vector<std::string> lines = LinesOf(Customised());
    lines[26] = "ABCDEFGHIJKLMNOP";
    lines[28] = "0123456789ABCDEFGHIJ";
    Settings s = ParseLines(lines);
    EXPECT_EQ(s.PassportNick, "ABCDEFGHIJKL");
    EXPECT_EQ(s.PassportCity, "0123456789ABCDE");

    lines = LinesOf(Customised());
    // An empty line stops reading, so the address just before it is kept, while the port and every
    // later field keep their defaults.
    lines[19] = "";  // the LAN port
    s = ParseLines(lines);
    EXPECT_EQ(s.LanAddress, "10.0.0.7");
    EXPECT_EQ(s.LanPort, "25666");
    EXPECT_EQ(s.Background, 2);
    EXPECT_EQ(s.PassportNick, "Incognito");
}

// The stored form contains neither the plain text nor CR or LF, so any bytes, line breaks
// included, fit on one line of the file; deciphering refuses at least plain text.
TEST(SettingsFile, AddressesAreNotStoredPlainAndSurviveAnyBytes) {
    const std::string address = "http://example.org/\xE8\r\n\x01";
    const std::string stored = EncipherAddress(address);
    EXPECT_EQ(stored.find("example"), std::string::npos);
    EXPECT_EQ(stored.find_first_of("\r\n"), std::string::npos);
    std::string back;
    ASSERT_TRUE(DecipherAddress(stored, back));
    EXPECT_EQ(back, address);
    EXPECT_FALSE(DecipherAddress("plain text", back));
}

// The size is the base size times the named font's percent scale, with halves rounded to even: 11
// at 50% is 5.5, which gives 6, and 13 at 50% is 6.5, which also gives 6. Font names are matched
// exactly, so "Decor" and an empty name give 0.
TEST(SettingsFile, ScaledFontSizeRoundsHalvesToEven) {
    Settings s;
    s.DecorScale = 150;
    EXPECT_EQ(ScaledFontSize(s, 20, "decor"), 30);
    s.DecorScale = 125;
    EXPECT_EQ(ScaledFontSize(s, 20, "decor"), 25);
    s.SerifScale = 50;
    EXPECT_EQ(ScaledFontSize(s, 11, "serif"), 6);  // 5.5
    EXPECT_EQ(ScaledFontSize(s, 13, "serif"), 6);  // 6.5
    EXPECT_EQ(ScaledFontSize(s, 20, "fixed"), 20);
    EXPECT_EQ(ScaledFontSize(s, 20, "Decor"), 0);
    EXPECT_EQ(ScaledFontSize(s, 20, ""), 0);
}

// A file written before the computer players had levels: line 8 is three
// flags and "###". It loads whole, at the standard level; the standard level
// writes the file byte for byte as before, and the expert only changes
// position 3 of line 8.
TEST(SettingsFile, FileWithoutTheLevelLoadsAndTheLevelRoundTrips) {
    // The two address lines are copied from formatted defaults instead of being written out here.
    const std::vector<std::string> old = {"<# General>",
                                          "011110141RL010020011",
                                          "<# Cards>",
                                          "3",
                                          "<# Decks>",
                                          "051",
                                          "<# Individual>",
                                          "110###",
                                          "<# Fonts>",
                                          "Comic Sans MS",
                                          "Comic Sans MS",
                                          "FixedSys",
                                          "Courier New",
                                          "100",
                                          "100",
                                          "100",
                                          "100",
                                          "<# IP & Port>",
                                          "127.0.0.1",
                                          "25666",
                                          "<# Background>",
                                          "020",
                                          "<# Name Of Player>",
                                          "Mr.X",
                                          "<# World Top Ten>",
                                          LinesOf(Settings{})[25],
                                          "Incognito",
                                          "1-001",
                                          "Moscow",
                                          "M",
                                          LinesOf(Settings{})[30],
                                          "<# Save Games as GIF>",
                                          "\xEB",
                                          "1",
                                          "1000"};
    testing::TempFolder folder;
    // LoadSettings reads this file name inside the folder given to it.
    ASSERT_TRUE(WriteWholeFile(folder.Path / "Rovan4.ini", JoinLines(old)));
    Settings s;
    ASSERT_TRUE(LoadSettings(folder.Path, s).FileTaken);
    EXPECT_EQ(s.ComputerLevel, 0);
    EXPECT_TRUE(s.EralashOn);
    EXPECT_TRUE(s.OrderedMode);
    EXPECT_FALSE(s.LongMatch);
    EXPECT_EQ(s.CardFaceSet, 3);
    EXPECT_EQ(s.DeckBack, 5);
    EXPECT_EQ(s.GifDelay, 1000);
    // The loaded settings format back to the old file line for line.
    EXPECT_EQ(LinesOf(s), old);

    s.ComputerLevel = 1;
    std::vector<std::string> expert = old;
    // The expert level writes '1' at position 3 of line index 7, so one '#' drops out.
    expert[7] = "1101##";
    EXPECT_EQ(LinesOf(s), expert);
    ASSERT_TRUE(SaveSettings(folder.Path, s, false).Ok);
    Settings back;
    ASSERT_TRUE(LoadSettings(folder.Path, back).FileTaken);
    EXPECT_EQ(back, s);
    EXPECT_EQ(back.ComputerLevel, 1);

    // Anything else in that place, or a line too short to hold it, is the standard level.
    for (const char* line : {"1100##", "110E##", "110", ""}) {
        // Position 3 counts as the expert level only when it is '1'; any other character, or a
        // line too short to have that position, gives level 0.
        std::vector<std::string> lines = expert;
        lines[7] = line;
        EXPECT_EQ(ParseLines(lines).ComputerLevel, 0) << line;
    }
}

TEST(SettingsFile, LoadAndSave) {
    testing::TempFolder folder;
    Settings s;
    s.Speed = 2;  // anything but the default
    // When there is no file, the settings passed in are reset to the defaults (the Speed of 2 is
    // lost) and FileTaken is false.
    EXPECT_FALSE(LoadSettings(folder.Path, s).FileTaken);
    EXPECT_EQ(s, Settings{});

    EXPECT_TRUE(SaveSettings(folder.Path, Customised(), false).Ok);
    Settings back;
    EXPECT_TRUE(LoadSettings(folder.Path, back).FileTaken);
    EXPECT_EQ(back, Customised());

    // A damaged club file keeps the settings from being written, silently.
    EXPECT_TRUE(SaveSettings(folder.Path, Settings{}, true).Ok);
    // Save still reported Ok although it wrote nothing, so Ok alone does not show whether the file
    // changed.
    EXPECT_TRUE(LoadSettings(folder.Path, back).FileTaken);
    EXPECT_EQ(back, Customised());
}

}  // namespace
}  // namespace rovan
