#pragma once

// The account game's two visits to the accounts service, each a small window
// that says what it waits for. At the start the game is charged in advance
// (one more game, the rating with the stake taken, the series figures 0), so
// that a game left unfinished still counts; the save is tried three times,
// 2 and 3 seconds apart. At the end the stake is refunded and the result
// added; a failure asks whether to try again. A series completed by this
// game goes to the world list of account results.

#include <QTimer>
#include <functional>

#include "shell/account.h"
#include "shell/web_window.h"

namespace rovan::shell {

class TFAccGame : public WebWindow {
    Q_OBJECT

public:
    enum class Step { Start, End };
    // Sounds play through `sound`; the yes/no question goes through `ask` (tests replace it).
    TFAccGame(AccountSession& account, Step step, std::function<void(const QString&)> sound, QWidget* parent = nullptr);

    // The end: the game's result, the series score and whether the world
    // list takes a completed series (not at LAN or server tables).
    void SetResult(int result, int seriesScore, bool worldList);
    void SetAsker(std::function<bool(const QString&)> ask) { Ask = std::move(ask); }
    // Retry pauses in milliseconds (2000 and 3000); tests shorten them.
    void SetPauses(int first, int second) { Pauses = {first, second}; }

    // Runs the step in a modal loop: true when the record was saved.
    bool Run();

    // What the step read and saved.
    const web::TVokGame& AtStart() const { return Read; }
    const web::TVokGame& Saved() const { return Written; }
    int SeriesPlace() const { return Place; }  // 0 when the world list took nothing
    int SeriesBonus() const { return Bonus; }

private:
    void ReadRecord();
    void SaveCharge(int attempt);
    void SaveFinal();
    void SendSeries();
    bool AskRepeat();

    AccountSession& Account;
    Step Which;
    std::function<void(const QString&)> Sound;
    std::function<bool(const QString&)> Ask;
    std::array<int, 2> Pauses{2000, 3000};
    int Result = 0, SeriesScore = 0;
    bool WorldList = false;
    web::TVokGame Read, Written;
    int Place = 0, Bonus = 0;
    QLabel* Text = nullptr;
};

}  // namespace rovan::shell
