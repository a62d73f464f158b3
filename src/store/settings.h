#pragma once

// The one record of every persisted option and its file "Rovan4.ini".
//
// The file is positional: exactly 35 lines of Windows-1251 text, each ended by
// CR LF. Line 2 is a 20-character flag string, line 8 a 6-character per-game
// flag string; the "<# ...>" section lines are for a human reader and are
// never looked at. Reading is all or nothing on the line count, then line by
// line with a check for each; the first failed check stops reading and leaves
// the rest at its defaults. Text fields hold Windows-1251 bytes; the display
// converts them (see cp1251.h).

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "store/messages.h"

namespace rovan {

// The program's number in the maker's family of card games: in file names,
// the club and history files' marks, and requests to the services.
inline constexpr int GameId = 29;

// Plain addresses of the two web services used when the file holds none.
inline constexpr std::string_view DefaultWorldServer = "http://127.0.0.1:8680/world";
inline constexpr std::string_view DefaultStatServer = "http://127.0.0.1:8680/stat";

struct Settings {
    std::uint8_t Language = 0;  // 0..9, the order of the word tables
    bool SoundOn = true;
    bool MusicOn = true;
    bool GifAnimation = true;     // the table's two animated pictures run
    bool FlyCards = true;         // played cards are animated
    std::uint8_t ClubColumn = 1;  // club table third column: 1 score, 2 rating
    bool Multiplayer = false;     // the multiplayer club "Rovan4.net" is active
    bool OwnCursor = true;
    std::uint8_t Speed = 4;       // 1..6
    std::uint8_t WindowSize = 1;  // 1 small, 2 full screen, 3 average 1, 4 average 2, 5 large
    bool StatRegistered = true;   // the first-start report was accepted
    bool LikeSent = true;         // the "I like this game" vote was sent
    bool RadioFromServer = true;
    std::uint8_t CaptionColour = 1;  // 1..7, 1 = as stored
    bool NewButtons = false;
    bool PurpleWindows = false;
    std::uint8_t WindowDesign = 2;  // 1..3, grey design when not purple
    std::uint8_t MenuDesign = 0;    // 0 customizable, 1 purple
    std::uint8_t TableDesign = 0;   // 0 customizable, 1 purple
    bool SaluteButtons = true;
    bool SaluteCards = true;
    bool MarkPlayable = true;      // the table marks the cards the player may play
    std::uint8_t CardFaceSet = 0;  // 0..47
    std::uint8_t DeckBack = 0;     // 0..12
    bool SameDeck = false;
    bool EralashOn = false;
    bool OrderedMode = false;
    bool LongMatch = false;
    // The computer players' level: 0 standard, 1 expert. Kept in position 3
    // of line 8, which the file leaves "#": a file without it reads as
    // standard, and a reader that does not know it passes it by.
    std::uint8_t ComputerLevel = 0;

    // Font roles "decor", "serif", "fixed", "conew": face and size in percent (50..150).
    std::string DecorFont = "Comic Sans MS";
    std::string SerifFont = "Comic Sans MS";
    std::string FixedFont = "FixedSys";
    std::string ConewFont = "Courier New";
    int DecorScale = 100;
    int SerifScale = 100;
    int FixedScale = 100;
    int ConewScale = 100;

    std::string LanAddress = "127.0.0.1";
    std::string LanPort = "25666";  // kept as text, as typed
    int Background = 2;             // 1..10
    int BackgroundColour = 0;       // 0..6
    std::string PlayerName = "Mr.X";

    // Plain addresses in use; the file keeps them in a reversible form of its own.
    std::string WorldServer = std::string(DefaultWorldServer);
    std::string PassportNick = "Incognito";  // at most 12
    std::string PassportCountry = "1-001";   // continent digit, "-", country number
    std::string PassportCity = "Moscow";     // at most 15
    std::string PassportSex = "M";           // "M" or "W"
    std::string StatServer = std::string(DefaultStatServer);

    bool GifSave = false;        // record each game as an animated picture
    std::uint8_t GifSource = 1;  // 1 the main window, 2 the screen area under it
    int GifDelay = 1000;         // ms between frames, 10..5000

    friend bool operator==(const Settings&, const Settings&) = default;
};

// How far a settings file was taken.
struct SettingsRead {
    bool FileTaken = false;       // the file had its 35 lines
    bool AddressesTaken = false;  // reading reached line 26: the addresses came from the file
};

// The codec: bytes of the file to the record and back. `ParseSettings`
// starts from `Settings{}`.
SettingsRead ParseSettings(std::string_view bytes, Settings& settings);
std::string FormatSettings(const Settings& settings);

// The reversible form of a service address in the file.
std::string EncipherAddress(std::string_view plain);
// False when `text` is not a form `EncipherAddress` makes.
bool DecipherAddress(std::string_view text, std::string& plain);

// Whether a passport country code is one the world tables know.
bool ValidCountry(std::string_view code);

inline constexpr std::string_view SettingsFileName = "Rovan4.ini";

// Fills `settings` with the defaults, then with what the file in `folder`
// holds. A missing, unreadable or short file leaves every default.
SettingsRead LoadSettings(const std::filesystem::path& folder, Settings& settings);
// Writes the file whole. Nothing is written while `clubFileFault` is set
// (a damaged club file stops every write of the run); that is no failure.
// On a failure the old file stays and the message "Can`t save options!" is
// returned.
StoreResult SaveSettings(const std::filesystem::path& folder, const Settings& settings, bool clubFileFault);

// A font size for a role: base x the role's scale / 100, halves to even.
// Any role other than "decor", "serif", "fixed", "conew" gives 0.
int ScaledFontSize(const Settings& settings, int base, std::string_view role);

}  // namespace rovan
