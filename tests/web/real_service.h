#pragma once

// The real rovan-services program on a free 127.0.0.1 port with a temporary
// data folder (a fresh SQLite file), started for one test and stopped after.

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "fake_service.h"

namespace rovan::web::testing {

class RealService {
public:
    RealService() {
        Process.setProgram(QStringLiteral(ROVAN_SERVICES_BIN));
        Process.setArguments({QStringLiteral("--listen"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                              QStringLiteral("0"), QStringLiteral("--data"), Data.path(), QStringLiteral("--hash-cost"),
                              QStringLiteral("minimal")});
        Process.start();
        // It says its port when it is ready.
        WaitFor(
            [this] {
                Output += Process.readAllStandardOutput();
                return Output.contains('\n') || Process.state() == QProcess::NotRunning;
            },
            15000);
        const qsizetype at = Output.indexOf("port ");
        if (at >= 0) Port = Output.mid(at + 5).trimmed().toInt();
    }
    ~RealService() {
        Process.terminate();
        if (!Process.waitForFinished(5000)) Process.kill();
        Process.waitForFinished(2000);
    }
    bool Ready() const { return Port > 0; }
    QString Base() const { return QStringLiteral("http://127.0.0.1:%1").arg(Port); }

private:
    QTemporaryDir Data;
    QProcess Process;
    QByteArray Output;
    int Port = 0;
};

}  // namespace rovan::web::testing
