#include "datafiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QStringList dataFolders()
{
    QStringList folders;
    const QString fromEnvironment = qEnvironmentVariable("ZCROSSWORD_DATA_DIR");
    if (!fromEnvironment.isEmpty()) {
        folders << fromEnvironment;
    }
    // Without an application object there is no program folder to ask for.
    if (QCoreApplication::instance()) {
        const QString programFolder = QCoreApplication::applicationDirPath();
        folders << programFolder;
        folders << QDir::cleanPath(programFolder + QStringLiteral("/../share/zcrossword"));
    }
    return folders;
}

QString findDataFile(const QString &Name)
{
    for (const QString &folder : dataFolders()) {
        const QFileInfo info(QDir(folder).filePath(Name));
        if (info.isFile()) {
            return info.absoluteFilePath();
        }
    }
    return QString();
}
