#include "usersettings.h"

#include <QDir>
#include <QStandardPaths>

QString userSettingsFile()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("settings.ini"));
}
