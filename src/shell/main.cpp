// Rovan-Tessel: the desktop program.

#include <QApplication>

#include "resources/art.h"
#include "shell/data_paths.h"
#include "shell/main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    rovan::shell::SetApplicationNames();
    QApplication::setApplicationDisplayName(QStringLiteral("Rovan-Tessel"));
    rovan::InitArt();
    Q_INIT_RESOURCE(help);

    rovan::shell::TForm1 window(rovan::shell::ProgramDataFolder());
    window.show();
    return QApplication::exec();
}
