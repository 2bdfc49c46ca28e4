#pragma once

#include "filler.h"

#include <map>
#include <vector>

// Wall symmetry of the pattern: none, rotation by 180 degrees, the left-right
// mirror, or both (which adds the top-bottom mirror).
enum class WallSymmetry { None, Rotate180, Mirror, Both };

// The cells that must look like (Col, Row) under Symmetry, (Col, Row) itself
// first, each once.
std::vector<std::pair<int, int>> symmetricCells(
    int Width, int Height, int Col, int Row, WallSymmetry Symmetry);

// Whether the walls of the grid keep Symmetry (letters and empty cells count
// alike).
bool isSymmetric(const FillGrid &Grid, WallSymmetry Symmetry);

// Figures of a grid for the author.
struct GridStats
{
    int Across = 0;
    int Down = 0;
    int Shortest = 0; // 0 without entries
    int Longest = 0;
    std::map<int, int> PerLength; // entries per length
    int Cells = 0;
    int Walls = 0;
    int Unchecked = 0; // white cells in one entry only
    int Complete = 0; // entries with every letter in
    std::vector<QByteArray> NotInList; // complete entries that no list has
    bool Rotate180 = false;
    bool Mirror = false;
};

// Words may be null: NotInList then stays empty.
GridStats gridStats(const FillGrid &Grid, const WordList *Words);
