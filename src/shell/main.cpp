// Rovan-Tessel: the desktop program.

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include "resources/art.h"
#include "shell/data_paths.h"
#include "shell/main_window.h"
#include "table/card_images.h"
#include "table/pictures.h"

namespace {

// --check-install: reports whether the program finds what it carries (the
// pictures, sounds and help page built into it) and where it looks for
// graphics packs, with every pack it finds there. Exit code 1 when something
// built in is missing.
int CheckInstall() {
    QTextStream out(stdout);
    bool ok = true;
    const auto report = [&](const char* what, bool present) {
        out << what << ": " << (present ? "ok" : "missing") << '\n';
        ok = ok && present;
    };
    report("pictures", !rovan::table::FindPicture(QStringLiteral("TitleScreen")).isNull());
    report("sounds", QFile::exists(QStringLiteral(":/sounds/WHodsDo.wav")));
    report("help page", QFile::exists(QStringLiteral(":/help/index.html")));

    const rovan::table::CardImages cards;
    for (const QString& folder : rovan::table::PackFoldersOf(QCoreApplication::applicationDirPath())) {
        out << "pack folder: " << folder << (QDir(folder).exists() ? "" : " (absent)") << '\n';
        const QDir dir(folder);
        for (const QString& file : dir.entryList({QStringLiteral("*.rcc"), QStringLiteral("*.dll")}, QDir::Files)) {
            const QString pack = QFileInfo(file).completeBaseName() + QStringLiteral(".dll");
            out << "pack " << pack << ": " << cards.FindPack(pack) << '\n';
        }
    }
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    rovan::shell::SetApplicationNames();
    QApplication::setApplicationDisplayName(QStringLiteral("Rovan-Tessel"));
    rovan::InitArt();
    Q_INIT_RESOURCE(help);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Rovan-Tessel, the four-player trick-taking card game."));
    parser.addHelpOption();
    const QCommandLineOption checkInstall(
        QStringLiteral("check-install"),
        QStringLiteral("Report whether the program finds its data and where it looks for graphics packs, then exit."));
    parser.addOption(checkInstall);
    parser.process(app);
    if (parser.isSet(checkInstall)) return CheckInstall();

    rovan::shell::TForm1 window(rovan::shell::ProgramDataFolder());
    window.show();
    return QApplication::exec();
}
