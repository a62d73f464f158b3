/*
 * Offers the 48 card face sets as a list with a country flag beside each, and previews cards of
 * the chosen set. Show marks the record's set. A row change loads that set with the record's back
 * into the editor's preview pictures, writes both values back to the record and passes them on
 * through the editor. DrawPreview paints the preview cards from those pictures in a strip.
 */
#include "shell/options/pages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <algorithm>

#include "lang/qword.h"
#include "shell/options/editor.h"
#include "table/pictures.h"

namespace rovan::shell::options {

using lang::W;

namespace {

// Card sets 0..47, with the flag of the design's country.
struct CardSetEntry {
    const char* Word;
    const char* Flag;
};
// List order is the set number stored in CardFaceSet, so row 0 is set 0.
constexpr std::array<CardSetEntry, 48> CardSets = {{
    {"Classical-1", "Eng"},   {"Medieval-1", "Deu"},   {"Modern", "Eng"},      {"Ancient", "Ita"},
    {"Baroque", "Deu"},       {"Celtic", "Eng"},       {"Coronation", "Eng"},  {"Crown", "Eng"},
    {"English", "Eng"},       {"French-1", "Fra"},     {"Historical", "Fra"},  {"Nature", "Deu"},
    {"Old-fashioned", "Deu"}, {"Paris", "Fra"},        {"Royal", "Eng"},       {"Shadows", "Eng"},
    {"Big index", "Eng"},     {"Number 4", "Eng"},     {"London", "Eng"},      {"Classical-2", "Eng"},
    {"Hearty", "Fra"},        {"Sea", "Eng"},          {"Rhine", "Deu"},       {"Medieval-2", "Deu"},
    {"Doodles", "Eng"},       {"Boyars", "Rus"},       {"Epic", "Rus"},        {"Soviet", "Rus"},
    {"Playful", "Eng"},       {"Sketch-Night", "Rus"}, {"Sketch-Tint", "Rus"}, {"Sketch-Fine", "Rus"},
    {"Belle", "Fra"},         {"Diamond", "Eng"},      {"Knightly", "Deu"},    {"Pastel", "Fra"},
    {"Russian", "Rus"},       {"Slavic", "Rus"},       {"Maya", "Spa"},        {"Lubok", "Rus"},
    {"French-2", "Fra"},      {"Museum", "Ita"},       {"Bright-1", "Eng"},    {"Bright-2", "Eng"},
    {"Bright-3", "Eng"},      {"Chinese", "Chi"},      {"Italian", "Ita"},     {"Czech", "Cze"},
}};

}  // namespace

CardsPage::CardsPage(OptionsEditor& editor) : OptionsPage(editor, "PageCards") {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 10, 10);
    Sets = Named<QListWidget>("ListCardSet", this);
    Sets->setIconSize(QSize(24, 16));
    for (const CardSetEntry& entry : CardSets)
        Sets->addItem(new QListWidgetItem(
            QIcon(table::PicturePixmap(QStringLiteral("FlagO") + Latin(entry.Flag), QSize(24, 16))), QString()));
    Sets->setMinimumWidth(170);
    row->addWidget(Sets, 1);
    Picture = Named<QLabel>("CardsPicture", this);
    Picture->setAlignment(Qt::AlignCenter);
    row->addWidget(Picture, 0, Qt::AlignCenter);
    connect(Sets, &QListWidget::currentRowChanged, this, &CardsPage::SetChosen);
}

// A stored set beyond the list shows as the last one, so 60 marks row 47.
void CardsPage::Show() { Sets->setCurrentRow(std::min<int>(E.S.CardFaceSet, CardSets.size() - 1)); }

void CardsPage::Retranslate() {
    for (std::size_t i = 0; i < CardSets.size(); ++i) Sets->item(static_cast<int>(i))->setText(W(CardSets[i].Word));
}

void CardsPage::SetChosen(int row) {
    if (E.Filling() || row < 0) return;
    int faceSet = row, deckBack = E.S.DeckBack;
    QStringList missing;
    // The back is passed in too, and both values are written to the record as the load leaves
    // them.
    E.Cards().LoadCardFaces(faceSet, deckBack, 1, missing);
    E.S.CardFaceSet = static_cast<std::uint8_t>(faceSet);
    E.S.DeckBack = static_cast<std::uint8_t>(deckBack);
    // A set that could not be loaded: the list goes back to the set in use.
    E.PicturesChosen(missing, false);
}

void CardsPage::DrawPreview() {
    // Cards 71 by 96 are placed PreviewStep apart, and the width lets the card starting at 3 *
    // PreviewStep end at the right edge.
    QPixmap cards(3 * PreviewStep + 71, 96);
    cards.fill(Qt::transparent);
    {
        QPainter p(&cards);
        for (std::size_t i = 0; i < PreviewCards.size(); ++i)
            E.Cards().DrawCard(p, static_cast<int>(i) * PreviewStep, 0, PreviewCards[i], QSize(71, 96), 1);
    }
    Picture->setPixmap(cards);
}

}  // namespace rovan::shell::options
