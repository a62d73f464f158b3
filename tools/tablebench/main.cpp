// rovan-tablebench: plays whole games on the table as a person would (flights,
// pauses, sounds waited for, the computer thinking on its worker thread) and
// measures how long the UI thread is busy in one go, and the peak memory.
// The soak mode plays many games in one run and reports how the resident
// memory grows once warmed up; the menu mode runs the animated main menu and
// reports the processor time it takes.

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "table/menu_screen.h"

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
    int Soak = 0;             // games of the soak run (0: no soak)
    int WarmUp = 3;           // games before the soak's baseline
    double Menu = 0;          // seconds of the menu animation (0: no menu run)
    bool Instant = false;     // no flights, pauses or sounds: the soak's quick form
    bool CycleSizes = false;  // each game at the next window size, as a player trying them all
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

// The resident set now, from the kernel, in kilobytes.
long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Processor time of the whole process (all threads), in seconds.
double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The animated main menu at the window size for `seconds`, on the 20 ms timer
// the main window runs: the processor time taken, as a share of one core.
int RunMenu(const Options& opt) {
    rovan::menu::MenuScreen menu;
    rovan::menu::MenuView v;
    v.WindowSize = opt.WindowSize;
    v.Table = TableLayout::TableSizeOf(opt.WindowSize, QSize(1920, 1080));
    menu.DrawMainMenu(v);
    menu.show();
    QTest::qWait(1000);  // laid out, painted, pictures loaded
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &menu, [&] { menu.AnimateMainMenu(QDateTime::currentDateTime()); });
    tick.start(20);
    QElapsedTimer wall;
    wall.start();
    const double cpu0 = CpuSeconds();
    QTest::qWait(static_cast<int>(opt.Menu * 1000));
    const double cpu = CpuSeconds() - cpu0;
    const double seconds = double(wall.elapsed()) / 1000.0;
    std::printf("menu %dx%d: %.2f s of processor in %.1f s: %.2f%% of a core\n", v.Table.width(), v.Table.height(), cpu,
                seconds, 100.0 * cpu / seconds);
    return 0;
}

long PeakKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

int Usage() {
    std::printf(
        "usage: rovan-tablebench [--window 1..5] [--speed 1..6] [--games N] [--no-sound]\n"
        "                        [--soak N [--warm-up W] [--instant] [--cycle-sizes]] [--menu SECONDS]\n"
        "Plays whole 12-round games on the table against the computer, clicking the\n"
        "human's first legal card and every enabled continue button, and prints the\n"
        "longest time the UI thread was busy in one go, the 99th percentile, the time\n"
        "of each window-size change and the peak memory. Defaults: large window,\n"
        "speed 6, one game, sound cues on (silent without an audio device).\n"
        "--soak N plays N games in one run and prints the resident memory after\n"
        "each; the growth is counted from the end of game W (default 3). --instant\n"
        "plays without flights and pauses; --cycle-sizes plays each game at the next\n"
        "window size. --menu runs the animated main menu for\n"
        "SECONDS and prints its processor time as a share of one core.\n");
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
        else if (a == "--soak") opt.Soak = next();
        else if (a == "--warm-up") opt.WarmUp = next();
        else if (a == "--instant") opt.Instant = true;
        else if (a == "--cycle-sizes") opt.CycleSizes = true;
        else if (a == "--menu") opt.Menu = i + 1 < argc ? std::atof(argv[++i]) : 0;
        else {
            std::fprintf(stderr, "unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    TimedApplication app(argc, argv);
    if (opt.Menu > 0) return RunMenu(opt);
    if (opt.Soak > 0) opt.Games = opt.Soak;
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
    table.SetInstantPlay(opt.Instant);
    QTest::qWait(100);

    // The soak keeps no list of its own that grows with the games.
    app.Measuring = opt.Soak == 0;
    int gamesDone = 0;
    long baselineKb = 0;
    int gamesLeft = opt.Games;
    QElapsedTimer gameClock;
    QObject::connect(&table, &TableScreen::GameFinished, &app, [&](const GameEndValues& v) {
        ++gamesDone;
        const long rss = ResidentKb();
        if (gamesDone == opt.WarmUp) baselineKb = rss;
        std::printf("game %d over in %.1f s, human total %d, resident %.1f MB\n", gamesDone,
                    double(gameClock.elapsed()) / 1000.0, static_cast<int>(v.ScoreAfter), double(rss) / 1024.0);
        std::fflush(stdout);
    });
    QObject::connect(&table, &TableScreen::ReturnedToMenu, &app, [&] {
        if (--gamesLeft > 0) {
            if (opt.CycleSizes) {
                static constexpr int Sizes[] = {SmallWindow, AverageWindow1, AverageWindow2, LargeWindow};
                TableOptions s = table.Options();
                s.WindowSize = Sizes[gamesDone % 4];
                table.SetOptions(s);
            }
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
    if (opt.Soak > 0 && gamesDone > opt.WarmUp)
        std::printf(
            "soak: %d games, resident %.1f MB after game %d, %.1f MB at the end: growth %.1f MB over %d games\n",
            gamesDone, double(baselineKb) / 1024.0, opt.WarmUp, double(ResidentKb()) / 1024.0,
            double(ResidentKb() - baselineKb) / 1024.0, gamesDone - opt.WarmUp);
    return 0;
}
