#include "shell/options/pages.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "lang/qword.h"
#include "shell/options/editor.h"

namespace rovan::shell::options {

using lang::W;

namespace {

constexpr std::array<const char*, 13> BackWords = {
    "Classical-1#2", "Medieval-1#2", "Medieval-2#2", "Carpet", "Cross", "Chess",    "Diamond#2",
    "Knightly#2",    "Animals",      "Flowers",      "Places", "Other", "Russian#2"};

// "Modification": a new back each day, always the same one, or (the themed
// collections' one choice) a back drawn at random.
constexpr std::array<const char*, 3> ModificationNames = {"RadioChangeDecks", "RadioAlwaysOne", "RadioRandom"};
constexpr std::array<Caption, 4> Captions = {{
    {"GroupModification", "Modification"},
    {"RadioChangeDecks", "To change decks"},
    {"RadioAlwaysOne", "Always one"},
    {"RadioRandom", "Random"},
}};

// Backs 8..11 are the themed collections of ten, drawn at random.
bool ThemedBacks(int deckBack) { return deckBack >= 8 && deckBack <= 11; }

}  // namespace

DecksPage::DecksPage(OptionsEditor& editor) : OptionsPage(editor, "PageDecks") {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    Backs = Named<QListWidget>("ListBack", this);
    for (std::size_t i = 0; i < BackWords.size(); ++i) Backs->addItem(QString());
    Backs->setMinimumWidth(170);
    grid->addWidget(Backs, 0, 0, 2, 1);
    Picture = Named<QLabel>("DecksPicture", this);
    Picture->setAlignment(Qt::AlignCenter);
    grid->addWidget(Picture, 0, 1);
    auto* modification = Named<QGroupBox>("GroupModification", this);
    auto* items = new QVBoxLayout(modification);
    auto* group = new QButtonGroup(this);
    for (int k = 0; k < 3; ++k) {
        auto* item = Named<QRadioButton>(ModificationNames[static_cast<std::size_t>(k)], modification);
        Modification[static_cast<std::size_t>(k)] = item;
        group->addButton(item, k);
        items->addWidget(item);
    }
    grid->addWidget(modification, 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    connect(Backs, &QListWidget::currentRowChanged, this, &DecksPage::BackChosen);
    connect(group, &QButtonGroup::idToggled, this, [this](int k, bool on) {
        if (on) ModificationChosen(k);
    });
}

void DecksPage::Show() {
    Backs->setCurrentRow(std::min<int>(E.S.DeckBack, BackWords.size() - 1));
    const bool themed = ThemedBacks(E.S.DeckBack);
    Modification[0]->setEnabled(!themed);
    Modification[1]->setEnabled(!themed);
    Modification[2]->setEnabled(themed);
    if (themed) Modification[2]->setChecked(true);
    else Modification[E.S.SameDeck ? 1 : 0]->setChecked(true);
}

void DecksPage::Retranslate() {
    for (std::size_t i = 0; i < BackWords.size(); ++i) Backs->item(static_cast<int>(i))->setText(W(BackWords[i]));
    SetCaptions(*this, Captions);
}

void DecksPage::BackChosen(int row) {
    Settings& s = E.S;
    if (E.Filling() || row < 0) return;
    int deckBack = row, faceSet = s.CardFaceSet;
    QStringList missing;
    E.Cards().LoadCardBacks(deckBack, faceSet, 1, missing);
    if (faceSet != s.CardFaceSet) {
        // The program's own backs failed too: the faces go back to the program's own.
        E.Cards().LoadCardFaces(faceSet, deckBack, 1, missing);
    }
    s.DeckBack = static_cast<std::uint8_t>(deckBack);
    s.CardFaceSet = static_cast<std::uint8_t>(faceSet);
    // The themed collections are always drawn at random: "Random" is their
    // one choice, and it clears "Always one".
    if (ThemedBacks(s.DeckBack)) s.SameDeck = false;
    E.PicturesChosen(missing, false);
}

void DecksPage::ModificationChosen(int k) {
    if (E.Filling()) return;
    E.S.SameDeck = k == 1;
    E.DrawPreviews();
    E.Apply(OptionsChange::Table);
}

void DecksPage::DrawPreview() {
    // The back the next deal shows, beside a face of the set.
    E.Cards().ChooseDealBack(E.S.SameDeck, E.S.DeckBack);
    QPixmap backs(71 + PreviewStep, 96);
    backs.fill(Qt::transparent);
    {
        QPainter p(&backs);
        E.Cards().DrawCardBack(p, 0, 0, QSize(71, 96), 1);
        E.Cards().DrawCard(p, PreviewStep, 0, PreviewCards[0], QSize(71, 96), 1);
    }
    Picture->setPixmap(backs);
}

}  // namespace rovan::shell::options
