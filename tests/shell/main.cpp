// The shell's tests run real widgets on the offscreen platform.

#include <QApplication>
#include <gtest/gtest.h>

#include "resources/art.h"
#include "shell/data_paths.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    rovan::shell::SetApplicationNames();
    rovan::InitArt();
    Q_INIT_RESOURCE(help);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
