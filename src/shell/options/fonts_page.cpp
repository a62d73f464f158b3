/*
 * Edits four font roles, each made of a face name and a percentage scale in the record. The left
 * list picks a role, and ShowSlot marks that role's face among the installed families and sets the
 * spin box, quietly so that nothing is written back. Choosing a face or a scale writes only the
 * marked role's field through SlotFont or SlotScale, then applies the change to both menu and
 * table. The default button resets all four roles. Face names are held in Windows-1251 and
 * converted each time they pass to or from the list.
 */
#include "shell/options/pages.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/cp1251.h"
#include "lang/qword.h"
#include "shell/options/editor.h"
#include "table/cards_button.h"
#include "table/dialogs.h"

namespace rovan::shell::options {

using lang::W;

namespace {

// The slots in list order: the roles "decor", "serif", "fixed", "conew".
struct FontSlot {
    // These are pointers to members, so one table reaches either field of any role in E.S.
    std::string Settings::*Font;
    int Settings::*Scale;
};
constexpr std::array<FontSlot, 4> FontSlots = {{
    {&Settings::DecorFont, &Settings::DecorScale},
    {&Settings::SerifFont, &Settings::SerifScale},
    {&Settings::FixedFont, &Settings::FixedScale},
    {&Settings::ConewFont, &Settings::ConewScale},
}};
// This is the spin box's range; a stored scale outside it is shown clamped, and the spin box
// refuses values beyond it.
constexpr int LowestScale = 50, HighestScale = 150;

constexpr std::array<Caption, 3> Captions = {{
    {"LabelFont", "Font"},
    {"LabelScale", "Scale, %"},
    {"ButtonDefault", "Default"},
}};

}  // namespace

FontsPage::FontsPage(OptionsEditor& editor) : OptionsPage(editor, "PageFonts") {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setVerticalSpacing(6);
    Slots = Named<QListWidget>("ListFontSlot", this);
    for (std::size_t k = 0; k < FontSlots.size(); ++k) Slots->addItem(QString());
    // The list is sized to show exactly the four rows, plus a few pixels of frame.
    Slots->setFixedHeight(4 * Slots->sizeHintForRow(0) + 6);
    grid->addWidget(Slots, 0, 0);
    auto* scaleRow = new QHBoxLayout;
    scaleRow->addWidget(NewLabel("LabelScale", this));
    Scale = Named<QSpinBox>("SpinScale", this);
    Scale->setRange(LowestScale, HighestScale);
    scaleRow->addWidget(Scale);
    scaleRow->addStretch(1);
    grid->addLayout(scaleRow, 1, 0);
    auto* reset = table::MakeDialogButton(QString(), this);
    reset->setObjectName(QStringLiteral("ButtonDefault"));
    grid->addWidget(reset, 2, 0, Qt::AlignLeft);
    auto* warning = Named<QLabel>("LabelFontWarning", this);
    warning->setWordWrap(true);
    warning->setStyleSheet(QStringLiteral("color: #a01010;"));
    grid->addWidget(warning, 3, 0, Qt::AlignTop);
    grid->setRowStretch(3, 1);
    auto* names = new QVBoxLayout;
    names->addWidget(NewLabel("LabelFont", this));
    Faces = Named<QListWidget>("ListFontName", this);
    // The face list holds the families Qt reports as installed, in the order it reports them.
    Faces->addItems(QFontDatabase::families());
    names->addWidget(Faces, 1);
    grid->addLayout(names, 0, 1, 4, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    connect(Slots, &QListWidget::currentRowChanged, this, [this] {
        if (!E.Filling()) ShowSlot();
    });
    connect(Faces, &QListWidget::currentRowChanged, this, &FontsPage::FaceChosen);
    connect(Scale, &QSpinBox::valueChanged, this, &FontsPage::ScaleChosen);
    connect(reset, &QPushButton::clicked, this, &FontsPage::DefaultClick);
}

void FontsPage::Open() {
    // Setting the row quietly keeps the slot handler from running, so ShowSlot is then called once
    // directly.
    E.Quietly([this] { Slots->setCurrentRow(0); });
    ShowSlot();
}

void FontsPage::Retranslate() {
    Slots->item(0)->setText(W("Large font"));
    Slots->item(1)->setText(W("Small font"));
    Slots->item(2)->setText(W("Special font") + QStringLiteral(" 1"));
    Slots->item(3)->setText(W("Special font") + QStringLiteral(" 2"));
    SetCaptions(*this, Captions);
    // The warning's line break is written CR after LF in the word; one break shows.
    findChild<QLabel*>(QStringLiteral("LabelFontWarning"))
        ->setText(W("Attention!\n\rThese installations should be changed only in case of incorrect map of fonts!")
                      .remove(QLatin1Char('\r')));
}

std::string* FontsPage::SlotFont() {
    const int slot = Slots->currentRow();
    // With no role marked, both accessors return null, and every handler that uses them does
    // nothing.
    if (slot < 0 || slot >= static_cast<int>(FontSlots.size())) return nullptr;
    return &(E.S.*FontSlots[static_cast<std::size_t>(slot)].Font);
}

int* FontsPage::SlotScale() {
    const int slot = Slots->currentRow();
    if (slot < 0 || slot >= static_cast<int>(FontSlots.size())) return nullptr;
    return &(E.S.*FontSlots[static_cast<std::size_t>(slot)].Scale);
}

// The slot's face marked in the list, and its scale. Not part of `Show`:
// marking a face scrolls the list, which only a slot's choice should do.
void FontsPage::ShowSlot() {
    const std::string* font = SlotFont();
    const int* scale = SlotScale();
    if (!font || !scale) return;
    E.Quietly([&] {
        // MatchFixedString compares whole names while ignoring case, so a stored "arial" still
        // marks "Arial".
        const QList<QListWidgetItem*> found = Faces->findItems(FromCp1251(*font), Qt::MatchFixedString);
        if (found.isEmpty()) {
            // A face that is not installed (fontconfig substitutes it): no entry is marked.
            Faces->setCurrentRow(-1);
            Faces->clearSelection();
        } else {
            Faces->setCurrentItem(found.front());
            Faces->scrollToItem(found.front());
        }
        // The clamp is for display only: a stored 200 shows as 150, while the record keeps 200
        // until the scale is changed.
        Scale->setValue(std::clamp(*scale, LowestScale, HighestScale));
    });
}

void FontsPage::FaceChosen(int row) {
    if (E.Filling() || row < 0) return;
    std::string* font = SlotFont();
    if (!font) return;
    *font = Utf8ToCp1251(Faces->item(row)->text().toStdString());
    E.Apply(OptionsChange::Menu);
    E.Apply(OptionsChange::Table);
}

void FontsPage::ScaleChosen(int value) {
    if (E.Filling() || value < LowestScale || value > HighestScale) return;
    int* scale = SlotScale();
    if (!scale) return;
    *scale = value;
    E.Apply(OptionsChange::Menu);
    E.Apply(OptionsChange::Table);
}

void FontsPage::DefaultClick() {
    // A default-constructed record supplies the defaults, and all four roles are reset, not only
    // the marked one.
    const Settings defaults;
    for (const FontSlot& slot : FontSlots) {
        E.S.*slot.Font = defaults.*slot.Font;
        E.S.*slot.Scale = defaults.*slot.Scale;
    }
    // ShowSlot refreshes the marked role's controls, since they would otherwise still show the old
    // values.
    ShowSlot();
    E.Apply(OptionsChange::Menu);
    E.Apply(OptionsChange::Table);
}

}  // namespace rovan::shell::options
