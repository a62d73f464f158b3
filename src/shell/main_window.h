#pragma once

// The main window: the title screen, the main menu and the card table in
// turn, the start-up with the player's files, the menu commands, the table's
// pop-up menu, the end of a game and the orderly close.

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QStackedLayout>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>

#include "net/lan/lan_link.h"
#include "net/server/server_link.h"
#include "net/server/table_service.h"
#include "session/game_session.h"
#include "shell/account.h"
#include "shell/lan_table.h"
#include "shell/tournament_window.h"
#include "store/data_folder.h"
#include "store/end_game.h"
#include "store/settings.h"
#include "table/menu_screen.h"
#include "table/sound_player.h"
#include "table/table_screen.h"
#include "web/services.h"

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
    // F11 and the maximise button: full screen, or back to the window size
    // that was in force before it.
    void ToggleFullScreen();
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
    // The menu's tournament picture: the tournament window for a logged-in player.
    void TournamentCommand();
    // The logged-in web account as the tournament's seat records carry it.
    TournamentPlayer TournamentPlayerNow() const;
    void StatisticsCommand();
    // The world lists window at `view` 1..7.
    void WorldListsCommand(int view);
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
    // The game-server table's connection and the tournament's table service.
    server::ServerLink* ServerTable() const { return ServerLinkOwned; }
    server::TableService* TableCalls() const { return Tables.get(); }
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
    // The web services and the account of this run.
    web::WebServices& Web() { return *WebOwned; }
    AccountSession& Account() { return *AccountOwned; }
    QAction* StatisticsItem() const { return MStat; }
    // Opens a document in the browser; tests replace it.
    void SetUrlOpener(std::function<bool(const QUrl&)> opener) { OpenUrl = std::move(opener); }
    // The path of the help page this window opens: the page in the current
    // language where the program has one, else the English page.
    std::filesystem::path HelpPage() const;
    // Whether the program has a help page in `language`.
    static bool HasHelpPage(int language);
    // ---- A local game kept at the close ----
    // At the close during a local game: keep it (true when it was written).
    bool KeepGame();
    // At the menu's first showing: a kept game is offered (or reported
    // damaged); true when it was taken up.
    bool OfferKeptGame();

signals:
    // The window finished the start-up and shows the title (or closed on a fault).
    void StartupDone(bool ok);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // F1 help, F11 full screen, wherever the keys arrive unanswered.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The menu's background for its design and the background settings, at
    // the table size; kept while they stay the same.
    QImage MenuBackground(QSize size);
    QString MenuBackgroundKey;
    QImage MenuBackgroundPicture;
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
    // The players' account pictures of a server table, kept beside the
    // history for its viewer ("History/<nick>.bmp").
    void SaveSeatPictures();
    void ShowEndOfSeries(int place, std::int32_t score, int kind = LocalGame, int bonus = 0);
    // The web's part of the start-up: the directory, the log-in from the
    // user file, the installation counter.
    void StartWeb();
    void StartAccountGame();
    // The board's figure of `page` from the web services.
    void FetchBoardFigure(int page);
    void ReportGameStatistics(const GameEndValues& values);
    void SaveSettingsNow();
    void Timer1Timer();
    // The start of every main menu command: its sound and, when chosen, the
    // click effect at the pointer.
    void MenuCommandSalute();
    // A sound cue, when sounds are on.
    void Sound(const QString& name);
    bool GameOnTable() const { return !FTitleShown && !FMenuShown; }

    bool FTitleShown = true;
    bool FMenuShown = false;
    bool FirstPaintPending = true;
    int AccountStateNow() const { return AccountOwned->State(); }
    bool FClubFileFault = false;
    int WindowedSize = 1;  // the size F11 returns to from full screen
    bool ApplyingWindowSize = false;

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
    QAction* MStat = nullptr;
    web::WebServices* WebOwned = nullptr;  // a child of the window
    AccountSession* AccountOwned = nullptr;
    web::WebCall BoardCall;  // the board's one call on its way

    std::function<bool(const QUrl&)> OpenUrl;

    lan::LanLink* LanLinkOwned = nullptr;  // a child of the game session
    ChatBox* ChatPanel = nullptr;
    struct ChatWatcher;
    std::unique_ptr<ChatWatcher> ChatEvents;

    server::ServerLink* ServerLinkOwned = nullptr;  // a child of the game session
    std::unique_ptr<server::TableService> Tables;
    TournamentPlayer TourPlayer;
    std::int32_t TourScoreBefore = -1;  // the server score when the last server game began
    bool ReopenTournament = false;
};

}  // namespace rovan::shell
