#pragma once

#include "wordlist.h"

#include <QByteArray>
#include <QtGlobal>

#include <atomic>
#include <functional>
#include <vector>

class TCrossWord;

// A copy of a crossword's cells for the filler and the suggestions: values
// as in TCrossWord::Cells (0 empty, 1..32 letter, 33 wall) with the border
// of walls around Width x Height.
struct FillGrid
{
    int Width = 0;
    int Height = 0;
    quint8 Cells[66][66] = {};

    static FillGrid fromCrossWord(const TCrossWord &CrossWord);
    // A grid drawn as rows of equal length: '#' wall, '.' empty, a letter
    // of the alphabet a letter. For tests and benchmarks.
    static FillGrid fromRows(const QStringList &Rows);
    QStringList rows() const;
};

// An entry of the grid: a run of two or more non-wall cells across or down.
struct Slot
{
    bool Across = true;
    int Col = 0; // first cell
    int Row = 0;
    int Length = 0;

    int colAt(int Position) const { return Across ? Col + Position : Col; }
    int rowAt(int Position) const { return Across ? Row : Row + Position; }
    bool operator==(const Slot &Other) const
    {
        return Across == Other.Across && Col == Other.Col && Row == Other.Row
            && Length == Other.Length;
    }
};

// Every entry of the grid, across ones first, each in reading order.
std::vector<Slot> findSlots(const FillGrid &Grid);

// The entry through (Col, Row) in the given direction; Length 0 when the
// cell is a wall or lies in no entry that way.
Slot slotAt(const FillGrid &Grid, int Col, int Row, bool Across);

// The cells of the entry as letter codes, 0 for an empty cell.
QByteArray patternOf(const FillGrid &Grid, const Slot &Entry);

// The entries whose every cell holds a letter, as their letter codes.
std::vector<QByteArray> wordsInGrid(const FillGrid &Grid);

// A word for an entry. FitsCrossings: every crossing entry with an empty
// cell here keeps at least one word of the list once this word is in.
struct Suggestion
{
    QByteArray Codes;
    bool FitsCrossings = true;
};

// The words of the list that fit the entry's letters, none of them a word
// already in the grid: first those that fit their crossings (the ones that
// leave the crossings most choice first), then the others; alphabetical
// among equals.
std::vector<Suggestion> suggestWords(
    const FillGrid &Grid, const Slot &Entry, const WordList &Words);

// How far a fill has come: entries holding their word now, the most that
// ever held one at once, and the entries to fill.
struct FillProgress
{
    int Filled = 0;
    int Best = 0;
    int Total = 0;
};

struct FillOptions
{
    quint32 Seed = 0;
    // Seconds; 0 for no limit.
    double TimeLimit = 0;
    // Words scored below this are not used (0..100; 0 uses every word).
    int MinScore = 0;
    // Set from another thread (or a signal handler) to stop the fill.
    const std::atomic_bool *Cancel = nullptr;
    // Called from the filling thread once before the search and then about
    // every 50 ms.
    std::function<void(const FillProgress &)> Progress;
};

enum class FillResult { Filled, NoFill, Cancelled, TimedOut };

// Fills every empty white cell so that every entry is a word of the list,
// keeping the letters already in the grid and using no word twice (entries
// the grid already holds complete are kept as they are). Among the words
// that keep every crossing possible the better scored ones are tried first.
// On Filled the grid holds the fill; on any other result it is left as it
// was. NoFill means the search was complete: the grid has no fill from the
// list. Cancel and TimeLimit are looked at between two words tried, so a
// fill stops within milliseconds.
FillResult fillGrid(FillGrid &Grid, const WordList &Words, const FillOptions &Options = {});
