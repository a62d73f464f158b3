#pragma once

// The main window: the title screen, the main menu and the card table in
// turn, the start-up with the player's files, the menu commands, the table's
// pop-up menu, the end of a game and the orderly close.

#include <QAction>
#include <QMenu>
#include <QStackedLayout>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>

#include "net/lan/lan_link.h"
#include "session/game_session.h"
#include "shell/lan_table.h"
#include "store/data_folder.h"
#include "store/end_game.h"
#include "store/settings.h"
#include "table/menu_screen.h"
#include "table/sound_player.h"
#include "table/table_screen.h"

namespace rovan::shell {

class TitleScreen;

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(std::filesystem::path dataFolder, QWidget* parent = nullptr);
    ~TForm1() override;

    // The first-time initialisation: installation on a first start, the
    // settings, the check of both club files (a fault closes the window after
    // its message), the texts in the loaded language. Runs once, at the first
    // paint; tests may call it directly.
    void FirstPaint();
    void LeaveTitle();
    void DrawMainMenu();
    void ApplyLanguage();
    // `WindowSize` changed (the options): the window takes the new size and,
    // on the menu, the menu is drawn again.
    void WindowSizeChanged();
    // What the table reads of the settings now.
    table::TableOptions TableOptionsOf() const;
    // The computer players take the level of the settings (from their next card).
    void ApplyPlayLevel();

    // ---- Menu commands ----
    void MemberCommand(int slot);
    void NewPlayerCommand();
    void TopTenCommand();
    void OptionsCommand();
    void HistoryCommand();
    void ModeCommand();
    void CaptionCommand();
    void AccountCommand();
    // ---- Pop-up commands ----
    void QuitCommand();
    void ChangeNameCommand();
    void HelpCommand();
    // The help page in the browser, at `section` when one is given.
    void OpenHelp(const QString& section);
    void AboutCommand();

    // ---- What the window is showing ----
    bool TitleShown() const { return FTitleShown; }
    bool MenuShown() const { return FMenuShown; }
    bool ClubFileFault() const { return FClubFileFault; }

    Settings& CurrentSettings() { return S; }
    const ClubStartup& Clubs() const { return Startup; }
    const ClubFile& ActiveClub() const;
    const ClubSession& Session() const { return Club; }
    const std::filesystem::path& DataFolder() const { return Folder; }
    menu::MenuScreen* Menu() const { return MenuPage; }
    table::TableScreen* Table() const { return TablePage; }
    // The game on the table: every command of a game goes through it.
    session::GameSession* Game() const { return GameSessionOwned.get(); }
    TitleScreen* Title() const { return TitlePage; }
    // The LAN table's connections and its chat box.
    lan::LanLink* Lan() const { return LanLinkOwned; }
    ChatBox* Chat() const { return ChatPanel; }
    // Starts a LAN table after the welcome dialog: the host listens and waits
    // for its guests, a guest joins; the waiting dialog decides.
    void StartLanTable(const MemberLogin& login, const LanChoice& choice);
    // The error box of a LAN game broken off: `player` is named when known.
    void ShowLanInterrupted(int player);
    QMenu* Popup() const { return PopupMenu; }
    QAction* GeneralScoreItem() const { return GenCount; }
    QAction* QuitItem() const { return Quit; }
    QAction* ChangeNameItem() const { return ChangeName; }
    QTimer* MainTimer() { return &Timer1; }
    // Opens a document in the browser; tests replace it.
    void SetUrlOpener(std::function<bool(const QUrl&)> opener) { OpenUrl = std::move(opener); }
    // The path of the help page this window opens.
    std::filesystem::path HelpPage() const;

signals:
    // The window finished the start-up and shows the title (or closed on a fault).
    void StartupDone(bool ok);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildPopupMenu();
    void ApplyWindowSize();
    QSize TableSize() const;
    void RefreshClubTable();
    void ReloadClubs();
    bool SaveActiveClub();
    void StartNewGame(const MemberLogin& login);
    NewGame NewGameOf(const MemberLogin& login);
    void ShowTableForGame();
    void OpenWelcome(int slot);
    void OnGameFinished(const GameEndValues& values);
    void OnReturnedToMenu();
    void ShowEndOfSeries(int place, std::int32_t score);
    void Timer1Timer();
    // A sound cue, when sounds are on.
    void Sound(const QString& name);
    bool GameOnTable() const { return !FTitleShown && !FMenuShown; }

    bool FTitleShown = true;
    bool FMenuShown = false;
    bool FirstPaintPending = true;
    int AccountState = NotLoggedIn;  // `AccountStates`
    bool FClubFileFault = false;

    std::filesystem::path Folder;
    Settings S;
    ClubStartup Startup;
    ClubSession Club;
    // Held from the start-up to the close: no other copy writes the data folder meanwhile.
    DataFolderLock FolderLock;

    QStackedLayout* Screens = nullptr;
    TitleScreen* TitlePage = nullptr;
    menu::MenuScreen* MenuPage = nullptr;
    table::TableScreen* TablePage = nullptr;
    std::unique_ptr<session::GameSession> GameSessionOwned;
    QTimer Timer1;
    table::SoundPlayer Sounds;

    QMenu* PopupMenu = nullptr;
    QAction* GenCount = nullptr;
    QAction* Quit = nullptr;
    QAction* ChangeName = nullptr;
    QAction* MSpeed = nullptr;
    QAction* Help = nullptr;
    QAction* About = nullptr;

    std::function<bool(const QUrl&)> OpenUrl;

    lan::LanLink* LanLinkOwned = nullptr;  // a child of the game session
    ChatBox* ChatPanel = nullptr;
    struct ChatWatcher;
    std::unique_ptr<ChatWatcher> ChatEvents;
};

}  // namespace rovan::shell
