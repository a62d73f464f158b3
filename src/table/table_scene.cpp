/*
 * Holds the scene functions. The hit tests map a window point to a hand place or a table place,
 * VisibleCardRect gives the uncovered part of a card, and PaintTable draws what a TableScene
 * records, from back to front. Seats and hand places count from 1. Seat 4 is the only seat whose
 * cards are dimmed and highlighted, and whose faces show regardless of the end-of-round reveal.
 * Hand geometry comes from each ShownHand's X row of left edges, relative to the layout's hand
 * area. Hit tests and painting therefore agree only while X is recomputed whenever the hand size
 * or the card size changes.
 */
#include "table/table_scene.h"

#include <QPainter>

#include "table/card_images.h"

namespace rovan::table {

// Position k of the trick, counted from the leader, goes to the seat that SeatAtPosition gives.
// The cards array is indexed by position, while LastTrick is indexed by seat.
void TableScene::KeepLastTrick(const Array1<CardCode, 4>& cards, int leader) {
    for (int k = 1; k <= 4; ++k) LastTrick[SeatAtPosition(leader, k)] = cards[k];
}

// Only x is tested; callers check the hand area first. The places are walked from the last to the
// first, so the uppermost of two overlapping cards wins. Each card reaches from its own left edge
// to the next card's left edge, and the last card reaches a full card width. For example, with X =
// {0, 20, 40} and a card width of 71, rel 50 gives place 3 and rel 25 gives place 2. A hit on an
// empty card gives 0 rather than the card beneath it.
int CardAt(const TableScene& scene, const TableLayout& layout, int seat, int x) {
    const ShownHand& h = scene.Hands[seat];
    const int rel = x - layout.HandArea(seat).left();
    for (int i = h.Size; i >= 1; --i) {
        const int left = h.X[i - 1];
        const int right = i == h.Size ? left + layout.CardWidth : h.X[i];
        if (rel >= left && rel < right) return IsEmptyCard(h.Cards[i]) ? 0 : i;
    }
    return 0;
}

QRect VisibleCardRect(const TableScene& scene, const TableLayout& layout, int seat, int place) {
    const ShownHand& h = scene.Hands[seat];
    if (place < 1 || place > h.Size) return {};
    const QRect hand = layout.HandArea(seat);
    const int left = h.X[place - 1];
    const int right = place == h.Size ? left + layout.CardWidth : h.X[place];
    // The width is at least 1, so a card completely covered by its neighbour still gives a
    // non-empty rectangle.
    return {hand.left() + left, hand.top(), std::max(1, right - left), layout.CardHeight};
}

// A place qualifies when pos lies within one card width right of its left edge and at or below its
// top edge; below that the table area alone bounds it. Among the qualifying places, the one with
// the greatest top wins.
int TablePlaceAt(const TableLayout& layout, QPoint pos) {
    if (!layout.TableArea().contains(pos)) return 0;
    int best = 0;
    for (int s = 1; s <= 4; ++s) {
        const QPoint place = layout.TablePlaceInWindow(s);
        if (pos.x() >= place.x() && pos.x() < place.x() + layout.CardWidth && pos.y() >= place.y() &&
            (best == 0 || place.y() > layout.TablePlaceInWindow(best).y()))
            best = s;
    }
    return best;
}

CardCode CardAtTablePlace(const TableScene& scene, int seat) {
    // Gives the live trick while TrickInPlay is set, and the last completed trick otherwise.
    return scene.TrickInPlay ? scene.Places[seat] : scene.LastTrick[seat];
}

namespace {

// Draws `draw` with the origin at `box`'s top-left corner when `box` meets `area`.
template <class Draw>
void DrawInBox(QPainter& p, const QRect& area, const QRect& box, bool clip, Draw draw) {
    // Boxes outside the repaint area are skipped without any painter state change. Inside the box,
    // draw() works in box-local coordinates, and the painter is restored afterwards.
    if (!area.intersects(box)) return;
    p.save();
    p.translate(box.topLeft());
    if (clip) p.setClipRect(QRect(QPoint(0, 0), box.size()));
    draw();
    p.restore();
}

}  // namespace

void PaintTable(QPainter& p, const QRect& area, const TableScene& scene, const TableLayout& layout, CardImages& cards,
                const FontRoles& fonts) {
    // The background is copied only over the repaint area, so a partial update redraws just that
    // part.
    p.drawImage(area, cards.Background(), area);
    if (!scene.Visible) return;
    const QSize cs(layout.CardWidth, layout.CardHeight);
    const int mode = layout.CardSizeMode;
    for (int s = 1; s <= 4; ++s) {
        const QRect hand = layout.HandArea(s);
        // The hand area is widened by one card width, the same rectangle the screen passes to
        // update() for a hand. Hands outside the repaint area are skipped.
        if (!area.intersects(hand.adjusted(0, 0, cs.width(), 0))) continue;
        const ShownHand& h = scene.Hands[s];
        // Bit i of Playable stands for hand place i, so bit 0 is unused. For example, Playable
        // 0b1010 leaves places 1 and 3 bright and dims the others; Playable 0 dims nothing.
        for (int i = 1; i <= h.Size; ++i) {
            if (IsEmptyCard(h.Cards[i])) continue;
            const int x = hand.left() + h.X[i - 1];
            // Seat 4 shows faces only when FaceUp. The other seats also show faces once the hand
            // is Revealed.
            if (h.FaceUp || (s != 4 && h.Revealed)) cards.DrawCard(p, x, hand.top(), h.Cards[i], cs, mode);
            else cards.DrawCardBack(p, x, hand.top(), cs, mode);
            // A card the player may not play now is dimmed where it shows.
            if (s == 4 && scene.Playable != 0 && !((scene.Playable >> i) & 1u))
                p.fillRect(VisibleCardRect(scene, layout, s, i), QColor(0, 0, 0, 110));
        }
        // The keyboard highlight is drawn as a gold frame inset inside the card's visible part,
        // and only for a place within the hand's size.
        if (s == 4 && scene.KeyPlace >= 1 && scene.KeyPlace <= h.Size) {
            p.save();
            p.setPen(QPen(QColor(0xff, 0xd7, 0x00), 3));
            p.setBrush(Qt::NoBrush);
            p.drawRect(VisibleCardRect(scene, layout, s, scene.KeyPlace).adjusted(1, 1, -2, -2));
            p.restore();
        }
    }
    // The trick cards are drawn after the hands, so they lie over any hand that reaches into the
    // table area.
    for (int s = 1; s <= 4; ++s) {
        const QPoint at = layout.TablePlaceInWindow(s);
        if (!IsEmptyCard(scene.Places[s]) && area.intersects(QRect(at, cs)))
            cards.DrawCard(p, at.x(), at.y(), scene.Places[s], cs, mode);
    }
    for (int s = 1; s <= 4; ++s) {
        DrawInBox(p, area, layout.SeatPanel(s), false, [&] { DrawSeatPanel(p, layout, s, scene.Panels[s], fonts); });
        DrawInBox(p, area, layout.SpeechPlate(s), true, [&] { DrawSpeechPlate(p, layout, scene.Plates[s], fonts); });
    }
    // TurnSeat 0, or any value outside 1..4, draws no turn frame.
    if (scene.TurnSeat >= 1 && scene.TurnSeat <= 4) {
        // The seat whose move is due: a frame round its speech plate.
        const QRect plate = layout.SpeechPlate(scene.TurnSeat);
        if (area.intersects(plate)) {
            p.save();
            p.setPen(QPen(QColor(0xff, 0xd7, 0x00), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(plate).adjusted(1, 1, -1, -1), 4, 4);
            p.restore();
        }
    }
    DrawInBox(p, area, layout.RoundPanel(), false, [&] { DrawRoundPanel(p, layout, scene.Round, fonts); });
    // Clocks are drawn only in a game that placed them. A seat with a negative value shows no
    // clock.
    if (scene.ClocksPlaced)
        for (int s = 1; s <= 4; ++s) {
            const QRect box = layout.MoveClock(s);
            if (scene.Clocks[s] < 0 || !area.intersects(box)) continue;
            p.save();
            p.translate(box.topLeft());
            DrawMoveClock(p, layout, box.height(), scene.Clocks[s], fonts);
            p.restore();
        }
    // Cards in flight are drawn last, at their current positions, so they pass over the panels and
    // the trick.
    for (const Sprite& s : scene.Sprites) cards.DrawCard(p, s.Pos.x(), s.Pos.y(), s.Card, cs, mode);
}

}  // namespace rovan::table
