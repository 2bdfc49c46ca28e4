// The text export of the two clue lists.

#include "testutil.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace testutil;

namespace {

// One clue for fillList: its number and its text in UTF-8, which fillList turns into the program's
// code page with cp before storing it.
struct Entry
{
    quint16 number;
    const char *clue; // UTF-8
};
using Entries = QList<Entry>;

// Writes the entries into slots 1 to count and leaves slot 0 as it was, so the array holds
// Capacity + 1 slots. The count is reset first, so a second call replaces the list instead of
// adding to it; exportReplacesTheFile relies on this. The other fields of each TNomer are set to
// 1, 1 and 0.
void fillList(
    std::array<TNomer, TNomera::Capacity + 1> &list, quint16 &count, const Entries &entries)
{
    count = 0;
    for (const Entry &e : entries) {
        // The pre-increment puts the first entry in slot 1 and leaves count equal to the number of
        // entries.
        list[++count] = TNomer { e.number, 1, 1, cp(e.clue), 0 };
    }
}

// Gives an empty array when the file cannot be opened, so a missing export fails the comparison
// instead of stopping the test.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QByteArray();
    }
    return file.readAll();
}

} // namespace

// Needed so that Entries can be a column type in addColumn and QFETCH.
Q_DECLARE_METATYPE(Entries)

class TestTextExport : public QObject
{
    Q_OBJECT

private:
    // One directory for the whole test case; every file the tests write goes into it and is
    // removed with it.
    QTemporaryDir dir;

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }
    void fourLines_data();
    void fourLines();
    void exportReplacesTheFile();
    void unwritableTargetIsReported();
};

void TestTextExport::fourLines_data()
{
    QTest::addColumn<Entries>("across");
    QTest::addColumn<Entries>("down");
    QTest::addColumn<QByteArray>("expected"); // UTF-8, converted to code page 1251

    // Each entry is written as "number. clue " with a trailing space. A list's entries share one
    // line, and every line ends in CR LF.
    QTest::newRow("two entries a line")
        << Entries { { 1, "Столица" }, { 3, "Река" } } << Entries { { 1, "Город" }, { 2, "Лес" } }
        << QByteArray("По горизонтали:\r\n1. Столица 3. Река \r\n"
                      "По вертикали:\r\n1. Город 2. Лес \r\n");
    // An empty clue leaves two spaces after "1.", and an empty list still writes its heading and
    // an empty line.
    QTest::newRow("empty clue, no down entries")
        << Entries { { 1, "" } } << Entries {}
        << QByteArray("По горизонтали:\r\n1.  \r\nПо вертикали:\r\n\r\n");
    QTest::newRow("numbers above 9")
        << Entries { { 10, "Ёж?" } } << Entries { { 123, "x" } }
        << QByteArray("По горизонтали:\r\n10. Ёж? \r\nПо вертикали:\r\n123. x \r\n");
    QTest::newRow("both lists empty")
        << Entries {} << Entries {} << QByteArray("По горизонтали:\r\n\r\nПо вертикали:\r\n\r\n");
}

void TestTextExport::fourLines()
{
    QFETCH(Entries, across);
    QFETCH(Entries, down);
    QFETCH(QByteArray, expected);

    TCrossWord cw;
    fillList(cw.Nomera->Across, cw.Nomera->AcrossCount, across);
    fillList(cw.Nomera->Down, cw.Nomera->DownCount, down);
    cw.Numbered = true;
    // Set only to check afterwards that exporting does not change the crossword's file name.
    cw.FileName = QStringLiteral("kept.mcr");

    const QString file = dir.filePath(QStringLiteral("clues.txt"));
    QString error;
    QVERIFY(cw.ExportText(file, &error));
    QVERIFY(error.isEmpty());
    // The expected text is written in UTF-8 and is converted to the code page here, so it can be
    // compared byte for byte with the file.
    const QByteArray bytes = cp(expected.constData());
    QCOMPARE(readFile(file), bytes);
    // The same text without the last line end.
    QVERIFY(bytes.endsWith("\r\n"));
    // CluesText gives the file's bytes without the final CR LF; in the first row it ends in "Лес "
    // where the file ends in "Лес \r\n".
    QCOMPARE(cw.CluesText(), bytes.chopped(2));
    QCOMPARE(cw.FileName, QStringLiteral("kept.mcr"));
    QVERIFY(!cw.Modified);
}

void TestTextExport::exportReplacesTheFile()
{
    const QString file = dir.filePath(QStringLiteral("again.txt"));
    TCrossWord cw;
    fillList(cw.Nomera->Across, cw.Nomera->AcrossCount,
        { { 1, "Очень длинный вопрос, длиннее следующего" }, { 2, "Ещё один" } });
    QVERIFY(cw.ExportText(file));
    const QByteArray first = readFile(file);

    fillList(cw.Nomera->Across, cw.Nomera->AcrossCount, { { 1, "Коротко" } });
    QVERIFY(cw.ExportText(file));
    const QByteArray second = readFile(file);
    // A shorter second file shows that the old contents were truncated and not just overwritten
    // from the start.
    QVERIFY(second.size() < first.size());
    QCOMPARE(second, cp("По горизонтали:\r\n1. Коротко \r\nПо вертикали:\r\n\r\n"));
}

void TestTextExport::unwritableTargetIsReported()
{
    // A regular file used as a directory in the target path, so the export cannot create its file.
    const QString plain = dir.filePath(QStringLiteral("plain"));
    QFile file(plain);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    TCrossWord cw;
    QString error;
    QVERIFY(!cw.ExportText(plain + QStringLiteral("/clues.txt"), &error));
    // The same error text is expected even though the failure here is a file standing where a
    // directory should be.
    QCOMPARE(error, QStringLiteral("File not found"));
}

QTEST_GUILESS_MAIN(TestTextExport)
#include "tst_textexport.moc"
