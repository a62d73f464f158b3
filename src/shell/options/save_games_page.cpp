/*
 * Builds the Save games tab: the save box, the source list and the delay spin box, all wired by
 * the row table; its own Show only enables them, because whether recording is offered depends on
 * the window size.
 */
#include "shell/options/pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "lang/qword.h"
#include "shell/options/editor.h"

namespace rovan::shell::options {

using lang::W;

namespace {

constexpr std::array<Caption, 2> Captions = {{
    {"CheckGifSave", "Save games as GIFs"},
    {"LabelGifDelay", "Delay between frames, msec."},
}};

}  // namespace

SaveGamesPage::SaveGamesPage(OptionsEditor& editor) : OptionsPage(editor, "PageSaveGames") {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(8);
    Save = Named<QCheckBox>("CheckGifSave", this);
    column->addWidget(Save);
    Source = Named<QComboBox>("ComboGifSource", this);
    // Two blank items, worded in Retranslate; position 0 stores GifSource 1 through the row's Low.
    Source->addItem(QString());
    Source->addItem(QString());
    column->addWidget(Source);
    auto* delayRow = new QHBoxLayout;
    DelayLabel = NewLabel("LabelGifDelay", this);
    delayRow->addWidget(DelayLabel);
    Delay = Named<QSpinBox>("SpinGifDelay", this);
    Delay->setSingleStep(50);
    delayRow->addWidget(Delay);
    delayRow->addStretch(1);
    column->addLayout(delayRow);
    column->addStretch(1);
}

void SaveGamesPage::Show() {
    // Offered in the small window only; elsewhere the box shows its state, disabled.
    const Settings& s = E.S;
    Save->setEnabled(s.WindowSize == 1);
    // Example: window size 3 with GifSave on leaves all four controls disabled; size 1 with
    // GifSave off enables only the box.
    const bool on = s.GifSave && s.WindowSize == 1;
    Source->setEnabled(on);
    Delay->setEnabled(on);
    DelayLabel->setEnabled(on);
}

void SaveGamesPage::Retranslate() {
    SetCaptions(*this, Captions);
    Source->setItemText(0, W("Save contents of only the main window"));
    Source->setItemText(1, W("Save screen contents"));
}

}  // namespace rovan::shell::options
