// The command line, run as the built program: every output compared with what
// the window's own commands write for the same choices, the error exits with
// their one line on standard error, several files into a folder, and a run
// with no display at all.

#include "ipuz.h"
#include "uifixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace testutil;

namespace {

struct Run
{
    int status = -1;
    QString out;
    QString err;
};

// Runs the program with Arguments in Folder, without any display; a
// FileSizeLimit (bytes) stands in for a full disk.
Run runProgram(const QStringList &arguments, const QString &folder, rlim_t fileSizeLimit = 0)
{
    // The modifier runs in the child between fork and exec, so only the program gets the
    // RLIMIT_FSIZE soft limit; the hard limit read by getrlimit is kept as it was, and a limit of
    // 0 skips this so the child inherits the test's own limits.
    QProcess process;
    if (fileSizeLimit != 0) {
        process.setChildProcessModifier([fileSizeLimit] {
            rlimit limit {};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = fileSizeLimit;
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    // Taking out DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM leaves the program no display to
    // connect to, so every run below also checks that the command line works without one.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(ZCROSSWORD_EXE), arguments);
    // A run gets at most 60000 ms; on timeout the child is killed and a default Run comes back
    // with status -1 and empty outputs, so the test fails instead of hanging.
    if (!process.waitForFinished(60000)) {
        process.kill();
        return {};
    }
    // A crash gives -1 here, because exitCode() means nothing unless the exit was normal.
    return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        QString::fromUtf8(process.readAllStandardOutput()),
        QString::fromUtf8(process.readAllStandardError()) };
}

// A PDF without what changes from run to run (creation date, document id).
QByteArray pdfWithoutStamps(const QByteArray &pdf)
{
    QByteArray out = pdf;
    // Drops the creation date string and the /ID pair of hex strings, the parts that differ
    // between two otherwise equal printouts.
    static const QRegularExpression stamps(
        QStringLiteral("/CreationDate \\(D:[^)]*\\)|/ID \\[<[0-9a-fA-F]*> <[0-9a-fA-F]*>\\]"));
    // Latin-1 maps each byte to one character and back, so the binary streams inside the PDF
    // survive the round trip byte for byte.
    QString text = QString::fromLatin1(out);
    text.replace(stamps, QString());
    // The cross-reference offsets follow the stamps' lengths.
    static const QRegularExpression offsets(
        QStringLiteral("\\d{10} \\d{5} [nf] ?\\r?\\n|startxref\\s+\\d+"));
    text.replace(offsets, QString());
    return text.toLatin1();
}

// A numbered working crossword with letters, clues and a title, saved as .mcr.
QString makeWorkingFile(const QString &folder)
{
    TCrossWord cw;
    setGrid(cw, { utf("дом#"), utf("а#ар"), utf("ежик") });
    // An empty name is returned on any failed step, and initTestCase checks for it.
    if (!cw.AutoNumber(nullptr)) {
        return QString();
    }
    // Entries are indexed from 1 through AcrossCount and DownCount inclusive.
    for (int i = 1; i <= cw.Nomera->AcrossCount; ++i) {
        cw.Nomera->Across[i].Clue = cp("Вопрос по горизонтали");
    }
    for (int i = 1; i <= cw.Nomera->DownCount; ++i) {
        cw.Nomera->Down[i].Clue = cp("Вопрос по вертикали");
    }
    cw.Title = cp("Пробный");
    const QString name = QDir(folder).filePath(QStringLiteral("puzzle.mcr"));
    return cw.SaveToFile(name, 0) ? name : QString();
}

// A 30 x 30 numbered crossword with letters and long clues, saved as
// big.mcr: every output of it is many kilobytes.
QString makeLargeFile(const QString &folder)
{
    QStringList rows;
    for (int r = 1; r <= 30; ++r) {
        QString line;
        for (int c = 1; c <= 30; ++c) {
            // A cell gets '#' when its row or column is a multiple of 3, so every third row is all
            // '#'; other cells take one of 32 letters from U+0430, for example r = 1, c = 1 gives
            // (7 + 1) % 32 = 8, U+0438.
            line += c % 3 == 0 || r % 3 == 0 ? QChar('#') : QChar(0x0430 + (r * 7 + c) % 32);
        }
        rows << line;
    }
    TCrossWord cw;
    setGrid(cw, rows);
    if (!cw.AutoNumber(nullptr)) {
        return QString();
    }
    // One long clue is shared by every entry, so the output size grows with the number of entries.
    const QByteArray clue
        = cp("Длинный вопрос, чтобы файл вышел большим: абвгдежзийклмнопрстуфхцчшщъыьэюя");
    for (int i = 1; i <= cw.Nomera->AcrossCount; ++i) {
        cw.Nomera->Across[i].Clue = clue;
    }
    for (int i = 1; i <= cw.Nomera->DownCount; ++i) {
        cw.Nomera->Down[i].Clue = clue;
    }
    const QString name = QDir(folder).filePath(QStringLiteral("big.mcr"));
    return cw.SaveToFile(name, 0) ? name : QString();
}

// True only when the file opened and every byte was written; WriteOnly truncates a file that
// already exists.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// 3 x 2 ipuz, all white, with Extra fields: across 1, 4; down 1, 2, 3.
QByteArray ipuzFile(const QByteArray &extra)
{
    // Extra goes between the puzzle and the clues, so it must end with a comma, as every caller's
    // does, or the JSON breaks; an empty Extra gives a puzzle with no solution.
    return "{\"version\":\"http://ipuz.org/v2\",\"kind\":[\"http://ipuz.org/crossword#1\"],"
           "\"dimensions\":{\"width\":3,\"height\":2},\"puzzle\":[[1,2,3],[4,0,0]],"
        + extra
        + "\"clues\":{\"Across\":[[1,\"a1\"],[4,\"a4\"]],\"Down\":[[1,\"d1\"],[2,\"d2\"],[3,"
          "\"d3\"]]}}";
}

// Ends with a comma so it can be passed as Extra; its six letters fill the 3 x 2 grid row by row.
const char *const SolutionField = "\"solution\":[[\"Д\",\"А\",\"Р\"],[\"А\",\"Д\",\"А\"]],";

// What is left of an error line without the names and options it quotes:
// no English words may remain.
bool russianOnly(QString line, const QStringList &arguments)
{
    // Quoted arguments, the program prefix and any --option are removed first, and the line fails
    // only if a run of five or more Latin letters is left; for example "UTF-8" or "crw" pass,
    // being shorter.
    for (const QString &argument : arguments) {
        line.remove(argument);
    }
    line.remove(QStringLiteral("zcrossword:"));
    static const QRegularExpression options(QStringLiteral("--[a-z-]+"));
    line.remove(options);
    static const QRegularExpression english(QStringLiteral("[A-Za-z]{5,}"));
    return !line.contains(english);
}

} // namespace

class TestUiCli : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sameAsWindow_data();
    void sameAsWindow();
    void cellSizeAsWindow();
    void finishedInputKeepsWhatItCarries();
    void errorExits_data();
    void errorExits();
    void fullDiskKeepsOldOutput_data();
    void fullDiskKeepsOldOutput();
    void ipuzNotices_data();
    void ipuzNotices();
    void severalIntoFolder();
    void batchLines();
    void batchSameOutputRefused_data();
    void batchSameOutputRefused();
    void helpAndVersion();

private:
    // Every run uses this folder as its working directory, so relative names in the arguments
    // resolve in it; files made by one test stay there for the others.
    QTemporaryDir dir;
    // puzzle.mcr, made once in initTestCase; most runs convert it.
    QString working;
};

void TestUiCli::initTestCase()
{
    // As the program does before it makes its window: the window's first
    // drawing would otherwise settle the fonts without the substitutions.
    installFontSubstitutions();
    // The PDF writer lays its fonts out in hash order; the command line fixes
    // the seed, and so does this process for its printouts.
    QHashSeed::setDeterministicGlobalSeed();
    // A failed check in initTestCase skips every test of the class.
    QVERIFY(dir.isValid());
    working = makeWorkingFile(dir.path());
    QVERIFY(!working.isEmpty());
}

// The window reads the working file, then runs the command for the output
// with the same choices; the command line converts the file. Same bytes (a
// PDF without its time stamps).
void TestUiCli::sameAsWindow_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<bool>("answers");
    QTest::addColumn<bool>("checksum");
    for (const char *extension : { "crw", "ipuz" }) {
        // Bit 0 gives answers and bit 1 gives checksum, so bits = 2 is the row answers=0
        // checksum=1; the txt, bmp and pdf rows below ignore both flags.
        for (int bits = 0; bits < 4; ++bits) {
            QTest::addRow("%s answers=%d checksum=%d", extension, bits & 1, bits >> 1 & 1)
                << QString::fromLatin1(extension) << bool(bits & 1) << bool(bits & 2);
        }
    }
    QTest::newRow("txt") << "txt" << false << false;
    QTest::newRow("bmp") << "bmp" << false << false;
    QTest::newRow("pdf") << "pdf" << false << false;
}

void TestUiCli::sameAsWindow()
{
    QFETCH(QString, extension);
    QFETCH(bool, answers);
    QFETCH(bool, checksum);
    const QString windowFile = dir.filePath(QStringLiteral("window.") + extension);
    const QString lineFile = dir.filePath(QStringLiteral("line.") + extension);
    // Both outputs are removed first, so neither the window nor the command line meets a file left
    // from an earlier row; the command line refuses an existing output when --force is not given.
    QFile::remove(windowFile);
    QFile::remove(lineFile);

    TWindowFixture f(QString(), false);
    f->LoadParamFile(working);
    // Confirms the window really read the working file before its command runs.
    QCOMPARE(f.CrossWord().Kind, QByteArray("mcr"));
    if (extension == "crw" || extension == "ipuz") {
        // CheckBox1 takes the checksum choice and CheckBox2 the answers choice; the same pair is
        // passed to the command line as options below.
        f.Form3->CheckBox1->setChecked(checksum);
        f.Form3->CheckBox2->setChecked(answers);
        // Queues the name that the fixture hands back when the command asks where to save.
        f.Prompts.SaveAnswers << windowFile;
        f->SpeedButton6Click();
    } else if (extension == "txt") {
        f.Prompts.SaveAnswers << windowFile;
        f->SpeedButton25Click();
    } else if (extension == "bmp") {
        // The command line below gets no --cell, so the equal bytes also show that its default
        // size matches 30 here.
        f.Form5->SpinEdit1->SetValue(30);
        f.Prompts.SaveAnswers << windowFile;
        f->SpeedButton13Click();
    } else {
        f->Printer().setOutputFormat(QPrinter::PdfFormat);
        f->Printer().setOutputFileName(windowFile);
        f.Prompts.PrintAnswers << true;
        f->SpeedButton27Click();
    }
    // Any message the window showed fails the row, and the messages are printed with the failure.
    QVERIFY2(f.Prompts.Messages.isEmpty(), qPrintable(f.Prompts.Messages.join('\n')));
    const QByteArray fromWindow = fileBytes(windowFile);
    QVERIFY(!fromWindow.isEmpty());

    QStringList arguments = { "--convert", working, lineFile };
    if (extension == "crw" || extension == "ipuz") {
        // Only crw and ipuz take these options; each choice is given in its positive or negative
        // form, so no default is relied on.
        arguments << (answers ? "--answers" : "--no-answers")
                  << (checksum ? "--checksum" : "--no-checksum");
    }
    const Run run = runProgram(arguments, dir.path());
    // Standard error is checked before the status, so a failure prints the program's message.
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    const QByteArray fromLine = fileBytes(lineFile);
    if (extension == "pdf") {
        QVERIFY(fromLine.startsWith("%PDF"));
        // Only the PDF is compared after its stamps are stripped; every other format must match
        // byte for byte.
        QCOMPARE(pdfWithoutStamps(fromLine), pdfWithoutStamps(fromWindow));
    } else {
        QCOMPARE(fromLine, fromWindow);
    }
}

// --cell gives the picture the export dialog gives for the same size.
void TestUiCli::cellSizeAsWindow()
{
    TWindowFixture f(QString(), false);
    f->LoadParamFile(working);
    const QString windowFile = dir.filePath(QStringLiteral("cell-window.bmp"));
    // 40 differs from the 30 used in sameAsWindow, so the option is shown to change the picture
    // and not just match the default.
    f.Form5->SpinEdit1->SetValue(40);
    f.Prompts.SaveAnswers << windowFile;
    f->SpeedButton13Click();
    const QString lineFile = dir.filePath(QStringLiteral("cell-line.bmp"));
    const Run run = runProgram({ "--convert", working, lineFile, "--cell", "40" }, dir.path());
    QCOMPARE(run.status, 0);
    QCOMPARE(fileBytes(lineFile), fileBytes(windowFile));
}

// A finished input without choices keeps answers, checksum, the solver's
// letters and marks: crw -> ipuz -> crw gives the same bytes.
void TestUiCli::finishedInputKeepsWhatItCarries()
{
    TCrossWord cw;
    QVERIFY(cw.LoadFromFile(working));
    // Marks the crossword as having answers and stores its checksum before saving it with mode 1.
    cw.HasAnswers = true;
    cw.CheckSum = cw.CalcCheckSum();
    const QString made = dir.filePath(QStringLiteral("made.crw"));
    QVERIFY(cw.SaveToFile(made, 1));
    TCrossWord solver;
    QVERIFY(solver.LoadFromFile(made));
    // The solver's state is one letter typed at cell (1, 1) and a mark on the second down entry,
    // saved with mode 2.
    solver.SetCell(1, 1, codeOf(QChar(0x0434)), nullptr);
    solver.Nomera->Down[2].Mark = 2;
    const QString solving = dir.filePath(QStringLiteral("solving.crw"));
    QVERIFY(solver.SaveToFile(solving, 2));
    // No answers or checksum option is given, so the output must keep what the input carries;
    // --force allows writing over a file of the same name.
    const Run toIpuz = runProgram({ "--convert", solving, "solving.ipuz", "--force" }, dir.path());
    QCOMPARE(toIpuz.status, 0);
    const Run back = runProgram({ "--convert", "solving.ipuz", "back.crw", "--force" }, dir.path());
    QCOMPARE(back.status, 0);
    // The round trip through ipuz must give back exactly the file it started from.
    QCOMPARE(fileBytes(dir.filePath("back.crw")), fileBytes(solving));
}

void TestUiCli::errorExits_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file"); // named in the message
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("untouched"); // an output that must not appear or change

    // Each row gives the file the one error line must name, words of the cause, and an output
    // whose bytes are taken before the run and compared after it.
    QTest::newRow("missing input") << QStringList { "--convert", "missing.mcr", "x.crw" }
                                   << "missing.mcr" << utf("файл не найден") << "x.crw";
    QTest::newRow("damaged input") << QStringList { "--convert", "damaged.crw", "x.crw" }
                                   << "damaged.crw" << utf("неверный формат файла") << "x.crw";
    QTest::newRow("ipuz that does not fit")
        << QStringList { "--convert", "latin.ipuz", "x.crw" } << "latin.ipuz"
        << utf("не входит в русский алфавит") << "x.crw";
    // Here the line names the output and not the input, unlike the reading errors above.
    QTest::newRow("unnumbered") << QStringList { "--convert", "plain.mcr", "x.crw" } << "x.crw"
                                << utf("кроссворд не пронумерован") << "x.crw";
    QTest::newRow("existing output")
        << QStringList { "--convert", "puzzle.mcr", "existing.crw" } << "existing.crw"
        << utf("файл уже существует") << "existing.crw";
    QTest::newRow("no such folder")
        << QStringList { "--convert", "puzzle.mcr", "nowhere/x.pdf" } << "nowhere/x.pdf"
        << utf("папка для файла не найдена") << "nowhere/x.pdf";
    QTest::newRow("unknown output") << QStringList { "--convert", "puzzle.mcr", "x.doc" } << "x.doc"
                                    << utf("неизвестный вид") << "x.doc";
    QTest::newRow("unknown option")
        << QStringList { "--convert", "puzzle.mcr", "x.crw", "--colour" } << "--colour"
        << utf("неизвестный параметр") << "x.crw";
    QTest::newRow("answers it lacks")
        << QStringList { "--convert", "bare.crw", "x.crw", "--answers" } << "x.crw"
        << utf("нет ответов") << "x.crw";
    QTest::newRow("page with answers it lacks")
        << QStringList { "--convert", "bare.crw", "x.html", "--answers" } << "x.html"
        << utf("нет ответов") << "x.html";
    QTest::newRow("page of an unnumbered crossword")
        << QStringList { "--convert", "plain.mcr", "x.html" } << "x.html" << utf("не пронумерован")
        << "x.html";

    // Options are taken as given or refused, never bent into something.
    for (const char *cell : { "abc", "0", "5", "-10", "99999999999", "995", "35" }) {
        QTest::addRow("--cell %s", cell)
            << QStringList { "--convert", "puzzle.mcr", "x.bmp", "--cell", cell } << "--cell"
            << utf("(можно 10..990, по 10)") << "x.bmp";
    }
    QTest::newRow("answers and no answers")
        << QStringList { "--convert", "puzzle.mcr", "x.crw", "--answers", "--no-answers" }
        << "--answers" << utf("вместе нельзя") << "x.crw";
    QTest::newRow("checksum and no checksum")
        << QStringList { "--convert", "puzzle.mcr", "x.crw", "--no-checksum", "--checksum" }
        << "--checksum" << utf("вместе нельзя") << "x.crw";
    QTest::newRow("--to without -o")
        << QStringList { "--convert", "puzzle.mcr", "x.crw", "--to", "crw" } << "--to"
        << utf("только вместе с -o") << "x.crw";

    // Inputs and outputs that are no files, said in Russian, naming the
    // file once.
    QTest::newRow("folder as input") << QStringList { "--convert", "folder.mcr", "x.crw" }
                                     << "folder.mcr" << utf("это папка") << "x.crw";
    // A FIFO with no writer would block on a read, and the 60 s limit in runProgram would then
    // fail the row.
    QTest::newRow("FIFO as input") << QStringList { "--convert", "pipe.mcr", "x.crw" } << "pipe.mcr"
                                   << utf("не обычный файл") << "x.crw";
    // /dev/zero never ends, so it must be refused without reading to its end.
    QTest::newRow("device as input") << QStringList { "--convert", "/dev/zero", "x.crw" }
                                     << "/dev/zero" << utf("не обычный файл") << "x.crw";
    // 300 characters exceed the 255-byte name limit of common Linux file systems; the name is
    // given without its extension because the line must contain it exactly once.
    const QString longName = QString(300, QChar('a'));
    QTest::newRow("300-character input name")
        << QStringList { "--convert", longName + ".mcr", "x.crw" } << longName
        << utf("слишком длинное имя файла") << "x.crw";
    QTest::newRow("300-character output name")
        << QStringList { "--convert", "puzzle.mcr", longName + ".crw" } << longName
        << utf("слишком длинное имя файла") << "x.crw";
    QTest::newRow("folder as output")
        << QStringList { "--convert", "puzzle.mcr", "folder.mcr", "--force" } << "folder.mcr"
        << utf("это папка") << "x.crw";
    // A link whose target is missing still counts as an existing output; the final check in
    // errorExits confirms its target was never created.
    QTest::newRow("dangling link as output")
        << QStringList { "--convert", "puzzle.mcr", "dangling.crw" } << "dangling.crw"
        << utf("файл уже существует") << "x.crw";
    QTest::newRow("invalid JSON") << QStringList { "--convert", "broken.ipuz", "x.crw" }
                                  << "broken.ipuz" << utf("недопустимое значение") << "x.crw";
    // 2000 opening brackets with nothing inside them.
    QTest::newRow("JSON too deep") << QStringList { "--convert", "deep.ipuz", "x.crw" }
                                   << "deep.ipuz" << utf("слишком глубокая вложенность") << "x.crw";
    // The byte 0xE9 standing alone is not valid UTF-8.
    QTest::newRow("JSON not UTF-8") << QStringList { "--convert", "latin1.ipuz", "x.crw" }
                                    << "latin1.ipuz" << utf("недопустимая строка UTF-8") << "x.crw";
    // What was dropped is told only for a success: here the error alone.
    QTest::newRow("dropped fields of a failed conversion")
        << QStringList { "--convert", "author.ipuz", "x.crw", "--answers" } << "x.crw"
        << utf("нет ответов") << "x.crw";

    // Every command that writes refuses an existing output without --force.
    QTest::newRow("fill over an existing output")
        << QStringList { "--fill", "puzzle.mcr", "existing.crw" } << "existing.crw"
        << utf("файл уже существует") << "existing.crw";
    QTest::newRow("fill over a dangling link")
        << QStringList { "--fill", "puzzle.mcr", "dangling.crw" } << "dangling.crw"
        << utf("файл уже существует") << "x.crw";
    QTest::newRow("word list missing")
        << QStringList { "--fill", "puzzle.mcr", "x.crw", "--words", "nowords.txt" }
        << "nowords.txt" << utf("файл не найден") << "x.crw";
    QTest::newRow("word list a folder")
        << QStringList { "--fill", "puzzle.mcr", "x.crw", "--words", "folder.mcr" } << "folder.mcr"
        << utf("это папка") << "x.crw";
}

void TestUiCli::errorExits()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    QFETCH(QString, cause);
    QFETCH(QString, untouched);
    QDir folder(dir.path());
    // x.crw is removed so the rows that watch it start with no such file.
    QFile::remove(folder.filePath("x.crw"));
    {
        QFile damaged(folder.filePath("damaged.crw"));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray("crw") + QByteArray(40, '\x07'));
        QFile latin(folder.filePath("latin.ipuz"));
        QVERIFY(latin.open(QIODevice::WriteOnly));
        latin.write(R"({"version":"http://ipuz.org/v2","kind":["http://ipuz.org/crossword#1"],
            "dimensions":{"width":2,"height":2},"puzzle":[[1,2],[3,0]],
            "solution":[["A","B"],["C","D"]]})");
        QFile existing(folder.filePath("existing.crw"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("keep me");
    }
    QVERIFY(writeFile(folder.filePath("broken.ipuz"), "{\"kind\": [tru]}"));
    QVERIFY(writeFile(folder.filePath("deep.ipuz"), QByteArray(2000, '[')));
    QVERIFY(writeFile(folder.filePath("latin1.ipuz"), "{\"title\": \"caf\xe9\"}"));
    QVERIFY(writeFile(folder.filePath("author.ipuz"), ipuzFile("\"author\":\"A\",")));
    // mkpath, link and mkfifo are repeated for every row; their results are not checked, so on
    // later rows the first folder, link and FIFO stay as they were.
    folder.mkpath("folder.mcr");
    QFile::link("nowhere.crw", folder.filePath("dangling.crw"));
    ::mkfifo(QFile::encodeName(folder.filePath("pipe.mcr")).constData(), 0600);
    TCrossWord plain;
    // A default TCrossWord, saved without numbering, is the unnumbered input.
    QVERIFY(plain.SaveToFile(folder.filePath("plain.mcr"), 0));
    TCrossWord bare;
    // Saved again with mode 1 without setting HasAnswers, unlike finishedInputKeepsWhatItCarries;
    // the rows using bare.crw expect that it has no answers.
    QVERIFY(bare.LoadFromFile(working));
    QVERIFY(bare.SaveToFile(folder.filePath("bare.crw"), 1));
    // Taken after all setup, so only the run itself can change it.
    const QByteArray before = fileBytes(folder.filePath(untouched));

    const Run run = runProgram(arguments, dir.path());
    QCOMPARE(run.status, 1);
    const QStringList lines = run.err.split('\n', Qt::SkipEmptyParts);
    // Exactly one non-empty line, containing the named file once along with the cause.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(file) && lines.first().contains(cause), qPrintable(run.err));
    QVERIFY2(lines.first().count(file) == 1, qPrintable(run.err));
    QVERIFY2(russianOnly(lines.first(), arguments), qPrintable(run.err));
    QCOMPARE(fileBytes(folder.filePath(untouched)), before);
    // exists() follows the link, so this fails if anything created nowhere.crw.
    QVERIFY(!QFileInfo(folder.filePath("dangling.crw")).exists());
}

// A full disk (a file-size limit stands in) while writing any output: exit
// 1, the one line, and the old file as it was. The PDF used to be cut and
// reported as written.
void TestUiCli::fullDiskKeepsOldOutput_data()
{
    QTest::addColumn<QString>("extension");
    for (const char *extension : { "pdf", "crw", "ipuz", "html", "bmp", "mcr" }) {
        QTest::newRow(extension) << QString::fromLatin1(extension);
    }
}

void TestUiCli::fullDiskKeepsOldOutput()
{
    QFETCH(QString, extension);
    // Rebuilt for each row, so every format starts from the same big.mcr.
    const QString large = makeLargeFile(dir.path());
    QVERIFY(!large.isEmpty());
    const QString output = QStringLiteral("full.") + extension;
    QVERIFY(writeFile(dir.filePath(output), "old output"));
    // Each output of big.mcr is larger than 2048 bytes, so the write must fail partway through.
    const Run run = runProgram({ "--convert", large, output, "--force" }, dir.path(), 2048);
    QCOMPARE(run.status, 1);
    // The whole of standard error must be that one line, naming the output as it was given.
    QCOMPARE(run.err.split('\n', Qt::SkipEmptyParts),
        QStringList { QStringLiteral("zcrossword: %1: %2").arg(output, utf("диск заполнен")) });
    // The earlier contents must survive the failed write unchanged.
    QCOMPARE(fileBytes(dir.filePath(output)), QByteArray("old output"));
}

// ipuz inputs: the checksum choices apply to the ipuz checksum too, what
// cannot go to the output is named, and what the reading changed is told,
// one line each, after the output is written.
void TestUiCli::ipuzNotices_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("arguments"); // after the input
    QTest::addColumn<QStringList>("lines"); // what each line of standard error holds
    // The ipuz checksum is computed over the solution letters row by row, with "s" as the first
    // element of the checksum array; checksumOnly itself has no solution field.
    const QByteArray hash = ipuzChecksumHash(utf("ДАРАДА"), "s").toLatin1();
    const QByteArray checksumOnly
        = ipuzFile("\"author\":\"A\",\"checksum\":[\"s\",\"" + hash + "\"],");
    QTest::newRow("ipuz checksum into .crw")
        << checksumOnly << QStringList { "out.crw" }
        << QStringList { utf("не перенесено: автор, контрольная сумма ipuz") };
    QTest::newRow("ipuz checksum into .ipuz") << checksumOnly << QStringList { "out.ipuz" }
                                              << QStringList { utf("не перенесено: автор") };
    QTest::newRow("--no-checksum drops the ipuz checksum")
        << checksumOnly << QStringList { "out.ipuz", "--no-checksum" }
        << QStringList { utf("не перенесено: автор") };
    // The program's own file, one answer edited and the ipuz checksum
    // taken out: the checksum follows the solution, and that is said.
    TCrossWord original;
    setGrid(original, { utf("дар"), utf("ада") });
    // The last letter of the first row becomes Б, giving the rows даб and ада, while the extension
    // field still carries the checksum of дар and ада.
    const QByteArray edited = ipuzFile(QByteArray(SolutionField).replace("Р", "Б") + "\""
        + QByteArray(IpuzExtensionPrefix)
        + "checksum\":" + QByteArray::number(original.CalcCheckSum()) + ",");
    QTest::newRow("edited solution")
        << edited << QStringList { "out.crw", "--no-answers" }
        << QStringList { utf("контрольная сумма не совпадала с ответами и пересчитана") };
    QTest::newRow("dropped and changed, a line each")
        << ipuzFile("\"author\":\"A\",\"solution\":[[\"Д\",\"Ё\",\"Р\"],[\"А\",\"Д\",\"А\"]],")
        << QStringList { "out.crw" }
        << QStringList { utf("не перенесено: автор"), utf("буква Ё прочитана как Е") };
}

void TestUiCli::ipuzNotices()
{
    QFETCH(QByteArray, input);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, lines);
    QDir folder(dir.path());
    QVERIFY(writeFile(folder.filePath("in.ipuz"), input));
    // The output from an earlier row is removed, although --force is appended below anyway.
    QFile::remove(folder.filePath(arguments.first()));
    const Run run
        = runProgram(QStringList { "--convert", "in.ipuz" } + arguments << "--force", dir.path());
    QCOMPARE(run.status, 0);
    const QStringList got = run.err.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(got.size(), lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        // Notices come in the expected order, each with the program and input prefix.
        QVERIFY2(got.at(i).startsWith("zcrossword: in.ipuz: ") && got.at(i).endsWith(lines.at(i)),
            qPrintable(run.err));
    }
    const QString output = folder.filePath(arguments.first());
    if (output.endsWith(".ipuz")) {
        const QJsonObject written = QJsonDocument::fromJson(fileBytes(output)).object();
        // An ipuz output keeps the checksum field unless --no-checksum was given.
        QCOMPARE(written.contains("checksum"), !arguments.contains("--no-checksum"));
    } else if (QTest::currentDataTag() == QByteArray("edited solution")) {
        TCrossWord cw;
        QVERIFY(cw.LoadFromFile(output));
        TCrossWord answers;
        setGrid(answers, { utf("даб"), utf("ада") });
        // The stored checksum must be that of the edited letters, даб and ада, not the one the
        // file carried.
        QCOMPARE(cw.CheckSum, answers.CalcCheckSum());
    }
}

// -o DIR with several inputs: each written under its own name, a failure
// reported and the rest still done, exit status 1.
void TestUiCli::severalIntoFolder()
{
    QDir folder(dir.path());
    QVERIFY(folder.mkpath("out"));
    // A second numbered input beside puzzle.mcr and an unnumbered one between them, so a failure
    // in the middle is followed by more work.
    QVERIFY(QFile::copy(working, folder.filePath("second.mcr")));
    TCrossWord plain;
    QVERIFY(plain.SaveToFile(folder.filePath("unnumbered.mcr"), 0));
    const Run run = runProgram(
        { "--convert", "-o", "out", "--to", "pdf", "puzzle.mcr", "unnumbered.mcr", "second.mcr" },
        dir.path());
    // The PDF run succeeds with all three inputs and writes nothing to standard error.
    QCOMPARE(run.status, 0);
    QVERIFY(fileBytes(folder.filePath("out/puzzle.pdf")).startsWith("%PDF"));
    QVERIFY(fileBytes(folder.filePath("out/second.pdf")).startsWith("%PDF"));
    // An unnumbered crossword prints without clues: that one is no failure.
    QVERIFY(QFile::exists(folder.filePath("out/unnumbered.pdf")));
    // The same out folder is reused; crw names do not clash with the PDFs written just before.
    const Run crw = runProgram(
        { "--convert", "-o", "out", "--to", "crw", "puzzle.mcr", "unnumbered.mcr", "second.mcr" },
        dir.path());
    // One failed input makes the exit status 1, while the inputs before and after it are still
    // written.
    QCOMPARE(crw.status, 1);
    QCOMPARE(crw.err.split('\n', Qt::SkipEmptyParts).size(), 1);
    QVERIFY(crw.err.contains("unnumbered.crw"));
    QVERIFY(QFile::exists(folder.filePath("out/puzzle.crw")));
    QVERIFY(QFile::exists(folder.filePath("out/second.crw")));
    QVERIFY(!QFile::exists(folder.filePath("out/unnumbered.crw")));
}

// A batch: one line for each input that fails, the notices of those that
// succeed, the others still done, exit 1.
void TestUiCli::batchLines()
{
    QDir folder(dir.path());
    QVERIFY(folder.mkpath("lines"));
    // good.ipuz has a solution and bare.ipuz has none, so --answers fails only for bare.
    QVERIFY(writeFile(
        folder.filePath("good.ipuz"), ipuzFile(QByteArray("\"author\":\"A\",") + SolutionField)));
    QVERIFY(writeFile(folder.filePath("bare.ipuz"), ipuzFile("\"author\":\"A\",")));
    const Run run = runProgram({ "--convert", "-o", "lines", "--to", "html", "--answers",
                                   "good.ipuz", "bare.ipuz", "absent.ipuz" },
        dir.path());
    QCOMPARE(run.status, 1);
    const QStringList lines = run.err.split('\n', Qt::SkipEmptyParts);
    // The lines follow the order of the inputs: the notice for good, the error naming bare's
    // output, and then the missing input.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0), utf("zcrossword: good.ipuz: не перенесено: автор"));
    QVERIFY2(lines.at(1).startsWith("zcrossword: lines/bare.html: "), qPrintable(run.err));
    QCOMPARE(lines.at(2), utf("zcrossword: absent.ipuz: файл не найден"));
    QVERIFY(QFile::exists(folder.filePath("lines/good.html")));
    // The failed output leaves no file behind.
    QVERIFY(!QFile::exists(folder.filePath("lines/bare.html")));
}

// Two inputs of one name into one folder: refused before anything is
// written, naming both, with --force or without.
void TestUiCli::batchSameOutputRefused_data()
{
    QTest::addColumn<bool>("force");
    QTest::newRow("without --force") << false;
    QTest::newRow("with --force") << true;
}

void TestUiCli::batchSameOutputRefused()
{
    QFETCH(bool, force);
    QDir folder(dir.path());
    // Same basename in two folders, so both map to same/out/x.crw.
    QVERIFY(folder.mkpath("same/a") && folder.mkpath("same/b") && folder.mkpath("same/out"));
    QFile::remove(folder.filePath("same/a/x.mcr"));
    QFile::remove(folder.filePath("same/b/x.mcr"));
    QVERIFY(QFile::copy(working, folder.filePath("same/a/x.mcr")));
    QVERIFY(QFile::copy(working, folder.filePath("same/b/x.mcr")));
    // puzzle.mcr comes first and is also not written, which shows the clash is found before any
    // output.
    QStringList arguments = { "--convert", "-o", "same/out", "--to", "crw", "puzzle.mcr",
        "same/a/x.mcr", "same/b/x.mcr" };
    if (force) {
        arguments << "--force";
    }
    const Run run = runProgram(arguments, dir.path());
    QCOMPARE(run.status, 1);
    const QStringList lines = run.err.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains("same/a/x.mcr") && lines.first().contains("same/b/x.mcr"),
        qPrintable(run.err));
    QVERIFY2(lines.first().startsWith("zcrossword: same/out/x.crw: "), qPrintable(run.err));
    // The output folder must hold no files at all after the refusal.
    QCOMPARE(QDir(folder.filePath("same/out")).entryList(QDir::Files), QStringList());
}

void TestUiCli::helpAndVersion()
{
    const Run help = runProgram({ "--help" }, dir.path());
    QCOMPARE(help.status, 0);
    // The help text is printed to standard output and includes Russian wording.
    QVERIFY(help.out.contains("--convert"));
    QVERIFY(help.out.contains(utf("Параметры")));
    const Run version = runProgram({ "--version" }, dir.path());
    QCOMPARE(version.status, 0);
    // The version line ends with the version from the build.
    QCOMPARE(version.out.trimmed(), utf("Зентарный Кроссворд (zcrossword) " ZCROSSWORD_VERSION));
    // An unknown option given alone, with no command, also exits with 1.
    const Run unknown = runProgram({ "--frobnicate" }, dir.path());
    QCOMPARE(unknown.status, 1);
}

QTEST_MAIN(TestUiCli)
#include "tst_ui_cli.moc"
