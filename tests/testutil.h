#pragma once

// Shared fixtures of the tests: grids drawn as strings, one row per line.
//   '#' wall, '.' empty cell, a Cyrillic letter of the alphabet table a letter.

#include "cp1251.h"
#include "crwclass.h"

#include <QStringList>

namespace testutil {

// Letter code of a lower-case Cyrillic letter, 0 when it has none.
inline quint8 codeOf(QChar letter)
{
    for (quint8 code = 1; code <= 32; ++code) {
        if (letterOfCode(code) == letter) {
            return code;
        }
    }
    return 0;
}

// Re-creates the crossword with the grid drawn by Rows (all of equal length).
inline void setGrid(TCrossWord &crossword, const QStringList &rows)
{
    crossword.Create(quint8(rows.first().size()), quint8(rows.size()));
    for (int row = 1; row <= rows.size(); ++row) {
        const QString &line = rows.at(row - 1);
        for (int col = 1; col <= line.size(); ++col) {
            const QChar c = line.at(col - 1);
            crossword.Cells[col][row] = c == QLatin1Char('#') ? WallCell
                : c == QLatin1Char('.')                        ? EmptyCell
                                                               : codeOf(c);
        }
    }
}

// The grid as strings, the inverse of setGrid.
inline QStringList gridOf(const TCrossWord &crossword)
{
    QStringList rows;
    for (int row = 1; row <= crossword.Height; ++row) {
        QString line;
        for (int col = 1; col <= crossword.Width; ++col) {
            const quint8 v = crossword.Cells[col][row];
            line += v == WallCell ? QLatin1Char('#') : v == EmptyCell ? QLatin1Char('.') : letterOfCode(v);
        }
        rows << line;
    }
    return rows;
}

inline QByteArray cp(const char *utf8)
{
    return toCp1251(QString::fromUtf8(utf8));
}

} // namespace testutil
