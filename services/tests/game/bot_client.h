#pragma once

// A test player at a game-server table: one TCP connection, its own run of
// the game (the same checks the server makes), and a legal move whenever the
// table waits for it. It can also break the rules in one of several ways.

#include <QObject>
#include <QTcpSocket>
#include <QTimer>
#include <functional>
#include <random>
#include <string>

#include "game/table_model.h"

namespace rovan::game::testing {

enum class Fault {
    None,
    Garbage,      // 50 bytes that are no record instead of a move
    IllegalCard,  // a card the rules forbid, at its first chance
    OutOfTurn,    // a card while another player is to move
    WrongSender,  // its move with another player's number
    FloodChat,    // twenty chat lines at once
    Silent,       // stops sending anything
    Drop,         // closes the connection when it is to move
};

enum class EndSeen { None, SummedUp, Left, TimedOut, Closed, Reported };

class BotClient : public QObject {
    Q_OBJECT
public:
    struct Options {
        int Table = 1;
        int Seat = 1;
        quint16 Port = 0;
        Fault Break = Fault::None;
        int BreakRound = 1;       // the fault comes in this round or later
        bool Fragmented = false;  // writes its records in small pieces
        std::uint64_t Seed = 1;
        int ChatRounds = 0;  // says one chat line at each deal of rounds 1..ChatRounds
    };

    explicit BotClient(const Options& options, QObject* parent = nullptr);

    void Connect();

    EndSeen End() const { return Seen; }
    int EndPlayer() const { return EndBy; }
    bool Finished() const { return Seen != EndSeen::None && Closed; }
    bool Broke() const { return Fault_Done; }
    const TableModel& Model() const { return Game; }
    // Records refused by the own run of the game, or a deal that is none.
    const QString& Error() const { return Problem; }
    int ChatLinesSeen() const { return ChatSeen; }
    int RecordsSeen() const { return Received; }

    // Called with each record sent and each received (the load benchmark).
    std::function<void(const std::string&)> OnSent;
    std::function<void(const std::string&)> OnReceived;

private:
    void Read();
    void Take(std::string_view record);
    void Act();
    void Send(const std::string& body, int sender = 0);
    void Flush();
    void WritePiece();
    bool FaultDue() const;

    Options Opt;
    QTcpSocket Socket;
    RecordCutter Cutter{true};
    TableModel Game;
    std::mt19937_64 Rng;
    EndSeen Seen = EndSeen::None;
    int EndBy = 0;
    bool Closed = false;
    bool Fault_Done = false;
    bool Quiet = false;  // stops acting (silent, or after an end)
    bool WaitingDeal = false;
    int Received = 0;
    int ChatSeen = 0;
    QString Problem;
    std::string Outbox;  // records of one burst, written together
    std::string Pieces;  // what a fragmented writer still has to write
    QTimer PieceTimer;
};

}  // namespace rovan::game::testing
