/*
 * Computes what an author is shown about a crossword grid: entry counts by direction and length,
 * white cells that lie in a single entry, filled entries missing from a word list, and whether the
 * walls keep 180-degree or mirror symmetry. gridStats walks the slots from findSlots once, then
 * every cell once, and calls isSymmetric for each symmetry. isSymmetric asks symmetricCells for
 * each cell's partners.
 */
#include "gridstats.h"

#include "crwclass.h"

#include <algorithm>

std::vector<std::pair<int, int>> symmetricCells(
    int Width, int Height, int Col, int Row, WallSymmetry Symmetry)
{
    std::vector<std::pair<int, int>> cells { { Col, Row } };
    auto add = [&cells](int C, int R) {
        if (std::find(cells.begin(), cells.end(), std::make_pair(C, R)) == cells.end()) {
            cells.emplace_back(C, R);
        }
    };
    // Cells are 1-based, so the partner of column Col is Width + 1 - Col: in a 15-wide grid,
    // column 3 pairs with column 13. A centre cell of an odd side is its own partner, and add
    // keeps it from being listed twice.
    const int mirrorCol = Width + 1 - Col;
    const int mirrorRow = Height + 1 - Row;
    if (Symmetry == WallSymmetry::Rotate180 || Symmetry == WallSymmetry::Both) {
        add(mirrorCol, mirrorRow);
    }
    if (Symmetry == WallSymmetry::Mirror || Symmetry == WallSymmetry::Both) {
        add(mirrorCol, Row);
    }
    if (Symmetry == WallSymmetry::Both) {
        add(Col, mirrorRow);
    }
    return cells;
}

bool isSymmetric(const FillGrid &Grid, WallSymmetry Symmetry)
{
    for (int col = 1; col <= Grid.Width; ++col) {
        for (int row = 1; row <= Grid.Height; ++row) {
            const bool wall = Grid.Cells[col][row] == WallCell;
            for (const auto &cell : symmetricCells(Grid.Width, Grid.Height, col, row, Symmetry)) {
                // Only wall against non-wall is compared. Each pair is checked from both of its
                // cells, which costs time but needs no bookkeeping.
                if ((Grid.Cells[cell.first][cell.second] == WallCell) != wall) {
                    return false;
                }
            }
        }
    }
    return true;
}

GridStats gridStats(const FillGrid &Grid, const WordList *Words)
{
    GridStats stats;
    // Entries crossing each cell, indexed by 1-based column and row.
    int inEntries[66][66] = {};
    for (const Slot &slot : findSlots(Grid)) {
        ++(slot.Across ? stats.Across : stats.Down);
        ++stats.PerLength[slot.Length];
        // Shortest starts at 0 to mean no entry seen yet, so the first slot's length is taken as
        // it is.
        stats.Shortest = stats.Shortest == 0 ? slot.Length : std::min(stats.Shortest, slot.Length);
        stats.Longest = std::max(stats.Longest, slot.Length);
        for (int p = 0; p < slot.Length; ++p) {
            ++inEntries[slot.colAt(p)][slot.rowAt(p)];
        }
        const QByteArray word = patternOf(Grid, slot);
        // A zero byte in the pattern marks an empty cell, so only entries with every cell filled
        // count as complete or are checked against Words.
        if (!word.contains('\0')) {
            ++stats.Complete;
            if (Words && !Words->contains(word)) {
                stats.NotInList.push_back(word);
            }
        }
    }
    for (int col = 1; col <= Grid.Width; ++col) {
        for (int row = 1; row <= Grid.Height; ++row) {
            ++stats.Cells;
            if (Grid.Cells[col][row] == WallCell) {
                ++stats.Walls;
            } else if (inEntries[col][row] == 1) {
                ++stats.Unchecked;
            }
        }
    }
    stats.Rotate180 = isSymmetric(Grid, WallSymmetry::Rotate180);
    stats.Mirror = isSymmetric(Grid, WallSymmetry::Mirror);
    return stats;
}
