/*
 * Moves the scene's sprites along their flight lines on a timer paced to the display, writing the
 * positions straight into the scene's sprite vector that the painter draws. Start takes the
 * sprites and works out the step count. Each timer tick turns the elapsed time into a step and
 * repaints the boxes the sprites left and entered. On the last step the sprites are cleared, the
 * done callback runs once and Landed is emitted. Stop drops the flight without the callback or the
 * signal.
 */
#include "table/sprite_flight.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "table/flights.h"

namespace rovan::table {

SpriteFlight::SpriteFlight(QWidget* canvas, std::vector<Sprite>& sprites) : Canvas(canvas), Sprites(sprites) {
    Frames.setTimerType(Qt::PreciseTimer);
    connect(&Frames, &QTimer::timeout, this, &SpriteFlight::Frame);
}

// Returns the union of every sprite's card rectangle, grown by margin on all sides. It relies on
// CardSize, which Start sets before its first call here.
QRect SpriteFlight::Box(int margin) const {
    QRect box;
    for (const Sprite& s : Sprites) box = box.united(QRect(s.Pos, CardSize));
    return box.adjusted(-margin, -margin, margin, margin);
}

void SpriteFlight::Start(std::vector<Sprite> sprites, int speed, QSize cardSize, std::function<void()> done) {
    Sprites = std::move(sprites);
    std::vector<FlightLine> lines;
    for (const Sprite& s : Sprites) lines.push_back(s.Line);
    Steps = GroupSteps(lines);
    Speed = speed;
    CardSize = cardSize;
    Done = std::move(done);
    Clock.start();
    // One frame per refresh of the display.
    const QScreen* screen = Canvas->screen();
    // A refresh rate of 1 Hz or less is treated as unknown, and 60 Hz is used instead. The
    // interval is never under 4 ms; for example, 144 Hz gives 6 ms and 60 Hz gives 16 ms.
    const double hz = screen && screen->refreshRate() > 1 ? screen->refreshRate() : 60.0;
    Frames.start(std::max(4, static_cast<int>(1000.0 / hz)));
    Canvas->update(Box(2));
}

void SpriteFlight::Stop() {
    Frames.stop();
    Done = nullptr;
    Sprites.clear();
}

void SpriteFlight::Frame() {
    // The step comes from wall time rather than from counted ticks, so a late tick skips steps
    // instead of slowing the flight. The step is capped at Steps.
    const int k = std::min(Steps, StepsReached(double(Clock.nsecsElapsed()) / 1e6, Speed));
    // A trick flying off as a group leaves a wider trail.
    const int margin = Sprites.size() > 1 ? 10 : 2;
    const QRect before = Box(margin);
    for (Sprite& s : Sprites) s.Pos = s.Line.At(k);
    Canvas->update(before.united(Box(margin)));
    if (k < Steps) return;
    Frames.stop();
    Sprites.clear();
    Canvas->update(before);
    if (Done) {
        // Done is moved out and cleared before it is called. A callback that starts a new flight
        // therefore sets a fresh Done, and that Done is not wiped.
        auto done = std::move(Done);
        Done = nullptr;
        done();
    }
    emit Landed();
}

}  // namespace rovan::table
