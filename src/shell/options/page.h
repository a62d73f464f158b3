#pragma once

// One tab of the options dialog. A page builds its controls, each with an
// object name (the row table and the tests find them by it), shows the
// settings in them, sets their captions in the current language, and
// handles the controls that have rules of their own.

#include <QString>
#include <QWidget>
#include <array>
#include <span>
#include <string>
#include <utility>

#include "engine/cards.h"
#include "table/words.h"

class QLabel;

namespace rovan::shell::options {

class OptionsEditor;

class OptionsPage : public QWidget {
public:
    // Builds the page's controls; `name` is the page's own object name.
    OptionsPage(OptionsEditor& editor, const char* name);

    // The controls from the settings. Runs quietly, after every change: it
    // sets only what the settings decide and touches nothing else.
    virtual void Show() {}
    // Once, when the dialog opens, after `Show`.
    virtual void Open() {}
    // Every caption and list item in the current language.
    virtual void Retranslate() = 0;
    // The page's preview picture drawn again, if it has one.
    virtual void DrawPreview() {}

protected:
    OptionsEditor& E;
};

// A fixed caption: the control's object name and its word.
struct Caption {
    const char* Control;
    const char* Word;
};
// Sets each caption under `root`: a group box's title, a button's or label's text.
void SetCaptions(QWidget& root, std::span<const Caption> captions);

// A child widget with an object name.
template <class T, class... Args>
T* Named(const char* name, Args&&... args) {
    auto* widget = new T(std::forward<Args>(args)...);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
QLabel* NewLabel(const char* name, QWidget* parent);

QString Latin(const char* text);
using table::FromCp1251;

// The sample cards of the previews, 63 pixels apart as the table draws them.
inline constexpr int PreviewStep = 63;
inline constexpr std::array<CardCode, 4> PreviewCards = {CardCode{RankChars[7], Hearts}, CardCode{RankKing, Spades},
                                                         CardCode{RankQueen, Diamonds}, CardCode{RankChars[4], Clubs}};

}  // namespace rovan::shell::options
