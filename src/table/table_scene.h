#pragma once

// What the table shows, as the played events left it, and how it is drawn
// and hit.
//
// The scene is written only by the events the table plays (a hand drawn, a
// card played, a trick won or collected, the panels), never from the live
// game state: the state has usually moved on while a flight is still in the
// air. Painting and the right click read the scene alone.

#include <QPoint>
#include <QRect>
#include <vector>

#include "engine/events.h"
#include "table/flights.h"
#include "table/layout.h"
#include "table/panels.h"

class QPainter;

namespace rovan::table {

class CardImages;

struct ShownHand {
    HandView Cards;
    int Size = 0;
    bool FaceUp = false;
    bool Revealed = false;  // shown open at the end of a round (not the human's own)
    FanRow X{};             // left edges of the cards from the hand area's left
};

// A card in flight: where it is now on its line.
struct Sprite {
    CardCode Card;
    FlightLine Line;
    QPoint Pos;
};

struct TableScene {
    bool Visible = false;
    Array1<ShownHand, 4> Hands;
    Array1<CardCode, 4> Places;     // by seat: the cards of the trick lying on the table
    Array1<CardCode, 4> LastTrick;  // by seat: the last complete trick
    bool TrickInPlay = false;       // cards of the current trick are still to come
    bool RoundOver = false;         // the round has ended: every open hand may be viewed
    Array1<SeatPanelState, 4> Panels;
    Array1<PlateState, 4> Plates;
    RoundPanelState Round;
    // The move clocks of a server game: seconds left by seat, -1 none shown.
    bool ClocksPlaced = false;
    Array1<int, 4> Clocks{-1, -1, -1, -1};
    int TooltipGames = 0;
    int TooltipSeries = 20;
    std::vector<Sprite> Sprites;
    // Whose move is due (its speech plate is marked), 0 while none is or
    // while events still play.
    int TurnSeat = 0;
    // Bit p: the card at hand place p of the human may be played now; the
    // others are dimmed. 0: no marks (not the human's turn, or marks off).
    unsigned Playable = 0;
    // The keyboard's highlight over the human's hand, 0 when none shows.
    int KeyPlace = 0;

    // The trick is won: it becomes the last trick; `cards` in trick-position
    // order from `leader`.
    void KeepLastTrick(const Array1<CardCode, 4>& cards, int leader);
};

// The hand place 1..Size of seat `seat` under window x, 0 when none (the
// later card of two overlapping ones wins).
int CardAt(const TableScene& scene, const TableLayout& layout, int seat, int x);
// The seat whose place on the table is under `pos`, 0 when none. A place
// reaches one card width from its left edge and down from its top edge
// inside the table area; where two places qualify the lower one is meant.
int TablePlaceAt(const TableLayout& layout, QPoint pos);
// The card a right click on seat `seat`'s table place shows: the card lying
// there while a trick is played, else that seat's card of the last trick.
CardCode CardAtTablePlace(const TableScene& scene, int seat);

// The part of hand place `place` of `seat` that shows (the later card covers
// the right part of the one before it), in window coordinates.
QRect VisibleCardRect(const TableScene& scene, const TableLayout& layout, int seat, int place);

// Draws everything of the scene inside `area`: background, hands, the trick,
// panels, plates, the round panel and the cards in flight.
void PaintTable(QPainter& p, const QRect& area, const TableScene& scene, const TableLayout& layout, CardImages& cards,
                const FontRoles& fonts);

}  // namespace rovan::table
