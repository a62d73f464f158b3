/*
 * Sets the organisation and application names that QStandardPaths uses to build the per-user
 * writable data folder, which ProgramDataFolder returns as a filesystem path, so
 * SetApplicationNames has to run first.
 */
#include "shell/data_paths.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace rovan::shell {

void SetApplicationNames() {
    QCoreApplication::setOrganizationName(QStringLiteral("Rovan-Tessel"));
    QCoreApplication::setApplicationName(QStringLiteral("Rovan4"));
}

std::filesystem::path ProgramDataFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return std::filesystem::path(folder.toStdString());
}

}  // namespace rovan::shell
