#pragma once

#include <QString>

class TCrossWord;

// Smallest and largest cell size of the bitmap export, in pixels.
constexpr int MinExportCell = 10;
constexpr int MaxExportCell = 990;

// Writes the whole grid as an uncompressed Windows bitmap of one bit per pixel:
// CellSize x Width by CellSize x Height pixels, the cells drawn as DrawAll
// draws them (DrawCell at their model positions, no current-word shading) at
// scale CellSize div 10; a cell size that is not a multiple of 10 leaves white
// strips right of and below the grid. Pixels darker than middle grey come out
// black, every other one white.
//
// The picture is drawn in tiles and written in horizontal bands of at most
// BandHeight rows (0: the height of a tile of about a megabyte), so the
// memory it takes stays small whatever the cell size. The file is written
// atomically: on failure the file under FileName is left as it was, false is
// returned and *ErrorText says why. ScaleX, ScaleY, OriginX and OriginY are
// back at 3, 3, 0, 0 and the current word as it was afterwards in every
// case. CellSize outside MinExportCell..MaxExportCell is refused.
bool exportBitmap(TCrossWord &CrossWord, int CellSize, const QString &FileName,
    QString *ErrorText = nullptr, int BandHeight = 0);
