/*
 * Drains the queue through the play callback until a hold stops it; Resume, called directly or by
 * the single-shot hold timer, restarts the loop, and idle runs once nothing is held or queued.
 */
#include "table/event_queue.h"

namespace rovan::table {

EventQueue::EventQueue(std::function<void(const EngineEvent&)> play, std::function<void()> idle, QObject* parent)
    : QObject(parent), Play(std::move(play)), Idle(std::move(idle)) {
    HoldTimer.setSingleShot(true);
    connect(&HoldTimer, &QTimer::timeout, this, &EventQueue::Resume);
}

void EventQueue::Run() {
    // A played event may push or resume; the outer run goes on with them.
    if (Running) return;
    Running = true;
    while (!Holding && !Queue.empty()) {
        // Popped before playing, so play may push, hold or clear the queue.
        const EngineEvent event = std::move(Queue.front());
        Queue.pop_front();
        Play(event);
    }
    Running = false;
    if (!Busy()) Idle();
}

void EventQueue::Resume() {
    Holding = false;
    Run();
}

void EventQueue::HoldFor(int ms) {
    if (ms <= 0) return;
    Hold();
    HoldTimer.start(ms);
}

void EventQueue::Clear() {
    Queue.clear();
    Holding = false;
    HoldTimer.stop();
}

}  // namespace rovan::table
