#pragma once

// The checks the fuzz targets share: a broken one reports its line and
// aborts, which libFuzzer takes for a crash and keeps the input.

#include "crwclass.h"

#include <array>
#include <cstdio>
#include <cstdlib>

inline void check(bool condition, const char *what, const char *file, int line)
{
    if (!condition) {
        std::fprintf(stderr, "%s:%d: broken: %s\n", file, line, what);
        std::abort();
    }
}

#define CHECK(condition) check(bool(condition), #condition, __FILE_NAME__, __LINE__)

// The checks' own branches are no coverage worth steering the fuzzer towards,
// and instrumenting their loops over the whole cell arrays would slow it down.
#define NO_COVERAGE __attribute__((no_sanitize("coverage")))

// The document every input is read over: a finished 4 x 3 crossword with the
// solver's letters, the answers, a checksum and a mark, so that a refused
// input has something to spoil.
inline QByteArray previousDocument()
{
    TCrossWord crossword(4, 3);
    const char *rows[] = { "ab!c", "d!ef", "gh!i" };
    for (int row = 1; row <= 3; ++row) {
        for (int col = 1; col <= 4; ++col) {
            const char c = rows[row - 1][col - 1];
            crossword.Answers[col][row] = c == '!' ? WallCell : quint8(c - 'a' + 1);
            crossword.Cells[col][row] = c == '!' ? WallCell : c == 'b' ? quint8(5) : EmptyCell;
        }
    }
    crossword.AutoNumber(nullptr);
    crossword.Nomera->Across[1].Mark = 2;
    crossword.Title = "previous";
    crossword.Kind = "crw";
    crossword.HasAnswers = true;
    crossword.SolverEntered = true;
    crossword.CheckSum = 12345;
    return crossword.SaveToBytes(2);
}

constexpr qint32 LargestCheckSum = 268500992; // 32 * (1 + 2 + ... + 4096)

NO_COVERAGE inline void checkList(
    const TCrossWord &crossword, const std::array<TNomer, TNomera::Capacity + 1> &list, int count)
{
    for (int i = 1; i <= count; ++i) {
        const TNomer &entry = list[i];
        CHECK(entry.Col >= 1 && entry.Col <= crossword.Width);
        CHECK(entry.Row >= 1 && entry.Row <= crossword.Height);
        CHECK(entry.Mark <= 2);
        CHECK(entry.Clue.size() <= 255);
    }
}

// The limits every crossword of the program keeps, whatever was done to it.
NO_COVERAGE inline void checkLimits(const TCrossWord &crossword)
{
    const int width = crossword.Width;
    const int height = crossword.Height;
    CHECK(width >= 2 && width <= 64);
    CHECK(height >= 2 && height <= 64);
    CHECK(crossword.Kind == "mcr" || crossword.Kind == "crw");
    CHECK(crossword.Title.size() <= 255);
    CHECK(crossword.Nomera);
    CHECK(crossword.Nomera->AcrossCount <= TNomera::Capacity);
    CHECK(crossword.Nomera->DownCount <= TNomera::Capacity);
    for (int col = 0; col < 66; ++col) {
        for (int row = 0; row < 66; ++row) {
            const quint8 cell = crossword.Cells[col][row];
            const bool border = col == 0 || row == 0 || col == width + 1 || row == height + 1;
            if (col > width + 1 || row > height + 1) {
                CHECK(cell == EmptyCell);
            } else if (border) {
                CHECK(cell == WallCell);
            } else {
                CHECK(cell <= WallCell);
                CHECK(crossword.Answers[col][row] <= WallCell);
            }
        }
    }
    CHECK(crossword.ViewLeft >= 1 && crossword.ViewLeft <= crossword.ViewRight
        && crossword.ViewRight <= width);
    CHECK(crossword.ViewTop >= 1 && crossword.ViewTop <= crossword.ViewBottom
        && crossword.ViewBottom <= height);
    CHECK(crossword.CursorCol <= width && crossword.CursorRow <= height);
    if (crossword.CursorCol != 0) {
        CHECK(crossword.Cells[crossword.CursorCol][crossword.CursorRow] != WallCell);
    }
    if (crossword.Numbered) {
        checkList(crossword, crossword.Nomera->Across, crossword.Nomera->AcrossCount);
        checkList(crossword, crossword.Nomera->Down, crossword.Nomera->DownCount);
    }
    const qint32 sum = crossword.CalcCheckSum();
    CHECK(sum >= 0 && sum <= LargestCheckSum);
}
