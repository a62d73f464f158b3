#include "shell/options/editor.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include "lang/qword.h"
#include "shell/options/page.h"
#include "shell/options_dialog.h"
#include "table/cards_button.h"

namespace rovan::shell::options {

using lang::W;

OptionsEditor::OptionsEditor(Settings& settings, OptionsHooks hooks, TFormOptions& dialog)
    : S(settings), H(std::move(hooks)), Window(dialog) {
    if (H.Screen.isEmpty()) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        H.Screen = screen ? screen->size() : QSize(1024, 768);
    }
    if (!H.PackFolders.isEmpty()) Pictures.SetPackFolders(H.PackFolders);
    WindowSizes = OfferedWindowSizes(H.Screen);
    // The previews show the sets in use; a pack that went missing since the
    // start was reported there, so nothing is said here.
    int faceSet = S.CardFaceSet, deckBack = S.DeckBack;
    QStringList missing;
    Pictures.LoadCardFaces(faceSet, deckBack, 1, missing);
    int design = 0, background = S.Background, colour = S.BackgroundColour;
    Pictures.LoadTableBackground(false, design, background, colour, true, QSize(760, 500), missing);
}

void OptionsEditor::ShowSettings() {
    Quietly([this] {
        ShowRows(Window, S);
        for (OptionsPage* page : Pages) page->Show();
    });
}

void OptionsEditor::DrawPreviews() {
    for (OptionsPage* page : Pages) page->DrawPreview();
}

void OptionsEditor::RowChanged(const OptionRow& row, int value) {
    if (Quiet) return;
    row.Setting.Set(S, value);
    ShowSettings();
    if (row.Effects & OwnButtons) table::ApplyNewButtons(&Window, S.NewButtons);
    if (row.Effects & MenuRedrawn) Apply(OptionsChange::Menu);
    if (row.Effects & ClubReloaded) Apply(OptionsChange::Club);
    if (row.Effects & TableOptions) Apply(OptionsChange::Table);
}

void OptionsEditor::Apply(OptionsChange change) {
    if (H.Apply) H.Apply(change);
}

void OptionsEditor::PicturesChosen(const QStringList& missing, bool menuToo) {
    Notice(missing);
    Apply(OptionsChange::Table);
    if (menuToo) Apply(OptionsChange::Menu);
    // The previews load again what the record holds now: nothing is reported
    // twice, and a set the table refused is not shown as if it were in use.
    int faceSet = S.CardFaceSet, deckBack = S.DeckBack;
    QStringList again;
    Pictures.LoadCardFaces(faceSet, deckBack, 1, again);
    int design = 0, background = S.Background, colour = S.BackgroundColour;
    Pictures.LoadTableBackground(false, design, background, colour, true, QSize(760, 500), again);
    ShowSettings();
    DrawPreviews();
}

void OptionsEditor::Notice(const QStringList& missing) {
    QStringList files = missing;
    files.removeDuplicates();
    for (const QString& file : files) {
        const QString text = W("Can`t find the file") + QLatin1Char(' ') + file;
        if (H.Notice) H.Notice(text);
        else QMessageBox::information(&Window, W("Attention"), text);
    }
}

}  // namespace rovan::shell::options
