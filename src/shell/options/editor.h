#pragma once

// The options dialog's side of the settings record: the record itself, what
// a change sets off (the hooks to the main window, the notices of missing
// packs), the pictures of the previews, and the pages that show the record.
// After every change each page shows the record again, so a control that
// depends on another one (the GIF controls on the window size, the lists
// that fall back when a pack is missing) never needs to know who changed it.

#include <QStringList>
#include <vector>

#include "shell/options/hooks.h"
#include "shell/options/rows.h"
#include "store/settings.h"
#include "table/card_images.h"

namespace rovan::shell {
class TFormOptions;
}

namespace rovan::shell::options {

class OptionsPage;

class OptionsEditor {
public:
    OptionsEditor(Settings& settings, OptionsHooks hooks, TFormOptions& dialog);
    OptionsEditor(const OptionsEditor&) = delete;
    OptionsEditor& operator=(const OptionsEditor&) = delete;

    Settings& S;

    const OptionsHooks& Hooks() const { return H; }
    // The window sizes the screen offers, in list order.
    const std::vector<int>& Sizes() const { return WindowSizes; }
    // The previews' pictures, in the small card size.
    table::CardImages& Cards() { return Pictures; }
    TFormOptions& Dialog() { return Window; }

    // While set, the pages' change handlers do nothing: the dialog is
    // filling its controls, not the player changing them.
    bool Filling() const { return Quiet; }
    template <class F>
    void Quietly(F change) {
        const bool old = Quiet;
        Quiet = true;
        change();
        Quiet = old;
    }

    void AddPage(OptionsPage* page) { Pages.push_back(page); }
    // Every control shows the record again: the rows' controls and each page.
    void ShowSettings();
    // The previews of the card set, the back and the background drawn again.
    void DrawPreviews();

    // A row's control changed to `value`: the field, the pages, the effects.
    void RowChanged(const OptionRow& row, int value);
    void Apply(OptionsChange change);
    // "Can`t find the file" + name, once for each missing pack.
    void Notice(const QStringList& missing);
    // A card set, back or background was chosen and written to the record:
    // the notices of what was missing, the table (and with `menuToo` the
    // menu) take it, and then every list and preview shows what is in force.
    // The table loads at its own size and may fall back where the previews
    // did not; what it falls back to comes back into the record first.
    void PicturesChosen(const QStringList& missing, bool menuToo);

private:
    OptionsHooks H;
    TFormOptions& Window;
    std::vector<int> WindowSizes;
    table::CardImages Pictures;
    std::vector<OptionsPage*> Pages;
    bool Quiet = false;
};

}  // namespace rovan::shell::options
