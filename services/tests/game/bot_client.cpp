/*
 * Drives one test player over a socket. Incoming bytes pass through the cutter into Take, which
 * applies them to the bot's own game model or records how the game ended. Act then chooses the
 * bot's moves, or its configured fault, and queues them in Outbox. Flush writes the burst either
 * at once or, when fragmented, in 23-byte pieces from a 1 ms timer. Quiet stops acting after an
 * end or a silence fault. Finished needs both a seen end and a closed socket.
 */
#include "bot_client.h"

#include <QHostAddress>

#include "bot_moves.h"

namespace rovan::game::testing {

namespace {
// A 50-byte record goes out as 23, 23 and 4 bytes, the last piece followed by the next record's
// start, so boundaries fall inside pieces.
constexpr std::size_t PieceBytes = 23;  // not a divisor of any record length
}

BotClient::BotClient(const Options& options, QObject* parent)
    : QObject(parent), Opt(options), Game(options.Table), Rng(options.Seed) {
    // The seat is announced by the sender digit of "connect", sent as soon as the socket connects.
    connect(&Socket, &QTcpSocket::connected, this, [this] {
        Socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        Send("connect");
        Flush();
    });
    connect(&Socket, &QTcpSocket::readyRead, this, &BotClient::Read);
    // An end already reported by the server is kept; a bare close is recorded as Closed.
    connect(&Socket, &QTcpSocket::disconnected, this, [this] {
        Closed = true;
        if (Seen == EndSeen::None) Seen = EndSeen::Closed;
    });
    connect(&Socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        Closed = true;
        if (Seen == EndSeen::None) Seen = EndSeen::Closed;
    });
    // One piece is written per tick.
    PieceTimer.setInterval(1);
    connect(&PieceTimer, &QTimer::timeout, this, &BotClient::WritePiece);
}

void BotClient::Connect() { Socket.connectToHost(QHostAddress::LocalHost, Opt.Port); }

void BotClient::Read() {
    char chunk[4096];
    for (;;) {
        const qint64 n = Socket.read(chunk, sizeof chunk);
        if (n <= 0) break;
        Cutter.Append(std::string_view(chunk, static_cast<std::size_t>(n)));
        // Records are taken as each chunk is cut, before the next read.
        for (std::string_view r = Cutter.Next(); !r.empty(); r = Cutter.Next()) Take(r);
    }
    // The bot acts once after the whole burst has been applied, and its replies go out together.
    Act();
    Flush();
}

void BotClient::Take(std::string_view bytes) {
    ++Received;
    // A copy is needed because the view dies at the next Cutter.Next.
    const std::string record(bytes);
    if (OnReceived) OnReceived(record);
    switch (record[0]) {
        case 'b': {
            ServerDeal deal;
            // On a refusal only Problem is set; WaitingDeal stays true.
            if (!ParseDeal(record, deal) || !Game.TakeDeal(deal)) {
                Problem = QStringLiteral("a deal that does not fit the game");
                return;
            }
            WaitingDeal = false;
            // With ChatRounds 2, the bot sends "sround 1" and "sround 2", then no more.
            if (Game.RoundNo() <= Opt.ChatRounds && !Quiet) Send("sround " + std::to_string(Game.RoundNo()));
            return;
        }
        case 'h': {
            ClientRecord r;
            if (!ParseClientRecord(record, r)) {
                Problem = QStringLiteral("a relayed record that is none");
                return;
            }
            // Problem is set, but the record is still checked and applied.
            if (r.Sender == Opt.Seat) Problem = QStringLiteral("the own record came back");
            const Verdict v = Game.Check(r);
            if (v != Verdict::Accept) {
                Problem = QStringLiteral("relayed \"%1\": %2").arg(QString::fromLatin1(record.c_str()), VerdictText(v));
                return;
            }
            Game.Apply(r);
            return;
        }
        case 's': ++ChatSeen; return;
        case 'e':
            Seen = EndSeen::SummedUp;
            EndBy = 1;
            Quiet = true;
            return;
        case 'a':
            Seen = EndSeen::Left;
            // Index 5 is byte 6, the leaving player's number.
            EndBy = record[5] - '0';
            Quiet = true;
            return;
        case 'T':
            Seen = EndSeen::TimedOut;
            // Byte 50 names the player whose clock ran out.
            EndBy = record[49] - '0';
            Quiet = true;
            return;
        default: Problem = QStringLiteral("an unknown record from the server"); return;
    }
}

// A fault fires once, in round BreakRound or any later round.
bool BotClient::FaultDue() const { return Opt.Break != Fault::None && !Fault_Done && Game.RoundNo() >= Opt.BreakRound; }

void BotClient::Act() {
    if (Quiet || !Game.Active()) return;
    // These faults can fire while another player is to move.
    if (FaultDue()) {
        switch (Opt.Break) {
            case Fault::FloodChat:
                Fault_Done = true;
                for (int i = 0; i < 20; ++i) Send("sflood " + std::to_string(i));
                break;
            case Fault::Silent:
                // The silence starts only when the bot is the one to move.
                if (Game.Actor() == Opt.Seat) {
                    Fault_Done = true;
                    Quiet = true;
                    return;
                }
                break;
            case Fault::OutOfTurn:
                if (Game.Due() == Step::Play && Game.Actor() != Opt.Seat) {
                    Fault_Done = true;
                    // Hand place 1 is sent while another player is due to play.
                    Send("h91");
                    return;
                }
                break;
            default: break;
        }
    }
    // Each pass applies the bot's own move locally, so the bot may stay the actor for several
    // steps. guard caps this at eight moves per call.
    for (int guard = 0; guard < 8 && !Quiet && !WaitingDeal && Game.Actor() == Opt.Seat; ++guard) {
        const Step step = Game.Due();
        if (FaultDue()) {
            switch (Opt.Break) {
                case Fault::Garbage:
                    Fault_Done = true;
                    // This bypasses Send, so OnSent never sees it, and no sender digit is written.
                    Outbox += std::string(RecordLength, 'x');
                    return;
                case Fault::WrongSender:
                    Fault_Done = true;
                    // The sender is the next seat: 2 becomes 3, and 4 becomes 1.
                    Send(BotBody(Game, Rng), Opt.Seat % 4 + 1);
                    return;
                case Fault::Drop:
                    Fault_Done = true;
                    Quiet = true;
                    Flush();
                    Socket.abort();
                    Closed = true;
                    Seen = EndSeen::Closed;
                    return;
                case Fault::IllegalCard:
                    if (step == Step::Play) {
                        if (const int bad = IllegalPlace(Game, Opt.Seat); bad != 0) {
                            Fault_Done = true;
                            Send("h9" + std::to_string(bad));
                            return;
                        }
                    }
                    break;
                default: break;
            }
        }
        const std::string body = BotBody(Game, Rng);
        // An empty body means no step is due or no place is legal, so the bot waits.
        if (body.empty()) return;
        Send(body);
        // After "bnext" the model only advances when the server's deal arrives.
        if (step == Step::Next) {
            WaitingDeal = true;
            return;
        }
        if (step == Step::Report) {
            Seen = EndSeen::Reported;
            EndBy = 1;
            Quiet = true;
            return;
        }
        ClientRecord own;
        // The bot applies its own move through the same parse path, because the model does not
        // learn it from the server.
        ParseClientRecord(EncodeClientRecord(body, Opt.Seat), own);
        Game.Apply(own);
    }
}

void BotClient::Send(const std::string& body, int sender) {
    // A sender of 0 stands for the bot's own seat.
    const std::string record = EncodeClientRecord(body, sender ? sender : Opt.Seat);
    if (OnSent) OnSent(record);
    Outbox += record;
}

void BotClient::Flush() {
    if (Outbox.empty() || Socket.state() != QAbstractSocket::ConnectedState) return;
    if (!Opt.Fragmented) {
        Socket.write(Outbox.data(), static_cast<qint64>(Outbox.size()));
        Outbox.clear();
        return;
    }
    Pieces += Outbox;
    Outbox.clear();
    if (!PieceTimer.isActive()) PieceTimer.start();
}

void BotClient::WritePiece() {
    // The timer stops when the pieces run out or the socket is no longer connected.
    if (Pieces.empty() || Socket.state() != QAbstractSocket::ConnectedState) {
        PieceTimer.stop();
        return;
    }
    const std::size_t n = std::min(PieceBytes, Pieces.size());
    Socket.write(Pieces.data(), static_cast<qint64>(n));
    // Each piece is pushed to the socket now rather than merged with the next in Qt's buffer.
    Socket.flush();
    Pieces.erase(0, n);
}

}  // namespace rovan::game::testing
