// The clue library on a temporary database, the thesaurus reader on a small
// file of its own format, the clue check and the drafting of empty clues.

#include "clueaids.h"
#include "cluelibrary.h"
#include "testutil.h"
#include "thesaurus.h"

#include <QCryptographicHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace testutil;

namespace {

// Turns a UTF-8 literal into a QString, so that the Cyrillic test texts compare directly with what
// the library and the thesaurus return.
QString utf(const char *text)
{
    return QString::fromUtf8(text);
}

// A numbered crossword:
//   кошка      across 1 кошка; down 1 кот, 2 ш.. (unknown), 3 ара
//   о#.#р
//   т#.#а
void makeCrossword(TCrossWord &crossword)
{
    // Row 1 gives across 1 "кошка". The walls in columns 2 and 4 of rows 2 and 3 leave three
    // downs: column 1 "кот", column 5 "ара", and column 3, which starts with ш over two empty
    // cells and so has no known answer. The tests below rely on this one across and three downs.
    setGrid(crossword, { utf("кошка"), utf("о#.#р"), utf("т#.#а") });
    QVERIFY(crossword.AutoNumber(nullptr));
    QCOMPARE(crossword.Nomera->AcrossCount, quint16(1));
    QCOMPARE(crossword.Nomera->DownCount, quint16(3));
    // Texts are stored in cp1251, as in the crossword itself; down 2 gets a clue anyway, so
    // whatGoesIn can show that a clue without a known answer is left out.
    crossword.Title = cp("Первый");
    crossword.Nomera->Across[1].Clue = cp("Домашнее животное");
    crossword.Nomera->Down[1].Clue = cp("Мурлыка");
    crossword.Nomera->Down[2].Clue = cp("Без ответа");
    // Down 3 keeps the default text of numbering.
}

// SHA-1 of the whole file, used to prove that a file was left as it was or kept byte for byte
// under a new name; an unreadable file hashes as empty data.
QByteArray fileHash(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
}

// Runs statements on a database file through a connection of its own.
void runSql(const QString &path, const QStringList &statements)
{
    {
        // A named connection of its own, so it never shares the default one. It lives in the inner
        // block so that db and query are gone before removeDatabase, which expects no handle still
        // in use.
        QSqlDatabase db
            = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        for (const QString &statement : statements) {
            // The failing statement is the message, so a broken fixture says which line failed.
            QVERIFY2(query.exec(statement), qPrintable(statement));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
}

int userVersion(const QString &path)
{
    int version = -1;
    {
        QSqlDatabase db
            = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery query(db);
        // SQLite keeps the schema number in user_version; olderSchemaUpgraded compares it with
        // ClueLibrary::SchemaVersion.
        if (query.exec(QStringLiteral("PRAGMA user_version")) && query.next()) {
            version = query.value(0).toInt();
        }
        // The statement is finished before close, so no statement is still open when the
        // connection goes.
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    return version;
}

// The thesaurus fixture in the MyThes format; the index is made from the
// data as the thesaurus's own tool makes it.
const char *const ThesaurusData = "\xEF\xBB\xBFUTF-8\n"
                                  "кот|3\n"
                                  "(синоним)|котяра (прост.)|мурлыка|котофей\n"
                                  "(антоним)|пес\n"
                                  "(сходный термин)|котенок|мурлыка|хищник\n"
                                  "ёлка|1\n"
                                  "(синоним)|ель|новогоднее дерево\n"
                                  "знать (гл.)|1\n"
                                  "(синоним)|ведать\n"
                                  "знать (сущ.)|2\n"
                                  "(связанный термин)|вельможа\n"
                                  "(синоним)|аристократия\n"
                                  "абсолютный|2\n"
                                  "(синоним)|абсолютнейший|безусловный\n"
                                  "(антоним)|относительный\n";

// Writes the fixture (and its index unless Index is given) under Folder;
// returns the data file's path.
QString writeThesaurus(const QString &folder, const QByteArray &data = ThesaurusData,
    const QByteArray &index = QByteArray())
{
    // The data file is written as given. The index is built from the data only when none is
    // passed; a test that passes its own index gets exactly those bytes.
    const QString dat = folder + QStringLiteral("/th_test.dat");
    QFile out(dat);
    out.open(QIODevice::WriteOnly);
    out.write(data);
    out.close();
    QByteArray idx = index;
    if (idx.isEmpty()) {
        QList<QPair<QByteArray, qint64>> heads;
        // Offset is the byte position where line i starts: the lengths of all earlier lines plus
        // one newline each. A first line of 8 bytes puts the second line at offset 9.
        qint64 offset = 0;
        const QList<QByteArray> lines = data.split('\n');
        for (int i = 1; i < lines.size(); ++i) {
            offset += lines.at(i - 1).size() + 1;
            const QByteArray &line = lines.at(i);
            // Headword lines are the non-empty lines that do not start with '('; the sense lines
            // all do. The head is the text before the last '|', so "знать (гл.)|1" is indexed as
            // "знать (гл.)" with its sense count dropped. The empty piece after the final newline
            // is skipped.
            if (!line.isEmpty() && !line.startsWith('(')) {
                heads.append({ line.left(line.lastIndexOf('|')), offset });
            }
        }
        // Sorted as QStrings, that is by UTF-16 code units rather than by the UTF-8 bytes. The
        // index is then "UTF-8", the count of heads, and one "head|offset" line per head.
        std::sort(heads.begin(), heads.end(), [](const auto &a, const auto &b) {
            return QString::fromUtf8(a.first) < QString::fromUtf8(b.first);
        });
        idx = "UTF-8\n" + QByteArray::number(heads.size()) + '\n';
        for (const auto &head : heads) {
            idx += head.first + '|' + QByteArray::number(head.second) + '\n';
        }
    }
    QFile outIndex(folder + QStringLiteral("/th_test.idx"));
    outIndex.open(QIODevice::WriteOnly);
    outIndex.write(idx);
    return dat;
}

// Puts "~" before ideas that come from similar terms, so that one string list checks both the text
// and the kind of each idea.
QStringList ideaTexts(const QList<ThesaurusIdea> &ideas)
{
    QStringList result;
    for (const ThesaurusIdea &idea : ideas) {
        result << (idea.similar ? QStringLiteral("~") : QString()) + idea.text;
    }
    return result;
}

} // namespace

// Every test function gets a fresh temporary folder from init, so no library or thesaurus file is
// carried from one test to the next.
class TestClueLibrary : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void whatGoesIn();
    void sameGridSameCrossword();
    void addReaddRemove();
    void lookup();
    void search_data();
    void search();
    void damagedFileSetAside_data();
    void damagedFileSetAside();
    void newerSchemaUntouched();
    void olderSchemaUpgraded();
    void busyFileReported();

    void thesaurusIdeas_data();
    void thesaurusIdeas();
    void thesaurusMissingOrDamaged_data();
    void thesaurusMissingOrDamaged();
    void installedThesaurus();

    void clueCheck_data();
    void clueCheck();
    void drafting();

private:
    // The library lives in a "lib" subfolder. The tests that write raw files there create that
    // folder themselves first.
    QString libraryPath() const { return folder->filePath(QStringLiteral("lib/clues.sqlite")); }
    // Replaced in init before each test; replacing it deletes the previous QTemporaryDir, which
    // removes its folder by default.
    std::unique_ptr<QTemporaryDir> folder;
};

void TestClueLibrary::initTestCase()
{
    // Test mode points QStandardPaths at test locations, so nothing here can read or write the
    // user's real data folders.
    QStandardPaths::setTestModeEnabled(true);
}

void TestClueLibrary::init()
{
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
}

void TestClueLibrary::whatGoesIn()
{
    TCrossWord crossword;
    makeCrossword(crossword);
    // The path only records where the crossword came from; the grid decides what goes in.
    const LibraryCrossword entry = libraryCrossword(crossword, QStringLiteral("/x/a.mcr"));
    // Down 2 has no known answer, down 3 only the default clue.
    QCOMPARE(entry.clues.size(), 2);
    QCOMPARE(entry.clues.at(0).answer, utf("кошка"));
    QCOMPARE(entry.clues.at(0).clue, utf("Домашнее животное"));
    QCOMPARE(entry.clues.at(1).answer, utf("кот"));
    QCOMPARE(entry.title, utf("Первый"));

    // A finished crossword without answers has none to give.
    crossword.Kind = "crw";
    // Kind "crw" with HasAnswers false is a finished crossword without answers, so it yields no
    // clues at all.
    crossword.HasAnswers = false;
    QVERIFY(!crosswordHasAnswers(crossword));
    QVERIFY(libraryCrossword(crossword, QString()).clues.isEmpty());
}

void TestClueLibrary::sameGridSameCrossword()
{
    TCrossWord working;
    makeCrossword(working);
    // The key comes from the grid: it must survive saving as a finished crossword and reading
    // back, and must change when one letter changes.
    const QString key = libraryCrossword(working, QStringLiteral("a.mcr")).key;

    // The same crossword made finished and read back: the answers are in
    // Answers and the grid holds only walls.
    TCrossWord finished;
    // SaveToBytes(0) gives a working crossword and SaveToBytes(1) a finished one, the same kinds
    // make_page writes for ".mcr" and ".crw". HasAnswers and CheckSum -1 make the second save keep
    // the answers without a checksum.
    QVERIFY(finished.LoadFromBytes(working.SaveToBytes(0)));
    finished.HasAnswers = true;
    finished.CheckSum = -1;
    QVERIFY(finished.LoadFromBytes(finished.SaveToBytes(1)));
    QCOMPARE(finished.Kind, QByteArray("crw"));
    QCOMPARE(libraryCrossword(finished, QStringLiteral("b.crw")).key, key);
    QCOMPARE(libraryCrossword(finished, QStringLiteral("b.crw")).clues.size(), 2);

    // Column 2, row 1 is the "о" of "кошка"; making it U+0430 changes the grid, so the key must
    // differ.
    working.Cells[2][1] = codeOf(QChar(0x0430));
    QVERIFY(libraryCrossword(working, QStringLiteral("a.mcr")).key != key);
}

void TestClueLibrary::addReaddRemove()
{
    ClueLibrary library(libraryPath());
    QVERIFY2(library.open(), qPrintable(library.message()));
    TCrossWord crossword;
    makeCrossword(crossword);
    const LibraryCrossword first = libraryCrossword(crossword, QStringLiteral("/x/a.mcr"));
    // Adding the same key again, even from another path, must not duplicate anything: still 1
    // crossword, 2 clues, and "кот" counted once.
    QVERIFY(library.add(first));
    // Again, then as its ".crw" from elsewhere: still one crossword.
    QVERIFY(library.add(first));
    QVERIFY(library.add(libraryCrossword(crossword, QStringLiteral("/y/a.crw"))));
    QCOMPARE(library.stats().crosswords, 1);
    QCOMPARE(library.stats().clues, 2);
    QCOMPARE(library.clues(utf("кот")).first().count, 1);

    // Another grid saved under the same file replaces what the file held.
    crossword.Cells[5][3] = codeOf(QChar(0x043E)); // аро
    QVERIFY(library.add(libraryCrossword(crossword, QStringLiteral("/y/a.crw"))));
    QCOMPARE(library.stats().crosswords, 1);

    // A second crossword, then taking each out: by grid, then by path.
    TCrossWord other;
    makeCrossword(other);
    // Filling column 3, rows 2 and 3 gives down 2 a full answer, so this crossword brings 3 clues
    // (across 1, down 1, down 2; down 3 still has only its default text): 2 + 3 = 5.
    other.Cells[3][2] = codeOf(QChar(0x0430));
    other.Cells[3][3] = codeOf(QChar(0x0430));
    const LibraryCrossword second = libraryCrossword(other, QStringLiteral("/x/b.mcr"));
    QVERIFY(library.add(second));
    QCOMPARE(library.stats().crosswords, 2);
    QCOMPARE(library.stats().clues, 5);
    // remove returns how many crosswords it took out: one by key, one by path, and 0 for a path
    // already gone.
    QCOMPARE(library.remove(second.key, QString()), 1);
    QCOMPARE(library.remove(QString(), QStringLiteral("/y/a.crw")), 1);
    QCOMPARE(library.remove(QString(), QStringLiteral("/y/a.crw")), 0);
    QCOMPARE(library.stats().crosswords, 0);
    QCOMPARE(library.stats().clues, 0);
    // The full-text search must forget removed clues as well.
    QVERIFY(library.search(utf("мурл")).isEmpty());
}

void TestClueLibrary::lookup()
{
    ClueLibrary library(libraryPath());
    QVERIFY(library.open());
    // Three crosswords, added in this order, each with "кот".
    const char *const clues[][2] = {
        { "Старый", "Мурлыка" },
        { "Средний", "Усатый зверь" },
        { "Новый", "Мурлыка" },
    };
    // A different letter at column 3, row 2 makes three distinct grids and keys. Column 3, row 3
    // stays empty, so down 2 still has no answer.
    for (int i = 0; i < 3; ++i) {
        TCrossWord crossword;
        makeCrossword(crossword);
        crossword.Cells[3][2] = codeOf(QChar(0x0430 + i));
        crossword.Title = cp(clues[i][0]);
        crossword.Nomera->Down[1].Clue = cp(clues[i][1]);
        QVERIFY(library.add(libraryCrossword(crossword, QStringLiteral("/c%1.mcr").arg(i))));
    }
    // The expected uses group identical clue texts: "Мурлыка" with count 2 and the title of the
    // last crossword added that used it, then "Усатый зверь" once. newestClue gives the clue of
    // the last added crossword.
    const QList<ClueUse> uses = library.clues(utf("кот"));
    QCOMPARE(uses.size(), 2);
    QCOMPARE(uses.at(0).clue, utf("Мурлыка"));
    QCOMPARE(uses.at(0).count, 2);
    QCOMPARE(uses.at(0).title, utf("Новый"));
    QCOMPARE(uses.at(1).clue, utf("Усатый зверь"));
    QCOMPARE(uses.at(1).title, utf("Средний"));
    QCOMPARE(library.newestClue(utf("кот")), utf("Мурлыка"));
    QVERIFY(library.clues(utf("пес")).isEmpty());
}

void TestClueLibrary::search_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("answers");
    // Each row gives the typed text and the answers expected in order. The rows show a prefix
    // match, case and ё/е folding both ways, that every typed word must match, that quote, star,
    // caret and bracket marks are not query syntax, and that OR counts as an ordinary word.
    QTest::newRow("stem") << utf("домашн") << QStringList { utf("кошка") };
    QTest::newRow("upper case") << utf("ДОМАШНЕЕ") << QStringList { utf("кошка") };
    QTest::newRow("ё typed, е stored") << utf("ёлочная") << QStringList { utf("кот") };
    QTest::newRow("е typed, ё stored") << utf("колюч еж") << QStringList { utf("ара") };
    QTest::newRow("every word must match") << utf("колючий мурлыка") << QStringList {};
    QTest::newRow("two words, any order") << utf("игрушка елочная") << QStringList { utf("кот") };
    QTest::newRow("marks are not query syntax")
        << utf("\"домашн*^ (") << QStringList { utf("кошка") };
    QTest::newRow("operators are words") << utf("домашнее OR") << QStringList {};
    QTest::newRow("marks only") << utf("\"*()") << QStringList {};
}

void TestClueLibrary::search()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, answers);
    ClueLibrary library(libraryPath());
    QVERIFY(library.open());
    TCrossWord crossword;
    makeCrossword(crossword);
    // Down 1 and down 3 get clues written to exercise ё/е folding and case. Down 2 has no answer,
    // so the library holds three clues here.
    crossword.Nomera->Down[1].Clue = cp("Елочная игрушка");
    crossword.Nomera->Down[3].Clue = cp("Колючий ЁЖ");
    QVERIFY(library.add(libraryCrossword(crossword, QStringLiteral("/a.mcr"))));
    QStringList found;
    for (const ClueHit &hit : library.search(typed)) {
        found << hit.answer;
        QCOMPARE(hit.title, utf("Первый"));
    }
    QCOMPARE(found, answers);
}

void TestClueLibrary::damagedFileSetAside_data()
{
    // Three kinds of damage: text that is no database, a valid SQLite header followed by filler,
    // and a real library cut short.
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("text file") << QByteArray("these are not the clues you are looking for\n");
    QByteArray header("SQLite format 3\0", 16);
    QTest::newRow("header then garbage") << header + QByteArray(4096, '\x5A');
    QTest::newRow("truncated library") << QByteArray("truncate");
}

void TestClueLibrary::damagedFileSetAside()
{
    QFETCH(QByteArray, content);
    QDir().mkpath(folder->filePath(QStringLiteral("lib")));
    // "truncate" is a marker telling the test to build the damaged library itself.
    if (content == "truncate") {
        // A real library with many pages, cut in the middle.
        {
            ClueLibrary library(libraryPath());
            QVERIFY(library.open());
            // Forty 200-letter clues make a file of many pages. Varying column 3, rows 2 and 3 by
            // i % 30 and i / 30 gives 40 distinct grids, so each add is a new crossword.
            for (int i = 0; i < 40; ++i) {
                TCrossWord crossword;
                makeCrossword(crossword);
                crossword.Nomera->Across[1].Clue = toCp1251(QString(200, QChar(0x0430 + i % 30)));
                crossword.Cells[3][2] = codeOf(QChar(0x0430 + i % 30));
                crossword.Cells[3][3] = codeOf(QChar(0x0430 + i / 30));
                QVERIFY(library.add(libraryCrossword(crossword, QStringLiteral("/%1").arg(i))));
            }
        }
        // The checkpoint moves the write-ahead log into the main file, and DELETE mode drops the
        // log, so cutting the main file really loses data. Cutting to half plus 100 bytes of a
        // file over 8192 bytes lands mid-data.
        runSql(libraryPath(),
            { QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"),
                QStringLiteral("PRAGMA journal_mode=DELETE") });
        QFile file(libraryPath());
        QVERIFY(file.size() > 8192);
        QVERIFY(file.resize(file.size() / 2 + 100));
    } else {
        QFile file(libraryPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Taken before open, then compared with the set-aside copy to prove it was moved intact.
    const QByteArray before = fileHash(libraryPath());

    ClueLibrary library(libraryPath());
    // A damaged file does not make open fail: the file is set aside, the message names where it
    // went, and a new working library takes its place.
    QVERIFY2(library.open(), qPrintable(library.message()));
    QVERIFY(!library.setAsidePath().isEmpty());
    QVERIFY(library.message().contains(library.setAsidePath()));
    // Kept whole under its new name, and a working library in its place.
    QCOMPARE(fileHash(library.setAsidePath()), before);
    TCrossWord crossword;
    makeCrossword(crossword);
    QVERIFY(library.add(libraryCrossword(crossword, QStringLiteral("/a.mcr"))));
    QCOMPARE(library.stats().clues, 2);
}

void TestClueLibrary::newerSchemaUntouched()
{
    QDir().mkpath(folder->filePath(QStringLiteral("lib")));
    // A user_version of 99 is beyond the known schema. open must refuse, adds and lookups must
    // fail or find nothing, and the file must stay byte for byte, with no -wal file and no
    // set-aside copy next to it.
    runSql(libraryPath(),
        { QStringLiteral("CREATE TABLE future (x)"), QStringLiteral("PRAGMA user_version = 99") });
    const QByteArray before = fileHash(libraryPath());
    ClueLibrary library(libraryPath());
    QVERIFY(!library.open());
    QCOMPARE(library.status(), ClueLibrary::Status::NewerSchema);
    QVERIFY(!library.message().isEmpty());
    TCrossWord crossword;
    makeCrossword(crossword);
    QString error;
    QVERIFY(!library.add(libraryCrossword(crossword, QStringLiteral("/a.mcr")), &error));
    QVERIFY(library.clues(utf("кот")).isEmpty());
    QCOMPARE(fileHash(libraryPath()), before);
    QVERIFY(!QFileInfo::exists(libraryPath() + QStringLiteral("-wal")));
    QCOMPARE(QDir(folder->filePath(QStringLiteral("lib"))).entryList(QDir::Files).size(), 1);
}

void TestClueLibrary::olderSchemaUpgraded()
{
    QDir().mkpath(folder->filePath(QStringLiteral("lib")));
    // A library of schema 1: no folded copies, no full-text index.
    runSql(libraryPath(),
        {
            QStringLiteral("CREATE TABLE crosswords (id INTEGER PRIMARY KEY, grid TEXT NOT NULL "
                           "UNIQUE, title TEXT NOT NULL, path TEXT NOT NULL, added INTEGER NOT "
                           "NULL)"),
            QStringLiteral("CREATE INDEX crosswords_path ON crosswords (path)"),
            QStringLiteral("CREATE TABLE clues (id INTEGER PRIMARY KEY, crossword INTEGER NOT "
                           "NULL REFERENCES crosswords (id), answer TEXT NOT NULL, clue TEXT NOT "
                           "NULL)"),
            QStringLiteral("CREATE INDEX clues_answer ON clues (answer)"),
            QStringLiteral("CREATE INDEX clues_crossword ON clues (crossword)"),
            utf("INSERT INTO crosswords VALUES (1, 'k', 'Старый', '/old.mcr', 1000)"),
            utf("INSERT INTO clues VALUES (1, 1, 'ёж', 'Колючий ЁЖИК')"),
            QStringLiteral("PRAGMA user_version = 1"),
        });
    ClueLibrary library(libraryPath());
    QVERIFY2(library.open(), qPrintable(library.message()));
    QCOMPARE(library.stats().clues, 1);
    QCOMPARE(library.clues(utf("ёж")).first().title, utf("Старый"));
    QCOMPARE(library.search(utf("ежик")).size(), 1);
    TCrossWord crossword;
    makeCrossword(crossword);
    QVERIFY(library.add(libraryCrossword(crossword, QStringLiteral("/a.mcr"))));
    QCOMPARE(library.search(utf("домашн")).size(), 1);

    ClueLibrary again(libraryPath());
    QVERIFY(again.open());
    QCOMPARE(again.stats().clues, 3);
    QCOMPARE(userVersion(libraryPath()), ClueLibrary::SchemaVersion);
}

void TestClueLibrary::busyFileReported()
{
    QDir().mkpath(folder->filePath(QStringLiteral("lib")));
    {
        ClueLibrary library(libraryPath());
        QVERIFY(library.open());
    }
    // A second connection holds an exclusive lock with a pending insert while the library opens.
    QSqlDatabase db
        = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
    db.setDatabaseName(libraryPath());
    QVERIFY(db.open());
    QSqlQuery query(db);
    // Back to a rollback journal, where a writer's exclusive lock keeps
    // every reader out.
    QVERIFY(query.exec(QStringLiteral("PRAGMA journal_mode=DELETE")));
    QVERIFY(query.exec(QStringLiteral("BEGIN EXCLUSIVE")));
    QVERIFY(query.exec(QStringLiteral("INSERT INTO crosswords VALUES (9, 'z', '', '', 0)")));
    {
        ClueLibrary library(libraryPath());
        // A locked file must be reported as Busy and never taken for damaged: nothing is set
        // aside.
        QVERIFY(!library.open());
        QCOMPARE(library.status(), ClueLibrary::Status::Busy);
        QVERIFY(library.setAsidePath().isEmpty());
    }
    QVERIFY(query.exec(QStringLiteral("ROLLBACK")));
    query.finish();
    db.close();
    // The handle is dropped before removeDatabase so the connection is not still in use; the later
    // open and the check for "*damaged*" files prove the lock left no trace.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    ClueLibrary library(libraryPath());
    QVERIFY(library.open());
    QCOMPARE(QDir(folder->filePath(QStringLiteral("lib")))
                 .entryList({ QStringLiteral("*damaged*") })
                 .size(),
        0);
}

void TestClueLibrary::thesaurusIdeas_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("ideas");
    // Notes dropped, each term once, the antonym never, similar terms after
    // the synonyms and marked.
    QTest::newRow("synonyms and similar terms")
        << utf("кот")
        << QStringList { utf("котяра"), utf("мурлыка"), utf("котофей"), utf("~котенок"),
               utf("~хищник") };
    // Each row gives a word and its expected ideas. "знать" shows that only synonyms are kept, not
    // the related term "вельможа", and that both headwords are merged. "абсолютный" drops
    // "абсолютнейший" because it contains the answer.
    QTest::newRow("ё of the thesaurus, е of the grid")
        << utf("елка") << QStringList { utf("ель"), utf("новогоднее дерево") };
    QTest::newRow("two headwords with notes")
        << utf("знать") << QStringList { utf("ведать"), utf("аристократия") };
    QTest::newRow("a term holding the answer is no idea")
        << utf("абсолютный") << QStringList { utf("безусловный") };
    QTest::newRow("not in the thesaurus") << utf("пес") << QStringList {};
}

void TestClueLibrary::thesaurusIdeas()
{
    QFETCH(QString, word);
    QFETCH(QStringList, ideas);
    Thesaurus thesaurus(writeThesaurus(folder->path()));
    QVERIFY2(thesaurus.open(), qPrintable(thesaurus.errorText()));
    // The fixture has five headword lines; the test expects 4, the two "знать" entries differing
    // only by their notes.
    QCOMPARE(thesaurus.size(), 4);
    QCOMPARE(ideaTexts(thesaurus.ideas(word)), ideas);
}

void TestClueLibrary::thesaurusMissingOrDamaged_data()
{
    QTest::addColumn<QByteArray>("index");
    QTest::addColumn<bool>("opens");
    // Broken indexes must make open fail. An offset into the middle of an entry still opens, but
    // the lookup must find nothing and set errorText.
    QTest::newRow("offset beyond the data") << QByteArray("UTF-8\n1\nкот|999999\n") << false;
    QTest::newRow("no offset") << QByteArray("UTF-8\n1\nкот\n") << false;
    QTest::newRow("not an index") << QByteArray("\x89PNG\r\n\x1a\n") << false;
    // The index opens, but points into the middle of an entry.
    QTest::newRow("offset of another line") << QByteArray("UTF-8\n1\nкот|30\n") << true;
    QTest::newRow("missing") << QByteArray() << false;
}

void TestClueLibrary::thesaurusMissingOrDamaged()
{
    QFETCH(QByteArray, index);
    QFETCH(bool, opens);
    // For the missing case a non-empty index "x" is passed, so writeThesaurus builds none; the
    // data file is then removed.
    QString dat = writeThesaurus(folder->path(), ThesaurusData, index.isEmpty() ? "x" : index);
    if (index.isEmpty()) {
        QFile::remove(dat);
    }
    Thesaurus thesaurus(dat);
    QCOMPARE(thesaurus.open(), opens);
    // errorText is empty exactly when open succeeds. After any lookup of "кот" here it is never
    // empty.
    QCOMPARE(thesaurus.errorText().isEmpty(), opens);
    QVERIFY(thesaurus.ideas(utf("кот")).isEmpty());
    QVERIFY(!thesaurus.errorText().isEmpty());
}

void TestClueLibrary::installedThesaurus()
{
    // Runs only where the system thesaurus is installed; otherwise the test is skipped, not
    // failed.
    if (!QFileInfo::exists(Thesaurus::defaultPath())) {
        QSKIP("the Russian thesaurus (mythes-ru) is not installed");
    }
    Thesaurus thesaurus;
    QVERIFY2(thesaurus.open(), qPrintable(thesaurus.errorText()));
    QVERIFY(thesaurus.size() > 10000);
    // "актёр" is spelled with ё there; the grid has no ё.
    QVERIFY(!thesaurus.ideas(utf("актер")).isEmpty());
    // "абсолютный" has the antonym "относительный".
    const QStringList ideas = ideaTexts(thesaurus.ideas(utf("абсолютный")));
    QVERIFY(ideas.contains(utf("безусловный")));
    QVERIFY(!ideas.contains(utf("относительный")));
    // Ideas must come without the thesaurus's notes in brackets.
    for (const QString &idea : ideas) {
        QVERIFY2(!idea.contains(QLatin1Char('(')), qPrintable(idea));
    }
}

void TestClueLibrary::clueCheck_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("clue");
    QTest::addColumn<bool>("warned");
    // The rows show the warning rule: the answer as a whole word (ignoring case, ё same as е)
    // warns. For a long answer its first five letters at the start of a word also warn. Anything
    // inside another word, a four-letter answer's shorter stem, or an empty answer does not warn.
    QTest::newRow("answer itself") << utf("кот") << utf("Кот в сапогах") << true;
    QTest::newRow("answer with ё") << utf("еж") << utf("Серый Ёж") << true;
    QTest::newRow("short answer inside a word") << utf("кот") << utf("Который час") << false;
    QTest::newRow("five-letter stem") << utf("собака") << utf("Собаковод на прогулке") << true;
    QTest::newRow("stem in the middle of a word") << utf("собака") << utf("Пособачиться") << false;
    QTest::newRow("four letters are no stem") << utf("лиса") << utf("Лисий хвост") << false;
    QTest::newRow("clean clue") << utf("собака") << utf("Друг человека") << false;
    QTest::newRow("no answer") << QString() << utf("Что угодно") << false;
}

void TestClueLibrary::clueCheck()
{
    QFETCH(QString, answer);
    QFETCH(QString, clue);
    QFETCH(bool, warned);
    QCOMPARE(!clueWarning(answer, clue).isEmpty(), warned);
}

void TestClueLibrary::drafting()
{
    ClueLibrary library(libraryPath());
    QVERIFY(library.open());
    Thesaurus thesaurus(writeThesaurus(folder->path()));
    QVERIFY(thesaurus.open());

    // The library knows "кошка"; the thesaurus knows "кот".
    TCrossWord source;
    makeCrossword(source);
    // The library gets "кошка" with this clue. Down 1's clue is cleared so the library has no clue
    // for "кот" and that one must come from the thesaurus.
    source.Nomera->Across[1].Clue = cp("Любимица семьи");
    source.Nomera->Down[1].Clue.clear();
    QVERIFY(library.add(libraryCrossword(source, QStringLiteral("/old.mcr"))));

    TCrossWord crossword;
    setGrid(crossword, { utf("кошка"), utf("о#.#р"), utf("т#.#а") });
    QVERIFY(crossword.AutoNumber(nullptr));
    // A clue of spaces counts as empty and is drafted. Down 3 has text of its own, which is kept.
    crossword.Nomera->Down[1].Clue = cp("   "); // blank: empty
    crossword.Nomera->Down[3].Clue = cp("Своя");
    crossword.Modified = false;
    const DraftResult result = draftClues(crossword, &library, &thesaurus);
    QCOMPARE(result.fromLibrary, 1);
    QCOMPARE(result.fromThesaurus, 1);
    QCOMPARE(result.leftEmpty, 1); // down 2: no answer yet
    QCOMPARE(fromCp1251(crossword.Nomera->Across[1].Clue), utf("Любимица семьи"));
    // The first thesaurus idea for "кот", with its note dropped and the first letter made upper
    // case. Down 2 keeps the default text since its answer is unknown.
    QCOMPARE(fromCp1251(crossword.Nomera->Down[1].Clue), utf("Котяра"));
    QCOMPARE(crossword.Nomera->Down[2].Clue, defaultDownClue(2));
    QCOMPARE(fromCp1251(crossword.Nomera->Down[3].Clue), utf("Своя"));
    QVERIFY(crossword.Modified);

    // The clue check of the whole crossword.
    crossword.Nomera->Down[3].Clue = cp("Ара - это попугай");
    QCOMPARE(crosswordWarnings(crossword).size(), 1);
    QVERIFY(crosswordWarnings(crossword).first().startsWith(utf("Верт 3 (ара)")));

    // Without either source nothing is filled.
    TCrossWord plain;
    setGrid(plain, { utf("кошка"), utf("о#.#р"), utf("т#.#а") });
    QVERIFY(plain.AutoNumber(nullptr));
    // With neither source nothing is drafted, and all four entries count as left empty, down 2
    // included.
    const DraftResult none = draftClues(plain, nullptr, nullptr);
    QCOMPARE(none.fromLibrary + none.fromThesaurus, 0);
    QCOMPARE(none.leftEmpty, 4);
}

// Runs the tests with a QCoreApplication only. The moc output is included because the test class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestClueLibrary)
#include "tst_cluelibrary.moc"
