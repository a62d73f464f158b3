#pragma once

// The world online tournament: the window of its ten tables, where a
// logged-in player sees who sits where, his own standing and the server's
// state, takes a seat and, when the table is complete, is taken to the game;
// and the tournament's top ten.

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <functional>

#include "net/server/server_link.h"
#include "net/server/table_service.h"

class QComboBox;
class QLineEdit;

namespace rovan::shell {

// The own player as the tournament knows him (the standing is read when the
// window opens).
struct TournamentPlayer {
    std::string Nick;     // the web account's nick
    std::string Country;  // the account's first country
    std::string City;
    std::string Sex = "M";
    std::string IP = "X";  // the public address, when known
};

class TFTour4 : public QDialog {
    Q_OBJECT

public:
    // `newGame` gives the new game's player and career when a seat is taken.
    TFTour4(server::TableService& service, server::ServerLink& link, const TournamentPlayer& player,
            std::function<NewGame()> newGame, QWidget* parent = nullptr);

    // "Refresh": the tables, the server's state and "My results" again.
    void Refresh();
    // A click on the seat button of table t, seat s.
    void SeatClicked(int table, int seat);

    QPushButton* SeatButtonAt(int table, int seat) const;
    QPushButton* RefreshButton() const { return RefreshBtn; }
    QPushButton* CloseButton() const { return CloseBtn; }
    QPushButton* TopTenButton() const { return TopTenBtn; }
    QLabel* WelcomeLine() const { return Welcome; }
    QLabel* ServerPicture() const { return ServerLamp; }
    QLabel* ResultValue(int row) const { return Results[static_cast<std::size_t>(row)]; }
    int SeatedTable() const { return SeatedT; }
    int SeatedSeat() const { return SeatedS; }
    bool ServerIsOn() const { return ServerOn; }
    const server::TVokClient& Own() const { return OwnClient; }
    // How many refreshes have completed (tests wait for the next).
    int Refreshes() const { return RefreshCount; }
    // The message shown last (the tests read it; the user sees a box).
    QString LastNotice() const { return Notice; }
    // Boxes are not opened, only remembered (tests and screenshots).
    void SetQuiet(bool on) { Quiet = on; }
    // How the window plays a sound cue (none by default).
    void SetSound(std::function<void(const QString&)> play) { PlaySound = std::move(play); }

signals:
    void Refreshed();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ApplyTables();
    void ReadResults();
    void TakeSeat(int table, int seat, int checkedBefore);
    void LeaveSeat();
    void CheckConnectionError();
    void ClearSeats(int table, int from, int to, const std::string& sex);
    void Tell(const QString& text);
    void Sound(const QString& name);
    void GameStarted();

    server::TableService& Service;
    server::ServerLink& Link;
    std::function<NewGame()> NewGameOf;
    server::TVokClient OwnClient;
    server::TableList Tables;
    bool ListOk = false, InfoOk = false;
    bool ServerOn = false;
    std::string WelcomeText;
    int SeatedT = 0, SeatedS = 0;
    bool WaitError = false;
    bool Quiet = false;
    bool Busy = false;  // a seat call is on its way
    int RefreshCount = 0;
    QString Notice;
    std::function<void(const QString&)> PlaySound;

    std::array<std::array<QPushButton*, 4>, 10> Seats{};
    std::array<QPushButton*, 10> TableLabels{};
    std::array<QLabel*, 6> Results{};
    QLabel* Welcome = nullptr;
    QLabel* ServerLamp = nullptr;
    QLineEdit* OperatorAddress = nullptr;
    QPushButton* RefreshBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
    QPushButton* TopTenBtn = nullptr;
    QTimer TenSeconds;
    QTimer OneSecond;
};

// "Tournament Top Ten": the best ten by score, rating or games, and the own place.
class TFormTourTop : public QDialog {
    Q_OBJECT

public:
    // `own` gives the own score, rating and games for the place.
    TFormTourTop(server::TableService& service, const server::TVokClient& own, QWidget* parent = nullptr);

    QComboBox* Category() const { return Choice; }
    int LinesShown() const { return static_cast<int>(Entries.size()); }
    int PlaceShown() const { return Place; }
    bool Failed() const { return Failure; }
    int Reads() const { return ReadCount; }

signals:
    void Shown();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Read();

    server::TableService& Service;
    server::TVokClient OwnClient;
    QComboBox* Choice = nullptr;
    std::vector<server::TopTenEntry> Entries;
    int Place = -1;
    bool Failure = false;
    int ReadCount = 0;
    QRect ListArea;
};

}  // namespace rovan::shell
