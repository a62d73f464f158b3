#include "shell/options_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <array>

#include "engine/cp1251.h"
#include "lang/catalogue.h"
#include "lang/qword.h"
#include "shell/main_window.h"
#include "shell/passport_dialog.h"
#include "table/cards_button.h"
#include "table/dialogs.h"
#include "table/pictures.h"

namespace rovan::shell {

using lang::W;

namespace {

// The tab shown when the dialog opens next: the one it was closed on.
int LastTab = 0;

constexpr int HeaderHeight = 44;
constexpr int PackPreviewStep = 63;  // sample cards stand 63 pixels apart

// Card sets 0..47, with the flag of the design's country.
struct CardSetEntry {
    const char* Word;
    const char* Flag;
};
constexpr std::array<CardSetEntry, 48> CardSets = {{
    {"Classical-1", "Eng"}, {"Medieval-1", "Deu"},  {"Modern", "Eng"},       {"Ancient", "Ita"},
    {"Baroque", "Deu"},     {"Celtic", "Eng"},      {"Coronation", "Eng"},   {"Crown", "Eng"},
    {"English", "Eng"},     {"French-1", "Fra"},    {"Historical", "Fra"},   {"Nature", "Deu"},
    {"Old-fashioned", "Deu"}, {"Paris", "Fra"},     {"Royal", "Eng"},        {"Shadows", "Eng"},
    {"Big index", "Eng"},   {"Number 4", "Eng"},    {"London", "Eng"},       {"Classical-2", "Eng"},
    {"Hearty", "Fra"},      {"Sea", "Eng"},         {"Rhine", "Deu"},        {"Medieval-2", "Deu"},
    {"Doodles", "Eng"},     {"Boyars", "Rus"},      {"Epic", "Rus"},         {"Soviet", "Rus"},
    {"Playful", "Eng"},     {"Sketch-Night", "Rus"}, {"Sketch-Tint", "Rus"}, {"Sketch-Fine", "Rus"},
    {"Belle", "Fra"},       {"Diamond", "Eng"},     {"Knightly", "Deu"},     {"Pastel", "Fra"},
    {"Russian", "Rus"},     {"Slavic", "Rus"},      {"Maya", "Spa"},         {"Lubok", "Rus"},
    {"French-2", "Fra"},    {"Museum", "Ita"},      {"Bright-1", "Eng"},     {"Bright-2", "Eng"},
    {"Bright-3", "Eng"},    {"Chinese", "Chi"},     {"Italian", "Ita"},      {"Czech", "Cze"},
}};
constexpr std::array<const char*, 13> Backs = {
    "Classical-1#2", "Medieval-1#2", "Medieval-2#2", "Carpet", "Cross", "Chess", "Diamond#2",
    "Knightly#2",    "Animals",      "Flowers",      "Places", "Other", "Russian#2"};
constexpr std::array<const char*, 10> Backgrounds = {"Sun",    "Felt",   "Gradient", "Cloth", "Carpet#2",
                                                     "Tree",   "Casino", "Pattern",  "Silk",  "Ornament"};
constexpr std::array<const char*, 7> Colours = {"Green", "Red", "Orang", "Yellow", "Light-Blue", "Dark Blue", "Violet"};
constexpr std::array<const char*, 5> SizeWords = {"Small window", "Full screen", "Average window 1",
                                                  "Average window 2", "Large window"};
constexpr std::array<const char*, 5> SizeHints = {"760 x 500", "", "990 x 650", "1290 x 850", "1520 x 1000"};
constexpr std::array<const char*, 4> WindowDesigns = {"Gray aristocratic", "Gray concise", "Gray with red ribbons",
                                                      "Purple#3"};
// The auxiliary design list's positions and the settings they stand for.
constexpr std::array<int, 3> WindowDesignOfPosition = {2, 1, 3};

// The packs whose buttons the "DLL" tab shows.
constexpr std::array<const char*, 6> Packs = {"VokCards06A.dll", "VokCards06B.dll", "VokCards06C.dll",
                                              "VokBackG03.dll",  "VokCGraph1.dll",  "VokCVoice3.dll"};
constexpr const char* GraphicsPack = "VokCGraph1.dll";

// Backs 8..11 are the themed collections of ten, drawn at random.
bool ThemedBacks(int deckBack) { return deckBack >= 8 && deckBack <= 11; }

QString FromCp1251(const std::string& bytes) { return QString::fromStdString(Cp1251ToUtf8(bytes)); }
QString Latin(const char* text) { return QString::fromLatin1(text); }

QLabel* NewLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setWordWrap(false);
    return label;
}

}  // namespace

std::vector<int> OfferedWindowSizes(QSize screen) {
    std::vector<int> sizes = {1, 2, 3, 4, 5};
    auto drop = [&](int size, int width, int height) {
        if (screen.width() < width || screen.height() < height) std::erase(sizes, size);
    };
    drop(5, 1520, 1020);
    drop(4, 1290, 870);
    drop(3, 990, 670);
    return sizes;
}

QString LanguageFlag(int language) {
    if (language == 8) return QStringLiteral("FlagOJap");
    if (language == 9) return QStringLiteral("FlagOKor");
    const std::string_view suffix = lang::LanguageSuffix(language);
    return QStringLiteral("FlagO") + QString::fromLatin1(suffix.data(), qsizetype(suffix.size()));
}

int TFormOptions::RememberedTab() { return LastTab; }

template <class F>
void TFormOptions::Quietly(F change) {
    const bool old = Filling;
    Filling = true;
    change();
    Filling = old;
}

TFormOptions::TFormOptions(Settings& settings, OptionsHooks hooks, QWidget* parent)
    : QDialog(parent), S(settings), Hooks(std::move(hooks)) {
    table::StyleDialog(this);
    if (Hooks.Screen.isEmpty()) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        Hooks.Screen = screen ? screen->size() : QSize(1024, 768);
    }
    if (!Hooks.PackFolders.isEmpty()) Cards.SetPackFolders(Hooks.PackFolders);
    Sizes = OfferedWindowSizes(Hooks.Screen);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, HeaderHeight + 6, 10, 10);
    column->setSpacing(8);
    TabControl = new QTabWidget(this);
    TabControl->setUsesScrollButtons(false);
    column->addWidget(TabControl, 1);
    BuildGeneral();
    BuildCards();
    BuildDecks();
    BuildGame();
    BuildFonts();
    BuildBackground();
    BuildSaveGames();
    BuildDll();
    BuildDesign();

    ButtonOk = table::MakeDialogButton(QString(), this);
    ButtonOk->setMinimumWidth(120);
    ButtonOk->setDefault(true);
    column->addWidget(ButtonOk, 0, Qt::AlignHCenter);
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);

    SetFromSettings();
    ApplyLanguage();
    table::ApplyNewButtons(this, S.NewButtons);
    TabControl->setCurrentIndex(std::clamp(LastTab, 0, TabCount - 1));
}

TFormOptions::~TFormOptions() = default;

// ---------------------------------------------------------------- building

void TFormOptions::BuildGeneral() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(6);

    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    LabelLanguage = NewLabel(page);
    left->addWidget(LabelLanguage);
    ComboBoxLanguage = new QComboBox(page);
    ComboBoxLanguage->setIconSize(QSize(24, 16));
    for (int language = 0; language < lang::LanguageCount; ++language) {
        const std::string_view name = lang::LanguageName(language);
        ComboBoxLanguage->addItem(QIcon(table::PicturePixmap(LanguageFlag(language), QSize(24, 16))),
                                  QString::fromUtf8(name.data(), qsizetype(name.size())));
    }
    left->addWidget(ComboBoxLanguage);
    left->addSpacing(6);
    LabelWSize = NewLabel(page);
    left->addWidget(LabelWSize);
    ComboBoxWSize = new QComboBox(page);
    for (std::size_t i = 0; i < Sizes.size(); ++i) ComboBoxWSize->addItem(QString());
    left->addWidget(ComboBoxWSize);
    left->addSpacing(6);
    CheckMultiplayer = new QCheckBox(page);
    left->addWidget(CheckMultiplayer);
    left->addStretch(1);
    ButtonSpeed = table::MakeDialogButton(QString(), page);
    ButtonPassport = table::MakeDialogButton(QString(), page);
    left->addWidget(ButtonSpeed);
    left->addWidget(ButtonPassport);
    grid->addLayout(left, 0, 0);

    GroupMultimedia = new QGroupBox(page);
    auto* media = new QVBoxLayout(GroupMultimedia);
    CheckSound = new QCheckBox(GroupMultimedia);
    CheckMusic = new QCheckBox(GroupMultimedia);
    CheckGifAnimation = new QCheckBox(GroupMultimedia);
    CheckFly = new QCheckBox(GroupMultimedia);
    CheckCursor = new QCheckBox(GroupMultimedia);
    CheckNewButtons = new QCheckBox(GroupMultimedia);
    for (QCheckBox* box : {CheckSound, CheckMusic, CheckGifAnimation, CheckFly, CheckCursor, CheckNewButtons})
        media->addWidget(box);
    media->addStretch(1);
    grid->addWidget(GroupMultimedia, 0, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    TabControl->addTab(page, QString());

    connect(ComboBoxLanguage, &QComboBox::currentIndexChanged, this, &TFormOptions::ComboBoxLanguageChange);
    connect(ComboBoxWSize, &QComboBox::currentIndexChanged, this, &TFormOptions::ComboBoxWSizeChange);
    connect(CheckMultiplayer, &QCheckBox::toggled, this, [this](bool on) {
        if (Filling) return;
        S.Multiplayer = on;
        Apply(OptionsChange::Club);
    });
    connect(CheckSound, &QCheckBox::toggled, this, [this](bool on) {
        if (Filling) return;
        S.SoundOn = on;
        Apply(OptionsChange::Table);
    });
    connect(CheckMusic, &QCheckBox::toggled, this, [this](bool on) {
        if (!Filling) S.MusicOn = on;  // the music player is not part of this program
    });
    connect(CheckGifAnimation, &QCheckBox::toggled, this, [this](bool on) {
        if (Filling) return;
        S.GifAnimation = on;
        Apply(OptionsChange::Menu);
    });
    connect(CheckFly, &QCheckBox::toggled, this, [this](bool on) {
        if (Filling) return;
        S.FlyCards = on;
        Apply(OptionsChange::Table);
    });
    connect(CheckCursor, &QCheckBox::toggled, this, [this](bool on) {
        if (Filling) return;
        S.OwnCursor = on;
        Apply(OptionsChange::Table);
    });
    connect(CheckNewButtons, &QCheckBox::toggled, this, [this](bool on) {
        if (Filling) return;
        S.NewButtons = on;
        table::ApplyNewButtons(this, on);
        Apply(OptionsChange::Menu);
        Apply(OptionsChange::Table);
    });
    connect(ButtonSpeed, &QPushButton::clicked, this, &TFormOptions::SpeedClick);
    connect(ButtonPassport, &QPushButton::clicked, this, &TFormOptions::PassportClick);
}

void TFormOptions::BuildCards() {
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(10, 10, 10, 10);
    ListCardSet = new QListWidget(page);
    ListCardSet->setIconSize(QSize(24, 16));
    for (const CardSetEntry& entry : CardSets)
        ListCardSet->addItem(new QListWidgetItem(
            QIcon(table::PicturePixmap(QStringLiteral("FlagO") + Latin(entry.Flag), QSize(24, 16))), QString()));
    ListCardSet->setMinimumWidth(170);
    row->addWidget(ListCardSet, 1);
    CardsPicture = new QLabel(page);
    CardsPicture->setAlignment(Qt::AlignCenter);
    row->addWidget(CardsPicture, 0, Qt::AlignCenter);
    TabControl->addTab(page, QString());
    connect(ListCardSet, &QListWidget::currentRowChanged, this, &TFormOptions::ListCardSetChange);
}

void TFormOptions::BuildDecks() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(10, 10, 10, 10);
    ListBack = new QListWidget(page);
    for (std::size_t i = 0; i < Backs.size(); ++i) ListBack->addItem(QString());
    ListBack->setMinimumWidth(170);
    grid->addWidget(ListBack, 0, 0, 2, 1);
    DecksPicture = new QLabel(page);
    DecksPicture->setAlignment(Qt::AlignCenter);
    grid->addWidget(DecksPicture, 0, 1);
    GroupModification = new QGroupBox(page);
    auto* items = new QVBoxLayout(GroupModification);
    auto* group = new QButtonGroup(this);
    for (int k = 0; k < 3; ++k) {
        auto* item = new QRadioButton(GroupModification);
        Modification[static_cast<std::size_t>(k)] = item;
        group->addButton(item, k);
        items->addWidget(item);
    }
    grid->addWidget(GroupModification, 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    TabControl->addTab(page, QString());
    connect(ListBack, &QListWidget::currentRowChanged, this, &TFormOptions::ListBackChange);
    connect(group, &QButtonGroup::idToggled, this, [this](int k, bool on) {
        if (on) ModificationChange(k);
    });
}

void TFormOptions::BuildGame() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(10, 10, 10, 10);
    GroupMain = new QGroupBox(page);
    auto* main = new QVBoxLayout(GroupMain);
    CheckOrdered = new QCheckBox(GroupMain);
    main->addWidget(CheckOrdered);
    GroupChoice = new QGroupBox(GroupMain);
    auto* items = new QVBoxLayout(GroupChoice);
    auto* group = new QButtonGroup(this);
    for (int k = 0; k < 2; ++k) {
        auto* item = new QRadioButton(GroupChoice);
        Choice[static_cast<std::size_t>(k)] = item;
        group->addButton(item, k);
        items->addWidget(item);
    }
    main->addWidget(GroupChoice);
    column->addWidget(GroupMain);
    column->addStretch(1);
    TabControl->addTab(page, QString());
    connect(CheckOrdered, &QCheckBox::toggled, this, &TFormOptions::OrderedChange);
    connect(group, &QButtonGroup::idToggled, this, [this](int k, bool on) {
        if (on) ChoiceChange(k);
    });
}

void TFormOptions::BuildFonts() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setVerticalSpacing(6);
    ListFontSlot = new QListWidget(page);
    for (int k = 0; k < 4; ++k) ListFontSlot->addItem(QString());
    ListFontSlot->setFixedHeight(4 * ListFontSlot->sizeHintForRow(0) + 6);
    grid->addWidget(ListFontSlot, 0, 0);
    auto* scaleRow = new QHBoxLayout;
    LabelScale = NewLabel(page);
    SpinScale = new QSpinBox(page);
    SpinScale->setRange(50, 150);
    scaleRow->addWidget(LabelScale);
    scaleRow->addWidget(SpinScale);
    scaleRow->addStretch(1);
    grid->addLayout(scaleRow, 1, 0);
    ButtonDefault = table::MakeDialogButton(QString(), page);
    grid->addWidget(ButtonDefault, 2, 0, Qt::AlignLeft);
    LabelFontWarning = new QLabel(page);
    LabelFontWarning->setWordWrap(true);
    LabelFontWarning->setStyleSheet(QStringLiteral("color: #a01010;"));
    grid->addWidget(LabelFontWarning, 3, 0, Qt::AlignTop);
    grid->setRowStretch(3, 1);
    auto* names = new QVBoxLayout;
    LabelFont = NewLabel(page);
    names->addWidget(LabelFont);
    ListFontName = new QListWidget(page);
    ListFontName->addItems(QFontDatabase::families());
    names->addWidget(ListFontName, 1);
    grid->addLayout(names, 0, 1, 4, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    TabControl->addTab(page, QString());
    connect(ListFontSlot, &QListWidget::currentRowChanged, this, &TFormOptions::FontSlotChange);
    connect(ListFontName, &QListWidget::currentRowChanged, this, &TFormOptions::FontNameChange);
    connect(SpinScale, &QSpinBox::valueChanged, this, &TFormOptions::FontScaleChange);
    connect(ButtonDefault, &QPushButton::clicked, this, &TFormOptions::FontDefaultClick);
}

void TFormOptions::BuildBackground() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(10, 10, 10, 10);
    GroupBackground = new QGroupBox(page);
    auto* grid = new QGridLayout(GroupBackground);
    ListBackground = new QListWidget(GroupBackground);
    for (std::size_t i = 0; i < Backgrounds.size(); ++i) ListBackground->addItem(QString());
    grid->addWidget(ListBackground, 0, 0, 2, 1);
    LabelColour = NewLabel(GroupBackground);
    grid->addWidget(LabelColour, 0, 1);
    ListColour = new QListWidget(GroupBackground);
    for (std::size_t i = 0; i < Colours.size(); ++i) ListColour->addItem(QString());
    grid->addWidget(ListColour, 1, 1);
    BackgroundPicture = new QLabel(GroupBackground);
    BackgroundPicture->setFixedSize(152, 100);
    grid->addWidget(BackgroundPicture, 0, 2, 2, 1, Qt::AlignCenter);
    column->addWidget(GroupBackground, 1);
    TabControl->addTab(page, QString());
    connect(ListBackground, &QListWidget::currentRowChanged, this, [this] { BackgroundChange(); });
    connect(ListColour, &QListWidget::currentRowChanged, this, [this] { BackgroundChange(); });
}

void TFormOptions::BuildSaveGames() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(8);
    CheckGifSave = new QCheckBox(page);
    column->addWidget(CheckGifSave);
    ComboGifSource = new QComboBox(page);
    ComboGifSource->addItem(QString());
    ComboGifSource->addItem(QString());
    column->addWidget(ComboGifSource);
    auto* delayRow = new QHBoxLayout;
    LabelGifDelay = NewLabel(page);
    SpinGifDelay = new QSpinBox(page);
    SpinGifDelay->setRange(10, 5000);
    SpinGifDelay->setSingleStep(50);
    delayRow->addWidget(LabelGifDelay);
    delayRow->addWidget(SpinGifDelay);
    delayRow->addStretch(1);
    column->addLayout(delayRow);
    column->addStretch(1);
    TabControl->addTab(page, QString());
    connect(CheckGifSave, &QCheckBox::toggled, this, [this](bool on) {
        if (Filling) return;
        S.GifSave = on;
        ShowGifSave();
    });
    connect(ComboGifSource, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!Filling && index >= 0) S.GifSource = static_cast<std::uint8_t>(index + 1);
    });
    connect(SpinGifDelay, &QSpinBox::valueChanged, this, [this](int value) {
        if (!Filling && value >= 10 && value <= 5000) S.GifDelay = value;
    });
}

void TFormOptions::BuildDll() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(10, 10, 10, 10);
    LabelPacks = NewLabel(page);
    column->addWidget(LabelPacks);
    // One button per pack: a lamp says whether it is installed. Fetching a
    // missing pack is not part of this program, so the buttons stay disabled.
    auto* packs = new QGridLayout;
    packs->setHorizontalSpacing(8);
    for (std::size_t i = 0; i < Packs.size(); ++i) {
        const QString name = Latin(Packs[i]);
        auto* button = table::MakeDialogButton(name, page);
        button->setEnabled(false);
        button->setMinimumWidth(170);
        auto* lamp = new QLabel(page);
        const bool present = !Cards.FindPack(name).isEmpty();
        lamp->setPixmap(table::PicturePixmap(present ? QStringLiteral("LampG24") : QStringLiteral("LampR24"),
                                             QSize(24, 24)));
        const int row = static_cast<int>(i % 3), col = static_cast<int>(i / 3) * 2;
        packs->addWidget(lamp, row, col);
        packs->addWidget(button, row, col + 1);
    }
    packs->setColumnStretch(1, 1);
    packs->setColumnStretch(3, 1);
    column->addLayout(packs);
    GroupRadio = new QGroupBox(page);
    auto* items = new QVBoxLayout(GroupRadio);
    auto* group = new QButtonGroup(this);
    for (int k = 0; k < 2; ++k) {
        auto* item = new QRadioButton(GroupRadio);
        Radio[static_cast<std::size_t>(k)] = item;
        group->addButton(item, k);
        items->addWidget(item);
    }
    column->addWidget(GroupRadio);
    column->addStretch(1);
    TabControl->addTab(page, QString());
    connect(group, &QButtonGroup::idToggled, this, [this](int k, bool on) {
        if (on && !Filling) S.RadioFromServer = k == 0;
    });
}

void TFormOptions::BuildDesign() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setVerticalSpacing(4);
    auto list = [&](QLabel*& label, QComboBox*& combo, int count, int row) {
        label = NewLabel(page);
        combo = new QComboBox(page);
        for (int i = 0; i < count; ++i) combo->addItem(QString());
        grid->addWidget(label, row, 0);
        grid->addWidget(combo, row + 1, 0);
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { DesignChange(); });
    };
    list(LabelMenuDesign, ComboMenuDesign, 2, 0);
    list(LabelTableDesign, ComboTableDesign, 2, 2);
    list(LabelWindowDesign, ComboWindowDesign, 4, 4);
    GroupSalute = new QGroupBox(page);
    auto* salute = new QVBoxLayout(GroupSalute);
    CheckSaluteButtons = new QCheckBox(GroupSalute);
    CheckSaluteCards = new QCheckBox(GroupSalute);
    salute->addWidget(CheckSaluteButtons);
    salute->addWidget(CheckSaluteCards);
    grid->addWidget(GroupSalute, 6, 0);
    grid->setRowStretch(7, 1);
    TabControl->addTab(page, QString());
    connect(CheckSaluteButtons, &QCheckBox::toggled, this, [this](bool on) {
        if (!Filling) S.SaluteButtons = on;
    });
    connect(CheckSaluteCards, &QCheckBox::toggled, this, [this](bool on) {
        if (!Filling) S.SaluteCards = on;
    });
}

// ---------------------------------------------------------------- settings in

void TFormOptions::SetFromSettings() {
    Quietly([this] {
        ComboBoxLanguage->setCurrentIndex(S.Language < lang::LanguageCount ? S.Language : 0);
        const auto size = std::find(Sizes.begin(), Sizes.end(), int{S.WindowSize});
        // A stored size the screen cannot hold is not offered: nothing is selected.
        ComboBoxWSize->setCurrentIndex(size == Sizes.end() ? -1 : static_cast<int>(size - Sizes.begin()));
        CheckMultiplayer->setChecked(S.Multiplayer);
        CheckSound->setChecked(S.SoundOn);
        CheckMusic->setChecked(S.MusicOn);
        CheckGifAnimation->setChecked(S.GifAnimation);
        // Outside the menu the animations are not on the screen: the box would change nothing.
        CheckGifAnimation->setEnabled(Hooks.MenuShown);
        CheckFly->setChecked(S.FlyCards);
        CheckCursor->setChecked(S.OwnCursor);
        CheckNewButtons->setChecked(S.NewButtons);
        ListCardSet->setCurrentRow(std::min<int>(S.CardFaceSet, 47));
        ListBack->setCurrentRow(std::min<int>(S.DeckBack, 12));
        CheckOrdered->setChecked(S.OrderedMode);
        ListFontSlot->setCurrentRow(0);
        ListBackground->setCurrentRow(std::clamp(S.Background, 1, 10) - 1);
        ListColour->setCurrentRow(std::clamp(S.BackgroundColour, 0, 6));
        CheckGifSave->setChecked(S.GifSave);
        ComboGifSource->setCurrentIndex(S.GifSource == 2 ? 1 : 0);
        SpinGifDelay->setValue(std::clamp(S.GifDelay, 10, 5000));
        Radio[S.RadioFromServer ? 0 : 1]->setChecked(true);
        CheckSaluteButtons->setChecked(S.SaluteButtons);
        CheckSaluteCards->setChecked(S.SaluteCards);
    });
    ShowModification();
    ShowChoiceGroup();
    ShowFontSlot();
    ShowGifSave();
    ShowDesigns();
    // The previews show the sets in use; a pack that went missing since the
    // start was reported there, so nothing is said here.
    int faceSet = S.CardFaceSet, deckBack = S.DeckBack;
    QStringList missing;
    Cards.LoadCardFaces(faceSet, deckBack, 1, missing);
    int design = 0, background = S.Background, colour = S.BackgroundColour;
    Cards.LoadTableBackground(false, design, background, colour, true, QSize(760, 500), missing);
    DrawPreview();
}

void TFormOptions::ApplyLanguage() {
    lang::SetLanguage(S.Language);
    setWindowTitle(W("Options"));
    static constexpr std::array<const char*, TabCount> TabWords = {"General", "Cards", "Decks", "Game", "Fonts",
                                                                  "BG",      "Save games", "DLL", "Design"};
    for (int t = 0; t < TabCount; ++t) TabControl->setTabText(t, W(TabWords[static_cast<std::size_t>(t)]));
    ButtonOk->setText(W("Ok"));

    LabelLanguage->setText(W("Language"));
    LabelWSize->setText(W("Window size"));
    for (std::size_t i = 0; i < Sizes.size(); ++i) {
        const std::size_t size = static_cast<std::size_t>(Sizes[i] - 1);
        ComboBoxWSize->setItemText(static_cast<int>(i), W(SizeWords[size]));
        ComboBoxWSize->setItemData(static_cast<int>(i), Latin(SizeHints[size]), Qt::ToolTipRole);
    }
    if (ComboBoxWSize->currentIndex() >= 0)
        ComboBoxWSize->setToolTip(Latin(SizeHints[static_cast<std::size_t>(S.WindowSize - 1)]));
    CheckMultiplayer->setText(W("Multiplayer"));
    GroupMultimedia->setTitle(W("Multimedia"));
    CheckSound->setText(W("Sound"));
    CheckMusic->setText(W("Music"));
    CheckGifAnimation->setText(W("Gif-animation"));
    CheckFly->setText(W("\"Fly\" cards"));
    CheckCursor->setText(W("Red mouse cursor"));
    CheckNewButtons->setText(W("New buttons"));
    ButtonSpeed->setText(SpeedCaption());
    ButtonPassport->setText(W("Passport"));

    for (std::size_t i = 0; i < CardSets.size(); ++i) ListCardSet->item(static_cast<int>(i))->setText(W(CardSets[i].Word));
    for (std::size_t i = 0; i < Backs.size(); ++i) ListBack->item(static_cast<int>(i))->setText(W(Backs[i]));
    GroupModification->setTitle(W("Modification"));
    Modification[0]->setText(W("To change decks"));
    Modification[1]->setText(W("Always one"));
    Modification[2]->setText(W("Random"));

    GroupMain->setTitle(W("Main"));
    CheckOrdered->setText(W("Ordered Rovan"));
    ShowChoiceGroup();

    ListFontSlot->item(0)->setText(W("Large font"));
    ListFontSlot->item(1)->setText(W("Small font"));
    ListFontSlot->item(2)->setText(W("Special font") + QStringLiteral(" 1"));
    ListFontSlot->item(3)->setText(W("Special font") + QStringLiteral(" 2"));
    LabelFont->setText(W("Font"));
    LabelScale->setText(W("Scale, %"));
    ButtonDefault->setText(W("Default"));
    // The warning's line break is written CR after LF in the word; one break shows.
    LabelFontWarning->setText(
        W("Attention!\n\rThese installations should be changed only in case of incorrect map of fonts!")
            .remove(QLatin1Char('\r')));

    GroupBackground->setTitle(W("Background"));
    for (std::size_t i = 0; i < Backgrounds.size(); ++i)
        ListBackground->item(static_cast<int>(i))->setText(W(Backgrounds[i]));
    LabelColour->setText(W("Colour"));
    for (std::size_t i = 0; i < Colours.size(); ++i) ListColour->item(static_cast<int>(i))->setText(W(Colours[i]));

    CheckGifSave->setText(W("Save games as GIFs"));
    ComboGifSource->setItemText(0, W("Save contents of only the main window"));
    ComboGifSource->setItemText(1, W("Save screen contents"));
    LabelGifDelay->setText(W("Delay between frames, msec."));

    LabelPacks->setText(W("Graphics packs"));
    GroupRadio->setTitle(W("Reading the list of radio stations"));
    Radio[0]->setText(W("From the server"));
    Radio[1]->setText(W("From disk"));

    LabelMenuDesign->setText(W("Main Menu Design"));
    LabelTableDesign->setText(W("Game Table Design"));
    LabelWindowDesign->setText(W("Auxiliary Window Design"));
    for (QComboBox* combo : {ComboMenuDesign, ComboTableDesign}) {
        combo->setItemText(0, W("Customizable"));
        combo->setItemText(1, W("Purple"));
    }
    for (std::size_t i = 0; i < WindowDesigns.size(); ++i)
        ComboWindowDesign->setItemText(static_cast<int>(i), W(WindowDesigns[i]));
    GroupSalute->setTitle(W("Salute"));
    CheckSaluteButtons->setText(W("Buttons"));
    CheckSaluteCards->setText(W("Cards"));

    // The window is as wide as its tabs need, never below its design width.
    const int tabsWidth = TabControl->tabBar()->sizeHint().width() + 24;
    setMinimumWidth(std::max(520, tabsWidth));
    setMinimumHeight(HeaderHeight + 420);
    update();
}

// ---------------------------------------------------------------- effects

void TFormOptions::Apply(OptionsChange change) {
    if (Hooks.Apply) Hooks.Apply(change);
}

void TFormOptions::Notice(const QStringList& missing) {
    QStringList files = missing;
    files.removeDuplicates();
    for (const QString& file : files) {
        const QString text = W("Can`t find the file") + QLatin1Char(' ') + file;
        if (Hooks.Notice)
            Hooks.Notice(text);
        else
            QMessageBox::information(this, W("Attention"), text);
    }
}

void TFormOptions::ComboBoxLanguageChange(int index) {
    if (Filling || index < 0 || index >= lang::LanguageCount) return;
    S.Language = static_cast<std::uint8_t>(index);
    lang::SetLanguage(index);
    Apply(OptionsChange::Language);
    ApplyLanguage();
}

void TFormOptions::ComboBoxWSizeChange(int index) {
    if (Filling || index < 0 || index >= static_cast<int>(Sizes.size())) return;
    S.WindowSize = static_cast<std::uint8_t>(Sizes[static_cast<std::size_t>(index)]);
    ComboBoxWSize->setToolTip(Latin(SizeHints[static_cast<std::size_t>(S.WindowSize - 1)]));
    // Games are recorded only in the small window.
    if (S.WindowSize != 1) S.GifSave = false;
    Quietly([this] { CheckGifSave->setChecked(S.GifSave); });
    ShowGifSave();
    Apply(OptionsChange::WindowSize);
}

void TFormOptions::ListCardSetChange(int row) {
    if (Filling || row < 0) return;
    int faceSet = row, deckBack = S.DeckBack;
    QStringList missing;
    Cards.LoadCardFaces(faceSet, deckBack, 1, missing);
    S.CardFaceSet = static_cast<std::uint8_t>(faceSet);
    S.DeckBack = static_cast<std::uint8_t>(deckBack);
    Notice(missing);
    // A set that could not be loaded: the list goes back to the set in use.
    Quietly([this] {
        ListCardSet->setCurrentRow(S.CardFaceSet);
        ListBack->setCurrentRow(S.DeckBack);
    });
    ShowModification();
    DrawPreview();
    Apply(OptionsChange::Table);
}

void TFormOptions::ListBackChange(int row) {
    if (Filling || row < 0) return;
    int deckBack = row, faceSet = S.CardFaceSet;
    QStringList missing;
    Cards.LoadCardBacks(deckBack, faceSet, 1, missing);
    if (faceSet != S.CardFaceSet) {
        // The program's own backs failed too: the faces go back to the program's own.
        Cards.LoadCardFaces(faceSet, deckBack, 1, missing);
    }
    S.DeckBack = static_cast<std::uint8_t>(deckBack);
    S.CardFaceSet = static_cast<std::uint8_t>(faceSet);
    // The themed collections are always drawn at random: "Random" is their
    // one choice, and it clears "Always one".
    if (ThemedBacks(S.DeckBack)) S.SameDeck = false;
    Notice(missing);
    Quietly([this] {
        ListBack->setCurrentRow(S.DeckBack);
        ListCardSet->setCurrentRow(S.CardFaceSet);
    });
    ShowModification();
    DrawPreview();
    Apply(OptionsChange::Table);
}

void TFormOptions::ShowModification() {
    const bool themed = ThemedBacks(S.DeckBack);
    Quietly([&] {
        Modification[0]->setEnabled(!themed);
        Modification[1]->setEnabled(!themed);
        Modification[2]->setEnabled(themed);
        if (themed)
            Modification[2]->setChecked(true);
        else
            Modification[S.SameDeck ? 1 : 0]->setChecked(true);
    });
}

void TFormOptions::ModificationChange(int k) {
    if (Filling) return;
    S.SameDeck = k == 1;
    DrawPreview();
    Apply(OptionsChange::Table);
}

void TFormOptions::OrderedChange(bool on) {
    if (Filling) return;
    S.OrderedMode = on;
    ShowChoiceGroup();
}

void TFormOptions::ShowChoiceGroup() {
    // Ordered: how long the game is. Fixed sequence: whether "Eralash" is played.
    Quietly([this] {
        if (S.OrderedMode) {
            GroupChoice->setTitle(W("Duration"));
            Choice[0]->setText(W("Long"));
            Choice[1]->setText(W("Short"));
            Choice[S.LongMatch ? 0 : 1]->setChecked(true);
        } else {
            GroupChoice->setTitle(W("Eralash"));
            Choice[0]->setText(W("To play"));
            Choice[1]->setText(W("Skip"));
            Choice[S.EralashOn ? 0 : 1]->setChecked(true);
        }
    });
}

void TFormOptions::ChoiceChange(int k) {
    if (Filling) return;
    if (S.OrderedMode)
        S.LongMatch = k == 0;
    else
        S.EralashOn = k == 0;
}

std::string* TFormOptions::SlotFont(int slot) {
    switch (slot) {
        case 0: return &S.DecorFont;
        case 1: return &S.SerifFont;
        case 2: return &S.FixedFont;
        case 3: return &S.ConewFont;
        default: return nullptr;
    }
}

int* TFormOptions::SlotScale(int slot) {
    switch (slot) {
        case 0: return &S.DecorScale;
        case 1: return &S.SerifScale;
        case 2: return &S.FixedScale;
        case 3: return &S.ConewScale;
        default: return nullptr;
    }
}

void TFormOptions::ShowFontSlot() {
    const int slot = ListFontSlot->currentRow();
    const std::string* font = SlotFont(slot);
    const int* scale = SlotScale(slot);
    if (!font || !scale) return;
    Quietly([&] {
        const QList<QListWidgetItem*> found = ListFontName->findItems(FromCp1251(*font), Qt::MatchFixedString);
        if (found.isEmpty()) {
            // A face that is not installed (fontconfig substitutes it): no entry is marked.
            ListFontName->setCurrentRow(-1);
            ListFontName->clearSelection();
        } else {
            ListFontName->setCurrentItem(found.front());
            ListFontName->scrollToItem(found.front());
        }
        SpinScale->setValue(std::clamp(*scale, 50, 150));
    });
}

void TFormOptions::FontSlotChange(int) {
    if (!Filling) ShowFontSlot();
}

void TFormOptions::FontNameChange(int row) {
    if (Filling || row < 0) return;
    std::string* font = SlotFont(ListFontSlot->currentRow());
    if (!font) return;
    *font = Utf8ToCp1251(ListFontName->item(row)->text().toStdString());
    Apply(OptionsChange::Menu);
    Apply(OptionsChange::Table);
}

void TFormOptions::FontScaleChange(int value) {
    if (Filling || value < 50 || value > 150) return;
    int* scale = SlotScale(ListFontSlot->currentRow());
    if (!scale) return;
    *scale = value;
    Apply(OptionsChange::Menu);
    Apply(OptionsChange::Table);
}

void TFormOptions::FontDefaultClick() {
    const Settings defaults;
    S.DecorFont = defaults.DecorFont;
    S.SerifFont = defaults.SerifFont;
    S.FixedFont = defaults.FixedFont;
    S.ConewFont = defaults.ConewFont;
    S.DecorScale = defaults.DecorScale;
    S.SerifScale = defaults.SerifScale;
    S.FixedScale = defaults.FixedScale;
    S.ConewScale = defaults.ConewScale;
    ShowFontSlot();
    Apply(OptionsChange::Menu);
    Apply(OptionsChange::Table);
}

void TFormOptions::BackgroundChange() {
    if (Filling) return;
    const int row = ListBackground->currentRow(), colourRow = ListColour->currentRow();
    if (row < 0 || colourRow < 0) return;
    int design = 0, background = row + 1, colour = colourRow;
    QStringList missing;
    Cards.LoadTableBackground(false, design, background, colour, true, QSize(760, 500), missing);
    S.Background = background;
    S.BackgroundColour = colour;
    Notice(missing);
    Quietly([this] {
        ListBackground->setCurrentRow(S.Background - 1);
        ListColour->setCurrentRow(S.BackgroundColour);
    });
    DrawPreview();
    Apply(OptionsChange::Table);
    Apply(OptionsChange::Menu);
}

void TFormOptions::ShowGifSave() {
    // Offered in the small window only; elsewhere the box shows its state, disabled.
    CheckGifSave->setEnabled(S.WindowSize == 1);
    const bool on = S.GifSave && S.WindowSize == 1;
    ComboGifSource->setEnabled(on);
    SpinGifDelay->setEnabled(on);
    LabelGifDelay->setEnabled(on);
}

void TFormOptions::ShowDesigns() {
    Quietly([this] {
        ComboMenuDesign->setCurrentIndex(S.MenuDesign == 1 ? 1 : 0);
        ComboTableDesign->setCurrentIndex(S.TableDesign == 1 ? 1 : 0);
        int position = 3;
        if (!S.PurpleWindows) {
            const auto at = std::find(WindowDesignOfPosition.begin(), WindowDesignOfPosition.end(), int{S.WindowDesign});
            position = at == WindowDesignOfPosition.end() ? 0 : static_cast<int>(at - WindowDesignOfPosition.begin());
        }
        ComboWindowDesign->setCurrentIndex(position);
    });
    // Two purple designs leave nothing for the background lists to colour.
    const bool bothPurple = S.MenuDesign == 1 && S.TableDesign == 1;
    ListBackground->setEnabled(!bothPurple);
    ListColour->setEnabled(!bothPurple);
}

void TFormOptions::DesignChange() {
    if (Filling) return;
    const int menu = ComboMenuDesign->currentIndex();
    const int tableDesign = ComboTableDesign->currentIndex();
    const int window = ComboWindowDesign->currentIndex();
    const bool needsPack = menu != 0 || tableDesign != 0 || window != 0;
    if (needsPack && Cards.FindPack(Latin(GraphicsPack)).isEmpty()) {
        // The designs' pictures live in the graphics pack: without it every
        // design goes back to its first entry.
        S.MenuDesign = 0;
        S.TableDesign = 0;
        S.WindowDesign = 2;
        S.PurpleWindows = false;
        Notice({Latin(GraphicsPack)});
    } else {
        S.MenuDesign = static_cast<std::uint8_t>(menu);
        S.TableDesign = static_cast<std::uint8_t>(tableDesign);
        S.PurpleWindows = window == 3;
        if (window >= 0 && window < 3)
            S.WindowDesign = static_cast<std::uint8_t>(WindowDesignOfPosition[static_cast<std::size_t>(window)]);
    }
    ShowDesigns();
    update();  // the header in its design
    Apply(OptionsChange::Menu);
    Apply(OptionsChange::Table);
}

QString TFormOptions::SpeedCaption() const {
    return W("Speed") + QLatin1Char('=') + QString::number(S.Speed);
}

void TFormOptions::SpeedClick() {
    if (Hooks.ChooseSpeed) {
        S.Speed = static_cast<std::uint8_t>(std::clamp(Hooks.ChooseSpeed(S.Speed), 1, 6));
    } else {
        const QPixmap sample = Cards.CardPixmap(CardCode{RankChars[7], Spades}, QSize(71, 96), 1);
        table::SpeedDialog dialog(S.Speed, sample, this);
        table::ApplyNewButtons(&dialog, S.NewButtons);
        connect(&dialog, &table::SpeedDialog::SpeedChanged, this,
                [this](int speed) { S.Speed = static_cast<std::uint8_t>(std::clamp(speed, 1, 6)); });
        dialog.exec();
    }
    ButtonSpeed->setText(SpeedCaption());
    Apply(OptionsChange::Table);
}

void TFormOptions::PassportClick() {
    TFormPassport passport(S, this);
    table::ApplyNewButtons(&passport, S.NewButtons);
    passport.exec();
}

// ---------------------------------------------------------------- drawing

void TFormOptions::DrawPreview() {
    // Four sample cards, 63 pixels apart, as the table draws them.
    const std::array<CardCode, 4> samples = {CardCode{RankChars[7], Hearts}, CardCode{RankKing, Spades},
                                             CardCode{RankQueen, Diamonds}, CardCode{RankChars[4], Clubs}};
    QPixmap cards(3 * PackPreviewStep + 71, 96);
    cards.fill(Qt::transparent);
    {
        QPainter p(&cards);
        for (std::size_t i = 0; i < samples.size(); ++i)
            Cards.DrawCard(p, static_cast<int>(i) * PackPreviewStep, 0, samples[i], QSize(71, 96), 1);
    }
    CardsPicture->setPixmap(cards);

    Cards.ChooseDealBack(S.SameDeck, S.DeckBack);
    QPixmap backs(71 + PackPreviewStep, 96);
    backs.fill(Qt::transparent);
    {
        QPainter p(&backs);
        Cards.DrawCardBack(p, 0, 0, QSize(71, 96), 1);
        Cards.DrawCard(p, PackPreviewStep, 0, samples[0], QSize(71, 96), 1);
    }
    DecksPicture->setPixmap(backs);

    const QImage& background = Cards.Background();
    QPixmap bg(BackgroundPicture->size());
    bg.fill(Qt::darkGreen);
    if (!background.isNull()) {
        QPainter p(&bg);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(bg.rect(), background);
        p.setPen(QColor(0x40, 0x30, 0x20));
        p.drawRect(bg.rect().adjusted(0, 0, -1, -1));
    }
    BackgroundPicture->setPixmap(bg);
}

void TFormOptions::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // The header: a band in the auxiliary design's colours, the title and the
    // flag of the current language.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect band(0, 0, width(), HeaderHeight);
    QLinearGradient shade(band.topLeft(), band.bottomLeft());
    QColor top(0x8a, 0x8a, 0x90), bottom(0x4a, 0x4a, 0x52), ribbon;
    if (S.PurpleWindows) {
        top = QColor(0x8a, 0x4a, 0xa8);
        bottom = QColor(0x42, 0x18, 0x5a);
    } else if (S.WindowDesign == 1) {
        top = QColor(0xb4, 0xb4, 0xb8);
        bottom = QColor(0x8c, 0x8c, 0x92);
    } else if (S.WindowDesign == 3) {
        ribbon = QColor(0xb0, 0x18, 0x18);
    }
    shade.setColorAt(0, top);
    shade.setColorAt(1, bottom);
    p.fillRect(band, shade);
    if (ribbon.isValid()) {
        p.fillRect(QRect(0, HeaderHeight - 7, width(), 4), ribbon);
        p.fillRect(QRect(0, 3, width(), 2), ribbon);
    }
    if (S.WindowDesign == 2 && !S.PurpleWindows) {
        // Aristocratic: a thin gilt line under the band.
        p.fillRect(QRect(0, HeaderHeight - 3, width(), 2), QColor(0xd4, 0xaf, 0x37));
    }
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(24);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0, 0, 0, 110));
    p.drawText(band.adjusted(15, 1, 0, 1), Qt::AlignVCenter | Qt::AlignLeft, W("Options"));
    p.setPen(Qt::white);
    p.drawText(band.adjusted(14, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, W("Options"));
    const QPixmap flag = table::PicturePixmap(LanguageFlag(S.Language), QSize(24, 16));
    const QPixmap big = flag.scaled(36, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    p.drawPixmap(width() - big.width() - 14, (HeaderHeight - big.height()) / 2, big);
}

// ---------------------------------------------------------------- closing

void TFormOptions::done(int result) {
    LastTab = TabControl->currentIndex();
    QDialog::done(result);
}

void TFormOptions::reject() {
    // Every change is already made: Escape closes like "Ok".
    accept();
}

// ---------------------------------------------------------------- the main window's side

void OpenOptionsDialog(TForm1& window) {
    OptionsHooks hooks;
    hooks.MenuShown = window.MenuShown;
    if (const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen())
        hooks.Screen = screen->size();
    hooks.Apply = [&window](OptionsChange change) {
        switch (change) {
            case OptionsChange::Language: window.ApplyLanguage(); break;
            case OptionsChange::WindowSize: window.WindowSizeChanged(); break;
            case OptionsChange::Club:
            case OptionsChange::Menu:
                if (window.MenuShown) window.DrawMainMenu();
                break;
            case OptionsChange::Table: window.Table()->SetOptions(window.TableOptionsOf()); break;
        }
    };
    TFormOptions dialog(window.CurrentSettings(), std::move(hooks), &window);
    dialog.exec();
}

}  // namespace rovan::shell
