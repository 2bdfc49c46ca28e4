#pragma once

#include <QString>
#include <QStringList>

// Where the program's data files (the scored word list, the help page, ...)
// are looked for, in this order: the folder named by ZCROSSWORD_DATA_DIR when
// it is set (tests and a build that is not installed), the program's own
// folder, and share/zcrossword beside the program's folder (an installed
// program in bin/ or games/). Nothing points at the build tree, so an
// installed program finds its files wherever it is installed.
QStringList dataFolders();

// The first existing regular file Name in dataFolders(); empty when none.
QString findDataFile(const QString &Name);
