// The filler and the suggestions on small grids drawn as strings.

#include "dictionarystems.h"
#include "filler.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Words of a small list for the fixtures.
const QStringList SmallList = { "кот", "кит", "ток", "око", "тот", "ити", "кто", "окот", "кок",
    "ум", "ус", "мы", "сом", "мак", "рак", "арка", "кара", "рама", "мама", "ара", "мор", "ром",
    "рок", "тор", "кора", "икра", "мир", "рим", "сок", "сор" };

WordList smallList()
{
    WordList list;
    list.addWords(SmallList);
    return list;
}

// Every entry of the filled grid is a word of the list, no word twice, no
// cell left empty; the letters of Before are still there.
void checkFill(const FillGrid &Grid, const QStringList &Before, const WordList &Words)
{
    const QStringList after = Grid.rows();
    for (int row = 0; row < Before.size(); ++row) {
        for (int col = 0; col < Before.at(row).size(); ++col) {
            const QChar was = Before.at(row).at(col);
            const QChar now = after.at(row).at(col);
            QVERIFY2(now != QLatin1Char('.'), qPrintable(after.join('\n')));
            if (was != QLatin1Char('.')) {
                QCOMPARE(now, was);
            }
        }
    }
    QSet<QByteArray> seen;
    for (const Slot &slot : findSlots(Grid)) {
        const QByteArray word = patternOf(Grid, slot);
        QVERIFY2(Words.contains(word), qPrintable(WordList::textOf(word)));
        QVERIFY2(!seen.contains(word), qPrintable(WordList::textOf(word)));
        seen.insert(word);
    }
}

} // namespace

class TestFiller : public QObject
{
    Q_OBJECT

private slots:
    void entries();
    void fill_data();
    void fill();
    void noFill_data();
    void noFill();
    void pigeonhole();
    void scorePreference_data();
    void scorePreference();
    void cancel();
    void timeLimit();
    void fillWithDictionary_data();
    void fillWithDictionary();
    void proofWithDictionary();
    void suggestions();
    void suggestionsLeaveGridWords();
};

void TestFiller::entries()
{
    const FillGrid grid = FillGrid::fromRows({ "..#", ".#.", "..." });
    const std::vector<Slot> entries = findSlots(grid);
    // Across: (1,1) 2, (1,3) 3; down: (1,1) 3, (3,2) 2. The lone (3,1) and
    // (2,3) have no entry in their other direction.
    QCOMPARE(int(entries.size()), 4);
    QVERIFY((entries[0] == Slot { true, 1, 1, 2 }));
    QVERIFY((entries[1] == Slot { true, 1, 3, 3 }));
    QVERIFY((entries[2] == Slot { false, 1, 1, 3 }));
    QVERIFY((entries[3] == Slot { false, 3, 2, 2 }));
    QVERIFY((slotAt(grid, 2, 3, true) == Slot { true, 1, 3, 3 }));
    QCOMPARE(slotAt(grid, 2, 3, false).Length, 0);
    QCOMPARE(slotAt(grid, 2, 2, true).Length, 0);
}

void TestFiller::fill_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<quint32>("seed");

    QTest::newRow("ring") << QStringList { "...", ".#.", "..." } << 1u;
    QTest::newRow("ring, other seed") << QStringList { "...", ".#.", "..." } << 7u;
    QTest::newRow("letters kept") << QStringList { "к..", ".#.", "..т" } << 3u;
    QTest::newRow("unchecked cells") << QStringList { "....#", ".#.#.", "...#." } << 5u;
    QTest::newRow("already full") << QStringList { "кит", "о#о", "кот" } << 1u;
    QTest::newRow("only walls") << QStringList { "##", "##" } << 1u;
}

void TestFiller::fill()
{
    QFETCH(QStringList, rows);
    QFETCH(quint32, seed);
    const WordList words = smallList();
    FillGrid grid = FillGrid::fromRows(rows);
    FillOptions options;
    options.Seed = seed;
    QCOMPARE(fillGrid(grid, words, options), FillResult::Filled);
    checkFill(grid, rows, words);
}

void TestFiller::noFill_data()
{
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("no word of the length") << QStringList { "......" };
    QTest::newRow("letters no word fits") << QStringList { "ж..", "...", "..." };
    QTest::newRow("would need a word twice") << QStringList { "око", "###", "о.о" };
    QTest::newRow("3x3 open") << QStringList { "...", "...", "..." };
    QTest::newRow("4x4 open") << QStringList { "....", "....", "....", "...." };
}

void TestFiller::noFill()
{
    QFETCH(QStringList, rows);
    FillGrid grid = FillGrid::fromRows(rows);
    QCOMPARE(fillGrid(grid, smallList()), FillResult::NoFill);
    QCOMPARE(grid.rows(), rows);
}

void TestFiller::pigeonhole()
{
    // Ten isolated entries "ж??" and nine such words: no fill, found at once
    // (without trying the 9! ways of placing nine words).
    WordList words;
    QStringList list;
    QStringList rows;
    for (int i = 0; i < 9; ++i) {
        list << QStringLiteral("ж") + QString(QChar(0x0430 + i)) + QStringLiteral("р");
    }
    words.addWords(list);
    for (int i = 0; i < 10; ++i) {
        rows << QStringLiteral("ж..") << QStringLiteral("###");
    }
    rows.removeLast();
    FillGrid grid = FillGrid::fromRows(rows);
    FillOptions options;
    options.TimeLimit = 5;
    QCOMPARE(fillGrid(grid, words, options), FillResult::NoFill);
    // With one entry fewer it fills.
    rows.removeLast();
    rows.removeLast();
    grid = FillGrid::fromRows(rows);
    QCOMPARE(fillGrid(grid, words, options), FillResult::Filled);
    checkFill(grid, rows, words);
}

void TestFiller::scorePreference_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("minScore");
    QTest::addColumn<QStringList>("expected"); // rows after the fill; empty: no fill

    // Scores: кот 90, кит 20, ток 60, кок 40, око 70, тот 10.
    QTest::newRow("lone entry: the best") << QStringList { "..." } << 0 << QStringList { "кот" };
    QTest::newRow("two entries: the two best")
        << QStringList { "...", "###", "к.." } << 0 << QStringList { "око", "###", "кот" };
    QTest::newRow("minimum score leaves the best")
        << QStringList { "..." } << 80 << QStringList { "кот" };
    QTest::newRow("minimum score leaves too few")
        << QStringList { "...", "###", "..." } << 80 << QStringList();
}

void TestFiller::scorePreference()
{
    QFETCH(QStringList, rows);
    QFETCH(int, minScore);
    QFETCH(QStringList, expected);
    WordList words;
    words.addScoredWords({ { "кот", 90 }, { "кит", 20 }, { "ток", 60 }, { "кок", 40 },
        { "око", 70 }, { "тот", 10 } });
    // Whatever the seed: the score outweighs the random order of equals.
    for (quint32 seed = 1; seed <= 5; ++seed) {
        FillGrid grid = FillGrid::fromRows(rows);
        FillOptions options;
        options.Seed = seed;
        options.MinScore = minScore;
        const FillResult result = fillGrid(grid, words, options);
        QCOMPARE(result, expected.isEmpty() ? FillResult::NoFill : FillResult::Filled);
        QCOMPARE(grid.rows(), expected.isEmpty() ? rows : expected);
    }
}

void TestFiller::cancel()
{
    // An open 6 x 6 block: the search runs long before it could tell that
    // the dictionary has no fill for it.
    if (!QFile::exists(WordList::defaultDictionary())) {
        QSKIP("the Russian dictionary (hunspell-ru) is not installed");
    }
    WordList words;
    QVERIFY(words.addHunspell(WordList::defaultDictionary()));
    const QStringList rows(6, QStringLiteral("......"));
    FillGrid grid = FillGrid::fromRows(rows);
    std::atomic_bool cancel { false };
    int reports = 0;
    FillOptions options;
    options.Cancel = &cancel;
    options.Progress = [&](const FillProgress &Progress) {
        QVERIFY(Progress.Filled <= Progress.Best);
        QVERIFY(Progress.Best <= Progress.Total);
        QCOMPARE(Progress.Total, 12);
        // The first report comes before the search, the next ones from it.
        if (++reports == 3) {
            cancel = true;
        }
    };
    QCOMPARE(fillGrid(grid, words, options), FillResult::Cancelled);
    QCOMPARE(reports, 3);
    QCOMPARE(grid.rows(), rows);
}

void TestFiller::timeLimit()
{
    // An open 8 x 8 from every stem of the dictionary: far beyond the limit.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("stems.txt"));
    if (!writeDictionaryStems(file)) {
        QSKIP("the Russian dictionary (hunspell-ru) is not installed");
    }
    WordList words;
    QVERIFY(words.addPlainFile(file));
    const QStringList rows(8, QStringLiteral("........"));
    FillGrid grid = FillGrid::fromRows(rows);
    FillOptions options;
    options.TimeLimit = 0.3;
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(fillGrid(grid, words, options), FillResult::TimedOut);
    QVERIFY(clock.elapsed() < 5000);
    QCOMPARE(grid.rows(), rows);
}

void TestFiller::fillWithDictionary_data()
{
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("lattice 10x5") << QStringList { ".....#....", ".#.#..#.#.", "..........",
        ".#.#..#.#.", "....#....." };
    QTest::newRow("lattice 15x15")
        << QStringList { "....#.....#....", ".#.#.#.#.#.#.#.", "...............", ".#.#.#.#.#.#.#.",
               "......#........", ".#.#.#.#.#.#.#.", "#...#...#......", ".#.#.#.#.#.#.#.",
               "......#...#...#", ".#.#.#.#.#.#.#.", "........#......", ".#.#.#.#.#.#.#.",
               "...............", ".#.#.#.#.#.#.#.", "....#.....#...." };
    // Every white cell in an across and a down entry.
    QTest::newRow("checked 11x11") << QStringList { "...#...#...", "...#...#...", "...#.......",
        ".....##...#", "......#...#", "###.....###", "#...#......", "#...##.....", ".......#...",
        "...#...#...", "...#...#..." };
    QTest::newRow("checked, letters given") << QStringList { "к..#...#...", "...#...#..а",
        "...#.......", ".....##...#", "......#...#", "###.....###", "#...#......", "#...##.....",
        ".......#...", "...#...#...", "...#...#..." };
}

void TestFiller::fillWithDictionary()
{
    QFETCH(QStringList, rows);
    if (!QFile::exists(WordList::defaultDictionary())) {
        QSKIP("the Russian dictionary (hunspell-ru) is not installed");
    }
    static WordList words;
    if (words.size() == 0) {
        QVERIFY(words.addHunspell(WordList::defaultDictionary()));
    }
    for (quint32 seed = 1; seed <= 3; ++seed) {
        FillGrid grid = FillGrid::fromRows(rows);
        FillOptions options;
        options.Seed = seed;
        options.TimeLimit = 60;
        QCOMPARE(fillGrid(grid, words, options), FillResult::Filled);
        checkFill(grid, rows, words);
    }
}

void TestFiller::proofWithDictionary()
{
    // An open 6 x 6 has no fill from the default list; the search needs
    // tens of thousands of failed tries, so it restarts many times and must
    // still end with the proof.
    if (!QFile::exists(WordList::defaultDictionary())) {
        QSKIP("the Russian dictionary (hunspell-ru) is not installed");
    }
    WordList words;
    QVERIFY(words.addHunspell(WordList::defaultDictionary()));
    const QStringList rows(6, QStringLiteral("......"));
    FillGrid grid = FillGrid::fromRows(rows);
    FillOptions options;
    options.TimeLimit = 300;
    QCOMPARE(fillGrid(grid, words, options), FillResult::NoFill);
    QCOMPARE(grid.rows(), rows);
}

void TestFiller::suggestions()
{
    WordList words;
    words.addWords({ "кот", "кит", "кат", "оса", "ива", "тис", "тон" });
    //   к . т
    //   # с #
    //   # а #
    // The down entry through the empty cell reads "?са": only "оса" fits, so
    // of the words for "к?т" only "кот" leaves the crossing a word.
    const FillGrid grid = FillGrid::fromRows({ "к.т", "#с#", "#а#" });
    const Slot across = slotAt(grid, 1, 1, true);
    QCOMPARE(across.Length, 3);
    const std::vector<Suggestion> found = suggestWords(grid, across, words);
    QStringList text;
    for (const Suggestion &s : found) {
        text << WordList::textOf(s.Codes) + (s.FitsCrossings ? "" : "*");
    }
    QCOMPARE(text, (QStringList { "кот", "кат*", "кит*" }));
}

void TestFiller::suggestionsLeaveGridWords()
{
    WordList words;
    words.addWords({ "кот", "кит", "ток", "оса" });
    // "кот" is already in the grid, so the empty row below is not offered it.
    const FillGrid grid = FillGrid::fromRows({ "кот", "###", "..." });
    QStringList text;
    for (const Suggestion &s : suggestWords(grid, slotAt(grid, 1, 3, true), words)) {
        text << WordList::textOf(s.Codes);
    }
    text.sort();
    QCOMPARE(text, (QStringList { "кит", "оса", "ток" }));
}

QTEST_GUILESS_MAIN(TestFiller)
#include "tst_filler.moc"
