// The web page writer: the key derivation against published vectors, what
// the page's data block carries for each choice of options and kind of
// crossword, texts that could end the script early, and the atomic write.

#include "htmlpage.h"
#include "savefile.h"
#include "testutil.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace testutil;

namespace {

// The fixture of the browser tests: answers зебра, зуб, берег, арфа, еда.
const QStringList Zebra = { QString::fromUtf8("зебра"), QString::fromUtf8("у#е#р"),
    QString::fromUtf8("б#р#ф"), QString::fromUtf8("##еда"), QString::fromUtf8("##г##") };

void makeZebra(TCrossWord &crossword)
{
    setGrid(crossword, Zebra);
    crossword.Kind = "mcr";
    crossword.Title = cp("Пробный");
    QVERIFY(crossword.AutoNumber(nullptr));
}

// A finished crossword as the solver has it: walls only, or the solver's
// letters, in Cells; the answers in Answers when the file carried them.
void makeFinished(TCrossWord &crossword, bool withAnswers, qint32 checkSum)
{
    makeZebra(crossword);
    memcpy(crossword.Answers, crossword.Cells, sizeof crossword.Cells);
    for (int col = 1; col <= crossword.Width; ++col) {
        for (int row = 1; row <= crossword.Height; ++row) {
            if (crossword.Cells[col][row] != WallCell) {
                crossword.Cells[col][row] = col == 1 ? codeOf(QChar(u'я')) : EmptyCell;
            }
        }
    }
    crossword.Kind = "crw";
    crossword.HasAnswers = withAnswers;
    crossword.CheckSum = checkSum;
}

QJsonObject dataOf(const QByteArray &page)
{
    const QByteArray open = "<script type=\"application/json\" id=\"puzzle\">";
    const qsizetype from = page.indexOf(open);
    const qsizetype to = page.indexOf("</script>", from);
    if (from < 0 || to < 0) {
        return QJsonObject();
    }
    return QJsonDocument::fromJson(page.mid(from + open.size(), to - from - open.size())).object();
}

QByteArray hashOf(const char *word, const QByteArray &id, const char *entry)
{
    return pbkdf2Sha256(QByteArray(word), id + ':' + entry, 50, 16)
        .toBase64(QByteArray::OmitTrailingEquals);
}

} // namespace

class TestHtmlPage : public QObject
{
    Q_OBJECT

private slots:
    void pbkdf2_data();
    void pbkdf2();
    void options_data();
    void options();
    void refusals_data();
    void refusals();
    void everyEntryHashed_data();
    void everyEntryHashed();
    void progressStops();
    void textsCannotEndTheScript();
    void failedWriteLeavesNothing();
};

void TestHtmlPage::pbkdf2_data()
{
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QByteArray>("salt");
    QTest::addColumn<int>("iterations");
    QTest::addColumn<QByteArray>("key");

    // RFC 7914, section 11.
    QTest::newRow("one round, two blocks")
        << QByteArray("passwd") << QByteArray("salt") << 1
        << QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                      "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
    QTest::newRow("80000 rounds")
        << QByteArray("Password") << QByteArray("NaCl") << 80000
        << QByteArray("4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
                      "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d");
    // Computed with Python's hashlib: a UTF-8 word as a page checks it, and a
    // key longer than the hash block, cut inside the second block.
    QTest::newRow("cyrillic, 16 bytes")
        << QString::fromUtf8("берег").toUtf8() << QByteArray("0123abcd:d2") << 5000
        << QByteArray("cca9395c94d715e22367817f4157456d");
    QTest::newRow("long key, 40 bytes")
        << QByteArray(100, 'k') << QByteArray("long key") << 3
        << QByteArray("65adddc1941972206e3ce25aa3afdc074f578c9ef4b4768d37219749f92d4c06"
                      "ec86a8c6cda28b59");
}

void TestHtmlPage::pbkdf2()
{
    QFETCH(QByteArray, password);
    QFETCH(QByteArray, salt);
    QFETCH(int, iterations);
    QFETCH(QByteArray, key);
    QCOMPARE(pbkdf2Sha256(password, salt, iterations, int(key.size() / 2)).toHex(), key);
}

void TestHtmlPage::options_data()
{
    QTest::addColumn<int>("kind"); // 0 working, 1 finished with answers, 2 without
    QTest::addColumn<bool>("withAnswers");
    QTest::addColumn<bool>("withCheckSum");
    QTest::addColumn<qint32>("checkSum"); // expected, -1 none
    QTest::addColumn<bool>("hashes");

    // The answers' checksum, column by column: з у б | е | б е р е г | р д | а р ф а.
    const qint32 sum = 8 * 1 + 20 * 2 + 2 * 3 + 6 * 4 + 2 * 5 + 6 * 6 + 17 * 7 + 6 * 8 + 4 * 9
        + 17 * 10 + 5 * 11 + 1 * 12 + 17 * 13 + 21 * 14 + 1 * 15;
    QTest::newRow("working, nothing") << 0 << false << false << -1 << false;
    QTest::newRow("working, check") << 0 << false << true << sum << true;
    QTest::newRow("working, answers") << 0 << true << false << -1 << false;
    // With the answers in the page, it checks against them: no hashes.
    QTest::newRow("working, both") << 0 << true << true << sum << false;
    QTest::newRow("finished with answers, check") << 1 << false << true << sum << true;
    QTest::newRow("finished with answers, answers") << 1 << true << false << -1 << false;
    QTest::newRow("finished without answers, stored checksum")
        << 2 << false << true << 1234 << false;
    QTest::newRow("finished without answers, nothing") << 2 << false << false << -1 << false;
}

void TestHtmlPage::options()
{
    QFETCH(int, kind);
    QFETCH(bool, withAnswers);
    QFETCH(bool, withCheckSum);
    QFETCH(qint32, checkSum);
    QFETCH(bool, hashes);

    TCrossWord crossword;
    if (kind == 0) {
        makeZebra(crossword);
    } else {
        makeFinished(crossword, kind == 1, kind == 1 ? 99 : 1234);
    }
    HtmlPageOptions options;
    options.WithAnswers = withAnswers;
    options.WithCheckSum = withCheckSum;
    options.Iterations = 50;
    QString error;
    const QByteArray page = htmlPage(crossword, options, &error);
    QVERIFY2(!page.isEmpty(), qPrintable(error));
    const QJsonObject data = dataOf(page);
    QCOMPARE(data.value("width").toInt(), 5);
    QCOMPARE(data.value("grid").toString(), QString("......#.#..#.#.##...##.##"));
    QCOMPARE(data.value("title").toString(), QString::fromUtf8("Пробный"));
    QCOMPARE(data.value("checkSum").toInt(-1), checkSum);
    QCOMPARE(data.contains("answers"), withAnswers);

    const QJsonArray across = data.value("across").toArray();
    const QJsonArray down = data.value("down").toArray();
    QCOMPARE(across.size(), 2);
    QCOMPARE(down.size(), 3);
    const QJsonArray food = across.at(1).toArray(); // 4 across starts at (3, 4)
    QCOMPARE(food.at(0).toInt(), 4);
    QCOMPARE(food.at(1).toInt(), 3);
    QCOMPARE(food.at(2).toInt(), 4);
    QCOMPARE(down.at(1).toArray().at(3).toString(), QString::fromUtf8("Верт 2"));
    const QByteArray id = data.value("id").toString().toLatin1();
    QCOMPARE(id.size(), 32);
    if (hashes) {
        QCOMPARE(across.at(0).toArray().at(4).toString().toLatin1(),
            hashOf("\xd0\xb7\xd0\xb5\xd0\xb1\xd1\x80\xd0\xb0", id, "a1")); // зебра
        QCOMPARE(down.at(1).toArray().at(4).toString().toLatin1(),
            hashOf("\xd0\xb1\xd0\xb5\xd1\x80\xd0\xb5\xd0\xb3", id, "d2")); // берег
    } else {
        QCOMPARE(across.at(0).toArray().size(), 4);
    }
    // No answer word in the page, whatever was chosen.
    for (const char *word : { "зебра", "зуб", "берег", "арфа", "еда" }) {
        QVERIFY2(!page.contains(word), word);
    }
}

void TestHtmlPage::refusals_data()
{
    QTest::addColumn<int>("kind"); // 0 unnumbered working, 2 finished without answers
    QTest::addColumn<bool>("withAnswers");
    QTest::addColumn<bool>("withCheckSum");
    QTest::addColumn<qint32>("storedCheckSum");
    QTest::addColumn<QString>("error");

    QTest::newRow("not numbered")
        << 0 << false << false << -1
        << QString::fromUtf8("Кроссворд не пронумерован: страницу можно сделать только из "
                             "пронумерованного кроссворда.");
    QTest::newRow("answers without answers")
        << 2 << true << false << 1234
        << QString::fromUtf8("В кроссворде нет ответов: страницу с ответами из него не сделать.");
    QTest::newRow("check without answers or checksum")
        << 2 << false << true << -1
        << QString::fromUtf8("В кроссворде нет ни ответов, ни контрольной суммы: страницу с "
                             "проверкой из него не сделать.");
    // A hole in the author's letters: a check by entry or a reveal would lie.
    const QString hole = QString::fromUtf8(
        "Слово 2 по вертикали не заполнено: страницу с проверкой или ответами из кроссворда "
        "не сделать.");
    QTest::newRow("check with a hole") << 3 << false << true << -1 << hole;
    QTest::newRow("answers with a hole") << 3 << true << false << -1 << hole;
}

void TestHtmlPage::refusals()
{
    QFETCH(int, kind);
    QFETCH(bool, withAnswers);
    QFETCH(bool, withCheckSum);
    QFETCH(qint32, storedCheckSum);
    QFETCH(QString, error);

    TCrossWord crossword;
    if (kind == 0) {
        setGrid(crossword, Zebra);
        crossword.Kind = "mcr";
    } else if (kind == 3) {
        makeZebra(crossword);
        crossword.Cells[3][5] = EmptyCell; // the last letter of 2 down
    } else {
        makeFinished(crossword, false, storedCheckSum);
    }
    HtmlPageOptions options;
    options.WithAnswers = withAnswers;
    options.WithCheckSum = withCheckSum;
    QTemporaryDir dir;
    const QString fileName = dir.filePath("page.html");
    QString text;
    QVERIFY(!saveHtmlPage(crossword, fileName, options, &text));
    QCOMPARE(text, error);
    QVERIFY(!QFile::exists(fileName));
}

void TestHtmlPage::everyEntryHashed_data()
{
    QTest::addColumn<int>("beyond"); // what the answer grid holds beyond the border

    QTest::newRow("read from a .crw file") << -1;
    QTest::newRow("nothing") << int(EmptyCell);
    QTest::newRow("letters kept from a larger crossword") << 1;
}

// Entries that end on the right or bottom edge were left without a hash when
// the answer grid held no wall beyond the border (as the .crw reader and
// Create() leave it): the page then called a wrong word right.
void TestHtmlPage::everyEntryHashed()
{
    QFETCH(int, beyond);

    TCrossWord crossword;
    makeFinished(crossword, true, -1);
    if (beyond < 0) {
        QTemporaryDir dir;
        const QString fileName = dir.filePath("zebra.crw");
        crossword.CheckSum = crossword.CalcCheckSum();
        QVERIFY(crossword.SaveToFile(fileName, 1));
        TCrossWord read;
        QVERIFY(read.LoadFromFile(fileName));
        QCOMPARE(read.Kind, QByteArray("crw"));
        QVERIFY(read.HasAnswers);
        read.Create(3, 3); // Create() keeps the answers; loading again must not care
        QVERIFY(read.LoadFromFile(fileName));
        QVERIFY(read.AutoNumber(nullptr));
        memcpy(crossword.Answers, read.Answers, sizeof read.Answers);
        memcpy(crossword.Cells, read.Cells, sizeof read.Cells);
    } else {
        for (int k = 0; k <= 6; ++k) {
            crossword.Answers[6][k] = quint8(beyond);
            crossword.Answers[k][6] = quint8(beyond);
        }
    }
    HtmlPageOptions options;
    options.WithCheckSum = true;
    options.Iterations = 50;
    QString error;
    const QByteArray page = htmlPage(crossword, options, &error);
    QVERIFY2(!page.isEmpty(), qPrintable(error));
    const QJsonObject data = dataOf(page);
    const QByteArray id = data.value("id").toString().toLatin1();
    const QJsonArray across = data.value("across").toArray();
    const QJsonArray down = data.value("down").toArray();
    const struct
    {
        QJsonArray list;
        int index;
        const char *word;
        const char *name;
    } expected[] = {
        { across, 0, "зебра", "a1" },
        { across, 1, "еда", "a4" },
        { down, 0, "зуб", "d1" },
        { down, 1, "берег", "d2" },
        { down, 2, "арфа", "d3" },
    };
    for (const auto &entry : expected) {
        QCOMPARE(entry.list.at(entry.index).toArray().at(4).toString().toLatin1(),
            hashOf(entry.word, id, entry.name));
    }
    const qint32 sum = 8 * 1 + 20 * 2 + 2 * 3 + 6 * 4 + 2 * 5 + 6 * 6 + 17 * 7 + 6 * 8 + 4 * 9
        + 17 * 10 + 5 * 11 + 1 * 12 + 17 * 13 + 21 * 14 + 1 * 15;
    QCOMPARE(data.value("checkSum").toInt(), sum);
}

// The progress callback is told of the hashes and can stop the writing.
void TestHtmlPage::progressStops()
{
    TCrossWord crossword;
    makeZebra(crossword);
    HtmlPageOptions options;
    options.WithCheckSum = true;
    options.Iterations = 200000;
    int calls = 0;
    QString error;
    const QByteArray page = htmlPage(crossword, options, &error, [&calls](int, int) {
        ++calls;
        return false; // stop at the first report
    });
    QVERIFY(page.isEmpty());
    QCOMPARE(calls, 1);
    QCOMPARE(error, QString::fromUtf8("Запись страницы прервана."));
}

void TestHtmlPage::textsCannotEndTheScript()
{
    TCrossWord crossword;
    makeZebra(crossword);
    crossword.Title = cp("</script><script>alert(1)</script> & <b>");
    crossword.Nomera->Down[1].Clue = cp("</SCRIPT> {{SCRIPT}} <!--");
    const QByteArray page = htmlPage(crossword, HtmlPageOptions());
    QCOMPARE(page.count("</script>"), 2); // the data block's and the script's own
    QVERIFY(!page.contains("</SCRIPT>"));
    QVERIFY(page.contains("<title>&lt;/script&gt;&lt;script&gt;alert(1)&lt;/script&gt; &amp; "
                          "&lt;b&gt;</title>"));
    const QJsonObject data = dataOf(page);
    QCOMPARE(data.value("title").toString(), QString("</script><script>alert(1)</script> & <b>"));
    QCOMPARE(data.value("down").toArray().at(0).toArray().at(3).toString(),
        QString("</SCRIPT> {{SCRIPT}} <!--"));
}

void TestHtmlPage::failedWriteLeavesNothing()
{
    TCrossWord crossword;
    makeZebra(crossword);
    QTemporaryDir dir;
    const QString fileName = dir.filePath("page.html");
    QString error;
    QVERIFY(saveHtmlPage(crossword, fileName, HtmlPageOptions(), &error));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray first = file.readAll();
    file.close();
    QVERIFY(first.startsWith("<!DOCTYPE html>"));

    // A folder in the file's place and a missing folder are refused with a
    // message; nothing is left behind.
    QVERIFY(QDir(dir.path()).mkdir("folder.html"));
    QVERIFY(!saveHtmlPage(crossword, dir.filePath("folder.html"), HtmlPageOptions(), &error));
    QVERIFY(!error.isEmpty());
    error.clear();
    QVERIFY(!saveHtmlPage(crossword, dir.filePath("missing/page.html"), HtmlPageOptions(), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "page.html" });
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), first);
    file.close();

    // A sync that fails keeps the page that was there (it used to pass
    // unseen, the old page replaced).
    const FileSyncFunction previous = setFileSyncFunction([](int) {
        errno = EIO;
        return -1;
    });
    HtmlPageOptions other;
    other.WithAnswers = true;
    const bool written = saveHtmlPage(crossword, fileName, other, &error);
    setFileSyncFunction(previous);
    QVERIFY(!written);
    QCOMPARE(error, QStringLiteral("I/O error 5"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), first);
}

QTEST_GUILESS_MAIN(TestHtmlPage)
#include "tst_htmlpage.moc"
