/*
 * Chooses the main menu, table and auxiliary window designs from three drop-down lists. Show turns
 * the record into list positions. Any list change runs Chosen, which turns the positions back into
 * record fields, or resets every design when a non-first entry is picked and the graphics pack
 * cannot be found. Either way the editor then shows the record again, repaints the dialog and
 * applies the change to both menu and table.
 */
#include "shell/options/pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "lang/qword.h"
#include "shell/options/editor.h"
#include "shell/options_dialog.h"

namespace rovan::shell::options {

using lang::W;

namespace {

constexpr std::array<const char*, 4> WindowDesigns = {"Gray aristocratic", "Gray concise", "Gray with red ribbons",
                                                      "Purple#3"};
// The auxiliary design list's first three positions and the grey designs they
// stand for; the fourth is purple.
constexpr std::array<int, 3> WindowDesignOfPosition = {2, 1, 3};
// Position 3 is absent from WindowDesignOfPosition: it sets PurpleWindows instead of choosing a
// grey design.
constexpr int PurplePosition = 3;

// The designs' pictures live in the graphics pack.
constexpr const char* GraphicsPack = "VokCGraph1.dll";

constexpr std::array<Caption, 6> Captions = {{
    {"LabelMenuDesign", "Main Menu Design"},
    {"LabelTableDesign", "Game Table Design"},
    {"LabelWindowDesign", "Auxiliary Window Design"},
    {"GroupSalute", "Salute"},
    {"CheckSaluteButtons", "Buttons"},
    {"CheckSaluteCards", "Cards"},
}};

}  // namespace

DesignPage::DesignPage(OptionsEditor& editor) : OptionsPage(editor, "PageDesign") {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setVerticalSpacing(4);
    // Each list is a label above a combo box whose items stay empty until Retranslate fills them;
    // every list's change goes to the same Chosen.
    auto list = [&](const char* label, const char* name, int count, int row) {
        grid->addWidget(NewLabel(label, this), row, 0);
        auto* combo = Named<QComboBox>(name, this);
        for (int i = 0; i < count; ++i) combo->addItem(QString());
        grid->addWidget(combo, row + 1, 0);
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { Chosen(); });
        return combo;
    };
    MenuDesign = list("LabelMenuDesign", "ComboMenuDesign", 2, 0);
    TableDesign = list("LabelTableDesign", "ComboTableDesign", 2, 2);
    WindowDesign = list("LabelWindowDesign", "ComboWindowDesign", static_cast<int>(WindowDesigns.size()), 4);
    auto* salute = Named<QGroupBox>("GroupSalute", this);
    auto* items = new QVBoxLayout(salute);
    items->addWidget(Named<QCheckBox>("CheckSaluteButtons", salute));
    items->addWidget(Named<QCheckBox>("CheckSaluteCards", salute));
    grid->addWidget(salute, 6, 0);
    grid->setRowStretch(7, 1);
}

void DesignPage::Show() {
    const Settings& s = E.S;
    // Only design 1 is purple, and any other stored value marks the first entry.
    MenuDesign->setCurrentIndex(s.MenuDesign == 1 ? 1 : 0);
    TableDesign->setCurrentIndex(s.TableDesign == 1 ? 1 : 0);
    int position = PurplePosition;
    if (!s.PurpleWindows) {
        // With purple windows off, the stored grey design is looked up in WindowDesignOfPosition:
        // design 3 gives position 2, and a design missing from the array, such as 0, gives
        // position 0.
        const auto at = std::find(WindowDesignOfPosition.begin(), WindowDesignOfPosition.end(), int{s.WindowDesign});
        position = at == WindowDesignOfPosition.end() ? 0 : static_cast<int>(at - WindowDesignOfPosition.begin());
    }
    WindowDesign->setCurrentIndex(position);
}

void DesignPage::Retranslate() {
    SetCaptions(*this, Captions);
    for (QComboBox* combo : {MenuDesign, TableDesign}) {
        combo->setItemText(0, W("Customizable"));
        combo->setItemText(1, W("Purple"));
    }
    for (std::size_t i = 0; i < WindowDesigns.size(); ++i)
        WindowDesign->setItemText(static_cast<int>(i), W(WindowDesigns[i]));
}

void DesignPage::Chosen() {
    if (E.Filling()) return;
    Settings& s = E.S;
    const int menu = MenuDesign->currentIndex();
    const int tableDesign = TableDesign->currentIndex();
    const int window = WindowDesign->currentIndex();
    // The pack is searched for only when some list has left its first entry.
    const bool needsPack = menu != 0 || tableDesign != 0 || window != 0;
    if (needsPack && E.Cards().FindPack(Latin(GraphicsPack)).isEmpty()) {
        // Without the pack every design goes back to its first entry.
        s.MenuDesign = 0;
        s.TableDesign = 0;
        // Grey design 2 is what position 0 stands for, so the window list also returns to its
        // first entry.
        s.WindowDesign = 2;
        s.PurpleWindows = false;
        E.Notice({Latin(GraphicsPack)});
    } else {
        s.MenuDesign = static_cast<std::uint8_t>(menu);
        s.TableDesign = static_cast<std::uint8_t>(tableDesign);
        s.PurpleWindows = window == PurplePosition;
        // Picking purple leaves WindowDesign as it was, so the last grey design comes back when
        // purple is turned off.
        if (window >= 0 && window < PurplePosition)
            s.WindowDesign = static_cast<std::uint8_t>(WindowDesignOfPosition[static_cast<std::size_t>(window)]);
    }
    // ShowSettings runs quietly, so after a reset the lists show their first entries without
    // calling Chosen again.
    E.ShowSettings();
    E.Dialog().update();  // the header in its design
    E.Apply(OptionsChange::Menu);
    E.Apply(OptionsChange::Table);
}

}  // namespace rovan::shell::options
