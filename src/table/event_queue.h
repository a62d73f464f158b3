#pragma once

// The table's animation queue: the engine's events, played one after another.
//
// Commands only push; `Run` plays until something holds the queue (a flight,
// a pause, a waited sound, a dialog) and `Resume` goes on from there. While
// the queue holds or still has events, the table counts as busy and the
// session holds input. `Clear` drops what was not played yet, when the game
// is replaced or left.

#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>

#include "engine/events.h"

namespace rovan::table {

class EventQueue : public QObject {
    Q_OBJECT

public:
    // `play` shows one event; `idle` runs when the queue has run dry.
    EventQueue(std::function<void(const EngineEvent&)> play, std::function<void()> idle, QObject* parent = nullptr);

    void Push(const EngineEvent& event) { Queue.push_back(event); }
    void Run();
    void Hold() { Holding = true; }
    void Resume();
    // Holds for `ms` milliseconds on a timer; nothing when `ms` <= 0.
    void HoldFor(int ms);
    void Clear();
    bool Busy() const { return Holding || !Queue.empty(); }

private:
    std::function<void(const EngineEvent&)> Play;
    std::function<void()> Idle;
    std::deque<EngineEvent> Queue;
    bool Holding = false;
    bool Running = false;
    QTimer HoldTimer;
};

}  // namespace rovan::table
