#pragma once

// Every lower-case stem of the system's Hunspell dictionary as a plain word
// list: far more words than the default list, so that an open 8 x 8 grid
// keeps the filler busy for much longer than a test waits.

#include "wordlist.h"

#include <QFile>
#include <QString>

// Writes the list to FileName; false when the dictionary is missing.
inline bool writeDictionaryStems(const QString &FileName)
{
    QFile dic(WordList::defaultDictionary());
    QFile out(FileName);
    if (!dic.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) {
        return false;
    }
    dic.readLine(); // the count
    while (!dic.atEnd()) {
        const QString stem
            = QString::fromUtf8(dic.readLine()).section(QLatin1Char('/'), 0, 0).trimmed();
        if (!stem.isEmpty() && stem == stem.toLower()) {
            out.write(stem.toUtf8() + '\n');
        }
    }
    return true;
}
