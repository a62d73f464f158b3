// rovan-tableshots: plays a table offscreen and saves pictures of it, so that
// the table's look can be checked at every window size without a display.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "lang/qt_language.h"
#include "shotkit.h"
#include "table/cards_button.h"
#include "table/dialogs.h"
#include "table/menu_screen.h"
#include "table/session_table.h"
#include "table/table_screen.h"
#include "table/words.h"

using namespace rovan;
using namespace rovan::table;

namespace {

using shotkit::SaveImage;
using shotkit::Spin;

QImage Composite(QWidget& table, QWidget& dialog) {
    QImage img = table.grab().toImage();
    QPainter p(&img);
    const QPixmap d = dialog.grab();
    const QPoint at((img.width() - d.width()) / 2, (img.height() - d.height()) / 2);
    p.fillRect(QRect(at + QPoint(4, 4), d.size()), QColor(0, 0, 0, 90));
    p.drawPixmap(at, d);
    return img;
}

// Mid-trick: the round's third trick with two cards on the table.
bool MidTrick(int windowSize, int faceSet, const QString& dir, const QString& name) {
    SessionTable played(7);
    TableScreen& t = played.Screen;
    TableOptions o;
    o.WindowSize = windowSize;
    o.SoundOn = false;
    o.CardFaceSet = faceSet;
    shotkit::ShowInstant(t, o);
    played.Start({"Anna", 0, 0, 0.0}, 1);
    const bool ok = shotkit::PlayToMidTrick(played);
    Spin(50);
    return ok && SaveImage(t.grab().toImage(), dir, name);
}

// A card in flight: the first card of the round, caught halfway at speed 1.
bool Flight(const QString& dir) {
    SessionTable played(7);
    TableScreen& t = played.Screen;
    TableOptions o;
    o.SoundOn = false;
    o.Speed = 1;
    t.SetOptions(o);
    t.show();
    played.Start({"Anna", 0, 0, 0.0}, 1);  // seat 1 leads
    Spin(50);
    t.ContinueButton()->click();
    QElapsedTimer guard;
    guard.start();
    while (IsEmptyCard(played.State().TableCard[1]) && guard.elapsed() < 5000) Spin(1);
    Spin(200);  // about half of the flight at 2 ms a step
    return SaveImage(t.grab().toImage(), dir, "table-flight.png");
}

// `tail` ends every picture's name: ".png", or "-<language>.png".
bool Dialogs(const QString& dir, const QString& tail) {
    SessionTable played(7);
    TableScreen& t = played.Screen;
    TableOptions o;
    o.SoundOn = false;
    shotkit::ShowInstant(t, o);
    NewGame ordered;
    ordered.OrderedMode = true;
    played.Start({"Anna", 3, 40, 0.75}, 1, ordered);  // the human leads round 1
    t.ContinueButton()->click();
    Spin(20);
    auto* order = t.findChild<TFormRovan*>();
    if (!order) return false;
    bool ok = SaveImage(Composite(t, *order), dir, QStringLiteral("table-order-dialog") + tail);
    order->Button(2)->click();
    Spin(20);
    t.ShowGeneralScore();
    Spin(20);
    if (auto* count = t.findChild<TFormCount*>()) {
        ok = SaveImage(Composite(t, *count), dir, QStringLiteral("table-general-score") + tail) && ok;
        count->accept();
    }
    t.ShowSpeedDialog();
    Spin(200);
    if (auto* speed = t.findChild<SpeedDialog*>()) {
        ok = SaveImage(Composite(t, *speed), dir, QStringLiteral("table-speed") + tail) && ok;
        speed->accept();
    }
    EndGameInfo best;
    best.SeriesPlace = 1;
    best.SeriesScore = 312;
    TFormEndGame end(best, {}, &t);
    end.show();
    Spin(20);
    ok = SaveImage(Composite(t, end), dir, QStringLiteral("table-end-of-series") + tail) && ok;
    return ok;
}

// The human's turn with some cards that may not go: the playable ones stand
// out, the seat to move is framed, the keyboard's highlight is on a card; then
// a wrong card clicked, and the notice of the refusal on the table.
bool PlayerShots(const QString& dir) {
    SessionTable played(7);
    TableScreen& t = played.Screen;
    TableOptions o;
    o.SoundOn = false;
    shotkit::ShowInstant(t, o);
    played.Start({"Anna", 0, 0, 0.0}, 1);
    const GameState& g = played.State();
    const bool found = shotkit::PlayUntil(played, [&] {
        if (g.RoundState != RoundInPlay || g.TurnState != HumanSeat || t.Busy() || g.TrickPos < 2) return false;
        const unsigned all = ((1u << (g.HandSize[4] + 1)) - 2u);
        return LegalPlaceMask(g, HumanSeat) != all;
    });
    if (!found) return false;
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(&t, &right);
    Spin(50);
    bool ok = SaveImage(t.grab().toImage(), dir, "table-playable-marked.png");
    for (int p = 1; p <= g.HandSize[4]; ++p)
        if (played.Session.CheckMove(p) != MoveLegal) {
            shotkit::ClickHandCard(t, g.HandSize[4], p);
            break;
        }
    Spin(50);
    ok = SaveImage(t.grab().toImage(), dir, "table-refusal-notice.png") && ok;
    return ok;
}

// The offer of a kept game over the main menu, as the program asks it.
bool ResumeOffer(const QString& dir) {
    rovan::menu::MenuScreen menu;
    rovan::menu::MenuView v;
    menu.DrawMainMenu(v);
    menu.show();
    Spin(100);
    QMessageBox box(QMessageBox::Question, W("Rovan-Tessel"),
                    W("A kept game is waiting. Go on with it where it stood?") + QLatin1Char('\n'),
                    QMessageBox::Yes | QMessageBox::No, &menu);
    box.setDefaultButton(QMessageBox::No);
    box.show();
    Spin(50);
    return SaveImage(Composite(menu, box), dir, "menu-resume-offer.png");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf(
            "usage: rovan-tableshots [output folder] [--language N | --player]\n"
            "Plays the table offscreen and saves PNG pictures of it mid-trick in the small,\n"
            "the average and the large window, and of its dialogs (default folder: .).\n"
            "--language N (0 English ... 9 Korean): every picture in that language, with\n"
            "the names ending in -<N> (table-small-2.png); without it English, and the\n"
            "small table once more in Russian.\n"
            "--player: only the playable cards marked, a refused card's notice and the\n"
            "offer of a kept game (table-playable-marked.png, table-refusal-notice.png,\n"
            "menu-resume-offer.png).\n");
        return 0;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(dir);
    if (argc > 2 && std::strcmp(argv[2], "--player") == 0) {
        // The player's aids: the marked cards, a refusal, the kept game's offer.
        const bool ok = PlayerShots(dir) && ResumeOffer(dir);
        return ok ? 0 : 1;
    }
    if (argc > 3 && std::strcmp(argv[2], "--language") == 0) {
        const int language = std::atoi(argv[3]);
        SetWordLanguage(language);
        rovan::lang::ApplyQtLanguage(language);
        const QString tail = QStringLiteral("-%1.png").arg(language);
        bool ok = MidTrick(SmallWindow, 0, dir, QStringLiteral("table-small") + tail);
        ok = MidTrick(AverageWindow1, 0, dir, QStringLiteral("table-average1") + tail) && ok;
        ok = MidTrick(LargeWindow, 0, dir, QStringLiteral("table-large") + tail) && ok;
        ok = Dialogs(dir, tail) && ok;
        return ok ? 0 : 1;
    }
    bool ok = MidTrick(SmallWindow, 0, dir, "table-small.png");
    ok = MidTrick(AverageWindow1, 0, dir, "table-average1.png") && ok;
    ok = MidTrick(LargeWindow, 0, dir, "table-large.png") && ok;
    ok = Flight(dir) && ok;
    // The same table in Russian, the second language of the catalogue.
    SetWordLanguage(1);
    ok = MidTrick(SmallWindow, 0, dir, "table-small-ru.png") && ok;
    SetWordLanguage(0);
    ok = Dialogs(dir, QStringLiteral(".png")) && ok;
    return ok ? 0 : 1;
}
