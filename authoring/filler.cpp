#include "filler.h"

#include "crwclass.h"

#include <QElapsedTimer>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <random>

namespace {

using Bits = WordList::Bits;

int popCount(const Bits &Set)
{
    int n = 0;
    for (const quint64 block : Set) {
        n += __builtin_popcountll(block);
    }
    return n;
}

int andCount(const Bits &A, const Bits &B)
{
    int n = 0;
    for (size_t i = 0; i < A.size(); ++i) {
        n += __builtin_popcountll(A[i] & B[i]);
    }
    return n;
}

bool isWall(const FillGrid &Grid, int Col, int Row)
{
    return Grid.Cells[Col][Row] == WallCell;
}

// How many words each letter at each crossed position leaves the crossing
// entry; Counts[position][letter]. Positions without a crossing to respect
// get no row (Active false).
struct CrossingCounts
{
    std::vector<bool> Active;
    std::vector<std::array<int, 33>> Counts;

    // Sum of the logarithms of the choices left to the crossings, or -1 when
    // a crossing would be left without a word.
    double score(const quint8 *Word) const
    {
        double s = 0;
        for (size_t p = 0; p < Active.size(); ++p) {
            if (Active[p]) {
                const int k = Counts[p][Word[p]];
                if (k == 0) {
                    return -1;
                }
                s += std::log(double(k));
            }
        }
        return s;
    }
};

CrossingCounts countFromDomains(int Length, const std::vector<const Bits *> &Domains,
    const std::vector<int> &CrossLengths, const std::vector<int> &CrossPositions,
    const WordList &Words)
{
    CrossingCounts counts;
    counts.Active.assign(size_t(Length), false);
    counts.Counts.assign(size_t(Length), {});
    for (int p = 0; p < Length; ++p) {
        if (Domains[size_t(p)] == nullptr) {
            continue;
        }
        counts.Active[size_t(p)] = true;
        const Bits &domain = *Domains[size_t(p)];
        for (quint8 letter = 1; letter <= 32; ++letter) {
            counts.Counts[size_t(p)][letter] = domain.empty()
                ? 0
                : andCount(domain,
                    Words.letterBits(CrossLengths[size_t(p)], CrossPositions[size_t(p)], letter));
        }
    }
    return counts;
}

// Luby's sequence 1 1 2 1 1 2 4 1 1 2 ... for the restart limits.
int luby(int I)
{
    int size = 1;
    int power = 0;
    while (size < I + 1) {
        ++power;
        size = 2 * size + 1;
    }
    int index = I;
    while (size - 1 != index) {
        size = (size - 1) / 2;
        --power;
        index %= size;
    }
    return 1 << power;
}

class Solver
{
public:
    Solver(const FillGrid &Grid, const WordList &Words, const FillOptions &Options)
        : Grid(Grid)
        , Words(Words)
        , Options(Options)
    { }

    FillResult run(FillGrid &Result);

private:
    struct Crossing
    {
        int Position;
        int Other;
        int OtherPosition;
    };
    struct Entry
    {
        Slot Place;
        Bits Domain;
        int Count = 0;
        bool Assigned = false;
        bool Given = false; // complete in the grid before the fill
        std::vector<int> CrossAt; // index into Crossings per position, -1 none
        std::vector<Crossing> Crossings;
        quint32 Key = 0;
    };
    struct Change
    {
        int EntryIndex;
        int Word; // -1: Saved holds the whole domain
        Bits Saved;
        int Count;
    };

    enum class Stop { None, Restart, Cancel, Time };

    bool setUp();
    bool place(int E, int Word);
    void undo(size_t ChangeMark, size_t CellMark);
    bool search();
    void checkStop();

    FillGrid Grid;
    const WordList &Words;
    const FillOptions &Options;
    std::vector<Entry> Entries;
    std::vector<std::vector<int>> EntriesOfLength;
    std::vector<Change> Changes;
    std::vector<std::pair<int, int>> FilledCells;
    std::mt19937 Random;
    QElapsedTimer Clock;
    qint64 LastProgress = 0;
    quint64 Nodes = 0;
    quint64 Failures = 0;
    quint64 FailureLimit = 0;
    int AssignedCount = 0;
    int ToFill = 0;
    Stop Stopped = Stop::None;
};

bool Solver::setUp()
{
    Entries.clear();
    EntriesOfLength.assign(MaxWordLength + 1, {});
    int slotOfCell[66][66][2];
    std::memset(slotOfCell, -1, sizeof slotOfCell);
    for (const Slot &slot : findSlots(Grid)) {
        Entry entry;
        entry.Place = slot;
        entry.CrossAt.assign(size_t(slot.Length), -1);
        const QByteArray pattern = patternOf(Grid, slot);
        entry.Given = !pattern.contains('\0');
        if (slot.Length > MaxWordLength) {
            return false;
        }
        entry.Domain = Words.matchBits(pattern);
        entry.Count = popCount(entry.Domain);
        entry.Assigned = entry.Given;
        const int index = int(Entries.size());
        for (int p = 0; p < slot.Length; ++p) {
            slotOfCell[slot.colAt(p)][slot.rowAt(p)][slot.Across ? 0 : 1] = index;
        }
        EntriesOfLength[size_t(slot.Length)].push_back(index);
        Entries.push_back(std::move(entry));
    }
    for (int e = 0; e < int(Entries.size()); ++e) {
        Entry &entry = Entries[size_t(e)];
        const Slot &slot = entry.Place;
        for (int p = 0; p < slot.Length; ++p) {
            const int other = slotOfCell[slot.colAt(p)][slot.rowAt(p)][slot.Across ? 1 : 0];
            if (other < 0) {
                continue;
            }
            const Slot &o = Entries[size_t(other)].Place;
            const int otherPosition = slot.Across ? slot.Row - o.Row : slot.Col - o.Col;
            entry.CrossAt[size_t(p)] = int(entry.Crossings.size());
            entry.Crossings.push_back({ p, other, otherPosition });
        }
    }
    // Words the grid already holds are not used again.
    ToFill = 0;
    for (Entry &entry : Entries) {
        if (!entry.Given) {
            ++ToFill;
            if (entry.Count == 0) {
                return false;
            }
        }
    }
    for (Entry &entry : Entries) {
        if (!entry.Given) {
            continue;
        }
        const int word = Words.find(patternOf(Grid, entry.Place));
        if (word < 0) {
            continue;
        }
        for (const int other : EntriesOfLength[size_t(entry.Place.Length)]) {
            Entry &o = Entries[size_t(other)];
            if (!o.Assigned && (o.Domain[size_t(word) / 64] >> (word % 64) & 1)) {
                o.Domain[size_t(word) / 64] &= ~(quint64(1) << (word % 64));
                if (--o.Count == 0) {
                    return false;
                }
            }
        }
    }
    return true;
}

bool Solver::place(int E, int Word)
{
    Entry &entry = Entries[size_t(E)];
    entry.Assigned = true;
    ++AssignedCount;
    const Slot &slot = entry.Place;
    const quint8 *letters = Words.word(slot.Length, Word);
    bool ok = true;
    for (int p = 0; p < slot.Length; ++p) {
        quint8 &cell = Grid.Cells[slot.colAt(p)][slot.rowAt(p)];
        if (cell != EmptyCell) {
            continue;
        }
        cell = letters[p];
        FilledCells.emplace_back(slot.colAt(p), slot.rowAt(p));
        const int crossing = entry.CrossAt[size_t(p)];
        if (crossing < 0 || !ok) {
            continue;
        }
        const Crossing &c = entry.Crossings[size_t(crossing)];
        Entry &other = Entries[size_t(c.Other)];
        if (other.Assigned) {
            continue;
        }
        Changes.push_back({ c.Other, -1, other.Domain, other.Count });
        const Bits &mask = Words.letterBits(other.Place.Length, c.OtherPosition, letters[p]);
        int count = 0;
        for (size_t i = 0; i < other.Domain.size(); ++i) {
            other.Domain[i] &= mask[i];
            count += __builtin_popcountll(other.Domain[i]);
        }
        other.Count = count;
        if (count == 0) {
            ok = false;
        }
    }
    if (!ok) {
        return false;
    }
    // No word twice: it leaves every other entry of its length.
    const size_t block = size_t(Word) / 64;
    const quint64 bit = quint64(1) << (Word % 64);
    for (const int other : EntriesOfLength[size_t(slot.Length)]) {
        Entry &o = Entries[size_t(other)];
        if (!o.Assigned && (o.Domain[block] & bit)) {
            Changes.push_back({ other, Word, Bits(), 0 });
            o.Domain[block] &= ~bit;
            if (--o.Count == 0) {
                return false;
            }
        }
    }
    return true;
}

void Solver::undo(size_t ChangeMark, size_t CellMark)
{
    while (Changes.size() > ChangeMark) {
        Change &change = Changes.back();
        Entry &entry = Entries[size_t(change.EntryIndex)];
        if (change.Word < 0) {
            entry.Domain.swap(change.Saved);
            entry.Count = change.Count;
        } else {
            entry.Domain[size_t(change.Word) / 64] |= quint64(1) << (change.Word % 64);
            ++entry.Count;
        }
        Changes.pop_back();
    }
    while (FilledCells.size() > CellMark) {
        Grid.Cells[FilledCells.back().first][FilledCells.back().second] = EmptyCell;
        FilledCells.pop_back();
    }
}

void Solver::checkStop()
{
    if (Options.Cancel && Options.Cancel->load(std::memory_order_relaxed)) {
        Stopped = Stop::Cancel;
        return;
    }
    const qint64 elapsed = Clock.elapsed();
    if (Options.TimeLimit > 0 && elapsed > qint64(Options.TimeLimit * 1000)) {
        Stopped = Stop::Time;
        return;
    }
    if (Options.Progress && elapsed - LastProgress >= 50) {
        LastProgress = elapsed;
        Options.Progress(AssignedCount, ToFill);
    }
}

bool Solver::search()
{
    if (Options.Cancel && Options.Cancel->load(std::memory_order_relaxed)) {
        Stopped = Stop::Cancel;
    } else if ((++Nodes & 63) == 0) {
        checkStop();
    }
    if (Stopped != Stop::None) {
        return false;
    }
    // The most constrained entry; ties go to the random key.
    int best = -1;
    for (int e = 0; e < int(Entries.size()); ++e) {
        const Entry &entry = Entries[size_t(e)];
        if (entry.Assigned) {
            continue;
        }
        if (best < 0 || entry.Count < Entries[size_t(best)].Count
            || (entry.Count == Entries[size_t(best)].Count
                && entry.Key < Entries[size_t(best)].Key)) {
            best = e;
        }
    }
    if (best < 0) {
        return true;
    }
    const Entry &entry = Entries[size_t(best)];
    const int length = entry.Place.Length;

    // Crossings still open, with the choices each letter leaves them.
    std::vector<const Bits *> domains(size_t(length), nullptr);
    std::vector<int> crossLengths(size_t(length), 0);
    std::vector<int> crossPositions(size_t(length), 0);
    for (const Crossing &c : entry.Crossings) {
        const Entry &other = Entries[size_t(c.Other)];
        if (other.Assigned
            || Grid.Cells[entry.Place.colAt(c.Position)][entry.Place.rowAt(c.Position)]
                != EmptyCell) {
            continue;
        }
        domains[size_t(c.Position)] = &other.Domain;
        crossLengths[size_t(c.Position)] = other.Place.Length;
        crossPositions[size_t(c.Position)] = c.OtherPosition;
    }
    const CrossingCounts counts
        = countFromDomains(length, domains, crossLengths, crossPositions, Words);

    // Candidates that leave every crossing a word, those leaving the most
    // choice first; the noise orders equal ones at random.
    std::uniform_real_distribution<double> noise(0.0, 0.3);
    std::vector<std::pair<double, int>> candidates;
    candidates.reserve(size_t(entry.Count));
    for (size_t i = 0; i < entry.Domain.size(); ++i) {
        quint64 block = entry.Domain[i];
        while (block != 0) {
            const int word = int(i * 64) + __builtin_ctzll(block);
            block &= block - 1;
            const double score = counts.score(Words.word(length, word));
            if (score >= 0) {
                candidates.emplace_back(score + noise(Random), word);
            }
        }
    }
    std::sort(candidates.begin(), candidates.end(),
        [](const auto &a, const auto &b) { return a.first > b.first; });

    for (const auto &candidate : candidates) {
        const size_t changeMark = Changes.size();
        const size_t cellMark = FilledCells.size();
        if (place(best, candidate.second) && search()) {
            return true;
        }
        undo(changeMark, cellMark);
        Entries[size_t(best)].Assigned = false;
        --AssignedCount;
        if (Stopped != Stop::None) {
            return false;
        }
        if (++Failures > FailureLimit) {
            Stopped = Stop::Restart;
            return false;
        }
    }
    return false;
}

FillResult Solver::run(FillGrid &Result)
{
    Clock.start();
    const FillGrid original = Grid;
    if (!setUp()) {
        return FillResult::NoFill;
    }
    const std::vector<Entry> start = Entries;
    if (Options.Progress) {
        Options.Progress(0, ToFill);
    }
    for (int attempt = 0;; ++attempt) {
        Random.seed(Options.Seed * 7919u + quint32(attempt));
        Entries = start;
        Grid = original;
        Changes.clear();
        FilledCells.clear();
        AssignedCount = 0;
        for (Entry &entry : Entries) {
            entry.Key = quint32(Random());
        }
        Failures = 0;
        // Restarts bound a run by its failures so that an unlucky early
        // choice costs little; the bound grows, so the search stays complete.
        FailureLimit = quint64(64) * quint64(luby(attempt));
        Stopped = Stop::None;
        if (search()) {
            Result = Grid;
            return FillResult::Filled;
        }
        switch (Stopped) {
        case Stop::None:
            return FillResult::NoFill;
        case Stop::Cancel:
            return FillResult::Cancelled;
        case Stop::Time:
            return FillResult::TimedOut;
        case Stop::Restart:
            break;
        }
    }
}

} // namespace

FillGrid FillGrid::fromCrossWord(const TCrossWord &CrossWord)
{
    FillGrid grid;
    grid.Width = CrossWord.Width;
    grid.Height = CrossWord.Height;
    std::memcpy(grid.Cells, CrossWord.Cells, sizeof grid.Cells);
    return grid;
}

FillGrid FillGrid::fromRows(const QStringList &Rows)
{
    FillGrid grid;
    grid.Height = int(Rows.size());
    grid.Width = Rows.isEmpty() ? 0 : int(Rows.first().size());
    for (int col = 0; col <= grid.Width + 1; ++col) {
        for (int row = 0; row <= grid.Height + 1; ++row) {
            const bool border = col == 0 || row == 0 || col > grid.Width || row > grid.Height;
            if (border) {
                grid.Cells[col][row] = WallCell;
                continue;
            }
            const QChar c = Rows.at(row - 1).at(col - 1);
            grid.Cells[col][row] = c == QLatin1Char('#') ? WallCell
                : c == QLatin1Char('.')                  ? EmptyCell
                                                         : codeOfLetter(c);
        }
    }
    return grid;
}

QStringList FillGrid::rows() const
{
    QStringList rows;
    for (int row = 1; row <= Height; ++row) {
        QString line;
        for (int col = 1; col <= Width; ++col) {
            const quint8 v = Cells[col][row];
            line += v == WallCell ? QStringLiteral("#")
                : v == EmptyCell  ? QStringLiteral(".")
                                  : WordList::textOf(&v, 1);
        }
        rows << line;
    }
    return rows;
}

std::vector<Slot> findSlots(const FillGrid &Grid)
{
    std::vector<Slot> entries;
    for (const bool across : { true, false }) {
        for (int row = 1; row <= Grid.Height; ++row) {
            for (int col = 1; col <= Grid.Width; ++col) {
                if (isWall(Grid, col, row)) {
                    continue;
                }
                const bool starts
                    = across ? isWall(Grid, col - 1, row) : isWall(Grid, col, row - 1);
                if (!starts) {
                    continue;
                }
                Slot slot { across, col, row, 0 };
                while (!isWall(Grid, slot.colAt(slot.Length), slot.rowAt(slot.Length))) {
                    ++slot.Length;
                }
                if (slot.Length >= 2) {
                    entries.push_back(slot);
                }
            }
        }
    }
    return entries;
}

Slot slotAt(const FillGrid &Grid, int Col, int Row, bool Across)
{
    if (Col < 1 || Row < 1 || Col > Grid.Width || Row > Grid.Height || isWall(Grid, Col, Row)) {
        return Slot { Across, 0, 0, 0 };
    }
    Slot slot { Across, Col, Row, 0 };
    while (!isWall(Grid, Across ? slot.Col - 1 : slot.Col, Across ? slot.Row : slot.Row - 1)) {
        Across ? --slot.Col : --slot.Row;
    }
    while (!isWall(Grid, slot.colAt(slot.Length), slot.rowAt(slot.Length))) {
        ++slot.Length;
    }
    if (slot.Length < 2) {
        slot.Length = 0;
    }
    return slot;
}

QByteArray patternOf(const FillGrid &Grid, const Slot &Entry)
{
    QByteArray pattern(Entry.Length, '\0');
    for (int p = 0; p < Entry.Length; ++p) {
        pattern[p] = char(Grid.Cells[Entry.colAt(p)][Entry.rowAt(p)]);
    }
    return pattern;
}

std::vector<QByteArray> wordsInGrid(const FillGrid &Grid)
{
    std::vector<QByteArray> words;
    for (const Slot &slot : findSlots(Grid)) {
        const QByteArray pattern = patternOf(Grid, slot);
        if (!pattern.contains('\0')) {
            words.push_back(pattern);
        }
    }
    return words;
}

std::vector<Suggestion> suggestWords(const FillGrid &Grid, const Slot &Entry, const WordList &Words)
{
    std::vector<Suggestion> result;
    if (Entry.Length < MinWordLength || Entry.Length > MaxWordLength) {
        return result;
    }
    QSet<QByteArray> inGrid;
    for (const QByteArray &word : wordsInGrid(Grid)) {
        inGrid.insert(word);
    }

    // The crossing entries through the empty cells, as bitsets of the words
    // that fit them now.
    std::vector<Bits> crossingWords(size_t(Entry.Length));
    std::vector<const Bits *> domains(size_t(Entry.Length), nullptr);
    std::vector<int> crossLengths(size_t(Entry.Length), 0);
    std::vector<int> crossPositions(size_t(Entry.Length), 0);
    for (int p = 0; p < Entry.Length; ++p) {
        if (Grid.Cells[Entry.colAt(p)][Entry.rowAt(p)] != EmptyCell) {
            continue;
        }
        const Slot crossing = slotAt(Grid, Entry.colAt(p), Entry.rowAt(p), !Entry.Across);
        if (crossing.Length == 0) {
            continue; // an unchecked cell takes any letter
        }
        crossingWords[size_t(p)] = Words.matchBits(patternOf(Grid, crossing));
        domains[size_t(p)] = &crossingWords[size_t(p)];
        crossLengths[size_t(p)] = crossing.Length;
        crossPositions[size_t(p)]
            = Entry.Across ? Entry.Row - crossing.Row : Entry.Col - crossing.Col;
    }
    const CrossingCounts counts
        = countFromDomains(Entry.Length, domains, crossLengths, crossPositions, Words);

    std::vector<std::pair<double, Suggestion>> scored;
    for (const int index : Words.match(patternOf(Grid, Entry))) {
        const quint8 *letters = Words.word(Entry.Length, index);
        Suggestion suggestion;
        suggestion.Codes = QByteArray(reinterpret_cast<const char *>(letters), Entry.Length);
        if (inGrid.contains(suggestion.Codes)) {
            continue;
        }
        const double score = counts.score(letters);
        suggestion.FitsCrossings = score >= 0;
        scored.emplace_back(score, suggestion);
    }
    std::sort(scored.begin(), scored.end(), [](const auto &a, const auto &b) {
        if (a.second.FitsCrossings != b.second.FitsCrossings) {
            return a.second.FitsCrossings;
        }
        if (a.first != b.first) {
            return a.first > b.first;
        }
        return a.second.Codes < b.second.Codes;
    });
    result.reserve(scored.size());
    for (auto &item : scored) {
        result.push_back(std::move(item.second));
    }
    return result;
}

FillResult fillGrid(FillGrid &Grid, const WordList &Words, const FillOptions &Options)
{
    Solver solver(Grid, Words, Options);
    return solver.run(Grid);
}
