/*
 * Builds the General tab: a language list with flags, the window sizes the screen allows, the
 * multiplayer box, the speed and passport buttons, and the multimedia check boxes. Show puts the
 * settings into the controls the row table does not cover, Retranslate fills every caption and
 * item text, and the handlers write the settings through the editor E and ask it to apply the
 * change. The check boxes are wired by the row table through their object names, so those names
 * must match its rows.
 */
#include "shell/options/pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "lang/catalogue.h"
#include "lang/qword.h"
#include "shell/options/editor.h"
#include "shell/options_dialog.h"
#include "shell/passport_dialog.h"
#include "table/cards_button.h"
#include "table/dialogs.h"
#include "table/pictures.h"

namespace rovan::shell::options {

using lang::W;

namespace {

// The window sizes 1..5: their words and their client areas, shown as the hint.
constexpr std::array<const char*, 5> SizeWords = {"Small window", "Full screen", "Average window 1", "Average window 2",
                                                  "Large window"};
constexpr std::array<const char*, 5> SizeHints = {"760 x 500", "", "990 x 650", "1290 x 850", "1520 x 1000"};

constexpr std::array<Caption, 12> Captions = {{
    {"LabelLanguage", "Language"},
    {"LabelWSize", "Window size"},
    {"CheckMultiplayer", "Multiplayer"},
    {"GroupMultimedia", "Multimedia"},
    {"CheckSound", "Sound"},
    {"CheckMusic", "Music"},
    {"CheckGifAnimation", "Gif-animation"},
    {"CheckFly", "\"Fly\" cards"},
    {"CheckCursor", "Red mouse cursor"},
    {"CheckNewButtons", "New buttons"},
    {"CheckMarkPlayable", "Mark the cards that may be played"},
    {"ButtonPassport", "Passport"},
}};

}  // namespace

GeneralPage::GeneralPage(OptionsEditor& editor) : OptionsPage(editor, "PageGeneral") {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(6);

    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    left->addWidget(NewLabel("LabelLanguage", this));
    Languages = Named<QComboBox>("ComboBoxLanguage", this);
    Languages->setIconSize(QSize(24, 16));
    // The combo's positions are the language numbers, which LanguageChosen stores directly.
    for (int language = 0; language < lang::LanguageCount; ++language) {
        const std::string_view name = lang::LanguageName(language);
        Languages->addItem(QIcon(table::PicturePixmap(LanguageFlag(language), QSize(24, 16))),
                           QString::fromUtf8(name.data(), qsizetype(name.size())));
    }
    left->addWidget(Languages);
    left->addSpacing(6);
    left->addWidget(NewLabel("LabelWSize", this));
    WindowSize = Named<QComboBox>("ComboBoxWSize", this);
    // One blank item per offered size; Retranslate gives them their words, since the offered list
    // can lack the larger sizes.
    for (std::size_t i = 0; i < E.Sizes().size(); ++i) WindowSize->addItem(QString());
    left->addWidget(WindowSize);
    left->addSpacing(6);
    left->addWidget(Named<QCheckBox>("CheckMultiplayer", this));
    left->addStretch(1);
    // Both buttons start without text: Retranslate sets the speed caption and SetCaptions the
    // passport's.
    Speed = table::MakeDialogButton(QString(), this);
    Speed->setObjectName(QStringLiteral("ButtonSpeed"));
    auto* passport = table::MakeDialogButton(QString(), this);
    passport->setObjectName(QStringLiteral("ButtonPassport"));
    left->addWidget(Speed);
    left->addWidget(passport);
    grid->addLayout(left, 0, 0);

    auto* group = Named<QGroupBox>("GroupMultimedia", this);
    auto* media = new QVBoxLayout(group);
    for (const char* name : {"CheckSound", "CheckMusic", "CheckGifAnimation", "CheckFly", "CheckCursor",
                             "CheckNewButtons", "CheckMarkPlayable"})
        media->addWidget(Named<QCheckBox>(name, group));
    // The program plays no music: the box keeps its field but is not shown.
    group->findChild<QCheckBox*>(QStringLiteral("CheckMusic"))->hide();
    GifAnimation = group->findChild<QCheckBox*>(QStringLiteral("CheckGifAnimation"));
    media->addStretch(1);
    grid->addWidget(group, 0, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    // Connected only after the combos are filled: adding the first item selects it and would
    // otherwise call the handlers.
    connect(Languages, &QComboBox::currentIndexChanged, this, &GeneralPage::LanguageChosen);
    connect(WindowSize, &QComboBox::currentIndexChanged, this, &GeneralPage::WindowSizeChosen);
    connect(Speed, &QPushButton::clicked, this, &GeneralPage::SpeedClick);
    connect(passport, &QPushButton::clicked, this, &GeneralPage::PassportClick);
}

void GeneralPage::Show() {
    const Settings& s = E.S;
    // A stored language past the list shows the first one.
    Languages->setCurrentIndex(s.Language < lang::LanguageCount ? s.Language : 0);
    const std::vector<int>& sizes = E.Sizes();
    const auto size = std::find(sizes.begin(), sizes.end(), int{s.WindowSize});
    // A stored size the screen cannot hold is not offered: nothing is selected.
    WindowSize->setCurrentIndex(size == sizes.end() ? -1 : static_cast<int>(size - sizes.begin()));
    // Example: stored size 3 with offered sizes {1, 2, 3} selects position 2, and the hint becomes
    // "990 x 650"; size 2 has an empty hint.
    if (WindowSize->currentIndex() >= 0)
        WindowSize->setToolTip(Latin(SizeHints[static_cast<std::size_t>(s.WindowSize - 1)]));
    // Outside the menu the animations are not on the screen: the box would change nothing.
    GifAnimation->setEnabled(E.Hooks().MenuShown);
}

void GeneralPage::Retranslate() {
    SetCaptions(*this, Captions);
    const std::vector<int>& sizes = E.Sizes();
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        // The offered list maps position to size: with sizes {1, 2, 3, 4}, position 2 holds size 3
        // and gets "Average window 1".
        const std::size_t size = static_cast<std::size_t>(sizes[i] - 1);
        WindowSize->setItemText(static_cast<int>(i), W(SizeWords[size]));
        WindowSize->setItemData(static_cast<int>(i), Latin(SizeHints[size]), Qt::ToolTipRole);
    }
    Speed->setText(SpeedCaption());
}

void GeneralPage::LanguageChosen(int index) {
    // Ignored while the editor reports Filling, so the quiet Show pass writes nothing, and for -1
    // (no selection) or an index past the languages.
    if (E.Filling() || index < 0 || index >= lang::LanguageCount) return;
    E.S.Language = static_cast<std::uint8_t>(index);
    // The catalogue switches before the changes apply, so the main window and the dialog's own
    // ApplyLanguage read words in the new language.
    lang::SetLanguage(index);
    E.Apply(OptionsChange::Language);
    E.Dialog().ApplyLanguage();
}

void GeneralPage::WindowSizeChosen(int index) {
    if (E.Filling() || index < 0 || index >= static_cast<int>(E.Sizes().size())) return;
    // The position is mapped through the offered list, not taken as the size: with sizes {1, 2,
    // 3}, position 2 stores 3.
    E.S.WindowSize = static_cast<std::uint8_t>(E.Sizes()[static_cast<std::size_t>(index)]);
    // Games are recorded only in the small window.
    if (E.S.WindowSize != 1) E.S.GifSave = false;
    // Shown again before applying, so the save-games page disables its box once the size is no
    // longer 1.
    E.ShowSettings();
    E.Apply(OptionsChange::WindowSize);
}

QString GeneralPage::SpeedCaption() const { return W("Speed") + QLatin1Char('=') + QString::number(E.S.Speed); }

void GeneralPage::SpeedClick() {
    Settings& s = E.S;
    // A hook, when given, replaces the dialog; either way the result is held to 1..6, so a hook
    // returning 9 stores 6.
    if (E.Hooks().ChooseSpeed) {
        s.Speed = static_cast<std::uint8_t>(std::clamp(E.Hooks().ChooseSpeed(s.Speed), 1, 6));
    } else {
        const QPixmap sample = E.Cards().CardPixmap(CardCode{RankChars[7], Spades}, QSize(71, 96), 1);
        table::SpeedDialog dialog(s.Speed, sample, &E.Dialog());
        table::ApplyNewButtons(&dialog, s.NewButtons);
        // The lambda writes through s, a reference into the editor's settings, for each change
        // while the dialog runs.
        connect(&dialog, &table::SpeedDialog::SpeedChanged, this,
                [&s](int speed) { s.Speed = static_cast<std::uint8_t>(std::clamp(speed, 1, 6)); });
        dialog.exec();
    }
    // The caption and the table take the speed whichever way it was chosen.
    Speed->setText(SpeedCaption());
    E.Apply(OptionsChange::Table);
}

void GeneralPage::PassportClick() {
    TFormPassport passport(E.S, &E.Dialog());
    table::ApplyNewButtons(&passport, E.S.NewButtons);
    passport.exec();
}

}  // namespace rovan::shell::options
