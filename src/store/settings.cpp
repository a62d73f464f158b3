/*
 * Reads and writes the 35-line settings file. FormatSettings emits a fixed list of lines with
 * section heading lines between the values. ParseSettings starts from a default Settings and takes
 * each value back by its line number, so positions in the two must match; a value that fails its
 * check keeps the default. LoadSettings and SaveSettings join this to the file, each trying the
 * read or the write twice.
 */
#include "store/settings.h"

#include <array>

#include "store/file_io.h"

namespace rovan {

namespace {

constexpr std::size_t SettingsLines = 35;

// A plain decimal number of at most nine digits, inside [low, high].
bool ParseNumber(std::string_view text, int low, int high, int& value) {
    // Nine digits at most keep v below one billion, inside int. No sign or space is accepted, and
    // "050" reads as 50.
    if (text.empty() || text.size() > 9) return false;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v < low || v > high) return false;
    value = v;
    return true;
}

template <typename T>
void TakeNumber(std::string_view text, int low, int high, T& field) {
    int v = 0;
    // On failure the field keeps its value, which in ParseSettings is the default.
    if (ParseNumber(text, low, high, v)) field = static_cast<T>(v);
}

// A field on a line of its own: line ends inside it would shift every later line.
std::string OneLine(std::string_view text) {
    std::string line(text);
    for (char& c : line)
        if (c == '\r' || c == '\n') c = ' ';
    return line;
}

char Flag(bool on) { return on ? '1' : '0'; }

char Digit(int value, int low, int high, int fallback) {
    // An out-of-range value writes the fallback instead: a Speed of 9 is written as "4".
    return static_cast<char>('0' + (value >= low && value <= high ? value : fallback));
}

std::string TwoDigits(int value) {
    // Meant for 0 to 99, which the callers ensure by clamping first: 7 gives "07".
    return std::string{static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

int Clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

// Line 2, the general flags; a position is read only when the line reaches it.
void ParseGeneralFlags(std::string_view line, Settings& s) {
    // Past the end of the line, at gives '\0', which matches no test, so a short line leaves the
    // later defaults.
    const auto at = [&](std::size_t i) { return i < line.size() ? line[i] : '\0'; };
    if (at(0) >= '0' && at(0) <= '9') s.Language = static_cast<std::uint8_t>(at(0) - '0');
    // One digit holds both sounds: 0 neither, 1 both, 2 sound only, 3 music only, as GeneralFlags
    // writes it; any other character leaves both.
    switch (at(1)) {
        case '0':
            s.SoundOn = false;
            s.MusicOn = false;
            break;
        case '1':
            s.SoundOn = true;
            s.MusicOn = true;
            break;
        case '2':
            s.SoundOn = true;
            s.MusicOn = false;
            break;
        case '3':
            s.SoundOn = false;
            s.MusicOn = true;
            break;
        default: break;
    }
    if (at(2) == '0') s.GifAnimation = false;
    if (at(3) == '0') s.FlyCards = false;
    if (at(4) == '2') s.ClubColumn = 2;
    if (at(5) == '1') s.Multiplayer = true;
    if (at(6) == '0') s.OwnCursor = false;
    if (at(7) >= '1' && at(7) <= '6') s.Speed = static_cast<std::uint8_t>(at(7) - '0');
    if (at(8) >= '1' && at(8) <= '5') s.WindowSize = static_cast<std::uint8_t>(at(8) - '0');
    // These positions are decided whenever the line reaches them: any character other than the one
    // tested for sets them false. For RadioFromServer, "0" means true.
    if (line.size() > 9) s.StatRegistered = at(9) == 'R';
    if (line.size() > 10) s.LikeSent = at(10) == 'L';
    if (line.size() > 11) s.RadioFromServer = at(11) == '0';
    if (at(12) >= '1' && at(12) <= '7') s.CaptionColour = static_cast<std::uint8_t>(at(12) - '0');
    if (line.size() > 13) s.NewButtons = at(13) == '1';
    if (line.size() > 14) s.PurpleWindows = at(14) == '1';
    if (at(15) >= '1' && at(15) <= '3') s.WindowDesign = static_cast<std::uint8_t>(at(15) - '0');
    if (at(16) == '0' || at(16) == '1') s.MenuDesign = static_cast<std::uint8_t>(at(16) - '0');
    if (at(17) == '0' || at(17) == '1') s.TableDesign = static_cast<std::uint8_t>(at(17) - '0');
    if (at(18) == '0' || at(18) == '1') s.SaluteButtons = at(18) == '1';
    if (at(19) == '0' || at(19) == '1') s.SaluteCards = at(19) == '1';
    // Beyond the twenty positions of the family's games: a "0" turns the marks
    // of the playable cards off. Readers that know twenty positions stop before it.
    if (at(20) == '0') s.MarkPlayable = false;
}

std::string GeneralFlags(const Settings& s) {
    // Every one of the twenty positions is overwritten; "#" also stays the written mark for an
    // unset StatRegistered or LikeSent.
    std::string line(20, '#');
    line[0] = Digit(s.Language, 0, 9, 0);
    line[1] = s.SoundOn && s.MusicOn ? '1' : s.SoundOn ? '2' : s.MusicOn ? '3' : '0';
    line[2] = Flag(s.GifAnimation);
    line[3] = Flag(s.FlyCards);
    line[4] = s.ClubColumn == 2 ? '2' : '1';
    line[5] = Flag(s.Multiplayer);
    line[6] = Flag(s.OwnCursor);
    line[7] = Digit(s.Speed, 1, 6, 4);
    line[8] = Digit(s.WindowSize, 1, 5, 1);
    line[9] = s.StatRegistered ? 'R' : '#';
    line[10] = s.LikeSent ? 'L' : '#';
    line[11] = s.RadioFromServer ? '0' : '1';
    line[12] = Digit(s.CaptionColour, 1, 7, 1);
    line[13] = Flag(s.NewButtons);
    line[14] = Flag(s.PurpleWindows);
    line[15] = Digit(s.WindowDesign, 1, 3, 2);
    line[16] = Digit(s.MenuDesign, 0, 1, 0);
    line[17] = Digit(s.TableDesign, 0, 1, 0);
    line[18] = Flag(s.SaluteButtons);
    line[19] = Flag(s.SaluteCards);
    // Written only when it differs from the default: a file with the marks on
    // stays exactly as the family's other games write it.
    if (!s.MarkPlayable) line += '0';
    return line;
}

// The highest country number of each continent 1..6.
constexpr std::array<int, 6> LastCountry = {48, 51, 35, 14, 23, 54};

constexpr char HexDigits[] = "0123456789ABCDEF";

// Upper-case digits only, as EncipherAddress writes them; -1 marks any other character.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The address cipher turns byte i into (byte + 17 + 7 i) mod 256 as two hex
// digits behind a "~", so an empty address still makes a non-empty line.
std::uint8_t CipherShift(std::size_t i) { return static_cast<std::uint8_t>(17 + 7 * (i % 256)); }

}  // namespace

std::string EncipherAddress(std::string_view plain) {
    std::string text = "~";
    // The single byte 'A' (65) becomes 65 + 17 = 82 = 0x52, giving "~52". The uint8_t casts make
    // the sum wrap modulo 256.
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const auto v = static_cast<std::uint8_t>(static_cast<std::uint8_t>(plain[i]) + CipherShift(i));
        text += HexDigits[v >> 4];
        text += HexDigits[v & 15];
    }
    return text;
}

bool DecipherAddress(std::string_view text, std::string& plain) {
    // A valid text is the "~" followed by whole digit pairs, hence an odd length. On failure plain
    // is left untouched.
    if (text.empty() || text[0] != '~' || text.size() % 2 != 1) return false;
    std::string out;
    for (std::size_t i = 1; i < text.size(); i += 2) {
        const int high = HexValue(text[i]), low = HexValue(text[i + 1]);
        if (high < 0 || low < 0) return false;
        const std::size_t k = (i - 1) / 2;
        // Subtracting the same shift for pair k undoes EncipherAddress: "~52" gives 82 - 17 = 65.
        out += static_cast<char>(static_cast<std::uint8_t>(high * 16 + low - CipherShift(k)));
    }
    plain = std::move(out);
    return true;
}

bool ValidCountry(std::string_view code) {
    // A continent digit 1 to 6, a dash, and three digits no higher than that continent's
    // LastCountry: "3-035" passes, "3-036" does not.
    if (code.size() != 5 || code[0] < '1' || code[0] > '6' || code[1] != '-') return false;
    int number = 0;
    return ParseNumber(code.substr(2), 0, LastCountry[static_cast<std::size_t>(code[0] - '1')], number);
}

SettingsRead ParseSettings(std::string_view bytes, Settings& s) {
    s = Settings{};
    SettingsRead read;
    const std::vector<std::string_view> lines = SplitLines(bytes);
    // Fewer than 35 lines leaves every setting at its default and FileTaken false.
    if (lines.size() < SettingsLines) return read;
    read.FileTaken = true;
    const auto line = [&](std::size_t n) { return lines[n - 1]; };

    ParseGeneralFlags(line(2), s);
    TakeNumber(line(4), 0, 47, s.CardFaceSet);
    if (line(6).size() < 3) return read;
    TakeNumber(line(6).substr(0, 2), 0, 12, s.DeckBack);
    s.SameDeck = line(6)[2] == '1';
    const std::string_view game = line(8);
    s.EralashOn = game.size() > 0 && game[0] == '1';
    s.OrderedMode = game.size() > 1 && game[1] == '1';
    s.LongMatch = game.size() > 2 && game[2] == '1';
    // Only a '1' chooses level 1, matching FormatSettings, which writes '1' there only for that
    // level.
    s.ComputerLevel = game.size() > 3 && game[3] == '1' ? 1 : 0;

    // From here on the first line that fails its check ends reading.
    std::string* const fonts[] = {&s.DecorFont, &s.SerifFont, &s.FixedFont, &s.ConewFont};
    for (std::size_t i = 0; i < 4; ++i) {
        if (line(10 + i).size() < 2) return read;
        *fonts[i] = line(10 + i);
    }
    int* const scales[] = {&s.DecorScale, &s.SerifScale, &s.FixedScale, &s.ConewScale};
    for (std::size_t i = 0; i < 4; ++i) {
        if (line(14 + i).empty()) return read;
        TakeNumber(line(14 + i), 50, 150, *scales[i]);
    }
    // Heading lines such as 18, 21 and 23 are checked only for being non-empty, not for their
    // text.
    if (line(18).empty()) return read;
    s.LanAddress = line(19);
    if (line(20).empty()) return read;
    s.LanPort = line(20);
    if (line(21).empty() || line(22).empty()) return read;
    TakeNumber(line(22).substr(0, 2), 1, 10, s.Background);
    if (line(22).size() >= 3) TakeNumber(line(22).substr(2, 1), 0, 6, s.BackgroundColour);
    if (line(23).empty() || line(24).empty()) return read;
    s.PlayerName = line(24);

    if (line(26).empty()) return read;
    read.AddressesTaken = true;
    DecipherAddress(line(26), s.WorldServer);
    if (line(27).empty()) return read;
    s.PassportNick = line(27).substr(0, 12);
    // A line that is not exactly five characters ends reading; a five-character code that fails
    // ValidCountry only keeps the default.
    if (line(28).size() != 5) return read;
    if (ValidCountry(line(28))) s.PassportCountry = line(28);
    if (line(29).empty()) return read;
    s.PassportCity = line(29).substr(0, 15);
    if (line(30).empty()) return read;
    s.PassportSex = line(30) == "W" ? "W" : "M";
    DecipherAddress(line(31), s.StatServer);
    s.GifSave = line(33) == "\xE8";
    TakeNumber(line(34), 1, 2, s.GifSource);
    TakeNumber(line(35), 10, 5000, s.GifDelay);
    return read;
}

std::string FormatSettings(const Settings& s) {
    std::string game = "######";
    game[0] = Flag(s.EralashOn);
    game[1] = Flag(s.OrderedMode);
    game[2] = Flag(s.LongMatch);
    if (s.ComputerLevel == 1) game[3] = '1';  // the standard level leaves the "#"
    // These 35 entries must stay in the order ParseSettings reads. OneLine and the clamps keep
    // each value on its own line and inside the range the reader accepts.
    const std::vector<std::string> lines = {
        "<# General>",
        GeneralFlags(s),
        "<# Cards>",
        std::to_string(Clamp(s.CardFaceSet, 0, 47)),
        "<# Decks>",
        TwoDigits(Clamp(s.DeckBack, 0, 12)) + Flag(s.SameDeck),
        "<# Individual>",
        game,
        "<# Fonts>",
        OneLine(s.DecorFont),
        OneLine(s.SerifFont),
        OneLine(s.FixedFont),
        OneLine(s.ConewFont),
        std::to_string(Clamp(s.DecorScale, 50, 150)),
        std::to_string(Clamp(s.SerifScale, 50, 150)),
        std::to_string(Clamp(s.FixedScale, 50, 150)),
        std::to_string(Clamp(s.ConewScale, 50, 150)),
        "<# IP & Port>",
        OneLine(s.LanAddress),
        OneLine(s.LanPort),
        "<# Background>",
        TwoDigits(Clamp(s.Background, 1, 10)) + Digit(s.BackgroundColour, 0, 6, 0),
        "<# Name Of Player>",
        OneLine(s.PlayerName),
        "<# World Top Ten>",
        EncipherAddress(s.WorldServer),
        OneLine(s.PassportNick.substr(0, 12)),
        OneLine(s.PassportCountry),
        OneLine(s.PassportCity.substr(0, 15)),
        OneLine(s.PassportSex),
        EncipherAddress(s.StatServer),
        "<# Save Games as GIF>",
        s.GifSave ? "\xE8" : "\xEB",
        std::to_string(Clamp(s.GifSource, 1, 2)),
        std::to_string(Clamp(s.GifDelay, 10, 5000)),
    };
    return JoinLines(lines);
}

SettingsRead LoadSettings(const std::filesystem::path& folder, Settings& settings) {
    settings = Settings{};
    const std::filesystem::path path = folder / SettingsFileName;
    std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) bytes = ReadWholeFile(path);  // a second attempt, as for a file busy a moment
    // When both reads fail, the settings stay at their defaults and an empty SettingsRead is
    // returned.
    if (!bytes) return {};
    return ParseSettings(*bytes, settings);
}

StoreResult SaveSettings(const std::filesystem::path& folder, const Settings& settings, bool clubFileFault) {
    // With clubFileFault set, nothing is written and the result is still Ok.
    if (clubFileFault) return {};
    const std::string bytes = FormatSettings(settings);
    const std::filesystem::path path = folder / SettingsFileName;
    if (WriteWholeFile(path, bytes) || WriteWholeFile(path, bytes)) return {};
    return StoreResult::Failed(WordCantSaveOptions);
}

int ScaledFontSize(const Settings& settings, int base, std::string_view role) {
    int scale = 0;
    if (role == "decor") scale = settings.DecorScale;
    else if (role == "serif") scale = settings.SerifScale;
    else if (role == "fixed") scale = settings.FixedScale;
    else if (role == "conew") scale = settings.ConewScale;
    else return 0;
    // An unknown role has already returned 0. The product is taken in long long so that a large
    // base cannot overflow int.
    const long long x = static_cast<long long>(base) * scale;
    long long q = x / 100, r = x % 100;
    if (r < 0) {
        r += 100;
        --q;
    }  // floor division for negative bases
    // Rounds base times scale over 100 to nearest, halves to even. 13 at 150 is 1950: q 19, r 50,
    // q odd, so 20. 11 at 150 is 1650: q 16, r 50, stays 16. -13 at 150 gives q -20 and r 50 after
    // the correction, and stays -20.
    if (r > 50 || (r == 50 && q % 2 != 0)) ++q;
    return static_cast<int>(q);
}

}  // namespace rovan
