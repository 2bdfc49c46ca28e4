#pragma once

// The grid the benchmarks share: Side x Side empty cells with about one cell
// in ten a wall, placed with half-turn symmetry from a fixed pseudo-random
// sequence, so that every run measures the same crossword.

#include "crwclass.h"

inline void scatterWalls(TCrossWord &crossword, int side)
{
    crossword.Create(quint8(side), quint8(side));
    quint32 state = 2463534242u;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    for (int col = 1; col <= side; ++col) {
        for (int row = 1; row <= side; ++row) {
            if (next() % 100 < 5) {
                crossword.Cells[col][row] = WallCell;
                crossword.Cells[side + 1 - col][side + 1 - row] = WallCell;
            }
        }
    }
}
