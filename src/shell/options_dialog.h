#pragma once

// The options dialog: the player's view of the settings. Every control writes
// its settings field at once and, where the option shows, applies it at once
// through the hooks the main window gives; there is no "Cancel", and Escape
// closes like "Ok". The dialog never writes the settings file: the program
// does that when it closes.
//
// The dialog only assembles its nine pages (shell/options/) and wires the
// options without rules of their own from one table of rows (rows.h). Every
// control has an object name; the tests and the screenshot tool find the
// controls by it.

#include <QDialog>
#include <QSize>
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "shell/options/hooks.h"
#include "store/settings.h"

class QTabWidget;

namespace rovan::table {
class TVokCardsButton;
}

namespace rovan::shell {

class TForm1;

namespace options {
class OptionsEditor;
class OptionsPage;
}  // namespace options

// The window sizes (1..5) a screen of `screen` pixels offers, in list order:
// an entry too large for the screen is left out.
std::vector<int> OfferedWindowSizes(QSize screen);
// The flag picture of a language: "FlagO" + suffix, "FlagOJap", "FlagOKor".
QString LanguageFlag(int language);

class TFormOptions : public QDialog {
    Q_OBJECT

public:
    TFormOptions(Settings& settings, OptionsHooks hooks, QWidget* parent = nullptr);
    ~TFormOptions() override;

    // Every caption and list item in the current language, and the flag.
    void ApplyLanguage();

    // The tabs of the tab control ("TabControl"), in order.
    enum Tab { GeneralTab, CardsTab, DecksTab, GameTab, FontsTab, BgTab, SaveGamesTab, DllTab, DesignTab, TabCount };
    // The picture name of the header's flag.
    QString FlagShown() const;

    // The tab shown when the dialog is next opened (kept for the run only).
    static int RememberedTab();

public slots:
    void done(int result) override;
    void reject() override;  // Escape: the same as "Ok"

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<options::OptionsEditor> Editor;
    QTabWidget* TabControl = nullptr;
    std::array<options::OptionsPage*, TabCount> Pages{};
    table::TVokCardsButton* ButtonOk = nullptr;
};

// Opens the options dialog over the main window, with the hooks that apply
// each change to it, and waits until it is closed.
void OpenOptionsDialog(TForm1& window);

}  // namespace rovan::shell
