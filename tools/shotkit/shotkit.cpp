/*
 * Drives a TableScreen offscreen through the mouse, up to a chosen moment of the game. PlayUntil
 * loops on Spin, tests the caller's condition after each event pass and otherwise clicks continue
 * or the human's first legal card through ClickHandCard, which places the click from the table's
 * layout. The table must be shown first, as ShowInstant does.
 */
#include "shotkit.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <cstdio>

#include "table/cards_button.h"

namespace rovan::shotkit {

using namespace rovan::table;

void Spin(int ms) { QTest::qWait(ms); }

void ClickHandCard(TableScreen& t, int handSize, int place) {
    const QRect hand = t.Layout().HandArea(4);
    // HandPositions are offsets from the hand area's left side; the click lands 3 px inside the
    // card's left edge, at the hand's vertical middle.
    const int x = hand.left() + t.Layout().HandPositions(handSize)[place - 1] + 3;
    QTest::mouseClick(&t, Qt::LeftButton, Qt::NoModifier, QPoint(x, hand.center().y()));
}

void ShowInstant(TableScreen& t, const TableOptions& options) {
    t.SetOptions(options);
    t.SetInstantPlay(true);
    t.show();
}

bool PlayUntil(SessionTable& played, const std::function<bool()>& done) {
    TableScreen& t = played.Screen;
    QElapsedTimer guard;
    guard.start();
    const GameState& g = played.State();
    while (guard.elapsed() < 30000) {
        Spin();
        if (done()) return true;
        // While the table is busy nothing is clicked.
        if (t.Busy()) continue;
        if (t.ContinueButton()->isEnabled()) {
            t.ContinueButton()->click();
        } else if (g.RoundState == RoundInPlay && g.TurnState == HumanSeat) {
            for (int p = 1; p <= g.HandSize[4]; ++p)
                if (played.Session.CheckMove(p) == MoveLegal) {
                    ClickHandCard(t, g.HandSize[4], p);
                    break;
                }
        } else if (!g.GameActive) {
            return false;
        }
    }
    return false;
}

bool PlayToMidTrick(SessionTable& played) {
    const TableScreen& t = played.Screen;
    const GameState& g = played.State();
    return PlayUntil(played, [&] {
        // Tested between event passes: round 1, TrickNo at least 2, TrickPos at least 3, the human
        // to play and the table idle.
        return g.RoundNo == 1 && g.TrickNo >= 2 && g.TrickPos >= 3 && g.TurnState == HumanSeat && !t.Busy();
    });
}

bool SaveImage(const QImage& img, const QString& dir, const QString& name) {
    const QString path = QDir(dir).filePath(name);
    if (!img.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s %dx%d\n", qPrintable(path), img.width(), img.height());
    return true;
}

}  // namespace rovan::shotkit
