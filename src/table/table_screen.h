#pragma once

// The card table: the screen on which a game is played. It owns the engine of
// the game on the table, plays the engine's events one after another (the
// animation queue: flights, pauses, sounds that are waited for, dialogs), and
// drives the turns: the main timer moves the computer seats, the human plays
// by clicking a card of the bottom hand, and Button7 / Button8 continue and
// leave. While the queue plays or a computer thinks, the timer does not tick
// and clicks on the hand do nothing; the window keeps painting throughout.
//
// The shell puts one TableScreen into its main window, starts games on it and
// reacts to its signals; the table never touches files.

#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "engine/engine.h"
#include "table/layout.h"

namespace rovan::table {

class TVokCardsButton;

// What the table reads of the settings.
struct TableOptions {
    int WindowSize = SmallWindow;   // 1..5
    QSize FullScreenClient;         // the client area for size 2 (full screen)
    int Speed = 4;                  // 1 slowest .. 6 fastest flight of the cards
    bool FlyCards = true;
    bool SoundOn = true;
    int Language = 0;               // the catalogue's language is the shell's to set
    int CardFaceSet = 0;            // 0 the program's own faces, 1..47 from packs
    int DeckBack = 0;               // 0 the program's own backs, 1..12 from packs
    bool SameDeck = false;
    int Background = 2;             // 1..10
    int BackgroundColour = 0;       // 0..6
    int TableDesign = 0;            // 0 customizable, 1 purple
    int MenuDesign = 0;
    bool NewButtons = false;
    bool OwnCursor = true;
    QString DecorFont = QStringLiteral("Comic Sans MS");
    int DecorScale = 100;
    QString SerifFont = QStringLiteral("Comic Sans MS");
    int SerifScale = 100;
};

// How a new local game is played.
struct GameOptions {
    bool OrderedMode = false;
    bool EralashOn = false;
    bool LongMatch = false;
    int AccountState = 1;           // 1 not logged in, 2 logged in, 3 account game
};

// Thread-safe: may be called from the computer player's worker thread.
using ProgressReporter = std::function<void(int percent)>;

class TableScreen : public QWidget {
    Q_OBJECT

public:
    explicit TableScreen(QWidget* parent = nullptr);
    ~TableScreen() override;

    // Applies the options; a new window size takes effect on the next deal
    // (the widget is resized at once). A pack that cannot be loaded falls
    // back to the program's own design and `OptionsChanged` reports it.
    void SetOptions(const TableOptions& options);
    const TableOptions& Options() const;
    // The client size of the current window size.
    QSize TableSize() const;
    const TableLayout& Layout() const;

    // The computer player of seats 1..3 (not owned; nullptr: the program's own
    // computer player). Its ChooseCard runs on a worker thread with a copy of
    // the state, so it must not share mutable state with anything else.
    void SetComputerPolicy(SeatPolicy* policy);
    // What the computer player calls while it thinks (percent 0..100).
    ProgressReporter Progress();

    // A new local game against the computer: the human's career before the
    // game, its profile slot (1..5 club member, 6 guest, 7 web account).
    void StartGame(const CareerValues& career, int profileSlot, const GameOptions& options);
    bool GameActive() const;
    // The animation queue is playing or a computer is choosing its card.
    bool Busy() const;

    // Pop-up menu commands.
    void ShowGeneralScore();        // "General score": TFormCount
    void ShowSpeedDialog();         // "Speed"
    // "Exit to menu" after the shell's confirmation: the game is abandoned,
    // the table cleared and hidden, and ReturnedToMenu is emitted.
    void QuitToMenu();

    // The table's parts, for the shell and for tests.
    Engine& GameEngine();
    TVokCardsButton* ContinueButton() const;   // Button7
    TVokCardsButton* ExitButton() const;       // Button8
    // The hand place 1..HandSize of the human's hand under window x (0: none),
    // as the hand is drawn now.
    int CardAt(int seat, int x) const;
    // Runs the queue and the turn driver without waiting for timers: every
    // pending event is played at once (no flights, no pauses). For tests and
    // tools that play a table without looking at it.
    void SetInstantPlay(bool on);
    // The card the enlarged view shows, "##" when none is open.
    CardCode ShownCardView() const;
    // The cards of seat s as the table shows them now (hand places 1..8).
    HandView ShownHand(int seat) const;
    // The card lying at seat s's place on the table now.
    CardCode ShownTableCard(int seat) const;
    // The computer's progress on the round panel in percent, -1 when none shows.
    int ShownProgress() const;

signals:
    // The engine recorded the end of the game ("Exit to menu" on a finished
    // game): the club line, the history record and the series flag.
    void GameFinished(const rovan::GameEndValues& values);
    // The table is hidden and the menu should return.
    void ReturnedToMenu();
    // The pop-up menu's game commands are enabled or disabled.
    void MenuCommandsChanged(bool exitToMenu, bool generalScore, bool changeName);
    // The table changed an option: the speed dialog, or a pack fallback.
    void OptionsChanged(const rovan::table::TableOptions& options);
    // A right click away from the cards: the shell shows its pop-up menu.
    void PopupRequested(const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Impl;
    std::unique_ptr<Impl> D;
    friend struct Impl;
};

}  // namespace rovan::table

Q_DECLARE_METATYPE(rovan::GameEndValues)
Q_DECLARE_METATYPE(rovan::table::TableOptions)
