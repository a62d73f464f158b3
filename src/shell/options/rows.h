#pragma once

// The options that need no rule of their own, one row each: the control (by
// its object name), the settings field it shows and what a change applies.
// Every row is wired the same way: when the dialog opens the control shows
// the field; a change writes the field at once, every page shows the settings
// again (that is how "Save games as GIFs" enables its two controls and
// "Ordered Rovan" switches the choice group), and then the row's effects
// apply. Controls with rules of their own (the language and window size, the
// card sets and backs with "Modification", the choice group, the fonts, the
// backgrounds, the designs, the speed and the passport) keep their handlers
// on their pages.

#include <array>
#include <cstdint>

#include "store/settings.h"

class QWidget;

namespace rovan::shell::options {

class OptionsEditor;

// What a change applies after writing its field, in this order.
enum Effect : unsigned {
    NoEffect = 0,
    OwnButtons = 1u << 0,    // the dialog's own card-style buttons take the style
    MenuRedrawn = 1u << 1,   // the menu drawn again
    ClubReloaded = 1u << 2,  // the banner and the club table from the other club file
    TableOptions = 1u << 3,  // the table takes the options
};

// How a control shows its field.
enum class Shows {
    Check,   // a check box, or a radio button beside `Other`: checked is the flag
    List,    // a combo box: the field is the position + `Low`
    Number,  // a spin box: the field, within Low..High
};

// A field of the settings record, read and written as a number (a flag is 0 or 1).
class Field {
public:
    constexpr Field(bool Settings::*flag) : Flag(flag) {}
    constexpr Field(std::uint8_t Settings::*byte) : Byte(byte) {}
    constexpr Field(int Settings::*number) : Number(number) {}

    int Get(const Settings& s) const;
    void Set(Settings& s, int value) const;

private:
    bool Settings::*Flag = nullptr;
    std::uint8_t Settings::*Byte = nullptr;
    int Settings::*Number = nullptr;
};

struct OptionRow {
    const char* Control;  // the control's object name
    Shows Kind;
    Field Setting;
    unsigned Effects;
    int Low = 0;
    int High = 0;
    // A radio button: its partner in the group, checked when the flag is off.
    const char* Other = nullptr;
};

inline constexpr std::array<OptionRow, 16> OptionRows = {{
    // General: the "Multimedia" group and the club.
    {"CheckMultiplayer", Shows::Check, &Settings::Multiplayer, ClubReloaded},
    {"CheckSound", Shows::Check, &Settings::SoundOn, TableOptions},
    {"CheckMusic", Shows::Check, &Settings::MusicOn, NoEffect},  // the music player is not part of this program
    // Disabled while the menu is not shown: the animations are not on the screen.
    {"CheckGifAnimation", Shows::Check, &Settings::GifAnimation, MenuRedrawn},
    {"CheckFly", Shows::Check, &Settings::FlyCards, TableOptions},
    {"CheckCursor", Shows::Check, &Settings::OwnCursor, TableOptions},
    {"CheckNewButtons", Shows::Check, &Settings::NewButtons, OwnButtons | MenuRedrawn | TableOptions},
    {"CheckMarkPlayable", Shows::Check, &Settings::MarkPlayable, TableOptions},
    // Game: the choice group below switches its form ("Eralash" or "Duration").
    {"CheckOrdered", Shows::Check, &Settings::OrderedMode, NoEffect},
    // Game: the computer players' level, "Standard" or "Expert", from their next card.
    {"ComboLevel", Shows::List, &Settings::ComputerLevel, TableOptions, 0},
    // Save games: taken by the next recording. The box enables the other two.
    {"CheckGifSave", Shows::Check, &Settings::GifSave, NoEffect},
    {"ComboGifSource", Shows::List, &Settings::GifSource, NoEffect, 1},
    {"SpinGifDelay", Shows::Number, &Settings::GifDelay, NoEffect, 10, 5000},
    // DLL: where the list of radio stations is read.
    {"RadioServer", Shows::Check, &Settings::RadioFromServer, NoEffect, 0, 0, "RadioDisk"},
    // Design: the salute effects.
    {"CheckSaluteButtons", Shows::Check, &Settings::SaluteButtons, NoEffect},
    {"CheckSaluteCards", Shows::Check, &Settings::SaluteCards, NoEffect},
}};

// Connects every row's control under `root` to the editor; a control the
// table names and `root` lacks is a fault of the program (it stops).
void ConnectRows(QWidget& root, OptionsEditor& editor);
// Every row's control under `root` shows its field. Run it quietly.
void ShowRows(QWidget& root, const Settings& s);

}  // namespace rovan::shell::options
