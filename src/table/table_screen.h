#pragma once

// The card table: the screen on which a game is played. It plays the events
// of the game session one after another (the animation queue: flights,
// pauses, sounds that are waited for, dialogs) and draws only what those
// events delivered. Its input goes to the session: a click on a card of the
// bottom hand, Button7 and Button8, the order dialog's answer. While the
// queue plays or a computer thinks, the session holds input; the window keeps
// painting throughout.
//
// The shell owns the session and puts one TableScreen into its main window;
// the table never touches files and never writes the game state.

#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "engine/engine.h"
#include "session/game_session.h"
#include "table/layout.h"

namespace rovan::table {

class TVokCardsButton;

// What the table reads of the settings.
struct TableOptions {
    int WindowSize = SmallWindow;  // 1..5
    QSize FullScreenClient;        // the client area for size 2 (full screen)
    int Speed = 4;                 // 1 slowest .. 6 fastest flight of the cards
    bool FlyCards = true;
    bool SoundOn = true;
    int Language = 0;     // the catalogue's language is the shell's to set
    int CardFaceSet = 0;  // 0 the program's own faces, 1..47 from packs
    int DeckBack = 0;     // 0 the program's own backs, 1..12 from packs
    bool SameDeck = false;
    int Background = 2;        // 1..10
    int BackgroundColour = 0;  // 0..6
    int TableDesign = 0;       // 0 customizable, 1 purple
    int MenuDesign = 0;
    bool NewButtons = false;
    bool OwnCursor = true;
    bool MarkPlayable = true;  // the cards the player may play are marked on the player's turn
    QString DecorFont = QStringLiteral("Comic Sans MS");
    int DecorScale = 100;
    QString SerifFont = QStringLiteral("Comic Sans MS");
    int SerifScale = 100;
    // Recording games as animated GIFs: on/off, 1 the window or 2 the screen
    // area it covers, the delay between frames, and the folder of the files.
    bool GifSave = false;
    int GifSource = 1;
    int GifDelay = 1000;
    QString RecordFolder;
    // The click effect after the human's card.
    bool SaluteCards = true;
};

class TableScreen : public QWidget, public session::SessionDisplay {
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

    // The session whose events the table plays and to which its input goes
    // (not owned; it outlives the table's games).
    void SetSession(session::GameSession* session);

    // The animation queue is playing or holds (a flight, a pause, a dialog).
    bool Busy() const override;

    // Pop-up menu commands.
    void ShowGeneralScore();  // "General score": TFormCount
    void ShowSpeedDialog();   // "Speed"

    // The table's parts, for the shell and for tests.
    TVokCardsButton* ContinueButton() const;  // Button7
    TVokCardsButton* ExitButton() const;      // Button8
    // The hand place 1..HandSize of the human's hand under window x (0: none),
    // as the hand is drawn now.
    int CardAt(int seat, int x) const;
    // Plays every event at once (no flights, no pauses, no sounds, no message
    // boxes), and the session's timers with it. For tests and tools that play
    // a table without looking at it.
    void SetInstantPlay(bool on);
    // The card the enlarged view shows, "##" when none is open.
    CardCode ShownCardView() const;
    // The cards of seat s as the table shows them now (hand places 1..8).
    HandView ShownHand(int seat) const;
    // The card lying at seat s's place on the table now.
    CardCode ShownTableCard(int seat) const;
    // The computer's progress on the round panel in percent, -1 when none shows.
    int ShownProgress() const;
    // Ends a running recording and writes its file (on a worker); the path,
    // empty when nothing was recorded. Called on closing; the table calls it
    // itself at the end of a game and on "Exit to menu".
    QString FinishRecording();
    // Waits until a recording being written is on disk (closing, tests).
    void WaitForRecording();
    // Frames of the running recording (0 when none runs).
    int RecordedFrames() const;
    // The seat whose move the table marks (0: none), the human's hand places
    // shown as playable (bit p), the keyboard's highlight (0: none), and the
    // notice lying on the table ("" when none shows).
    int ShownTurnSeat() const;
    unsigned ShownPlayable() const;
    int ShownKeyPlace() const;
    QString ShownNotice() const;
    // The name on seat s's speech plate.
    QString ShownSeatName(int seat) const;
    // The seconds the move clock of seat s shows, -1 when none.
    int ShownClock(int seat) const;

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
    // The session's display.
    void OnEvent(const EngineEvent& event) override;
    void Flush() override;
    void Reset() override;

    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Enter or Space press the enabled table button, the arrows move a
    // highlight over the hand and Enter plays it, Escape opens the pop-up menu.
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Impl;
    std::unique_ptr<Impl> D;
    friend struct Impl;
};

}  // namespace rovan::table

Q_DECLARE_METATYPE(rovan::GameEndValues)
Q_DECLARE_METATYPE(rovan::table::TableOptions)
