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
                : c == QLatin1Char('.')                       ? EmptyCell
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
            line += v == WallCell ? QLatin1Char('#')
                : v == EmptyCell  ? QLatin1Char('.')
                                  : letterOfCode(v);
        }
        rows << line;
    }
    return rows;
}

inline QByteArray cp(const char *utf8)
{
    return toCp1251(QString::fromUtf8(utf8));
}

// The key number (virtual-key code, no Shift or Ctrl) that types Letter.
inline quint16 keyOf(QChar letter)
{
    const quint8 code = codeOf(letter);
    for (quint16 key = 1; code != 0 && key < 256; ++key) {
        if (TCrossWord::KeyToLetter(key) == code) {
            return key;
        }
    }
    return 0;
}

// The key numbers that type the letters of Utf8, one after another.
inline QList<int> keysOf(const char *utf8)
{
    QList<int> keys;
    for (const QChar letter : QString::fromUtf8(utf8)) {
        keys << keyOf(letter);
    }
    return keys;
}

// The current word as "left,top-right,bottom", or "none".
inline QString wordOf(const TCrossWord &crossword)
{
    if (crossword.WordLeft == 0) {
        return QStringLiteral("none");
    }
    return QStringLiteral("%1,%2-%3,%4")
        .arg(crossword.WordLeft)
        .arg(crossword.WordTop)
        .arg(crossword.WordRight)
        .arg(crossword.WordBottom);
}

// Whether every cell of the border around the Width x Height grid is a wall.
inline bool borderIntact(const TCrossWord &crossword)
{
    const int w = crossword.Width;
    const int h = crossword.Height;
    for (int col = 0; col <= w + 1; ++col) {
        if (crossword.Cells[col][0] != WallCell || crossword.Cells[col][h + 1] != WallCell) {
            return false;
        }
    }
    for (int row = 0; row <= h + 1; ++row) {
        if (crossword.Cells[0][row] != WallCell || crossword.Cells[w + 1][row] != WallCell) {
            return false;
        }
    }
    return true;
}

} // namespace testutil
