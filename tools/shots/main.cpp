// rovan-shots: pictures of the program's screens without a display.
//
// Starts the main window on the offscreen platform with a data folder of its
// own, and saves what each screen shows as PNG files: the title, the main
// menu at every window size asked for, and the windows of the menu.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "lang/catalogue.h"
#include "resources/art.h"
#include "shell/data_paths.h"
#include <QTest>

#include "shell/history_window.h"
#include "shell/main_window.h"
#include "shell/password_dialog.h"
#include "shell/title_screen.h"
#include "shell/top_ten_window.h"
#include "table/dialogs.h"

namespace {

// CPU time of the calling thread from the POSIX thread clock, in seconds; only the difference of
// two readings is used.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void Usage() {
    std::puts(
        "usage: rovan-shots [--out DIR] [--data DIR] [--sizes 1,3,4,5] [--language N] [--game] [--animate SECONDS]\n"
        "\n"
        "Saves title.png, menu-<size>.png, top-ten.png and history.png into DIR\n"
        "(default: the current folder). --data uses that data folder (a first\n"
        "start installs it); without it a fresh folder under the system's\n"
        "temporary folder is used. Window sizes: 1 small, 3 average 1,\n"
        "4 average 2, 5 large.\n"
        "\n"
        "--language N: the program's language, 0 English ... 9 Korean (the\n"
        "settings' numbering); without it the data folder's settings decide.\n"
        "--game: also plays one game as the new player \"Tester\" with clicks and\n"
        "saves game-end.png (the table with the game's totals), menu-after.png\n"
        "(the club with the new member) and series-end.png (the end-of-series\n"
        "window as the 20th game shows it).\n"
        "--animate SECONDS: after the pictures, lets the menu of the last size\n"
        "animate for that long with the program's own 20 ms timer and prints the\n"
        "share of one core the UI thread used (its CPU time over the wall time).\n"
        "Run it under xvfb-run with QT_QPA_PLATFORM=xcb to include the display's\n"
        "costs.");
}

// Grabs the widget as it is painted now, saves it and prints the outcome.
bool Save(QWidget* w, const QString& path) {
    const bool ok = w->grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.toLocal8Bit().constData());
    return ok;
}

// Plays one game as a new player with mouse clicks on the table.
bool PlayOneGame(rovan::shell::TForm1& w, const QString& out) {
    using namespace rovan;
    if (w.TitleShown()) w.LeaveTitle();
    w.CurrentSettings().SoundOn = false;
    table::TableScreen* t = w.Table();
    t->SetInstantPlay(true);
    // The welcome dialog: a name and the password twice.
    QTimer::singleShot(50, [] {
        auto* d = qobject_cast<shell::TFormPassword*>(QApplication::activeModalWidget());
        if (!d) return;
        d->NameEdit()->setText(QStringLiteral("Tester"));
        d->PasswordEdit()->setText(QStringLiteral("abc"));
        d->AgainEdit()->setText(QStringLiteral("abc"));
        d->OkButton()->click();
    });
    w.NewPlayerCommand();
    // Still at the menu means no game was started, so nothing is played.
    if (w.MenuShown()) return false;
    const GameState& g = w.Game()->State();
    QElapsedTimer guard;
    guard.start();
    bool grabbed = false;
    // The loop ends when the game has brought the window back to the menu, or after 120 s.
    while (!w.MenuShown() && guard.elapsed() < 120000) {
        // qWait(0) handles the pending events once per pass.
        QTest::qWait(0);
        if (t->Busy()) continue;
        if (t->ContinueButton()->isEnabled()) {
            QTest::mouseClick(t->ContinueButton(), Qt::LeftButton);
        } else if (t->ExitButton()->isEnabled()) {
            // The window is saved as game-end.png only the first time the exit button is enabled,
            // before that button is clicked.
            if (!grabbed) {
                QTest::qWait(50);
                grabbed = Save(&w, out + QStringLiteral("/game-end.png"));
            }
            QTest::mouseClick(t->ExitButton(), Qt::LeftButton);
        } else if (g.RoundState == RoundInPlay && g.TurnState == HumanSeat) {
            for (int p = 1; p <= g.HandSize[4]; ++p) {
                if (w.Game()->CheckMove(p) != MoveLegal) continue;
                const QRect hand = t->Layout().HandArea(4);
                const int left = t->Layout().HandPositions(g.HandSize[4])[p - 1];
                QTest::mouseClick(t, Qt::LeftButton, Qt::NoModifier,
                                  QPoint(hand.left() + left + 3, hand.top() + hand.height() / 2));
                break;
            }
        }
    }
    if (!w.MenuShown()) return false;
    QTest::qWait(50);
    // menu-after.png is written only when game-end.png was, as && stops at a false grabbed.
    bool ok = grabbed && Save(&w, out + QStringLiteral("/menu-after.png"));
    table::EndGameInfo info;
    // Fixed figures for the picture of the end-of-series window, shown over the main window.
    info.SeriesPlace = 3;
    info.SeriesScore = 412;
    table::TFormEndGame series(info, {}, &w);
    series.show();
    QTest::qWait(300);
    ok = Save(&series, out + QStringLiteral("/series-end.png")) && ok;
    series.close();
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    QString out = QStringLiteral(".");
    QString data;
    QString sizes = QStringLiteral("1,3,4,5");
    double animate = 0;
    int language = -1;
    bool game = false;
    // Each option except --help and --game takes the next argument as its value; one given last
    // without a value, or an unknown option, prints the usage and exits with 2.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        }
        if (a == "--game") {
            game = true;
            continue;
        }
        if (i + 1 >= argc) {
            Usage();
            return 2;
        }
        if (a == "--out") out = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--data") data = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--sizes") sizes = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--animate") animate = std::atof(argv[++i]);
        else if (a == "--language") language = std::atoi(argv[++i]);
        else {
            Usage();
            return 2;
        }
    }
    // A platform set by the caller, such as xcb under xvfb-run, is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    rovan::shell::SetApplicationNames();
    rovan::InitArt();
    Q_INIT_RESOURCE(help);
    QDir().mkpath(out);
    if (data.isEmpty())
        data = QDir::tempPath() + QStringLiteral("/rovan-shots-%1/Rovan4").arg(QCoreApplication::applicationPid());

    rovan::shell::TForm1 w(data.toStdString());
    w.show();
    w.FirstPaint();
    // Stops with 1 before any picture is saved.
    if (w.ClubFileFault()) return 1;
    // Values outside 0..LanguageCount-1 keep the data folder's language.
    if (language >= 0 && language < rovan::lang::LanguageCount) {
        w.CurrentSettings().Language = static_cast<std::uint8_t>(language);
        w.ApplyLanguage();
    }
    QApplication::processEvents();
    bool ok = Save(&w, out + QStringLiteral("/title.png"));

    // Empty parts are dropped, and numbers outside 1..5 or text that reads as 0 are skipped:
    // "1,,9,x" gives only menu-1.png.
    for (const QString& s : sizes.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int size = s.toInt();
        if (size < 1 || size > 5) continue;
        w.CurrentSettings().WindowSize = static_cast<std::uint8_t>(size);
        // The first size leaves the title; later sizes, with the menu already up, are applied
        // through WindowSizeChanged.
        if (w.TitleShown()) w.LeaveTitle();
        else w.WindowSizeChanged();
        // Ten animation steps, with events handled after each, before the menu is grabbed.
        for (int i = 0; i < 10; ++i) {
            w.Menu()->AnimateMainMenu(QDateTime::currentDateTime());
            QApplication::processEvents();
        }
        ok = Save(&w, out + QStringLiteral("/menu-%1.png").arg(size)) && ok;
    }

    if (game && !PlayOneGame(w, out)) ok = false;

    if (animate > 0) {
        // The menu animates from the window's own timer; measure this thread's CPU time.
        QApplication::processEvents();
        // The CPU reading starts only after pending events are handled, so it covers the timed
        // wait alone.
        const double cpu0 = ThreadCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        QEventLoop loop;
        QTimer::singleShot(static_cast<int>(animate * 1000), &loop, &QEventLoop::quit);
        // The event loop runs until the single shot quits it: --animate 2.5 runs 2500 ms.
        loop.exec();
        const double cpu = ThreadCpuSeconds() - cpu0;
        const double seconds = static_cast<double>(wall.elapsed()) / 1000.0;
        // 0.05 s of CPU over 5 s of wall time prints 1.00% of one core.
        std::printf(
            "menu animation: window %dx%d, %.1f s, UI thread CPU %.3f s = %.2f%% of one core, "
            "timer active: %s\n",
            w.width(), w.height(), seconds, cpu, 100.0 * cpu / seconds, w.MainTimer()->isActive() ? "yes" : "no");
    }

    // Saved last, after the menu pictures and the played game when --game was given.
    rovan::shell::TFormTopTen topTen(w.ActiveClub(), false, &w);
    topTen.show();
    QApplication::processEvents();
    ok = Save(&topTen, out + QStringLiteral("/top-ten.png")) && ok;
    topTen.close();
    rovan::shell::TFHistory history(w.DataFolder(), &w);
    history.show();
    QApplication::processEvents();
    ok = Save(&history, out + QStringLiteral("/history.png")) && ok;
    history.close();
    return ok ? 0 : 1;
}
