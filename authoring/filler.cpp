#include "filler.h"

#include "crwclass.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <random>

namespace {

using Bits = WordList::Bits;

// Bits set in a word; the package is built for every x86-64, which may lack
// the popcnt instruction, and this is quicker than the library's fallback.
inline int bitCount(quint64 Block)
{
#ifdef __POPCNT__
    return __builtin_popcountll(Block);
#else
    Block = Block - ((Block >> 1) & 0x5555555555555555ULL);
    Block = (Block & 0x3333333333333333ULL) + ((Block >> 2) & 0x3333333333333333ULL);
    Block = (Block + (Block >> 4)) & 0x0f0f0f0f0f0f0f0fULL;
    return int((Block * 0x0101010101010101ULL) >> 56);
#endif
}

int popCount(const Bits &Set)
{
    int n = 0;
    for (const quint64 block : Set) {
        n += bitCount(block);
    }
    return n;
}

int andCount(const Bits &A, const Bits &B)
{
    int n = 0;
    for (size_t i = 0; i < A.size(); ++i) {
        n += bitCount(A[i] & B[i]);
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

// How a word is chosen among the candidates of an entry. After propagation
// every candidate keeps each crossing possible; they are tried best first,
// by
//
//   rank = sum over the open crossings of ln(words the crossing keeps)
//          + ScoreWeight * score + noise.
//
// The first term is the look-ahead that makes the search fast: a word that
// leaves its crossings many words rarely leads into a dead end. The second
// prefers the words an author would print. With ScoreWeight 0.04, 25 points
// of score (a plain word against a good one) weigh as much as a factor of
// e (2.7) in the choices left to the crossings together: the score decides
// among words that leave their crossings about as free, the look-ahead
// between a word that frees the grid and one that almost closes it.
constexpr double ScoreWeight = 0.04;
// Random noise in ln units that orders words of nearly equal rank by the seed.
constexpr double RankNoise = 0.3;
// Restarts: a run of the search ends after FirstRestart failed tries, the
// next after RestartGrowth times as many, and so on; each run draws new
// keys for the ties. What a run has proved is kept: a word refuted at the
// top leaves its entry for good, and a word refuted deeper becomes a nogood
// (it cannot go there together with the words above it on the branch). The
// bound grows, so one run finishes: a grid without a fill ends with a proof,
// at little more cost than one search without restarts.
constexpr double FirstRestart = 100;
constexpr double RestartGrowth = 1.5;
// Entries are picked by their words over their dead ends ("dom/wdeg") for
// the first WeightedBudget failed tries, which finds fills quickly, and by
// their words alone after: on a grid without a fill the weights lead the
// search into much larger trees (an open 6 x 6 from the default list needs
// about 30,000 failed tries picked by words alone, three times as many by
// weight), and a stable order lets the nogoods of one run cut the next.
constexpr quint64 WeightedBudget = 5000;

quint32 letterBit(quint8 Letter)
{
    return quint32(1) << (Letter - 1);
}

// Calls Visit(i) for each i whose bit is set in Live, in ascending order.
template<typename Visit>
inline void forEachBit(const Bits &Live, Visit &&Do)
{
    for (size_t w = 0; w < Live.size(); ++w) {
        for (quint64 bits = Live[w]; bits != 0; bits &= bits - 1) {
            Do(w * 64 + size_t(__builtin_ctzll(bits)));
        }
    }
}

// The search: entries carry the bitset of the words still possible for
// them, cells the set of letters still possible there. Propagation keeps
// both in step to a fixed point (arc consistency over the whole grid): a
// cell keeps only the letters some word of each of its entries has there,
// an entry only the words whose letters its cells still allow, and an entry
// down to one word takes that word from every other entry. Every change is
// recorded on a trail, so going back restores exactly what was changed.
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
    struct Use
    {
        int Entry;
        int Position;
    };
    struct Cell
    {
        quint32 Mask = 0;
        int UseCount = 0;
        Use Uses[2];
    };
    struct Entry
    {
        Slot Place;
        std::vector<int> Cells; // per position
        Bits Domain;
        // Bit i set while Domain[i] is not zero: the loops over the words
        // skip the empty parts of a domain that has shrunk.
        Bits Live;
        // Per position and letter the block where a word with that letter
        // there was last found (a hint, not on the trail).
        std::vector<quint32> Residue;
        // The list's words of this length and its bitsets per position and
        // letter ([position * 33 + letter]), looked up once.
        const quint8 *Letters = nullptr;
        std::vector<const quint64 *> Having;
        quint32 Count = 0;
        quint32 Fixed = 0; // down to one word, taken from the others
        double Weight = 1; // grows with the dead ends met here
        quint32 Key = 0;
    };
    struct Mark
    {
        size_t Blocks;
        size_t Values;
    };
    enum class Stop { None, Restart, Cancel, Time };

    bool setUp();
    bool pigeonholesFree() const;
    void setValue(quint32 &Value, quint32 New)
    {
        ValueTrail.emplace_back(&Value, Value);
        Value = New;
    }
    void setBlock(quint64 &Block, quint64 New)
    {
        BlockTrail.emplace_back(&Block, Block);
        Block = New;
    }
    // Changes block I of the entry's words, keeping Live in step.
    void setDomainBlock(Entry &Of, size_t I, quint64 New)
    {
        setBlock(Of.Domain[I], New);
        if (New == 0) {
            setBlock(Of.Live[I / 64], Of.Live[I / 64] & ~(quint64(1) << (I % 64)));
        }
    }
    bool supported(Entry &Of, int Position, quint8 Letter);
    Mark mark() const { return { BlockTrail.size(), ValueTrail.size() }; }
    void undo(const Mark &To);
    void enqueue(int E);
    bool removeLetters(int CellIndex, quint32 Removed, int Except);
    bool removeWord(int E, int Word);
    bool revise(int E);
    bool propagate();
    bool assign(int E, int Word);
    int pickEntry() const;
    std::vector<std::pair<double, int>> rankWords(int E);
    bool search(int Depth);
    void learnFromPath();
    bool applyNogoods(int E, int Word);
    bool checkStop();
    void reportProgress(bool Force);

    FillGrid Grid;
    const WordList &Words;
    const FillOptions &Options;
    std::vector<Entry> Entries;
    std::vector<Cell> Cells;
    std::vector<std::vector<int>> EntriesOfLength;
    std::vector<std::pair<quint64 *, quint64>> BlockTrail;
    std::vector<std::pair<quint32 *, quint32>> ValueTrail;
    std::vector<int> Queue;
    std::vector<char> Queued;
    // The branch being searched: words put into entries (Refuted false) and,
    // before each, the words already refuted at that level (Refuted true).
    struct Step
    {
        int Entry;
        int Word;
        bool Refuted;
    };
    std::vector<Step> Path;
    // What restarts keep: sets of (entry, word) that cannot all hold, with
    // the ones holding a given pair found by (entry << 32 | word).
    std::vector<std::vector<std::pair<int, int>>> Nogoods;
    QHash<quint64, std::vector<int>> NogoodsOf;
    std::mt19937 Random;
    QElapsedTimer Clock;
    qint64 LastProgress = 0;
    quint64 Failures = 0;
    quint64 TotalFailures = 0;
    bool Proving = false;
    quint64 FailureLimit = 0;
    quint32 FixedCount = 0; // on the trail like the entries' state
    int BestCount = 0;
    int ToFill = 0;
    Stop Stopped = Stop::None;
};

bool Solver::setUp()
{
    int cellOf[66][66];
    std::memset(cellOf, -1, sizeof cellOf);
    const std::vector<Slot> places = findSlots(Grid);
    std::vector<QByteArray> given;
    for (const Slot &slot : places) {
        const QByteArray pattern = patternOf(Grid, slot);
        if (!pattern.contains('\0')) {
            given.push_back(pattern); // complete before the fill: kept as it is
            continue;
        }
        if (slot.Length > MaxWordLength) {
            return false;
        }
        Entry entry;
        entry.Place = slot;
        entry.Domain = Words.matchBits(pattern);
        const int e = int(Entries.size());
        for (int p = 0; p < slot.Length; ++p) {
            int &c = cellOf[slot.colAt(p)][slot.rowAt(p)];
            if (c < 0) {
                c = int(Cells.size());
                Cell cell;
                const quint8 letter = Grid.Cells[slot.colAt(p)][slot.rowAt(p)];
                cell.Mask = letter == EmptyCell ? ~quint32(0) : letterBit(letter);
                Cells.push_back(cell);
            }
            Cell &cell = Cells[size_t(c)];
            cell.Uses[cell.UseCount++] = { e, p };
            entry.Cells.push_back(c);
        }
        Entries.push_back(std::move(entry));
    }
    ToFill = int(Entries.size());
    EntriesOfLength.assign(MaxWordLength + 1, {});
    Queued.assign(Entries.size(), 0);
    for (int e = 0; e < int(Entries.size()); ++e) {
        Entry &entry = Entries[size_t(e)];
        const int length = entry.Place.Length;
        EntriesOfLength[size_t(length)].push_back(e);
        // Words the grid already holds and words below the minimum score
        // are left out from the start.
        if (!entry.Domain.empty()) {
            for (const QByteArray &word : given) {
                const int index = word.size() == length ? Words.find(word) : -1;
                if (index >= 0) {
                    entry.Domain[size_t(index) / 64] &= ~(quint64(1) << (index % 64));
                }
            }
            if (Options.MinScore > 0) {
                for (int i = 0; i < Words.count(length); ++i) {
                    if (Words.score(length, i) < Options.MinScore) {
                        entry.Domain[size_t(i) / 64] &= ~(quint64(1) << (i % 64));
                    }
                }
            }
        }
        entry.Count = quint32(popCount(entry.Domain));
        if (entry.Count == 0) {
            return false;
        }
        entry.Live.assign((entry.Domain.size() + 63) / 64, 0);
        for (size_t i = 0; i < entry.Domain.size(); ++i) {
            if (entry.Domain[i] != 0) {
                entry.Live[i / 64] |= quint64(1) << (i % 64);
            }
        }
        entry.Residue.assign(size_t(length) * 33, 0);
        entry.Letters = Words.word(length, 0);
        entry.Having.assign(size_t(length) * 33, nullptr);
        for (int p = 0; p < length; ++p) {
            for (quint8 letter = 1; letter <= 32; ++letter) {
                entry.Having[size_t(p) * 33 + letter] = Words.letterBits(length, p, letter).data();
            }
        }
        enqueue(e);
    }
    return propagate() && pigeonholesFree();
}

// Hall's condition for the rule "no word twice": entries of one length
// whose words all lie among fewer words than there are entries cannot all
// be filled. Checked for each entry's own set of words against the entries
// whose words are a subset of it, which finds the pigeonholes of the grid
// (entries that can only take words of one small group) without the cost of
// a full matching.
bool Solver::pigeonholesFree() const
{
    for (const std::vector<int> &group : EntriesOfLength) {
        std::vector<int> open;
        for (const int e : group) {
            if (!Entries[size_t(e)].Fixed) {
                open.push_back(e);
            }
        }
        for (const int e : open) {
            const Entry &entry = Entries[size_t(e)];
            if (entry.Count >= open.size()) {
                continue;
            }
            quint32 inside = 0;
            for (const int f : open) {
                const Entry &other = Entries[size_t(f)];
                if (other.Count > entry.Count) {
                    continue;
                }
                bool subset = true;
                for (size_t i = 0; i < other.Domain.size() && subset; ++i) {
                    subset = (other.Domain[i] & ~entry.Domain[i]) == 0;
                }
                if (subset && ++inside > entry.Count) {
                    return false;
                }
            }
        }
    }
    return true;
}

void Solver::undo(const Mark &To)
{
    while (BlockTrail.size() > To.Blocks) {
        *BlockTrail.back().first = BlockTrail.back().second;
        BlockTrail.pop_back();
    }
    while (ValueTrail.size() > To.Values) {
        *ValueTrail.back().first = ValueTrail.back().second;
        ValueTrail.pop_back();
    }
}

void Solver::enqueue(int E)
{
    if (!Queued[size_t(E)]) {
        Queued[size_t(E)] = 1;
        Queue.push_back(E);
    }
}

// Takes the words with a removed letter at the cell out of the cell's
// entries other than Except. False when an entry is left without a word.
bool Solver::removeLetters(int CellIndex, quint32 Removed, int Except)
{
    const Cell &cell = Cells[size_t(CellIndex)];
    for (int u = 0; u < cell.UseCount; ++u) {
        const Use use = cell.Uses[u];
        if (use.Entry == Except) {
            continue;
        }
        Entry &entry = Entries[size_t(use.Entry)];
        const quint64 *const *having = entry.Having.data() + size_t(use.Position) * 33;
        const quint32 kept = cell.Mask;
        quint32 removedCount = 0;
        // Whichever is shorter: and-not the removed letters' words, or and
        // the union of the kept letters' words.
        const bool byKept = __builtin_popcount(kept) < __builtin_popcount(Removed);
        forEachBit(entry.Live, [&](size_t i) {
            const quint64 old = entry.Domain[i];
            quint64 now = old;
            if (byKept) {
                quint64 any = 0;
                for (quint32 letters = kept; letters != 0; letters &= letters - 1) {
                    any |= having[__builtin_ctz(letters) + 1][i];
                }
                now &= any;
            } else {
                for (quint32 letters = Removed; letters != 0 && now != 0; letters &= letters - 1) {
                    now &= ~having[__builtin_ctz(letters) + 1][i];
                }
            }
            if (now != old) {
                setDomainBlock(entry, i, now);
                removedCount += quint32(bitCount(old ^ now));
            }
        });
        if (removedCount != 0) {
            setValue(entry.Count, entry.Count - removedCount);
            if (entry.Count == 0) {
                entry.Weight += 1;
                return false;
            }
            enqueue(use.Entry);
        }
    }
    return true;
}

bool Solver::removeWord(int E, int Word)
{
    Entry &entry = Entries[size_t(E)];
    const quint64 block = entry.Domain[size_t(Word) / 64];
    const quint64 bit = quint64(1) << (Word % 64);
    if ((block & bit) == 0) {
        return true;
    }
    setDomainBlock(entry, size_t(Word) / 64, block & ~bit);
    setValue(entry.Count, entry.Count - 1);
    if (entry.Count == 0) {
        entry.Weight += 1;
        return false;
    }
    enqueue(E);
    return true;
}

// Brings the entry's cells in step with its words: an entry down to one
// word is fixed (and its word leaves the others of its length); each
// crossed cell keeps only the letters some word of the entry has there.
bool Solver::revise(int E)
{
    Entry &entry = Entries[size_t(E)];
    const int length = entry.Place.Length;
    if (entry.Count == 1 && !entry.Fixed) {
        setValue(entry.Fixed, 1);
        setValue(FixedCount, FixedCount + 1);
        BestCount = std::max(BestCount, int(FixedCount));
        int word = 0;
        forEachBit(
            entry.Live, [&](size_t i) { word = int(i * 64) + __builtin_ctzll(entry.Domain[i]); });
        for (const int other : EntriesOfLength[size_t(length)]) {
            if (other != E && !removeWord(other, word)) {
                return false;
            }
        }
        if (!Nogoods.empty() && !applyNogoods(E, word)) {
            return false;
        }
    }
    // Positions whose cell is crossed and still allows more than one letter.
    int positions[MaxWordLength];
    quint32 support[MaxWordLength];
    int active = 0;
    for (int p = 0; p < length; ++p) {
        const Cell &cell = Cells[size_t(entry.Cells[size_t(p)])];
        if (cell.UseCount == 2 && (cell.Mask & (cell.Mask - 1)) != 0) {
            positions[active] = p;
            support[active] = 0;
            ++active;
        }
    }
    if (active == 0) {
        return true;
    }
    int letters = 0;
    for (int a = 0; a < active; ++a) {
        letters += __builtin_popcount(Cells[size_t(entry.Cells[size_t(positions[a])])].Mask);
    }
    if (entry.Count <= quint32(letters) * 4) {
        // Few words: read their letters, until every letter is found.
        quint32 masks[MaxWordLength];
        for (int a = 0; a < active; ++a) {
            masks[a] = Cells[size_t(entry.Cells[size_t(positions[a])])].Mask;
        }
        for (size_t w = 0; w < entry.Live.size(); ++w) {
            bool complete = false;
            for (quint64 live = entry.Live[w]; live != 0 && !complete; live &= live - 1) {
                const size_t i = w * 64 + size_t(__builtin_ctzll(live));
                for (quint64 block = entry.Domain[i]; block != 0; block &= block - 1) {
                    const quint8 *word = entry.Letters
                        + (i * 64 + size_t(__builtin_ctzll(block))) * size_t(length);
                    for (int a = 0; a < active; ++a) {
                        support[a] |= letterBit(word[positions[a]]);
                    }
                }
                complete = true;
                for (int a = 0; a < active && complete; ++a) {
                    complete = support[a] == masks[a];
                }
            }
            if (complete) {
                break;
            }
        }
    } else {
        for (int a = 0; a < active; ++a) {
            const quint32 mask = Cells[size_t(entry.Cells[size_t(positions[a])])].Mask;
            for (quint32 left = mask; left != 0; left &= left - 1) {
                const quint8 letter = quint8(__builtin_ctz(left) + 1);
                if (supported(entry, positions[a], letter)) {
                    support[a] |= letterBit(letter);
                }
            }
        }
    }
    for (int a = 0; a < active; ++a) {
        const int c = entry.Cells[size_t(positions[a])];
        Cell &cell = Cells[size_t(c)];
        const quint32 kept = cell.Mask & support[a];
        if (kept != cell.Mask) {
            const quint32 removed = cell.Mask & ~kept;
            setValue(cell.Mask, kept);
            if (!removeLetters(c, removed, E)) {
                return false;
            }
        }
    }
    return true;
}

// Whether a word of the entry has the letter at the position; looks first
// where the last one was found.
bool Solver::supported(Entry &Of, int Position, quint8 Letter)
{
    const quint64 *having = Of.Having[size_t(Position) * 33 + Letter];
    quint32 &residue = Of.Residue[size_t(Position) * 33 + Letter];
    if ((Of.Domain[residue] & having[residue]) != 0) {
        return true;
    }
    for (size_t w = 0; w < Of.Live.size(); ++w) {
        for (quint64 bits = Of.Live[w]; bits != 0; bits &= bits - 1) {
            const size_t i = w * 64 + size_t(__builtin_ctzll(bits));
            if ((Of.Domain[i] & having[i]) != 0) {
                residue = quint32(i);
                return true;
            }
        }
    }
    return false;
}

bool Solver::propagate()
{
    bool ok = true;
    while (!Queue.empty()) {
        const int e = Queue.back();
        Queue.pop_back();
        Queued[size_t(e)] = 0;
        if (ok && !revise(e)) {
            ok = false;
        }
    }
    return ok;
}

// Puts the word into the entry: the entry keeps only this word, its cells
// only its letters.
bool Solver::assign(int E, int Word)
{
    Entry &entry = Entries[size_t(E)];
    forEachBit(entry.Live, [&](size_t i) {
        const quint64 now = i == size_t(Word) / 64 ? quint64(1) << (Word % 64) : 0;
        if (entry.Domain[i] != now) {
            setDomainBlock(entry, i, now);
        }
    });
    setValue(entry.Count, 1);
    enqueue(E);
    const quint8 *letters = Words.word(entry.Place.Length, Word);
    for (int p = 0; p < entry.Place.Length; ++p) {
        const int c = entry.Cells[size_t(p)];
        Cell &cell = Cells[size_t(c)];
        const quint32 kept = letterBit(letters[p]);
        if (cell.Mask != kept) {
            const quint32 removed = cell.Mask & ~kept;
            setValue(cell.Mask, kept);
            if (!removeLetters(c, removed, E)) {
                return false;
            }
        }
    }
    return true;
}

// The open entry with the fewest words for the dead ends met there (the
// "domain over weighted degree" rule), or once the search is out of its
// first budget the one with the fewest words; ties go to the random key.
int Solver::pickEntry() const
{
    int best = -1;
    double bestValue = 0;
    for (int e = 0; e < int(Entries.size()); ++e) {
        const Entry &entry = Entries[size_t(e)];
        if (entry.Fixed) {
            continue;
        }
        const double value = Proving ? double(entry.Count) : double(entry.Count) / entry.Weight;
        if (best < 0 || value < bestValue
            || (value == bestValue && entry.Key < Entries[size_t(best)].Key)) {
            best = e;
            bestValue = value;
        }
    }
    return best;
}

// The entry's words with their ranks (see ScoreWeight), as a heap with the
// best on top.
std::vector<std::pair<double, int>> Solver::rankWords(int E)
{
    const Entry &entry = Entries[size_t(E)];
    const int length = entry.Place.Length;
    // ln of the words each letter leaves the crossing, per position.
    std::vector<std::array<float, 33>> choice(static_cast<size_t>(length));
    std::vector<int> crossed;
    for (int p = 0; p < length; ++p) {
        const Cell &cell = Cells[size_t(entry.Cells[size_t(p)])];
        if (cell.UseCount < 2 || (cell.Mask & (cell.Mask - 1)) == 0) {
            continue;
        }
        const Use use = cell.Uses[0].Entry == E ? cell.Uses[1] : cell.Uses[0];
        const Entry &other = Entries[size_t(use.Entry)];
        crossed.push_back(p);
        for (quint32 letters = cell.Mask; letters != 0; letters &= letters - 1) {
            const quint8 letter = quint8(__builtin_ctz(letters) + 1);
            const quint64 *having = other.Having[size_t(use.Position) * 33 + letter];
            int n = 0;
            forEachBit(other.Live, [&](size_t i) { n += bitCount(other.Domain[i] & having[i]); });
            choice[size_t(p)][letter] = float(std::log(std::max(n, 1)));
        }
    }
    std::uniform_real_distribution<double> noise(0.0, RankNoise);
    std::vector<std::pair<double, int>> ranked;
    ranked.reserve(entry.Count);
    forEachBit(entry.Live, [&](size_t i) {
        for (quint64 block = entry.Domain[i]; block != 0; block &= block - 1) {
            const int word = int(i * 64) + __builtin_ctzll(block);
            const quint8 *letters = entry.Letters + size_t(word) * size_t(length);
            double rank = ScoreWeight * Words.score(length, word) + noise(Random);
            for (const int p : crossed) {
                rank += choice[size_t(p)][letters[p]];
            }
            ranked.emplace_back(rank, word);
        }
    });
    std::make_heap(ranked.begin(), ranked.end());
    return ranked;
}

void Solver::reportProgress(bool Force)
{
    const qint64 elapsed = Clock.elapsed();
    if (Options.Progress && (Force || elapsed - LastProgress >= 50)) {
        LastProgress = elapsed;
        Options.Progress(FillProgress { int(FixedCount), BestCount, ToFill });
    }
}

bool Solver::checkStop()
{
    if (Options.Cancel && Options.Cancel->load(std::memory_order_relaxed)) {
        Stopped = Stop::Cancel;
    } else if (Options.TimeLimit > 0 && Clock.elapsed() > qint64(Options.TimeLimit * 1000)) {
        Stopped = Stop::Time;
    } else {
        reportProgress(false);
    }
    return Stopped == Stop::None;
}

// Two-way branching: the entry takes the best word, and when that fails the
// word is refuted (taken out of the entry) and propagated before the next.
// The caller undoes whatever this level changed.
bool Solver::search(int Depth)
{
    if (!checkStop()) {
        return false;
    }
    const int e = pickEntry();
    if (e < 0) {
        return true;
    }
    const size_t pathMark = Path.size();
    std::vector<std::pair<double, int>> ranked = rankWords(e);
    while (!ranked.empty()) {
        std::pop_heap(ranked.begin(), ranked.end());
        const int word = ranked.back().second;
        ranked.pop_back();
        const Entry &entry = Entries[size_t(e)];
        if ((entry.Domain[size_t(word) / 64] >> (word % 64) & 1) == 0) {
            continue; // refuted by propagation since
        }
        const Mark before = mark();
        Path.push_back({ e, word, false });
        if (assign(e, word) && propagate() && search(Depth + 1)) {
            return true;
        }
        undo(before);
        if (Stopped != Stop::None) {
            return false;
        }
        // Everything below was searched: the word cannot go here now.
        Path.back().Refuted = true;
        ++TotalFailures;
        const bool restart = ++Failures >= FailureLimit;
        if (restart) {
            learnFromPath();
        }
        // A refutation at the top stays for the runs after a restart.
        if ((Depth == 0 || !restart) && (!removeWord(e, word) || !propagate())) {
            Path.resize(pathMark);
            return false;
        }
        if (restart) {
            Stopped = Stop::Restart;
            return false;
        }
        if (Entries[size_t(e)].Fixed) {
            const bool found = search(Depth + 1);
            if (!found && Stopped == Stop::None) {
                Path.resize(pathMark);
            }
            return found;
        }
    }
    Path.resize(pathMark);
    return false;
}

// At a restart: each word refuted on the branch cannot go into its entry
// while the words put in above it (on the branch) are there. Kept as
// nogoods, so the next run does not search that part again.
void Solver::learnFromPath()
{
    std::vector<std::pair<int, int>> above;
    for (const Step &step : Path) {
        if (!step.Refuted) {
            above.emplace_back(step.Entry, step.Word);
            continue;
        }
        if (above.empty()) {
            continue; // refuted at the top: kept as the run's start already
        }
        std::vector<std::pair<int, int>> nogood = above;
        nogood.emplace_back(step.Entry, step.Word);
        const int index = int(Nogoods.size());
        for (const auto &pair : nogood) {
            NogoodsOf[quint64(pair.first) << 32 | quint32(pair.second)].push_back(index);
        }
        Nogoods.push_back(std::move(nogood));
    }
}

// The entry has just taken the word: a nogood with every other pair holding
// fails, one with a single pair open takes that word out of its entry.
bool Solver::applyNogoods(int E, int Word)
{
    const auto found = NogoodsOf.constFind(quint64(E) << 32 | quint32(Word));
    if (found == NogoodsOf.cend()) {
        return true;
    }
    for (const int index : *found) {
        int open = -1;
        bool satisfied = false;
        for (const auto &[entry, word] : Nogoods[size_t(index)]) {
            const Entry &other = Entries[size_t(entry)];
            const bool possible = other.Domain[size_t(word) / 64] >> (word % 64) & 1;
            if (!possible) {
                satisfied = true;
                break;
            }
            if (!other.Fixed) {
                if (open >= 0) {
                    satisfied = true; // two open: nothing to conclude yet
                    break;
                }
                open = entry;
            }
        }
        if (satisfied) {
            continue;
        }
        if (open < 0) {
            return false;
        }
        for (const auto &[entry, word] : Nogoods[size_t(index)]) {
            if (entry == open && !removeWord(entry, word)) {
                return false;
            }
        }
    }
    return true;
}

FillResult Solver::run(FillGrid &Result)
{
    Clock.start();
    if (!setUp()) {
        return FillResult::NoFill;
    }
    reportProgress(true);
    Random.seed(Options.Seed);
    double limit = FirstRestart;
    for (;;) {
        for (Entry &entry : Entries) {
            entry.Key = quint32(Random());
        }
        Proving = TotalFailures >= WeightedBudget;
        Failures = 0;
        FailureLimit = quint64(limit);
        limit *= RestartGrowth;
        Stopped = Stop::None;
        if (search(0)) {
            break;
        }
        switch (Stopped) {
        case Stop::None:
            return FillResult::NoFill;
        case Stop::Cancel:
            return FillResult::Cancelled;
        case Stop::Time:
            return FillResult::TimedOut;
        case Stop::Restart:
            // The refutations of the top level stay: they hold for any run.
            Path.clear();
            break;
        }
    }
    Result = Grid;
    for (const Entry &entry : Entries) {
        int word = -1;
        for (size_t i = 0; i < entry.Domain.size() && word < 0; ++i) {
            if (entry.Domain[i] != 0) {
                word = int(i * 64) + __builtin_ctzll(entry.Domain[i]);
            }
        }
        const quint8 *letters = Words.word(entry.Place.Length, word);
        for (int p = 0; p < entry.Place.Length; ++p) {
            Result.Cells[entry.Place.colAt(p)][entry.Place.rowAt(p)] = letters[p];
        }
    }
    return FillResult::Filled;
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
