#pragma once

// The nine pages of the options dialog, in tab order. Each lives in its own
// file; here is what each has beyond the rows of the row table.

#include "shell/options/page.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QRadioButton;
class QSpinBox;

namespace rovan::table {
class TVokCardsButton;
}

namespace rovan::shell::options {

// Language, window size, club, multimedia, speed and passport.
class GeneralPage : public OptionsPage {
public:
    explicit GeneralPage(OptionsEditor& editor);
    void Show() override;
    void Retranslate() override;

private:
    void LanguageChosen(int index);
    void WindowSizeChosen(int index);
    void SpeedClick();
    void PassportClick();
    QString SpeedCaption() const;

    QComboBox* Languages = nullptr;
    QComboBox* WindowSize = nullptr;
    QCheckBox* GifAnimation = nullptr;
    table::TVokCardsButton* Speed = nullptr;
};

// The 48 card sets and the preview of four sample cards.
class CardsPage : public OptionsPage {
public:
    explicit CardsPage(OptionsEditor& editor);
    void Show() override;
    void Retranslate() override;
    void DrawPreview() override;

private:
    void SetChosen(int row);

    QListWidget* Sets = nullptr;
    QLabel* Picture = nullptr;
};

// The backs, the preview of the deal's back, and "Modification".
class DecksPage : public OptionsPage {
public:
    explicit DecksPage(OptionsEditor& editor);
    void Show() override;
    void Retranslate() override;
    void DrawPreview() override;

private:
    void BackChosen(int row);
    void ModificationChosen(int k);

    QListWidget* Backs = nullptr;
    QLabel* Picture = nullptr;
    std::array<QRadioButton*, 3> Modification{};
};

// "Ordered Rovan" and the choice group in its two forms.
class GamePage : public OptionsPage {
public:
    explicit GamePage(OptionsEditor& editor);
    void Show() override;
    void Retranslate() override;

private:
    void Chosen(int k);

    QGroupBox* Choice = nullptr;
    std::array<QRadioButton*, 2> Items{};
    QComboBox* Level = nullptr;
};

// The four font slots, each a face and a scale.
class FontsPage : public OptionsPage {
public:
    explicit FontsPage(OptionsEditor& editor);
    void Open() override;
    void Retranslate() override;

private:
    void ShowSlot();
    void FaceChosen(int row);
    void ScaleChosen(int value);
    void DefaultClick();
    std::string* SlotFont();
    int* SlotScale();

    QListWidget* Slots = nullptr;
    QListWidget* Faces = nullptr;
    QSpinBox* Scale = nullptr;
};

// The table background: picture, colour and preview.
class BackgroundPage : public OptionsPage {
public:
    explicit BackgroundPage(OptionsEditor& editor);
    void Show() override;
    void Retranslate() override;
    void DrawPreview() override;

private:
    void Chosen();

    QListWidget* Pictures = nullptr;
    QListWidget* Colours = nullptr;
    QLabel* Preview = nullptr;
};

// Recording games as GIFs.
class SaveGamesPage : public OptionsPage {
public:
    explicit SaveGamesPage(OptionsEditor& editor);
    void Show() override;
    void Retranslate() override;

private:
    QCheckBox* Save = nullptr;
    QComboBox* Source = nullptr;
    QLabel* DelayLabel = nullptr;
    QSpinBox* Delay = nullptr;
};

// The graphics packs and the radio stations' list.
class PacksPage : public OptionsPage {
public:
    explicit PacksPage(OptionsEditor& editor);
    void Retranslate() override;
};

// The three designs and the salute.
class DesignPage : public OptionsPage {
public:
    explicit DesignPage(OptionsEditor& editor);
    void Show() override;
    void Retranslate() override;

private:
    void Chosen();

    QComboBox* MenuDesign = nullptr;
    QComboBox* TableDesign = nullptr;
    QComboBox* WindowDesign = nullptr;
};

}  // namespace rovan::shell::options
