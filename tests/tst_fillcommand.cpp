// "--fill" run as the built program: each way a fill ends has its own exit
// status and line on standard error, and only a fill writes the output.

#include "dictionarystems.h"
#include "filler.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

using namespace testutil;

namespace {

QString utf(const char *text)
{
    return QString::fromUtf8(text);
}

// Saves a working crossword drawn by Rows into Folder under Name.
bool saveGrid(const QString &folder, const QString &name, const QStringList &rows)
{
    TCrossWord crossword;
    setGrid(crossword, rows);
    return crossword.SaveToFile(QDir(folder).filePath(name), 0);
}

} // namespace

class TestFillCommand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void exits_data();
    void exits();

private:
    QTemporaryDir dir;
    bool dictionary = false;
};

void TestFillCommand::initTestCase()
{
    QVERIFY(dir.isValid());
    QFile list(QDir(dir.path()).filePath("small.txt"));
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write(utf("кот\nкит\nток\nоко\nтот\nкто\nкок\nсок\nоса\nтис\nтон\n").toUtf8());
    list.close();
    QVERIFY(saveGrid(dir.path(), "ring.mcr", { "...", ".#.", "..." }));
    QVERIFY(saveGrid(dir.path(), "open3.mcr", { "...", "...", "..." }));
    // An open 8 x 8 from the dictionary's stems: the search runs far longer
    // than the test waits.
    QVERIFY(saveGrid(dir.path(), "open8.mcr", QStringList(8, "........")));
    dictionary = writeDictionaryStems(QDir(dir.path()).filePath("stems.txt"));
}

void TestFillCommand::exits_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("signal"); // sent during the fill; 0 none
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message"); // in the line on standard error

    const QStringList small { "--words", "small.txt" };
    QTest::newRow("filled") << (QStringList { "--fill", "ring.mcr", "out.mcr" } + small) << 0 << 0
                            << QString();
    QTest::newRow("no fill") << (QStringList { "--fill", "open3.mcr", "out.mcr" } + small) << 0 << 1
                             << utf("заполнения нет");
    QTest::newRow("every word below the minimum score")
        << (QStringList { "--fill", "ring.mcr", "out.mcr", "--min-score", "60" } + small) << 0 << 1
        << utf("заполнения нет");
    QTest::newRow("minimum score out of range")
        << (QStringList { "--fill", "ring.mcr", "out.mcr", "--min-score", "101" } + small) << 0 << 1
        << utf("неверное число");
    const QStringList stems { "--words", "stems.txt" };
    QTest::newRow("time limit") << (QStringList {
                                        "--fill", "open8.mcr", "out.mcr", "--time-limit", "0.5" }
        + stems) << 0 << 2 << utf("время вышло");
    QTest::newRow("interrupted") << (QStringList { "--fill", "open8.mcr", "out.mcr" } + stems)
                                 << SIGINT << 3 << utf("прервано");
    QTest::newRow("terminated") << (QStringList { "--fill", "open8.mcr", "out.mcr" } + stems)
                                << SIGTERM << 3 << utf("прервано");
}

void TestFillCommand::exits()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, signal);
    QFETCH(int, status);
    QFETCH(QString, message);
    if (arguments.contains("open8.mcr") && !dictionary) {
        QSKIP("the Russian dictionary (hunspell-ru) is not installed");
    }
    const QString output = QDir(dir.path()).filePath("out.mcr");
    QFile::remove(output);

    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.start(QStringLiteral(ZCROSSWORD_EXE), arguments);
    QVERIFY(process.waitForStarted());
    if (signal != 0) {
        // Long enough for the program to be in the fill (it loads the
        // dictionary first), far shorter than the fill.
        QVERIFY(!process.waitForFinished(1500));
        ::kill(pid_t(process.processId()), signal);
    }
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), status);
    const QStringList lines
        = QString::fromUtf8(process.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    if (status == 0) {
        QVERIFY(lines.isEmpty());
        TCrossWord filled;
        QVERIFY(filled.LoadFromFile(output));
        QVERIFY(!gridOf(filled).join(QString()).contains('.'));
    } else {
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().contains(message), qPrintable(lines.first()));
        QVERIFY(!QFile::exists(output));
    }
}

QTEST_GUILESS_MAIN(TestFillCommand)
#include "tst_fillcommand.moc"
