#pragma once

// A flight of cards over the table: the sprites of the scene move one step of
// their lines per step, paced by the game speed, with a frame per refresh of
// the display. While a flight is in the air the table's queue holds; when the
// last step is reached the sprites are gone, `done` runs and the queue goes on.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>

#include "table/table_scene.h"

class QWidget;

namespace rovan::table {

class SpriteFlight : public QObject {
    Q_OBJECT

public:
    // `canvas` is repainted where the sprites were and are; `sprites` is the
    // scene's list that the painter draws.
    SpriteFlight(QWidget* canvas, std::vector<Sprite>& sprites);

    // Starts the flight of `sprites` at `speed` (1 slowest .. 6 fastest);
    // `cardSize` is the size each sprite covers.
    void Start(std::vector<Sprite> sprites, int speed, QSize cardSize, std::function<void()> done);
    // Drops the flight without running its end.
    void Stop();
    bool InTheAir() const { return Frames.isActive(); }

signals:
    void Landed();

private:
    void Frame();
    QRect Box(int margin) const;

    QWidget* Canvas;
    std::vector<Sprite>& Sprites;
    int Steps = 0;
    int Speed = 4;
    QSize CardSize;
    QElapsedTimer Clock;
    QTimer Frames;
    std::function<void()> Done;
};

}  // namespace rovan::table
