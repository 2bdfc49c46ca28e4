#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>

// One entry of a number list: the clue number, the entry's first cell, the clue
// text (code page 1251 bytes, exactly as the files hold it) and the solver's mark.
struct TNomer
{
    quint16 Number = 0;
    quint8 Col = 0;
    quint8 Row = 0;
    QByteArray Clue;
    quint8 Mark = 0; // 0 none, 1 "+", 2 "?"
};

// The across and down entry lists of a crossword. Both lists are 1-based
// (index 0 is never used) and ordered by Row, then Col, as the numbering scan
// meets their start cells; the lookups rely on that order.
class TNomera
{
public:
    static constexpr int Capacity = 1000;

    TNomera();

    // Gives the next number to (Col, Row); StartKind 1 across, 2 down, 3 both.
    // Checks neither capacity nor order: callers keep each list within Capacity.
    void AddStart(quint8 Col, quint8 Row, int StartKind);

    // Index of the entry starting at (Col, Row), or 0.
    quint16 FindAcross(quint8 Col, quint8 Row) const;
    quint16 FindDown(quint8 Col, quint8 Row) const;

    // Number of the across entry at (Col, Row), else of the down entry, else 0.
    quint16 NumberAt(quint8 Col, quint8 Row) const;

    std::array<TNomer, Capacity + 1> Across;
    std::array<TNomer, Capacity + 1> Down;
    quint16 AcrossCount = 0;
    quint16 DownCount = 0;
    quint16 LastNumber = 0;
};

// "Гориз N" and "Верт N" in code page 1251.
QByteArray defaultAcrossClue(quint16 Number);
QByteArray defaultDownClue(quint16 Number);
