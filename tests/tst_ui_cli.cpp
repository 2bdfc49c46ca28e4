// The command line, run as the built program: every output compared with what
// the window's own commands write for the same choices, the error exits with
// their one line on standard error, several files into a folder, and a run
// with no display at all.

#include "ipuz.h"
#include "uifixture.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace testutil;

namespace {

struct Run
{
    int status = -1;
    QString out;
    QString err;
};

// Runs the program with Arguments in Folder, without any display.
Run runProgram(const QStringList &arguments, const QString &folder)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(ZCROSSWORD_EXE), arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        return {};
    }
    return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        QString::fromUtf8(process.readAllStandardOutput()),
        QString::fromUtf8(process.readAllStandardError()) };
}

// A PDF without what changes from run to run (creation date, document id).
QByteArray pdfWithoutStamps(const QByteArray &pdf)
{
    QByteArray out = pdf;
    static const QRegularExpression stamps(
        QStringLiteral("/CreationDate \\(D:[^)]*\\)|/ID \\[<[0-9a-fA-F]*> <[0-9a-fA-F]*>\\]"));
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
    if (!cw.AutoNumber(nullptr)) {
        return QString();
    }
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

} // namespace

class TestUiCli : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sameAsWindow_data();
    void sameAsWindow();
    void cellSizeNormalised();
    void finishedInputKeepsWhatItCarries();
    void errorExits_data();
    void errorExits();
    void severalIntoFolder();
    void helpAndVersion();

private:
    QTemporaryDir dir;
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
    QFile::remove(windowFile);
    QFile::remove(lineFile);

    TWindowFixture f(QString(), false);
    f->LoadParamFile(working);
    QCOMPARE(f.CrossWord().Kind, QByteArray("mcr"));
    if (extension == "crw" || extension == "ipuz") {
        f.Form3->CheckBox1->setChecked(checksum);
        f.Form3->CheckBox2->setChecked(answers);
        f.Prompts.SaveAnswers << windowFile;
        f->SpeedButton6Click();
    } else if (extension == "txt") {
        f.Prompts.SaveAnswers << windowFile;
        f->SpeedButton25Click();
    } else if (extension == "bmp") {
        f.Form5->SpinEdit1->SetValue(30);
        f.Prompts.SaveAnswers << windowFile;
        f->SpeedButton13Click();
    } else {
        f->Printer().setOutputFormat(QPrinter::PdfFormat);
        f->Printer().setOutputFileName(windowFile);
        f.Prompts.PrintAnswers << true;
        f->SpeedButton27Click();
    }
    QVERIFY2(f.Prompts.Messages.isEmpty(), qPrintable(f.Prompts.Messages.join('\n')));
    const QByteArray fromWindow = fileBytes(windowFile);
    QVERIFY(!fromWindow.isEmpty());

    QStringList arguments = { "--convert", working, lineFile };
    if (extension == "crw" || extension == "ipuz") {
        arguments << (answers ? "--answers" : "--no-answers")
                  << (checksum ? "--checksum" : "--no-checksum");
    }
    const Run run = runProgram(arguments, dir.path());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    const QByteArray fromLine = fileBytes(lineFile);
    if (extension == "pdf") {
        QVERIFY(fromLine.startsWith("%PDF"));
        QCOMPARE(pdfWithoutStamps(fromLine), pdfWithoutStamps(fromWindow));
    } else {
        QCOMPARE(fromLine, fromWindow);
    }
}

// --cell is taken as the export dialog leaves a typed value: 35 becomes 40.
void TestUiCli::cellSizeNormalised()
{
    TWindowFixture f(QString(), false);
    f->LoadParamFile(working);
    const QString windowFile = dir.filePath(QStringLiteral("cell-window.bmp"));
    f.Form5->SpinEdit1->SetValue(40);
    f.Prompts.SaveAnswers << windowFile;
    f->SpeedButton13Click();
    const QString lineFile = dir.filePath(QStringLiteral("cell-line.bmp"));
    const Run run = runProgram({ "--convert", working, lineFile, "--cell", "35" }, dir.path());
    QCOMPARE(run.status, 0);
    QCOMPARE(fileBytes(lineFile), fileBytes(windowFile));
}

// A finished input without choices keeps answers, checksum, the solver's
// letters and marks: crw -> ipuz -> crw gives the same bytes.
void TestUiCli::finishedInputKeepsWhatItCarries()
{
    TCrossWord cw;
    QVERIFY(cw.LoadFromFile(working));
    cw.HasAnswers = true;
    cw.CheckSum = cw.CalcCheckSum();
    const QString made = dir.filePath(QStringLiteral("made.crw"));
    QVERIFY(cw.SaveToFile(made, 1));
    TCrossWord solver;
    QVERIFY(solver.LoadFromFile(made));
    solver.SetCell(1, 1, codeOf(QChar(0x0434)), nullptr);
    solver.Nomera->Down[2].Mark = 2;
    const QString solving = dir.filePath(QStringLiteral("solving.crw"));
    QVERIFY(solver.SaveToFile(solving, 2));
    const Run toIpuz = runProgram({ "--convert", solving, "solving.ipuz", "--force" }, dir.path());
    QCOMPARE(toIpuz.status, 0);
    const Run back = runProgram({ "--convert", "solving.ipuz", "back.crw", "--force" }, dir.path());
    QCOMPARE(back.status, 0);
    QCOMPARE(fileBytes(dir.filePath("back.crw")), fileBytes(solving));
}

void TestUiCli::errorExits_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file"); // named in the message
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("untouched"); // an output that must not appear or change

    QTest::newRow("missing input") << QStringList { "--convert", "missing.mcr", "x.crw" }
                                   << "missing.mcr" << utf("файл не найден") << "x.crw";
    QTest::newRow("damaged input") << QStringList { "--convert", "damaged.crw", "x.crw" }
                                   << "damaged.crw" << utf("неверный формат файла") << "x.crw";
    QTest::newRow("ipuz that does not fit")
        << QStringList { "--convert", "latin.ipuz", "x.crw" } << "latin.ipuz"
        << utf("не входит в русский алфавит") << "x.crw";
    QTest::newRow("unnumbered") << QStringList { "--convert", "plain.mcr", "x.crw" } << "x.crw"
                                << utf("кроссворд не пронумерован") << "x.crw";
    QTest::newRow("existing output")
        << QStringList { "--convert", "puzzle.mcr", "existing.crw" } << "existing.crw"
        << utf("файл уже существует") << "existing.crw";
    QTest::newRow("no such folder") << QStringList { "--convert", "puzzle.mcr", "nowhere/x.pdf" }
                                    << "nowhere/x.pdf" << utf("файл не найден") << "nowhere/x.pdf";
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
}

void TestUiCli::errorExits()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    QFETCH(QString, cause);
    QFETCH(QString, untouched);
    QDir folder(dir.path());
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
    TCrossWord plain;
    QVERIFY(plain.SaveToFile(folder.filePath("plain.mcr"), 0));
    TCrossWord bare;
    QVERIFY(bare.LoadFromFile(working));
    QVERIFY(bare.SaveToFile(folder.filePath("bare.crw"), 1));
    const QByteArray before = fileBytes(folder.filePath(untouched));

    const Run run = runProgram(arguments, dir.path());
    QCOMPARE(run.status, 1);
    const QStringList lines = run.err.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(file) && lines.first().contains(cause), qPrintable(run.err));
    QCOMPARE(fileBytes(folder.filePath(untouched)), before);
}

// -o DIR with several inputs: each written under its own name, a failure
// reported and the rest still done, exit status 1.
void TestUiCli::severalIntoFolder()
{
    QDir folder(dir.path());
    QVERIFY(folder.mkpath("out"));
    QVERIFY(QFile::copy(working, folder.filePath("second.mcr")));
    TCrossWord plain;
    QVERIFY(plain.SaveToFile(folder.filePath("unnumbered.mcr"), 0));
    const Run run = runProgram(
        { "--convert", "-o", "out", "--to", "pdf", "puzzle.mcr", "unnumbered.mcr", "second.mcr" },
        dir.path());
    QCOMPARE(run.status, 0);
    QVERIFY(fileBytes(folder.filePath("out/puzzle.pdf")).startsWith("%PDF"));
    QVERIFY(fileBytes(folder.filePath("out/second.pdf")).startsWith("%PDF"));
    // An unnumbered crossword prints without clues: that one is no failure.
    QVERIFY(QFile::exists(folder.filePath("out/unnumbered.pdf")));
    const Run crw = runProgram(
        { "--convert", "-o", "out", "--to", "crw", "puzzle.mcr", "unnumbered.mcr", "second.mcr" },
        dir.path());
    QCOMPARE(crw.status, 1);
    QCOMPARE(crw.err.split('\n', Qt::SkipEmptyParts).size(), 1);
    QVERIFY(crw.err.contains("unnumbered.crw"));
    QVERIFY(QFile::exists(folder.filePath("out/puzzle.crw")));
    QVERIFY(QFile::exists(folder.filePath("out/second.crw")));
    QVERIFY(!QFile::exists(folder.filePath("out/unnumbered.crw")));
}

void TestUiCli::helpAndVersion()
{
    const Run help = runProgram({ "--help" }, dir.path());
    QCOMPARE(help.status, 0);
    QVERIFY(help.out.contains("--convert"));
    QVERIFY(help.out.contains(utf("Параметры")));
    const Run version = runProgram({ "--version" }, dir.path());
    QCOMPARE(version.status, 0);
    QCOMPARE(version.out.trimmed(), utf("Зентарный Кроссворд (zcrossword) " ZCROSSWORD_VERSION));
    const Run unknown = runProgram({ "--frobnicate" }, dir.path());
    QCOMPARE(unknown.status, 1);
}

QTEST_MAIN(TestUiCli)
#include "tst_ui_cli.moc"
