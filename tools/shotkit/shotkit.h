#pragma once

// The table's picture tools: a table played offscreen with the mouse, as a
// person would, up to the moment a picture is taken.

#include <QImage>
#include <QString>
#include <functional>

#include "table/session_table.h"

namespace rovan::shotkit {

// Lets Qt handle its events for `ms` milliseconds (at least once).
void Spin(int ms = 0);

// Clicks the human's card at `place` (1 = leftmost) of a hand of `handSize` cards.
void ClickHandCard(table::TableScreen& t, int handSize, int place);

// Sets the options, makes every move land at once and shows the table.
void ShowInstant(table::TableScreen& t, const table::TableOptions& options);

// Plays with the mouse (the first legal card, every continue) until `done`
// holds. False when the game ends first or 30 s pass.
bool PlayUntil(table::SessionTable& played, const std::function<bool()>& done);

// Plays until the round's third trick has two cards on the table and the
// human is to play.
bool PlayToMidTrick(table::SessionTable& played);

// Saves `img` as `name` in `dir` and prints its path and size; says on stderr
// when the file cannot be written.
bool SaveImage(const QImage& img, const QString& dir, const QString& name);

}  // namespace rovan::shotkit
