// rovan-webshots: pictures of the web windows against a running rovan-services.
//
// Fills the service with a few sample accounts, results and statistics, then
// saves what the account, profile, world lists and statistics windows and the
// menu's information board show, as PNG files, without a display.

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTabWidget>
#include <cstdio>
#include <cstring>
#include <functional>

#include "resources/art.h"
#include "shell/account_window.h"
#include "shell/data_paths.h"
#include "shell/main_window.h"
#include "shell/profile_window.h"
#include "shell/statistics_window.h"
#include "shell/world_lists_window.h"
#include "shell/world_result_window.h"

namespace {

using namespace rovan;

// Printed for --help and for every malformed command line; main exits with 0 after --help and with
// 2 in every other case.
void Usage() {
    std::puts(
        "usage: rovan-webshots --service URL [--out DIR] [--no-fill]\n"
        "\n"
        "URL is a running rovan-services, for example http://127.0.0.1:8680.\n"
        "Unless --no-fill is given, sample accounts (nick \"Anna\" and others,\n"
        "password \"secret1\"), account records, world results, a like and game\n"
        "statistics are sent to it first. Then saves account.png, account-results.png,\n"
        "account-top.png, profile.png, world-account.png, world-windows.png, world-send.png,\n"
        "statistics.png and menu-board.png into DIR (default: the current folder).");
}

// Pumps the event loop in slices of at most 20 ms until done holds or ms milliseconds have passed,
// 15 seconds by default. The result checks done once more, so a condition met during the last
// slice still counts as success.
bool Wait(const std::function<bool()>& done, int ms = 15000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return done();
}

// Turns a call that answers through a callback into a blocking one. start receives a fresh context
// object and a callback that stores the value. The optional stays empty if no answer came within
// Wait's time, and the context is destroyed when this returns.
template <typename T, typename Start>
std::optional<T> Answer(Start start) {
    std::optional<T> answer;
    QObject context;
    start(&context, [&](const T& value) { answer = value; });
    Wait([&] { return answer.has_value(); });
    return answer;
}

// Pending events are handled first so the newest layout and text are painted before the grab. Each
// path is reported as wrote or FAILED on standard output.
bool Save(QWidget* w, const QString& path) {
    QApplication::processEvents();
    const bool ok = w->grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.toLocal8Bit().constData());
    return ok;
}

// Draws a 180 by 220 portrait (gradient sky, oval face, hair, rounded body) and encodes it in
// memory as a JPEG at quality 90 for the photo upload.
QByteArray SamplePhoto() {
    QImage image(180, 220, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, 220);
    sky.setColorAt(0, QColor(90, 150, 220));
    sky.setColorAt(1, QColor(230, 240, 250));
    p.fillRect(image.rect(), sky);
    p.setBrush(QColor(240, 200, 160));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPoint(90, 90), 45, 55);
    p.setBrush(QColor(60, 40, 30));
    // Qt measures chord angles in sixteenths of a degree, so 0 to 180 * 16 is the upper half of
    // the rectangle, lying over the top of the face.
    p.drawChord(QRect(45, 30, 90, 70), 0, 180 * 16);
    p.setBrush(QColor(160, 30, 40));
    p.drawRoundedRect(QRect(30, 150, 120, 90), 30, 30);
    p.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return jpeg;
}

// Requests go out one after another, each waited for before the next starts. Every sample account
// is registered, given a record and sent two world results. After that Anna logs in and gets a
// profile, a photo, an installation, a like and five statistics reports.
void Fill(web::WebServices& web) {
    struct Sample {
        const char* Nick;
        const char* City;
        const char* Token;
        const char* Code;
        const char* Sex;
        double Rating;
        int Kon;
    };
    const Sample samples[] = {
        {"Anna", "Oslo", "Norway", "1-033", "W", 12.45, 64},  {"Boris", "Kazan", "Russia", "1-001", "M", 9.8, 140},
        {"Chen", "Chengdu", "China", "2-009", "M", 7.25, 33}, {"Dora", "Lyon", "France", "1-014", "W", 5.1, 21},
        {"Emil", "Brno", "Czechia", "1-012", "M", 3.6, 58},   {"Fatima", "Rabat", "Morocco", "6-030", "W", 1.95, 12},
        {"Gus", "Austin", "USA", "3-033", "M", -0.4, 8},
    };
    for (const Sample& s : samples) {
        web::TVokUser u;
        u.Nick = s.Nick;
        u.Pw = "secret1";
        u.City = s.City;
        u.Country1 = s.Token;
        u.Country2 = s.Code;
        u.Sex = s.Sex;
        u.EMail = std::string(s.Nick) + "@example.org";
        u.DateR = "12.12.2026";
        u.R01 = u.R02 = u.R03 = "xxx";
        Answer<int>([&](QObject* c, auto done) { web.Register(u, c, done); });
        web::TVokGame g;
        // The record is derived from Kon. Boris with 140 gets KonL 0, Score 0, Sessions 7 and Best
        // 270. Anna with 64 gets KonL 4, Score 37, Sessions 3 and Best 346.
        g.Kon = s.Kon;
        g.Rating = s.Rating;
        g.KonL = s.Kon % 20;
        g.Score = 37 * (s.Kon % 7);
        g.Sessions = s.Kon / 20;
        g.Best = 410 - s.Kon;
        Answer<bool>([&](QObject* c, auto done) { web.SaveAccountRecord(u.Nick, u.Pw, g, c, done); });
        // The same result is sent under both game ids, 29 and 329.
        for (const int gid : {29, 329}) {
            // The cast truncates toward zero. Anna's 12.45 gives 120 + 261 = 381, and Gus's -0.4
            // gives 120 - 8 = 112.
            web::WorldResult r{gid, u.Nick, u.City, u.Country2, u.Sex, 120 + static_cast<int>(s.Rating * 21)};
            Answer<int>([&](QObject* c, auto done) { web.SendWorldResult(r, c, done); });
        }
    }
    Answer<bool>([&](QObject* c, auto done) {
        // LogIn reports an optional user, and the inner callback reduces it to whether a user came
        // back.
        web.LogIn("Anna", "secret1", c, [done](const auto& u) { done(u.has_value()); });
    });
    web::TInfo14 info;
    info.Name1 = "Anna";
    info.Name2 = "Berg";
    info.About = "Plays Rovan on the ferry to work";
    info.EMailO = "anna@example.org";
    info.WebSite = "example.org/anna";
    info.Telegram = "@anna_b";
    Answer<bool>([&](QObject* c, auto done) { web.SaveProfile("Anna", info, c, done); });
    Answer<bool>([&](QObject* c, auto done) { web.UploadPhoto("Anna", SamplePhoto(), c, done); });
    Answer<bool>([&](QObject* c, auto done) { web.Installation(29, true, c, done); });
    Answer<bool>([&](QObject* c, auto done) { web.Like(29, "Boris", c, done); });
    for (int i = 0; i < 5; ++i) {
        // i alternates the third field, so i = 0, 2 and 4 send 60 and i = 1 and 3 send -35. The
        // second field is true only for the last report.
        const auto r = web::GameStatisticsFields({true, i == 4, i % 2 ? -35 : 60, false, false});
        Answer<bool>([&](QObject* c, auto done) { web.GameStatisticsReport(29, r, c, done); });
    }
}

}  // namespace

int main(int argc, char** argv) {
    QString out = QStringLiteral(".");
    QString service;
    bool fill = true;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        }
        // --no-fill is the only option without a value. Any other option given last on the line,
        // with nothing after it, ends in the usage text and exit code 2.
        if (a == "--no-fill") {
            fill = false;
            continue;
        }
        if (i + 1 >= argc) {
            Usage();
            return 2;
        }
        if (a == "--out") out = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--service") service = QString::fromLocal8Bit(argv[++i]);
        else {
            Usage();
            return 2;
        }
    }
    // There is no default service, so --service must be given.
    if (service.isEmpty()) {
        Usage();
        return 2;
    }
    // The offscreen platform is set only when the caller has not chosen one, so a real display can
    // still be used.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    shell::SetApplicationNames();
    InitArt();
    QDir().mkpath(out);
    web::SetServiceBase(service);
    bool ok = true;

    // The data folder lies under the temporary directory and is named after the process id, so
    // runs going on at the same time keep apart.
    const QString data =
        QDir::tempPath() + QStringLiteral("/rovan-webshots-%1/Rovan4").arg(QCoreApplication::applicationPid());
    shell::TForm1 w(data.toStdString());
    w.show();
    w.FirstPaint();
    // The program exits with 1 before any picture is taken.
    if (w.ClubFileFault()) return 1;
    if (fill) Fill(w.Web());

    // The account window, logged in as Anna.
    {
        shell::TFAcc1 account(w.Account(), 0, &w);
        account.show();
        account.findChild<QLineEdit*>(QStringLiteral("EditNick"))->setText(QStringLiteral("Anna"));
        auto* pw = account.findChild<QLineEdit*>(QStringLiteral("EditPassword"));
        pw->setText(QStringLiteral("secret1"));
        emit pw->textEdited(pw->text());
        account.LoginButton()->click();
        // The first wait holds until the photo has arrived and the second until no request is
        // pending. Both give up after 15 seconds, and the picture is saved either way.
        Wait([&] { return !account.Waiting() && !account.PhotoShown().isNull(); });
        Wait([&] { return !account.Waiting(); });
        ok = Save(&account, out + QStringLiteral("/account.png")) && ok;
        account.Tabs()->setCurrentIndex(1);
        ok = Save(&account, out + QStringLiteral("/account-results.png")) && ok;
        account.Tabs()->setCurrentIndex(2);
        // Only the top-ten tab waits, here for at least one row in its table.
        Wait([&] { return !account.Waiting() && account.TopTen()->rowCount() > 0; });
        ok = Save(&account, out + QStringLiteral("/account-top.png")) && ok;
        account.Tabs()->setCurrentIndex(3);
        ok = Save(&account, out + QStringLiteral("/account-about.png")) && ok;

        // The photo already loaded by the account window is passed in. The profile is parented to
        // that window, so it is gone when the block ends.
        shell::TFAcc2 profile(w.Account(), account.PhotoShown(), &account);
        profile.show();
        ok = Save(&profile, out + QStringLiteral("/profile.png")) && ok;
    }
    // One lists window is opened for each view number, 1 and 3, and saved under the name paired
    // with it.
    for (const auto& [view, name] : {std::pair{1, "world-account"}, std::pair{3, "world-windows"}}) {
        shell::TFormServerRead lists(w.Web(), w.TableCalls(), w.CurrentSettings(), w.ActiveClub(), w.ActiveClub(), view,
                                     &w);
        lists.show();
        Wait([&] { return !lists.Waiting(); });
        ok = Save(&lists, out + QStringLiteral("/%1.png").arg(QLatin1String(name))) && ok;
    }
    // The offer at the end of a series, after "Send".
    {
        shell::TFormServerWrite send(w.Web(), w.CurrentSettings(), 412, {}, &w);
        send.show();
        // The click comes before the wait, so the picture shows the window after the service's
        // reply or after the 15-second limit.
        send.SendButton()->click();
        Wait([&] { return !send.Waiting(); });
        ok = Save(&send, out + QStringLiteral("/world-send.png")) && ok;
    }
    {
        shell::TFStat stat(w.Web(), w.CurrentSettings(), {}, &w);
        stat.show();
        Wait([&] { return !stat.Waiting(); });
        ok = Save(&stat, out + QStringLiteral("/statistics.png")) && ok;
    }
    // The menu at "Average window 2" with the board's figure of page 2
    // (games played with the computer), read live.
    w.CurrentSettings().WindowSize = 4;
    // When the title is showing, leaving it brings up the menu. Otherwise the new size is applied
    // at once.
    if (w.TitleShown()) w.LeaveTitle();
    else w.WindowSizeChanged();
    // With the main timer stopped, only the two calls below drive the menu, and their fixed times
    // of day make the board page independent of the clock.
    w.MainTimer()->stop();
    const QDate day = QDate::currentDate();
    w.Menu()->AnimateMainMenu(QDateTime(day, QTime(10, 15, 2)));
    w.Menu()->AnimateMainMenu(QDateTime(day, QTime(10, 15, 1)));  // 15 mod 7 + 1 = page 2
    // The hint ends with "..." until the live figure has been read from the service.
    Wait([&] { return !w.Menu()->BoardHint().endsWith(QStringLiteral("...")); });
    std::printf("board page %d: %s\n", w.Menu()->BoardPageShown(), w.Menu()->BoardHint().toUtf8().constData());
    ok = Save(&w, out + QStringLiteral("/menu-board.png")) && ok;
    const QRect board = w.Menu()->Layout().Clock2;
    // The board's rectangle is widened by 40 pixels on each side and 30 above and below, then
    // enlarged three times for the zoomed picture.
    const QPixmap crop = w.grab(board.adjusted(-40, -30, 40, 30));
    ok = crop.scaled(crop.size() * 3).save(out + QStringLiteral("/menu-board-zoom.png")) && ok;
    w.close();
    // The exit code is 0 only if every picture was saved.
    return ok ? 0 : 1;
}
