// rovan-tablebench: plays whole games on the table as a person would (flights,
// pauses, sounds waited for, the computer thinking on its worker thread) and
// measures how long the UI thread is busy in one go, and the peak memory.

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "table/cards_button.h"
#include "table/session_table.h"
#include "table/table_screen.h"

using namespace rovan;
using namespace rovan::table;

namespace {

struct Options {
    int WindowSize = LargeWindow;
    int Speed = 6;
    int Games = 1;
    bool Sound = true;
};

// Every event the UI thread handles is timed from its delivery to its end;
// nested deliveries (a dialog's own loop) count within their outer one.
class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        if (Depth++ > 0) {
            const bool r = QApplication::notify(receiver, event);
            --Depth;
            return r;
        }
        QElapsedTimer t;
        t.start();
        const bool r = QApplication::notify(receiver, event);
        --Depth;
        const double ms = double(t.nsecsElapsed()) / 1e6;
        if (Measuring) {
            if (!Clock.isValid()) Clock.start();
            Spans.push_back(ms);
            Top.push_back({ms, double(Clock.elapsed()) / 1000.0, int(event->type())});
            std::sort(Top.begin(), Top.end(), [](const Worst& a, const Worst& b) { return a.Ms > b.Ms; });
            if (Top.size() > 5) Top.pop_back();
            if (ms > LongestMs) {
                LongestMs = ms;
                LongestType = int(event->type());
            }
        }
        return r;
    }
    double Percentile(double q) const {
        if (Spans.empty()) return 0;
        std::vector<double> sorted = Spans;
        std::sort(sorted.begin(), sorted.end());
        return sorted[static_cast<std::size_t>(q * double(sorted.size() - 1))];
    }

    struct Worst {
        double Ms;
        double AtSeconds;
        int Type;
    };
    std::vector<Worst> Top;
    QElapsedTimer Clock;
    bool Measuring = false;
    double LongestMs = 0;
    int LongestType = 0;
    std::vector<double> Spans;

private:
    int Depth = 0;
};

long PeakKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

int Usage() {
    std::printf(
        "usage: rovan-tablebench [--window 1..5] [--speed 1..6] [--games N] [--no-sound]\n"
        "Plays whole 12-round games on the table against the computer, clicking the\n"
        "human's first legal card and every enabled continue button, and prints the\n"
        "longest time the UI thread was busy in one go, the 99th percentile, the time\n"
        "of each window-size change and the peak memory. Defaults: large window,\n"
        "speed 6, one game, sound cues on (silent without an audio device).\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const auto next = [&] { return i + 1 < argc ? std::atoi(argv[++i]) : 0; };
        if (a == "--help" || a == "-h") return Usage();
        if (a == "--window") opt.WindowSize = next();
        else if (a == "--speed") opt.Speed = next();
        else if (a == "--games") opt.Games = next();
        else if (a == "--no-sound") opt.Sound = false;
        else {
            std::fprintf(stderr, "unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    TimedApplication app(argc, argv);
    SessionTable played;
    TableScreen& table = played.Screen;
    TableOptions o;
    o.WindowSize = opt.WindowSize;
    o.Speed = opt.Speed;
    o.SoundOn = opt.Sound;
    o.FlyCards = true;

    // Changing the window size: faces, backs and background are loaded again.
    for (int size : {int(SmallWindow), int(AverageWindow1), int(AverageWindow2), int(LargeWindow), opt.WindowSize}) {
        TableOptions s = o;
        s.WindowSize = size;
        QElapsedTimer t;
        t.start();
        table.SetOptions(s);
        std::printf("window size %d applied in %.1f ms\n", size, double(t.nsecsElapsed()) / 1e6);
    }
    table.show();
    QTest::qWait(100);

    app.Measuring = true;
    int gamesLeft = opt.Games;
    QElapsedTimer gameClock;
    QObject::connect(&table, &TableScreen::GameFinished, &app, [&](const GameEndValues& v) {
        std::printf("game over in %.1f s, human total %d\n", double(gameClock.elapsed()) / 1000.0,
                    static_cast<int>(v.ScoreAfter));
    });
    QObject::connect(&table, &TableScreen::ReturnedToMenu, &app, [&] {
        if (--gamesLeft > 0) {
            gameClock.start();
            played.Start({"Bench", 0, 0, 0.0}, 1);
        } else {
            QTimer::singleShot(0, &app, &QApplication::quit);
        }
    });

    // The player: a glance every 50 ms, as a quick person would click.
    QTimer player;
    QObject::connect(&player, &QTimer::timeout, &table, [&] {
        if (table.Busy()) return;
        const GameState& g = played.State();
        if (table.ContinueButton()->isVisible() && table.ContinueButton()->isEnabled()) {
            table.ContinueButton()->click();
        } else if (table.ExitButton()->isVisible() && table.ExitButton()->isEnabled()) {
            table.ExitButton()->click();
        } else if (g.GameActive && g.RoundState == RoundInPlay && g.TurnState == HumanSeat) {
            for (int p = 1; p <= g.HandSize[4]; ++p)
                if (played.Session.CheckMove(p) == MoveLegal) {
                    const QRect hand = table.Layout().HandArea(4);
                    const int x = hand.left() + table.Layout().HandPositions(g.HandSize[4])[p - 1] + 3;
                    QTest::mouseClick(&table, Qt::LeftButton, Qt::NoModifier, QPoint(x, hand.center().y()));
                    break;
                }
        }
    });
    player.start(50);
    gameClock.start();
    played.Start({"Bench", 0, 0, 0.0}, 1);
    app.exec();

    std::printf("UI thread: %zu events handled, longest %.1f ms (event type %d), 99th percentile %.2f ms\n",
                app.Spans.size(), app.LongestMs, app.LongestType, app.Percentile(0.99));
    for (const auto& w : app.Top) std::printf("  %.1f ms at %.1f s (event type %d)\n", w.Ms, w.AtSeconds, w.Type);
    std::printf("peak memory (max RSS): %.1f MB\n", double(PeakKb()) / 1024.0);
    return 0;
}
