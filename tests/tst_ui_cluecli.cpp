// The clue commands of the command line, run as the built program on a
// library in a temporary data folder: adding, replacing, taking out, the
// lookups and their output, the drafting of empty clues, and the library
// surviving the program killed at random moments while it adds.

#include "cluelibrary.h"
#include "testutil.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/types.h>

using namespace testutil;

namespace {

// Every Cyrillic literal in the expected output is built through this conversion, so it compares
// as text with what the program prints.
QString utf(const char *text)
{
    return QString::fromUtf8(text);
}

// Returns the whole file, or an empty array when it cannot be opened. A missing output file
// therefore compares equal to an empty one.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The outcome of one program run. status holds the exit code, or -1 when the process crashed, was
// killed or timed out. out and err hold standard output and standard error, one element per line.
struct Run
{
    // Stays -1 when run() gives up after its timeout and returns a default Run with no lines.
    int status = -1;
    QStringList out;
    QStringList err;
};

// Splits the output on '\n' and drops only the empty piece that a final newline leaves. "a\nb\n"
// gives two lines. Empty output splits to one empty string, which is removed, so it gives an empty
// list.
QStringList lines(const QByteArray &bytes)
{
    QStringList result = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    if (!result.isEmpty() && result.last().isEmpty()) {
        result.removeLast();
    }
    return result;
}

// A 5 x 5 grid of letters, numbered: five answers across and five down. The
// letters follow Seed, so each seed gives its own grid; the first clue
// across is "меткаSeed".
TCrossWord *makeCrossword(int seed)
{
    auto *crossword = new TCrossWord;
    QStringList rows;
    // Five rows of five letters. Only the first two cells of row 0 depend on the seed alone; the
    // rest mix in the row and the column.
    for (int row = 0; row < 5; ++row) {
        QString line;
        for (int col = 0; col < 5; ++col) {
            // The first two letters spell the seed: no two seeds share a grid.
            const int code = row == 0 && col == 0 ? seed % 32
                : row == 0 && col == 1            ? seed / 32 % 32
                                                  : (seed + row * 5 + col * 3) % 32;
            // code is in 0..31, so the letter code is 1..32. For seed 1, row 0 gives codes 1, 0,
            // then (1 + 0 + 6) % 32 = 7 for column 2. Seeds below 1024 differ in the first two
            // cells: seed 33 starts 1, 1.
            line += letterOfCode(quint8(1 + code));
        }
        rows << line;
    }
    // The clues below are set only after AutoNumber, because the test indexes Across[1] to
    // Across[5] as the numbered entries.
    setGrid(*crossword, rows);
    crossword->AutoNumber(nullptr);
    // The title "N<seed>" is what the lookups print as the crossword's name, for example "N1".
    crossword->Title = toCp1251(QStringLiteral("N%1").arg(seed));
    // Only clue 1 carries the seed, so a search for "метка<seed>" finds one crossword. Clues 2 to
    // 5 read the same in every grid.
    crossword->Nomera->Across[1].Clue = toCp1251(utf("метка%1").arg(seed));
    for (int i = 2; i <= 5; ++i) {
        crossword->Nomera->Across[i].Clue = toCp1251(utf("Вопрос %1").arg(i));
    }
    // The caller owns the new object; every caller here wraps it in a unique_ptr.
    return crossword;
}

} // namespace

// Each slot starts the built program as a separate process inside its own temporary folder and
// checks the exit code, the output lines and the files left behind.
class TestClueCommandLine : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function, so every test starts with no library and no input files.
    void init();
    void addLookUpRemove();
    void draftClues();
    void killedWhileAdding();

private:
    // Starts the program with the given arguments, waits for it to exit and collects its result.
    Run run(const QStringList &arguments);
    QString write(const QString &name, int seed);
    // The place where the program is expected to keep its library, under the data folder that
    // environment() sets. killedWhileAdding opens it directly.
    QString libraryPath() const
    {
        return folder->filePath(QStringLiteral("data/zcrossword/clues.sqlite"));
    }
    QProcessEnvironment environment() const;
    std::unique_ptr<QTemporaryDir> folder;
};

void TestClueCommandLine::init()
{
    // Replacing the pointer destroys the previous QTemporaryDir, which deletes that folder and
    // everything in it.
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
}

QProcessEnvironment TestClueCommandLine::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without DISPLAY the program runs with no X display available.
    environment.remove(QStringLiteral("DISPLAY"));
    // Points the per-user data location into the temporary folder. libraryPath() relies on the
    // library appearing at data/zcrossword/clues.sqlite under it.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder->filePath(QStringLiteral("data")));
    return environment;
}

Run TestClueCommandLine::run(const QStringList &arguments)
{
    QProcess process;
    process.setProcessEnvironment(environment());
    // Relative arguments such as "in" resolve against the folder, and the program's messages echo
    // them as given, for example "in/a.mcr".
    process.setWorkingDirectory(folder->path());
    process.start(QStringLiteral(ZCROSSWORD_EXE), arguments);
    // A run that takes more than 60 s is killed. The default Run then has status -1 and no lines,
    // so the checks that follow fail.
    if (!process.waitForFinished(60000)) {
        process.kill();
        return {};
    }
    // A crash or kill is reported as -1 instead of whatever exit code QProcess reports.
    return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        lines(process.readAllStandardOutput()), lines(process.readAllStandardError()) };
}

QString TestClueCommandLine::write(const QString &name, int seed)
{
    std::unique_ptr<TCrossWord> crossword(makeCrossword(seed));
    const QString path = folder->filePath(name);
    // Creates missing subfolders such as in/deeper before saving.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // An empty path means the save failed. killedWhileAdding checks for it; addLookUpRemove does
    // not.
    return crossword->SaveToFile(path, 0) ? path : QString();
}

void TestClueCommandLine::addLookUpRemove()
{
    // Two valid crosswords, one nested a level deeper, plus a file that is not a crossword. This
    // shows the add command walks subfolders.
    write(QStringLiteral("in/a.mcr"), 1);
    write(QStringLiteral("in/deeper/b.mcr"), 2);
    QFile bad(folder->filePath(QStringLiteral("in/deeper/broken.mcr")));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("not a crossword");
    bad.close();

    // Adding the folder accepts two files and refuses one. A single refusal makes the exit status
    // 1 even though the others were added.
    Run added = run({ QStringLiteral("--library"), QStringLiteral("add"), QStringLiteral("in") });
    QCOMPARE(added.status, 1); // one file refused
    QCOMPARE(added.out.size(), 3);
    QCOMPARE(added.out.at(0), utf("добавлен: in/a.mcr (5 вопросов)"));
    QCOMPARE(added.out.at(1), utf("добавлен: in/deeper/b.mcr (5 вопросов)"));
    // The third output line is a summary that counts the refused file.
    QVERIFY(added.out.at(2).contains(utf("отказано 1")));
    QCOMPARE(added.err.size(), 1);
    // The error names the program and the file's path relative to the working folder.
    QVERIFY(added.err.first().startsWith(QStringLiteral("zcrossword: in/deeper/broken.mcr: ")));

    // Adding again replaces: nothing doubles.
    added = run({ QStringLiteral("--library"), QStringLiteral("add"), QStringLiteral("in/a.mcr") });
    // Re-adding a.mcr succeeds. The stats show 2 crosswords and 10 clues, two files times five
    // across clues each; a doubled a.mcr would give 3 and 15.
    QCOMPARE(added.status, 0);
    const Run stats = run({ QStringLiteral("--library"), QStringLiteral("stats") });
    QCOMPARE(stats.status, 0);
    QCOMPARE(stats.out.at(0), utf("кроссвордов: 2"));
    QCOMPARE(stats.out.at(1), utf("вопросов: 10"));

    // The answer of the first clue across of seed 1.
    std::unique_ptr<TCrossWord> first(makeCrossword(1));
    // The library form of seed 1's crossword gives the exact answer string that the program stores
    // for clue 1 across.
    const QString answer = libraryCrossword(*first, QString()).clues.first().answer;
    // The answer is passed in upper case, so the lookup must not depend on case.
    Run clues = run({ QStringLiteral("--library"), QStringLiteral("clues"), answer.toUpper() });
    QCOMPARE(clues.status, 0);
    QCOMPARE(clues.out.size(), 1);
    // Each line holds four tab-separated fields: the clue, how many times it was used, the
    // crossword's title, and the date it was added, which is today.
    const QStringList fields = clues.out.first().split(QLatin1Char('\t'));
    QCOMPARE(fields.size(), 4);
    QCOMPARE(fields.at(0), utf("метка1"));
    QCOMPARE(fields.at(1), QStringLiteral("1"));
    QCOMPARE(fields.at(2), QStringLiteral("N1"));
    QCOMPARE(fields.at(3), QDate::currentDate().toString(Qt::ISODate));

    // The fragment "МЕТК" matches clue 1 of both seeds, giving two lines of answer, clue and
    // title.
    const Run found = run({ QStringLiteral("--library"), QStringLiteral("search"), utf("МЕТК") });
    QCOMPARE(found.status, 0);
    QCOMPARE(found.out.size(), 2);
    QVERIFY(found.out.contains(answer + utf("\tметка1\tN1")));

    // An answer the library does not hold prints nothing and still exits with 0.
    const Run nothing = run({ QStringLiteral("--library"), QStringLiteral("clues"), utf("ъъъ") });
    QCOMPARE(nothing.status, 0);
    QVERIFY(nothing.out.isEmpty());
    QVERIFY(nothing.err.isEmpty());

    // Taken out by its grid, though the file moved.
    QVERIFY(QFile::rename(folder->filePath(QStringLiteral("in/a.mcr")),
        folder->filePath(QStringLiteral("moved.mcr"))));
    // a.mcr was renamed before this call, so removal must find the crossword by its grid rather
    // than its path. The second call finds nothing and fails with one error line.
    Run removed = run(
        { QStringLiteral("--library"), QStringLiteral("remove"), QStringLiteral("moved.mcr") });
    QCOMPARE(removed.status, 0);
    QCOMPARE(removed.out, QStringList { utf("удален: moved.mcr") });
    removed = run(
        { QStringLiteral("--library"), QStringLiteral("remove"), QStringLiteral("moved.mcr") });
    QCOMPARE(removed.status, 1);
    QCOMPARE(removed.err.size(), 1);
    // Only b.mcr's crossword remains.
    QCOMPARE(run({ QStringLiteral("--library"), QStringLiteral("stats") }).out.at(0),
        utf("кроссвордов: 1"));

    // An unknown library command fails with status 1 and one error line.
    const Run wrong = run({ QStringLiteral("--library"), QStringLiteral("list") });
    QCOMPARE(wrong.status, 1);
    QCOMPARE(wrong.err.size(), 1);
}

void TestClueCommandLine::draftClues()
{
    // The library knows the answers of seed 3; the draft is seed 3's grid
    // with clue 2 across written and the others empty.
    write(QStringLiteral("old.mcr"), 3);
    // Seed 3's answers and clues are now in the library.
    QCOMPARE(run({ QStringLiteral("--library"), QStringLiteral("add"), QStringLiteral("old.mcr") })
                 .status,
        0);
    // The draft has the same grid and therefore the same answers. Its across clues are all emptied
    // except clue 2, which is given its own text.
    std::unique_ptr<TCrossWord> draft(makeCrossword(3));
    for (int i = 1; i <= 5; ++i) {
        draft->Nomera->Across[i].Clue.clear();
    }
    draft->Nomera->Across[2].Clue = cp("Свой вопрос");
    const QString in = folder->filePath(QStringLiteral("draft.mcr"));
    QVERIFY(draft->SaveToFile(in, 0));

    // Drafting reads draft.mcr and writes out.mcr, both relative to the working folder.
    Run drafted = run({ QStringLiteral("--draft-clues"), QStringLiteral("draft.mcr"),
        QStringLiteral("out.mcr") });
    QCOMPARE(drafted.status, 0);
    // Four clues come from the library: across 1, 3, 4 and 5. Clue 2 was already written and is
    // kept.
    QVERIFY(drafted.out.first().startsWith(utf("вопросов из библиотеки: 4,")));
    TCrossWord out;
    QVERIFY(out.LoadFromFile(folder->filePath(QStringLiteral("out.mcr"))));
    QCOMPARE(fromCp1251(out.Nomera->Across[1].Clue), utf("метка3"));
    QCOMPARE(fromCp1251(out.Nomera->Across[2].Clue), utf("Свой вопрос"));
    // Clue 3 gets seed 3's stored clue, "Вопрос 3", which is the same text every seed uses.
    QCOMPARE(fromCp1251(out.Nomera->Across[3].Clue), utf("Вопрос 3"));

    // Refused: an existing output without --force, a finished crossword, a
    // crossword without numbers; each with one line and no output written.
    const QByteArray before = fileBytes(folder->filePath(QStringLiteral("out.mcr")));
    // out.mcr now exists, so the same call without --force is refused. The file's bytes must stay
    // as they were.
    drafted = run({ QStringLiteral("--draft-clues"), QStringLiteral("draft.mcr"),
        QStringLiteral("out.mcr") });
    QCOMPARE(drafted.status, 1);
    QCOMPARE(drafted.err.size(), 1);
    QCOMPARE(fileBytes(folder->filePath(QStringLiteral("out.mcr"))), before);
    // With --force the existing out.mcr may be overwritten.
    QCOMPARE(run({ QStringLiteral("--draft-clues"), QStringLiteral("draft.mcr"),
                     QStringLiteral("out.mcr"), QStringLiteral("--force") })
                 .status,
        0);

    // The same draft is saved with format argument 1 to done.crw, which the comment above calls a
    // finished crossword. It is then saved unnumbered to plain.mcr.
    QVERIFY(draft->SaveToFile(folder->filePath(QStringLiteral("done.crw")), 1));
    draft->Numbered = false;
    QVERIFY(draft->SaveToFile(folder->filePath(QStringLiteral("plain.mcr")), 0));
    // Each input is refused with one error line, and new.mcr must not appear.
    for (const char *input : { "done.crw", "plain.mcr" }) {
        drafted = run(
            { QStringLiteral("--draft-clues"), QLatin1String(input), QStringLiteral("new.mcr") });
        QCOMPARE(drafted.status, 1);
        QCOMPARE(drafted.err.size(), 1);
        QVERIFY(!QFileInfo::exists(folder->filePath(QStringLiteral("new.mcr"))));
    }
}

void TestClueCommandLine::killedWhileAdding()
{
    // 150 inputs, so a full add takes long enough for a kill to land partway through.
    const int files = 150;
    for (int i = 0; i < files; ++i) {
        // Names are padded to three digits, from 000 to 149, and file i holds seed i. Since i is
        // below 1024, no two files share a grid.
        QVERIFY(!write(QStringLiteral("many/%1.mcr").arg(i, 3, 10, QLatin1Char('0')), i).isEmpty());
    }
    // The seed is printed, so the kill times of a failing run can be repeated.
    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("seed %u", seed);
    QRandomGenerator random(seed);
    // Collects added files over all rounds. A file reported in an earlier round must still be
    // found after every later kill.
    QSet<QString> printed;
    // A full run first, to learn how long one takes; then runs killed at
    // random moments within that time, each over the library the last one
    // left.
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(
        run({ QStringLiteral("--library"), QStringLiteral("add"), QStringLiteral("many") }).status,
        0);
    // The floor of 50 ms leaves the random wait a range of at least 0 to 49 ms, even if the first
    // run was very fast.
    const int fullRun = qMax(50, int(timer.elapsed()));
    // Deletes the library and the SQLite -wal and -shm files beside it, so the killed rounds build
    // on no leftovers from the full run.
    QFile::remove(libraryPath());
    QFile::remove(libraryPath() + QStringLiteral("-wal"));
    QFile::remove(libraryPath() + QStringLiteral("-shm"));

    // Eight rounds, each adding to the library that the previous kill left behind.
    for (int round = 0; round < 8; ++round) {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.setWorkingDirectory(folder->path());
        process.start(QStringLiteral(ZCROSSWORD_EXE),
            { QStringLiteral("--library"), QStringLiteral("add"), QStringLiteral("many") });
        QVERIFY(process.waitForStarted());
        // Waits a random time below fullRun, then kills the process with SIGKILL, which the
        // program cannot catch.
        QTest::qWait(int(random.bounded(fullRun)));
        ::kill(pid_t(process.processId()), SIGKILL);
        // Waits for the killed process to end before reading its output.
        QVERIFY(process.waitForFinished(10000));
        for (const QString &line : lines(process.readAllStandardOutput())) {
            if (line.startsWith(utf("добавлен: "))) {
                // mid(10) skips "добавлен: ", which is eight letters plus a colon and a space. The
                // section up to the first space is the path, so "добавлен: many/007.mcr (5
                // вопросов)" gives "many/007.mcr".
                printed.insert(line.mid(10).section(QLatin1Char(' '), 0, 0));
            }
        }

        // The library opens, whole, and holds every file printed as added.
        ClueLibrary library(libraryPath());
        // The library must open after a kill, and it must report no set-aside path.
        QVERIFY2(library.open(), qPrintable(library.message()));
        QVERIFY(library.setAsidePath().isEmpty());
        // Re-adding replaces entries, so the count can never exceed the number of files, however
        // many rounds added them.
        QVERIFY(library.stats().crosswords <= files);
        for (const QString &file : qAsConst(printed)) {
            // The base name "007" becomes 7, the seed of that file.
            const int number = QFileInfo(file).baseName().toInt();
            bool found = false;
            // A search for "метка7" also matches "метка70" to "метка79". Only an exact clue counts
            // as found.
            for (const ClueHit &hit : library.search(utf("метка%1").arg(number))) {
                found = found || hit.clue == utf("метка%1").arg(number);
            }
            QVERIFY2(found, qPrintable(file));
        }
    }
    // Reports how far the kills let the adding get.
    qInfo("%d of %d files were printed as added before the kills", int(printed.size()), files);
}

QTEST_GUILESS_MAIN(TestClueCommandLine)
#include "tst_ui_cluecli.moc"
