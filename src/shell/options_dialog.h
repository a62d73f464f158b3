#pragma once

// The options dialog: the player's view of the settings. Every control writes
// its settings field at once and, where the option shows, applies it at once
// through the hooks the main window gives; there is no "Cancel", and Escape
// closes like "Ok". The dialog never writes the settings file: the program
// does that when it closes.

#include <QDialog>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

#include "store/settings.h"
#include "table/card_images.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace rovan::table {
class TVokCardsButton;
}

namespace rovan::shell {

class TForm1;

// The window sizes (1..5) a screen of `screen` pixels offers, in list order:
// an entry too large for the screen is left out.
std::vector<int> OfferedWindowSizes(QSize screen);
// The flag picture of a language: "FlagO" + suffix, "FlagOJap", "FlagOKor".
QString LanguageFlag(int language);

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
    QSize Screen;            // the screen the window sizes must fit
    bool MenuShown = true;   // "Gif-animation" acts only while the menu shows
    QStringList PackFolders; // where packs are looked for; empty: beside the program
};

class TFormOptions : public QDialog {
    Q_OBJECT

public:
    TFormOptions(Settings& settings, OptionsHooks hooks, QWidget* parent = nullptr);
    ~TFormOptions() override;

    // Every caption and list item in the current language, and the flag.
    void ApplyLanguage();

    // The tabs, in order, and the controls, for the main window's tests and
    // the screenshot tool.
    enum Tab { GeneralTab, CardsTab, DecksTab, GameTab, FontsTab, BgTab, SaveGamesTab, DllTab, DesignTab, TabCount };
    QTabWidget* Tabs() const { return TabControl; }
    QComboBox* LanguageList() const { return ComboBoxLanguage; }
    QComboBox* WindowSizeList() const { return ComboBoxWSize; }
    QCheckBox* MultiplayerBox() const { return CheckMultiplayer; }
    QCheckBox* SoundBox() const { return CheckSound; }
    QCheckBox* MusicBox() const { return CheckMusic; }
    QCheckBox* GifAnimationBox() const { return CheckGifAnimation; }
    QCheckBox* FlyCardsBox() const { return CheckFly; }
    QCheckBox* CursorBox() const { return CheckCursor; }
    QCheckBox* NewButtonsBox() const { return CheckNewButtons; }
    table::TVokCardsButton* SpeedButton() const { return ButtonSpeed; }
    table::TVokCardsButton* PassportButton() const { return ButtonPassport; }
    QListWidget* CardSetList() const { return ListCardSet; }
    QListWidget* BackList() const { return ListBack; }
    QRadioButton* ModificationItem(int k) const { return Modification[static_cast<std::size_t>(k)]; }
    QCheckBox* OrderedBox() const { return CheckOrdered; }
    QGroupBox* ChoiceGroup() const { return GroupChoice; }
    QRadioButton* ChoiceItem(int k) const { return Choice[static_cast<std::size_t>(k)]; }
    QListWidget* FontSlotList() const { return ListFontSlot; }
    QListWidget* FontNameList() const { return ListFontName; }
    QSpinBox* FontScaleBox() const { return SpinScale; }
    table::TVokCardsButton* FontDefaultButton() const { return ButtonDefault; }
    QListWidget* BackgroundList() const { return ListBackground; }
    QListWidget* ColourList() const { return ListColour; }
    QCheckBox* GifSaveBox() const { return CheckGifSave; }
    QComboBox* GifSourceList() const { return ComboGifSource; }
    QSpinBox* GifDelayBox() const { return SpinGifDelay; }
    QRadioButton* RadioItem(int k) const { return Radio[static_cast<std::size_t>(k)]; }
    QComboBox* MenuDesignList() const { return ComboMenuDesign; }
    QComboBox* TableDesignList() const { return ComboTableDesign; }
    QComboBox* WindowDesignList() const { return ComboWindowDesign; }
    QCheckBox* SaluteButtonsBox() const { return CheckSaluteButtons; }
    QCheckBox* SaluteCardsBox() const { return CheckSaluteCards; }
    table::TVokCardsButton* OkButton() const { return ButtonOk; }
    // The window sizes the size list offers, in its order.
    const std::vector<int>& WindowSizes() const { return Sizes; }
    // The picture name of the header's flag.
    QString FlagShown() const { return LanguageFlag(S.Language); }

    // The tab shown when the dialog is next opened (kept for the run only).
    static int RememberedTab();

public slots:
    void done(int result) override;
    void reject() override;  // Escape: the same as "Ok"

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildGeneral();
    void BuildCards();
    void BuildDecks();
    void BuildGame();
    void BuildFonts();
    void BuildBackground();
    void BuildSaveGames();
    void BuildDll();
    void BuildDesign();
    void SetFromSettings();

    void Apply(OptionsChange change);
    void Notice(const QStringList& missing);

    void ComboBoxLanguageChange(int index);
    void ComboBoxWSizeChange(int index);
    void ListCardSetChange(int row);
    void ListBackChange(int row);
    void ModificationChange(int k);
    void OrderedChange(bool on);
    void ChoiceChange(int k);
    void FontSlotChange(int row);
    void FontNameChange(int row);
    void FontScaleChange(int value);
    void FontDefaultClick();
    void BackgroundChange();
    void DesignChange();
    void SpeedClick();
    void PassportClick();

    void ShowModification();
    void ShowChoiceGroup();
    void ShowFontSlot();
    void ShowGifSave();
    void ShowDesigns();
    void DrawPreview();
    QString SpeedCaption() const;
    std::string* SlotFont(int slot);
    int* SlotScale(int slot);
    // Runs `change` with the dialog's own change handlers held off.
    template <class F>
    void Quietly(F change);

    Settings& S;
    OptionsHooks Hooks;
    std::vector<int> Sizes;
    table::CardImages Cards;  // the previews' pictures, in the small card size
    bool Filling = false;
    QPixmap CardsPreview, DecksPreview;

    QTabWidget* TabControl = nullptr;
    QLabel* Header = nullptr;
    // General
    QLabel* LabelLanguage = nullptr;
    QComboBox* ComboBoxLanguage = nullptr;
    QLabel* LabelWSize = nullptr;
    QComboBox* ComboBoxWSize = nullptr;
    QCheckBox* CheckMultiplayer = nullptr;
    QGroupBox* GroupMultimedia = nullptr;
    QCheckBox* CheckSound = nullptr;
    QCheckBox* CheckMusic = nullptr;
    QCheckBox* CheckGifAnimation = nullptr;
    QCheckBox* CheckFly = nullptr;
    QCheckBox* CheckCursor = nullptr;
    QCheckBox* CheckNewButtons = nullptr;
    table::TVokCardsButton* ButtonSpeed = nullptr;
    table::TVokCardsButton* ButtonPassport = nullptr;
    // Cards and decks
    QListWidget* ListCardSet = nullptr;
    QLabel* CardsPicture = nullptr;
    QListWidget* ListBack = nullptr;
    QLabel* DecksPicture = nullptr;
    QGroupBox* GroupModification = nullptr;
    std::array<QRadioButton*, 3> Modification{};
    // Game
    QGroupBox* GroupMain = nullptr;
    QCheckBox* CheckOrdered = nullptr;
    QGroupBox* GroupChoice = nullptr;
    std::array<QRadioButton*, 2> Choice{};
    // Fonts
    QListWidget* ListFontSlot = nullptr;
    QListWidget* ListFontName = nullptr;
    QLabel* LabelFont = nullptr;
    QLabel* LabelScale = nullptr;
    QSpinBox* SpinScale = nullptr;
    table::TVokCardsButton* ButtonDefault = nullptr;
    QLabel* LabelFontWarning = nullptr;
    // Background
    QGroupBox* GroupBackground = nullptr;
    QListWidget* ListBackground = nullptr;
    QLabel* LabelColour = nullptr;
    QListWidget* ListColour = nullptr;
    QLabel* BackgroundPicture = nullptr;
    // Save games
    QCheckBox* CheckGifSave = nullptr;
    QComboBox* ComboGifSource = nullptr;
    QLabel* LabelGifDelay = nullptr;
    QSpinBox* SpinGifDelay = nullptr;
    // Packs and radio
    QLabel* LabelPacks = nullptr;
    QGroupBox* GroupRadio = nullptr;
    std::array<QRadioButton*, 2> Radio{};
    // Designs
    QLabel* LabelMenuDesign = nullptr;
    QComboBox* ComboMenuDesign = nullptr;
    QLabel* LabelTableDesign = nullptr;
    QComboBox* ComboTableDesign = nullptr;
    QLabel* LabelWindowDesign = nullptr;
    QComboBox* ComboWindowDesign = nullptr;
    QGroupBox* GroupSalute = nullptr;
    QCheckBox* CheckSaluteButtons = nullptr;
    QCheckBox* CheckSaluteCards = nullptr;

    table::TVokCardsButton* ButtonOk = nullptr;
};

// Opens the options dialog over the main window, with the hooks that apply
// each change to it, and waits until it is closed.
void OpenOptionsDialog(TForm1& window);

}  // namespace rovan::shell
