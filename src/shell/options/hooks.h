#pragma once

// What the options dialog asks of the rest of the program, and how it asks.

#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

namespace rovan::shell {

// What a change in the dialog asks of the rest of the program.
enum class OptionsChange {
    Language,    // every text again (the main window's ApplyLanguage)
    WindowSize,  // the main window takes the new size; the menu is drawn again
    Club,        // the banner and the club table from the other club file
    Menu,        // the menu drawn again (animations, buttons, fonts, designs)
    Table,       // the table takes the options (sound, cards, backs, background, speed, cursor, fonts)
};

struct OptionsHooks {
    std::function<void(OptionsChange)> Apply;
    // The notice of a missing pack ("Can`t find the file" + name).
    std::function<void(const QString&)> Notice;
    // The speed dialog: given the speed, returns the speed chosen.
    std::function<int(int)> ChooseSpeed;
    QSize Screen;             // the screen the window sizes must fit
    bool MenuShown = true;    // "Gif-animation" acts only while the menu shows
    QStringList PackFolders;  // where packs are looked for; empty: beside the program
};

}  // namespace rovan::shell
