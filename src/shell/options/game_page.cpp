/*
 * Shows the game options: the ordered mode check box, one pair of radio buttons whose meaning
 * depends on that mode, and the computer level list. Show retitles the pair for the mode in the
 * record and checks the matching button. A toggled button goes to Chosen, which writes the field
 * the pair stands for in that mode.
 */
#include "shell/options/pages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "lang/qword.h"
#include "shell/options/editor.h"

namespace rovan::shell::options {

using lang::W;

namespace {

constexpr std::array<Caption, 3> Captions = {{
    {"GroupMain", "Main"},
    {"CheckOrdered", "Ordered Rovan"},
    {"LabelLevel", "Computer players"},
}};

}  // namespace

GamePage::GamePage(OptionsEditor& editor) : OptionsPage(editor, "PageGame") {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    auto* main = Named<QGroupBox>("GroupMain", this);
    auto* mainItems = new QVBoxLayout(main);
    mainItems->addWidget(Named<QCheckBox>("CheckOrdered", main));
    Choice = Named<QGroupBox>("GroupChoice", main);
    auto* items = new QVBoxLayout(Choice);
    auto* group = new QButtonGroup(this);
    // The first item sets the field the group stands for, the second clears it.
    for (int k = 0; k < 2; ++k) {
        // Button id 0 is the "on" choice, which Chosen writes as true.
        auto* item = Named<QRadioButton>(k == 0 ? "RadioChoiceOn" : "RadioChoiceOff", Choice);
        Items[static_cast<std::size_t>(k)] = item;
        group->addButton(item, k);
        items->addWidget(item);
    }
    mainItems->addWidget(Choice);
    column->addWidget(main);
    // The computer players' level: the list's position is the level.
    auto* levelRow = new QHBoxLayout;
    levelRow->addWidget(NewLabel("LabelLevel", this));
    Level = Named<QComboBox>("ComboLevel", this);
    // Both level entries get their text in Retranslate: "Standard" at 0 and "Expert" at 1.
    Level->addItem(QString());
    Level->addItem(QString());
    levelRow->addWidget(Level);
    levelRow->addStretch(1);
    column->addLayout(levelRow);
    column->addStretch(1);
    connect(group, &QButtonGroup::idToggled, this, [this](int k, bool on) {
        if (on) Chosen(k);
    });
}

void GamePage::Show() {
    // Ordered: how long the game is. Fixed sequence: whether "Eralash" is played.
    if (E.S.OrderedMode) {
        Choice->setTitle(W("Duration"));
        Items[0]->setText(W("Long"));
        Items[1]->setText(W("Short"));
        Items[E.S.LongMatch ? 0 : 1]->setChecked(true);
    } else {
        Choice->setTitle(W("Eralash"));
        Items[0]->setText(W("To play"));
        Items[1]->setText(W("Skip"));
        Items[E.S.EralashOn ? 0 : 1]->setChecked(true);
    }
}

void GamePage::Retranslate() {
    SetCaptions(*this, Captions);
    Level->setItemText(0, W("Standard"));
    Level->setItemText(1, W("Expert"));
    // Show writes the pair's texts, so a language change runs it again, quietly so that the
    // checked button is not written back.
    E.Quietly([this] { Show(); });
}

void GamePage::Chosen(int k) {
    if (E.Filling()) return;
    // The mode is read at the moment of the click, so the button writes whichever field Show last
    // titled it for; for example, k 1 in ordered mode sets LongMatch to false.
    if (E.S.OrderedMode) E.S.LongMatch = k == 0;
    else E.S.EralashOn = k == 0;
}

}  // namespace rovan::shell::options
