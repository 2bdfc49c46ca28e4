// Figures of the clue library and the thesaurus:
// - adding 1,000 crosswords of 15 x 15 (about 70 clues each) from their
//   ".mcr" files to an empty library, against a plain copy of the same files;
// - one lookup of an answer's clues in a library of 100,000 clues (target
//   1 ms or less), one full-text search in it (target 20 ms or less);
// - one lookup in Debian's Russian thesaurus (target 1 ms or less), and
//   reading its index once (the first use).
//
// The crosswords are made here: walls on a diagonal pattern that gives
// 72 answers of up to 7 letters, letters at random, clues of 3 to 6 words from a pool
// of made-up words, as varied as an author's.

#include "cluelibrary.h"
#include "cp1251.h"
#include "crwclass.h"
#include "ipuz.h"
#include "thesaurus.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Side = 15;
constexpr int CrosswordCount = 1000;
constexpr int LibraryClues = 100000;

QString word(QRandomGenerator &random)
{
    QString result;
    const int length = 4 + int(random.bounded(6));
    for (int i = 0; i < length; ++i) {
        result += letterOfCode(quint8(1 + random.bounded(32)));
    }
    return result;
}

// Words clues are made of: a pool, so that words repeat across clues as
// they do in real ones.
const QStringList &wordPool()
{
    static const QStringList pool = [] {
        QRandomGenerator random(7);
        QStringList words;
        for (int i = 0; i < 3000; ++i) {
            words << word(random);
        }
        return words;
    }();
    return pool;
}

// Answers drawn from a pool of 20,000, so that an answer comes back in
// several crosswords as real ones do.
const QStringList &answerPool()
{
    static const QStringList pool = [] {
        QRandomGenerator random(11);
        QStringList answers;
        for (int i = 0; i < 20000; ++i) {
            QString answer;
            for (int k = 0; k < 5; ++k) {
                answer += letterOfCode(quint8(1 + random.bounded(32)));
            }
            answers << answer;
        }
        return answers;
    }();
    return pool;
}

QString clueText(QRandomGenerator &random)
{
    QStringList words;
    const int count = 3 + int(random.bounded(4));
    for (int i = 0; i < count; ++i) {
        words << wordPool().at(int(random.bounded(wordPool().size())));
    }
    QString clue = words.join(QLatin1Char(' '));
    clue[0] = clue.at(0).toUpper();
    return clue;
}

// A numbered 15 x 15 crossword with about 70 entries, all with clues.
void makeCrossword(TCrossWord &crossword, int seed)
{
    QRandomGenerator random(quint32(seed) * 2654435761u + 1);
    crossword.Create(Side, Side);
    for (int col = 1; col <= Side; ++col) {
        for (int row = 1; row <= Side; ++row) {
            crossword.Cells[col][row]
                = (row + 3 * col) % 8 == 0 ? WallCell : quint8(1 + random.bounded(32));
        }
    }
    crossword.AutoNumber(nullptr);
    crossword.Title = toCp1251(QStringLiteral("Crossword %1").arg(seed));
    for (quint16 i = 1; i <= crossword.Nomera->AcrossCount; ++i) {
        crossword.Nomera->Across[i].Clue = toCp1251(clueText(random));
    }
    for (quint16 i = 1; i <= crossword.Nomera->DownCount; ++i) {
        crossword.Nomera->Down[i].Clue = toCp1251(clueText(random));
    }
}

// The input files, written once.
QTemporaryDir &inputFolder()
{
    static QTemporaryDir folder;
    static bool written = false;
    if (!written) {
        written = true;
        int clues = 0;
        for (int i = 0; i < CrosswordCount; ++i) {
            TCrossWord crossword;
            makeCrossword(crossword, i);
            clues += crossword.Nomera->AcrossCount + crossword.Nomera->DownCount;
            crossword.SaveToFile(folder.filePath(QStringLiteral("%1.mcr").arg(i)), 0);
        }
        std::fprintf(stderr, "inputs: %d crosswords of %dx%d, %.1f clues each\n", CrosswordCount,
            Side, Side, double(clues) / CrosswordCount);
    }
    return folder;
}

void BM_AddThousandCrosswords(benchmark::State &state)
{
    const QString input = inputFolder().path();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir data;
        state.ResumeTiming();
        ClueLibrary library(data.filePath(QStringLiteral("clues.sqlite")));
        library.open();
        for (int i = 0; i < CrosswordCount; ++i) {
            const QString file = input + QStringLiteral("/%1.mcr").arg(i);
            TCrossWord crossword;
            loadCrosswordFile(crossword, file, nullptr);
            library.add(libraryCrossword(crossword, file));
        }
        state.PauseTiming();
        state.counters["clues"] = library.stats().clues;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddThousandCrosswords)->Unit(benchmark::kMillisecond)->Iterations(3);

// What a plain copy of the same files costs: the baseline of the figure above.
void BM_CopyThousandFiles(benchmark::State &state)
{
    const QString input = inputFolder().path();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir output;
        state.ResumeTiming();
        for (int i = 0; i < CrosswordCount; ++i) {
            const QString name = QStringLiteral("/%1.mcr").arg(i);
            QFile::copy(input + name, output.path() + name);
        }
    }
}
BENCHMARK(BM_CopyThousandFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

// A library of 100,000 clues, made once; its answers, for the lookups.
struct BigLibrary
{
    QTemporaryDir folder;
    std::unique_ptr<ClueLibrary> library;
    QStringList answers;
};

BigLibrary &bigLibrary()
{
    static BigLibrary big;
    if (!big.library) {
        big.library
            = std::make_unique<ClueLibrary>(big.folder.filePath(QStringLiteral("clues.sqlite")));
        big.library->open();
        QRandomGenerator random(3);
        int clues = 0;
        for (int i = 0; clues < LibraryClues; ++i) {
            LibraryCrossword crossword;
            crossword.key = QString::number(i);
            crossword.title = QStringLiteral("Crossword %1").arg(i);
            crossword.path = QStringLiteral("/crosswords/%1.mcr").arg(i);
            for (int k = 0; k < 70 && clues < LibraryClues; ++k, ++clues) {
                const QString answer = answerPool().at(int(random.bounded(answerPool().size())));
                crossword.clues.append({ answer, clueText(random) });
                if (big.answers.size() < 1000) {
                    big.answers << answer;
                }
            }
            big.library->add(crossword);
        }
    }
    return big;
}

void BM_LookupIn100kClues(benchmark::State &state)
{
    BigLibrary &big = bigLibrary();
    int i = 0;
    qint64 found = 0;
    for (auto _ : state) {
        found += big.library->clues(big.answers.at(i++ % big.answers.size())).size();
    }
    state.counters["clues found"]
        = benchmark::Counter(double(found), benchmark::Counter::kAvgIterations);
    state.counters["library clues"] = big.library->stats().clues;
}
BENCHMARK(BM_LookupIn100kClues)->Unit(benchmark::kMicrosecond);

// One word's stem (its first 4 letters), and two stems together.
void BM_SearchIn100kClues(benchmark::State &state)
{
    BigLibrary &big = bigLibrary();
    const int words = int(state.range(0));
    int i = 0;
    qint64 found = 0;
    for (auto _ : state) {
        QStringList stems;
        for (int k = 0; k < words; ++k) {
            stems << wordPool().at((i * 7 + k * 13) % wordPool().size()).left(4);
        }
        ++i;
        found += big.library->search(stems.join(QLatin1Char(' '))).size();
    }
    state.counters["hits"] = benchmark::Counter(double(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SearchIn100kClues)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

Thesaurus &openThesaurus()
{
    static Thesaurus thesaurus;
    static bool opened = thesaurus.open();
    Q_UNUSED(opened);
    return thesaurus;
}

void BM_ThesaurusOpen(benchmark::State &state)
{
    for (auto _ : state) {
        Thesaurus thesaurus;
        if (!thesaurus.open()) {
            state.SkipWithError("no thesaurus");
            return;
        }
    }
}
BENCHMARK(BM_ThesaurusOpen)->Unit(benchmark::kMillisecond);

void BM_ThesaurusLookup(benchmark::State &state)
{
    Thesaurus &thesaurus = openThesaurus();
    if (!thesaurus.isOpen()) {
        state.SkipWithError("no thesaurus");
        return;
    }
    const QStringList words = { QString::fromUtf8("дом"), QString::fromUtf8("бежать"),
        QString::fromUtf8("актер"), QString::fromUtf8("абракадабра"), QString::fromUtf8("мир"),
        QString::fromUtf8("яства"), QString::fromUtf8("неизвестноеслово") };
    int i = 0;
    qint64 ideas = 0;
    for (auto _ : state) {
        ideas += thesaurus.ideas(words.at(i++ % words.size())).size();
    }
    state.counters["ideas"] = benchmark::Counter(double(ideas), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ThesaurusLookup)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
