#pragma once

#include <QSettings>
#include <QString>

// The user's settings (the fill's time limit, the suggestions' order, the
// clue library's switch, ...): one INI file in the program's configuration
// folder (QStandardPaths::AppConfigLocation), beside the ban list. The
// program sets no organization name, so Qt's own default place would be a
// folder named "Unknown Organization".
QString userSettingsFile();

class UserSettings : public QSettings
{
public:
    UserSettings()
        : QSettings(userSettingsFile(), QSettings::IniFormat)
    { }
};
