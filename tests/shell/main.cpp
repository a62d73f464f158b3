// The shell's tests run real widgets on the offscreen platform.

#include <QApplication>
#include <QTcpServer>
#include <gtest/gtest.h>

#include "resources/art.h"
#include "shell/data_paths.h"
#include "web/services.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    rovan::shell::SetApplicationNames();
    {
        // The windows' web calls go to a port where nobody listens: every
        // call fails at once, whatever else runs on this machine.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        rovan::web::SetServiceBase(QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort()));
    }
    rovan::InitArt();
    Q_INIT_RESOURCE(help);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
