// The filler and the suggestions on small grids drawn as strings.

#include "filler.h"

#include <QFile>
#include <QSet>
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
    void cancel();
    void timeLimit();
    void fillWithDictionary();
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
    WordList words;
    QStringList many;
    for (int i = 0; i < 3000; ++i) {
        QString word;
        for (int n = i, k = 0; k < 6; ++k, n = n * 5 + 1) {
            word += QString::fromUtf8("аеорст").mid((n + k * k) % 6, 1);
        }
        many << word;
    }
    words.addWords(many);
    const QStringList rows(6, QStringLiteral("......"));
    FillGrid grid = FillGrid::fromRows(rows);
    FillOptions options;
    options.TimeLimit = 0.2;
    const FillResult result = fillGrid(grid, words, options);
    QVERIFY(result == FillResult::TimedOut || result == FillResult::NoFill);
    QCOMPARE(grid.rows(), rows);
}

void TestFiller::fillWithDictionary()
{
    if (!QFile::exists(WordList::defaultDictionary())) {
        QSKIP("the Russian dictionary (hunspell-ru) is not installed");
    }
    WordList words;
    QVERIFY(words.addHunspell(WordList::defaultDictionary()));
    const QStringList rows
        = { ".....#....", ".#.#..#.#.", "..........", ".#.#..#.#.", "....#....." };
    FillGrid grid = FillGrid::fromRows(rows);
    FillOptions options;
    options.Seed = 11;
    options.TimeLimit = 60;
    QCOMPARE(fillGrid(grid, words, options), FillResult::Filled);
    checkFill(grid, rows, words);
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
