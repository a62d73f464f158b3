// rovan-shots: pictures of the program's screens without a display.
//
// Starts the main window on the offscreen platform with a data folder of its
// own, and saves what each screen shows as PNG files: the title, the main
// menu at every window size asked for, and the windows of the menu.

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <string>

#include "resources/art.h"
#include "shell/data_paths.h"
#include "shell/history_window.h"
#include "shell/main_window.h"
#include "shell/title_screen.h"
#include "shell/top_ten_window.h"

namespace {

void Usage() {
    std::puts(
        "usage: rovan-shots [--out DIR] [--data DIR] [--sizes 1,3,4,5]\n"
        "\n"
        "Saves title.png, menu-<size>.png, top-ten.png and history.png into DIR\n"
        "(default: the current folder). --data uses that data folder (a first\n"
        "start installs it); without it a fresh folder under the system's\n"
        "temporary folder is used. Window sizes: 1 small, 3 average 1,\n"
        "4 average 2, 5 large.");
}

bool Save(QWidget* w, const QString& path) {
    const bool ok = w->grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.toLocal8Bit().constData());
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    QString out = QStringLiteral(".");
    QString data;
    QString sizes = QStringLiteral("1,3,4,5");
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        }
        if (i + 1 >= argc) {
            Usage();
            return 2;
        }
        if (a == "--out") out = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--data") data = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--sizes") sizes = QString::fromLocal8Bit(argv[++i]);
        else {
            Usage();
            return 2;
        }
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    rovan::shell::SetApplicationNames();
    rovan::InitArt();
    Q_INIT_RESOURCE(help);
    QDir().mkpath(out);
    if (data.isEmpty()) data = QDir::tempPath() + QStringLiteral("/rovan-shots-%1/Rovan4").arg(QCoreApplication::applicationPid());

    rovan::shell::TForm1 w(data.toStdString());
    w.show();
    w.FirstPaint();
    if (w.ClubFileFault) return 1;
    QApplication::processEvents();
    bool ok = Save(&w, out + QStringLiteral("/title.png"));

    for (const QString& s : sizes.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int size = s.toInt();
        if (size < 1 || size > 5) continue;
        w.CurrentSettings().WindowSize = static_cast<std::uint8_t>(size);
        if (w.TitleShown)
            w.LeaveTitle();
        else
            w.WindowSizeChanged();
        for (int i = 0; i < 10; ++i) {
            w.Menu()->AnimateMainMenu(QDateTime::currentDateTime());
            QApplication::processEvents();
        }
        ok = Save(&w, out + QStringLiteral("/menu-%1.png").arg(size)) && ok;
    }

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
