// ipuz files: round trips through the writer and the reader, the files that
// must be refused (each with its message, the open crossword left as it was),
// a file in the style other tools write, the ipuz checksum, and the required
// fields and their types in what the program writes.

#include "convert.h"
#include "ipuz.h"
#include "testutil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <sys/stat.h>

using namespace testutil;

namespace {

QString utf(const char *text)
{
    return QString::fromUtf8(text);
}

// A 4 x 3 working crossword, numbered, with Cyrillic clues and a title:
// across 1 дом, 3 ар, 5 ежик; down 1 дае, 2 мар, 4 рк.
const QStringList Fixture = { "дом#", "а#ар", "ежик" };

std::unique_ptr<TCrossWord> workingFixture()
{
    auto cw = std::make_unique<TCrossWord>();
    setGrid(*cw, Fixture);
    if (!cw->AutoNumber(nullptr)) {
        return nullptr;
    }
    for (int i = 1; i <= cw->Nomera->AcrossCount; ++i) {
        cw->Nomera->Across[i].Clue = cp("Жилище, «кавычки» и ё") + QByteArray::number(i);
    }
    for (int i = 1; i <= cw->Nomera->DownCount; ++i) {
        cw->Nomera->Down[i].Clue = cp("Вниз №") + QByteArray::number(i);
    }
    cw->Title = cp("Пробный кроссворд");
    return cw;
}

QJsonObject jsonOf(const QByteArray &bytes)
{
    return QJsonDocument::fromJson(bytes).object();
}

// An ipuz text from a JSON literal written with single quotes.
QByteArray json(const char *utf8)
{
    return QByteArray(utf8).replace('\'', '"');
}

// A small valid file other tools could write; the refusal table spoils it.
const char *const Base = R"({'version':'http://ipuz.org/v2','kind':['http://ipuz.org/crossword#1'],
'dimensions':{'width':3,'height':2},
'puzzle':[[1,2,3],[4,0,0]],
'solution':[['Д','А','Р'],['А','Д','А']],
'clues':{'Across':[[1,'a1'],[4,'a4']],'Down':[[1,'d1'],[2,'d2'],[3,'d3']]}})";

// Base with one piece replaced; the piece must be there.
QByteArray spoiled(const char *from, const char *to)
{
    QByteArray file = json(Base);
    const QByteArray f = json(from);
    if (!file.contains(f)) {
        qFatal("fixture lacks %s", from);
    }
    return file.replace(f, json(to));
}

// The program's checksum of a letter grid.
qint32 checkSumOf(const QStringList &rows)
{
    TCrossWord cw;
    setGrid(cw, rows);
    return cw.CalcCheckSum();
}

// Base with the program's own checksum field.
QByteArray withOwnChecksum(const QByteArray &file, qint32 sum)
{
    QByteArray out = file;
    return out.replace(json("'version'"),
        "\"" + QByteArray(IpuzExtensionPrefix) + "checksum\":" + QByteArray::number(sum)
            + json(",'version'"));
}

const char *const NullTextNotice = "вопросы или название без текста (null) оставлены пустыми";
const char *const YoNotice = "буква Ё прочитана как Е";
const char *const PartialNotice = "ответы неполные: кроссворд открыт без ответов";
const char *const ChecksumNotice = "контрольная сумма не совпадала с ответами и пересчитана";

} // namespace

class TestIpuz : public QObject
{
    Q_OBJECT

private slots:
    void roundTripFinished_data();
    void roundTripFinished();
    void roundTripWorking();
    void writtenFields();
    void requiredFieldsAndTypes();
    void refused_data();
    void refused();
    void readNotes_data();
    void readNotes();
    void hostileTextsRoundTrip();
    void checksumVariants_data();
    void checksumVariants();
    void otherToolsStyle();
    void droppedReportedOnce();
    void checksumOnly();
    void checksumHash();
    void fileDispatch();
};

// Made finished with the given choices, then possibly solved in part and
// marked, the crossword written as ipuz and read back is the same crossword:
// its finished file bytes (grid, answers, clues, marks, title, checksum and
// kind) are equal.
void TestIpuz::roundTripFinished_data()
{
    QTest::addColumn<bool>("answers");
    QTest::addColumn<bool>("checksum");
    QTest::addColumn<bool>("solverLetters");
    QTest::addColumn<bool>("marks");
    for (int bits = 0; bits < 16; ++bits) {
        const bool a = bits & 1;
        const bool c = bits & 2;
        const bool s = bits & 4;
        const bool m = bits & 8;
        QTest::addRow("answers=%d checksum=%d solver=%d marks=%d", a, c, s, m) << a << c << s << m;
    }
}

void TestIpuz::roundTripFinished()
{
    QFETCH(bool, answers);
    QFETCH(bool, checksum);
    QFETCH(bool, solverLetters);
    QFETCH(bool, marks);
    auto work = workingFixture();
    QVERIFY(work);
    int mode = 0;
    QVERIFY(makeFinished(*work, { answers, checksum }, mode));
    QCOMPARE(mode, 1);

    // The solver's document, as the window has it after opening the .crw.
    TCrossWord solver;
    QVERIFY(solver.LoadFromBytes(work->SaveToBytes(1)));
    if (solverLetters) {
        solver.SetCell(1, 1, codeOf(QChar(0x0434)), nullptr); // д
        solver.SetCell(3, 3, codeOf(QChar(0x0438)), nullptr); // и
        QVERIFY(solver.SolverEntered);
    }
    if (marks) {
        solver.Nomera->Across[2].Mark = 1;
        solver.Nomera->Down[1].Mark = 2;
    }
    const int solverMode = solver.SolverEntered ? 2 : 1;
    const QByteArray expected = solver.SaveToBytes(solverMode);

    IpuzExtras extras;
    TCrossWord back;
    QString error;
    QVERIFY2(loadIpuz(back, ipuzBytes(solver, solverMode), &error, &extras), qPrintable(error));
    QCOMPARE(back.Kind, QByteArray("crw"));
    QCOMPARE(back.SolverEntered, solver.SolverEntered);
    QCOMPARE(back.HasAnswers, answers);
    QCOMPARE(back.CheckSum, solver.CheckSum);
    QCOMPARE(back.SaveToBytes(solverMode), expected);
    QVERIFY(extras.dropped.isEmpty());

    // The file made straight from the working crossword reads back the same.
    TCrossWord direct;
    QVERIFY(loadIpuz(direct, ipuzBytes(*work, 1), &error));
    QCOMPARE(direct.SaveToBytes(1), work->SaveToBytes(1));
}

// mcr -> ipuz (with the answers) -> mcr gives the working file back.
void TestIpuz::roundTripWorking()
{
    auto work = workingFixture();
    QVERIFY(work);
    work->Nomera->Down[2].Mark = 1;
    const QByteArray original = work->SaveToBytes(0);
    int mode = 0;
    QVERIFY(makeFinished(*work, { 1, 1 }, mode));
    TCrossWord back;
    QString error;
    QVERIFY2(loadIpuz(back, ipuzBytes(*work, mode), &error), qPrintable(error));
    makeWorking(back);
    QCOMPARE(back.SaveToBytes(0), original);
}

void TestIpuz::writtenFields()
{
    auto work = workingFixture();
    QVERIFY(work);
    int mode = 0;
    QVERIFY(makeFinished(*work, { 1, 1 }, mode));
    const QByteArray bytes = ipuzBytes(*work, mode);
    const QJsonObject root = jsonOf(bytes);
    QCOMPARE(root.value("kind").toArray(), QJsonArray { "http://ipuz.org/crossword#1" });
    QCOMPARE(root.value("version").toString(), QStringLiteral("http://ipuz.org/v2"));
    QCOMPARE(root.value("block").toString(), QStringLiteral("#"));
    QCOMPARE(root.value("empty").toString(), QStringLiteral("0"));
    QCOMPARE(root.value("charset").toString(), utf("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЬЫЪЭЮЯ"));
    QCOMPARE(root.value("title").toString(), utf("Пробный кроссворд"));
    // Numbers at entry starts, 0 for the other white cells, "#" for walls.
    const QJsonArray puzzle = root.value("puzzle").toArray();
    QCOMPARE(puzzle.at(0).toArray(), (QJsonArray { 1, 0, 2, "#" }));
    QCOMPARE(puzzle.at(1).toArray(), (QJsonArray { 0, "#", 3, 4 }));
    QCOMPARE(puzzle.at(2).toArray(), (QJsonArray { 5, 0, 0, 0 }));
    // Upper-case Cyrillic letters, never transliterated.
    QCOMPARE(root.value("solution").toArray().at(2).toArray(),
        (QJsonArray { utf("Е"), utf("Ж"), utf("И"), utf("К") }));
    QCOMPARE(root.value("clues").toObject().value("Across").toArray().at(0).toArray(),
        (QJsonArray { 1, utf("Жилище, «кавычки» и ё1") }));
    QVERIFY(bytes.contains(utf("Жилище").toUtf8()));
    // The ipuz checksum: salt, then the hash of the solution with the salt.
    const QJsonArray checksum = root.value("checksum").toArray();
    QCOMPARE(checksum.size(), 2);
    QCOMPARE(
        checksum.at(1).toString(), ipuzChecksumHash(utf("ДОМААРЕЖИК"), checksum.at(0).toString()));
    QCOMPARE(
        root.value(QLatin1String(IpuzExtensionPrefix) + "checksum").toInt(), work->CalcCheckSum());
    QVERIFY(!root.contains("saved"));

    // Without the choices neither solution nor checksums go out.
    auto bare = workingFixture();
    QVERIFY(makeFinished(*bare, {}, mode));
    const QJsonObject plain = jsonOf(ipuzBytes(*bare, mode));
    QVERIFY(!plain.contains("solution"));
    QVERIFY(!plain.contains("checksum"));
    QCOMPARE(plain.value(QLatin1String(IpuzExtensionPrefix) + "checksum").toInt(), -1);
    QVERIFY(!bytes.isEmpty() && ipuzBytes(*work, mode) == bytes);
}

// The fields the ipuz format requires and the types it gives them, checked on
// a file with everything in it: version and kind, and for a crossword the
// dimensions and the puzzle; CrosswordValues in solution and saved; clues as
// [number, text].
void TestIpuz::requiredFieldsAndTypes()
{
    auto work = workingFixture();
    QVERIFY(work);
    int mode = 0;
    QVERIFY(makeFinished(*work, { 1, 1 }, mode));
    TCrossWord solver;
    QVERIFY(solver.LoadFromBytes(work->SaveToBytes(1)));
    solver.SetCell(2, 1, codeOf(QChar(0x043E)), nullptr);
    solver.Nomera->Across[1].Mark = 2;
    const QJsonObject root = jsonOf(ipuzBytes(solver, 2));

    QVERIFY(root.value("version").isString());
    QVERIFY(root.value("version").toString().startsWith("http://ipuz.org/v"));
    QVERIFY(root.value("kind").isArray());
    for (const QJsonValue &kind : root.value("kind").toArray()) {
        QVERIFY(kind.isString());
    }
    const QJsonObject dimensions = root.value("dimensions").toObject();
    QVERIFY(dimensions.value("width").isDouble());
    QVERIFY(dimensions.value("height").isDouble());
    const int width = dimensions.value("width").toInt();
    const int height = dimensions.value("height").toInt();
    for (const char *grid : { "puzzle", "solution", "saved" }) {
        const QJsonArray rows = root.value(grid).toArray();
        QCOMPARE(rows.size(), height);
        for (const QJsonValue &row : rows) {
            QVERIFY(row.isArray());
            QCOMPARE(row.toArray().size(), width);
            for (const QJsonValue &cell : row.toArray()) {
                // LabeledCell / CrosswordValue: a number, or a string.
                QVERIFY2(cell.isDouble() || cell.isString(), grid);
                if (cell.isString() && cell.toString() != "#") {
                    QCOMPARE(cell.toString().size(), 1);
                    QVERIFY(cell.toString().at(0).isUpper());
                }
            }
        }
    }
    const QJsonObject clues = root.value("clues").toObject();
    QCOMPARE(clues.keys(), (QStringList { "Across", "Down" }));
    for (const QJsonValue &list : clues) {
        for (const QJsonValue &clue : list.toArray()) {
            QCOMPARE(clue.toArray().size(), 2);
            QVERIFY(clue.toArray().at(0).isDouble());
            QVERIFY(clue.toArray().at(1).isString());
        }
    }
    QVERIFY(root.value("title").isString());
    QVERIFY(root.value("block").isString());
    QVERIFY(root.value("empty").isString());
    QVERIFY(root.value("charset").isString());
    for (const QJsonValue &value : root.value("checksum").toArray()) {
        QVERIFY(value.isString());
    }
    // Every field of the program's own is namespaced.
    for (const QString &key : root.keys()) {
        static const QStringList standard = { "version", "kind", "dimensions", "puzzle", "solution",
            "saved", "clues", "title", "block", "empty", "charset", "checksum" };
        QVERIFY2(standard.contains(key) || key.startsWith(QLatin1String(IpuzExtensionPrefix)),
            qPrintable(key));
    }
}

void TestIpuz::refused_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");
    const QByteArray base = json(Base);
    auto with = spoiled;
    QTest::newRow("invalid JSON") << base.left(base.size() - 3) << utf("неверный JSON");
    QTest::newRow("not an object") << QByteArray("[1,2]") << utf("неверный JSON");
    QTest::newRow("not a crossword") << with("crossword#1", "sudoku#1") << utf("не кроссворд ipuz");
    QTest::newRow("too narrow") << with("'width':3", "'width':1") << utf("вне пределов 2..64");
    QTest::newRow("too tall") << with("'height':2", "'height':65") << utf("вне пределов 2..64");
    QTest::newRow("ragged") << with("[4,0,0]", "[4,0]") << utf("не прямоугольная");
    QTest::newRow("shaped grid") << with("[4,0,0]", "[4,0,null]") << utf("фигурная сетка");
    QTest::newRow("bars") << with("[4,0,0]", "[4,{'cell':0,'style':{'barred':'R'}},0]")
                          << utf("черты между");
    QTest::newRow("latin letter") << with("['А','Д','А']", "['А','D','А']")
                                  << utf("буква «D» (клетка в строке 2, столбце 2)");
    QTest::newRow("rebus") << with("['А','Д','А']", "['А','ДА','А']")
                           << utf("несколько букв в одной клетке");
    QTest::newRow("clue outside 1251") << with(
        "'a4'", "'снег ❄'") << utf("вопрос 4 по горизонтали содержит знаки вне кодировки 1251");
    QTest::newRow("title outside 1251")
        << with("'version'", "'title':'漢字','version'") << utf("название содержит знаки");
    QTest::newRow("numbering differs in a clue") << with("[4,'a4']",
        "[5,'a4']") << utf("вопрос 5 по горизонтали не совпадает с нумерацией программы");
    QTest::newRow("numbering differs in the grid")
        << with("[[1,2,3]", "[[1,2,7]") << utf("номер 7 (клетка в строке 1, столбце 3)");
    QTest::newRow("clue missing") << with(",[3,'d3']", "") << utf("нет вопроса 3 по вертикали");
    QTest::newRow("unknown direction")
        << with("'Down':", "'Diagonal':") << utf("направление вопросов «Diagonal»");
    // Numbers far outside int are refused before any conversion.
    QTest::newRow("width 1e300") << with("'width':3", "'width':1e300") << utf("вне пределов 2..64");
    QTest::newRow("clue number -1e300")
        << with("[4,'a4']", "[-1e300,'a4']") << utf("вопрос 2 по горизонтали без номера");
    QTest::newRow("clue of no text")
        << with("'a4'", "{'text':'a4'}") << utf("вопрос 4 по горизонтали не текст");
    QTest::newRow("title of no text")
        << with("'version'", "'title':true,'version'") << utf("название не текст");
}

// Files that open, with what the reading changed or left out said: the
// answers and the checksum they give, the title and first clue as plain
// text, the dropped fields and the notes on changes.
void TestIpuz::readNotes_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("answers");
    QTest::addColumn<qint32>("checkSum");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("clue"); // 1 across
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QStringList>("changed");
    const QByteArray base = json(Base);
    const qint32 sum = checkSumOf({ utf("дар"), utf("ада") });
    const qint32 edited = checkSumOf({ utf("даб"), utf("ада") });
    QTest::newRow("plain") << base << true << sum << QString() << "a1" << QStringList()
                           << QStringList();
    QTest::newRow("kind with https")
        << spoiled("'http://ipuz.org/crossword#1'", "'https://ipuz.org/crossword#1'") << true << sum
        << QString() << "a1" << QStringList() << QStringList();
    QTest::newRow("own checksum agrees") << withOwnChecksum(base, sum) << true << sum << QString()
                                         << "a1" << QStringList() << QStringList();
    QTest::newRow("own checksum -1: published without one")
        << withOwnChecksum(base, -1) << true << -1 << QString() << "a1" << QStringList()
        << QStringList();
    QTest::newRow("solution edited under the own checksum")
        << withOwnChecksum(spoiled("['Д','А','Р']", "['Д','А','Б']"), sum) << true << edited
        << QString() << "a1" << QStringList() << QStringList { utf(ChecksumNotice) };
    QTest::newRow("solution with an empty string")
        << spoiled("['А','Д','А']", "['А','','А']") << false << -1 << QString() << "a1"
        << QStringList() << QStringList { utf(PartialNotice) };
    QTest::newRow("solution with null, own checksum kept")
        << withOwnChecksum(spoiled("['А','Д','А']", "['А',null,'А']"), sum) << false << sum
        << QString() << "a1" << QStringList() << QStringList { utf(PartialNotice) };
    QTest::newRow("Ё in the solution") << spoiled("['Д','А','Р']", "['Д','Ё','Р']") << true
                                       << checkSumOf({ utf("дер"), utf("ада") }) << QString()
                                       << "a1" << QStringList() << QStringList { utf(YoNotice) };
    QTest::newRow("ё in saved, twice")
        << spoiled("'clues'", "'saved':[['ё','ё',0],[0,0,0]],'clues'") << true << sum << QString()
        << "a1" << QStringList() << QStringList { utf(YoNotice) };
    QTest::newRow("HTML in title and clue")
        << spoiled("'a1'", "'<b>Жир</b>&nbsp;&amp; &lt;кит&gt;<br/>a &lt b AT&T &#1105;&#x451;'")
               .replace(json("'version'"), json("'title':'<i>Тест</i> &laquo;1&raquo;','version'"))
        << true << sum << utf("Тест «1»") << utf("Жир\u00a0& <кит> a &lt b AT&T ёё")
        << QStringList() << QStringList();
    QTest::newRow("clue and title as numbers")
        << spoiled("'a1'", "1984").replace(json("'version'"), json("'title':2024,'version'"))
        << true << sum << "2024"
        << "1984" << QStringList() << QStringList();
    QTest::newRow("null clue") << spoiled("'a1'", "null") << true << sum << QString() << QString()
                               << QStringList() << QStringList { utf(NullTextNotice) };
    QTest::newRow("null title") << spoiled("'version'", "'title':null,'version'") << true << sum
                                << QString() << "a1" << QStringList()
                                << QStringList { utf(NullTextNotice) };
    QTest::newRow("dropped fields of the file and its clues")
        << spoiled("[[1,'a1'],[4,'a4']]",
               "[{'number':1,'clue':'a1','enumeration':'3','hints':['h'],'image':'i.png'},"
               "{'number':4,'clue':'a4','continued':[{'direction':'Down','number':1}],"
               "'x-tool':1}]")
               .replace(json("'version'"),
                   json("'origin':'x','fakeclues':true,'clueplacement':'before',"
                        "'enumeration':true,'com.example:rating':5,'author':null,'version'"))
        << true << sum << QString() << "a1"
        << QStringList { utf("расположение вопросов"), utf("поле «com.example:rating»"),
               utf("длины слов"), utf("ложные вопросы"), utf("источник"), utf("картинки"),
               utf("подсказки"), utf("продолжения вопросов"), utf("поле вопросов «x-tool»") }
        << QStringList();
}

void TestIpuz::readNotes()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, answers);
    QFETCH(qint32, checkSum);
    QFETCH(QString, title);
    QFETCH(QString, clue);
    QFETCH(QStringList, dropped);
    QFETCH(QStringList, changed);
    TCrossWord cw;
    IpuzExtras extras;
    QString error;
    QVERIFY2(loadIpuz(cw, file, &error, &extras), qPrintable(error));
    QCOMPARE(cw.HasAnswers, answers);
    QCOMPARE(cw.CheckSum, checkSum);
    QCOMPARE(fromCp1251(cw.Title), title);
    QCOMPARE(fromCp1251(cw.Nomera->Across[1].Clue), clue);
    QStringList sortedDropped = extras.dropped;
    sortedDropped.sort();
    dropped.sort();
    QCOMPARE(sortedDropped, dropped);
    QCOMPARE(extras.changed, changed);
    if (!answers) {
        for (int col = 1; col <= cw.Width; ++col) {
            QCOMPARE(cw.Answers[col][2], quint8(0));
        }
    }
}

// Texts that are plain in the program but special in ipuz: byte 0x98 (no
// character in code page 1251), "<", ">" and "&", and text that looks like
// an entity. What the program writes it reads back, byte for byte, and the
// markup characters go out as entities.
void TestIpuz::hostileTextsRoundTrip()
{
    auto work = workingFixture();
    QVERIFY(work);
    work->Title = QByteArray("a\x98"
                             "b <i>&amp;</i>");
    work->Nomera->Across[1].Clue = QByteArray("x\x98 < y & z > &lt; &#65; <b>");
    work->Nomera->Down[1].Clue = QByteArray(255, '\x98');
    int mode = 0;
    QVERIFY(makeFinished(*work, { 1, 1 }, mode));
    const QByteArray bytes = ipuzBytes(*work, mode);
    const QJsonObject root = jsonOf(bytes);
    QCOMPARE(root.value("title").toString(),
        QString::fromUtf8("a\xC2\x98"
                          "b &lt;i&gt;&amp;amp;&lt;/i&gt;"));
    TCrossWord back;
    QString error;
    QVERIFY2(loadIpuz(back, bytes, &error), qPrintable(error));
    QCOMPARE(back.SaveToBytes(1), work->SaveToBytes(1));
}

// The ipuz checksum of another tool: its hash taken of the letters alone or
// with a "#" for each wall; either tells the right solution.
void TestIpuz::checksumVariants_data()
{
    QTest::addColumn<QString>("hashed");
    QTest::newRow("walls left out") << utf("ДАН");
    QTest::newRow("a # for each wall") << utf("ДАН#");
}

void TestIpuz::checksumVariants()
{
    QFETCH(QString, hashed);
    const QByteArray file
        = json("{'version':'http://ipuz.org/v2','kind':['http://ipuz.org/crossword#1'],"
               "'dimensions':{'width':2,'height':2},'puzzle':[[1,0],[0,'#']],"
               "'clues':{'Across':[[1,'a']],'Down':[[1,'d']]},'checksum':['s','")
        + ipuzChecksumHash(hashed, QStringLiteral("s")).toLatin1() + json("']}");
    TCrossWord cw;
    IpuzExtras extras;
    QString error;
    QVERIFY2(loadIpuz(cw, file, &error, &extras), qPrintable(error));
    QVERIFY(!ipuzSolved(cw, extras.checksum));
    cw.SetCell(1, 1, codeOf(utf("д").at(0)), nullptr);
    cw.SetCell(2, 1, codeOf(utf("а").at(0)), nullptr);
    cw.SetCell(1, 2, codeOf(utf("н").at(0)), nullptr);
    QVERIFY(ipuzSolved(cw, extras.checksum));
    cw.SetCell(1, 2, codeOf(utf("т").at(0)), nullptr);
    QVERIFY(!ipuzSolved(cw, extras.checksum));
}

void TestIpuz::refused()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    auto open = workingFixture();
    QVERIFY(open);
    open->Nomera->Across[1].Mark = 1;
    const QByteArray before = open->SaveToBytes(0);
    QString error;
    QVERIFY(!loadIpuz(*open, file, &error));
    QVERIFY2(error.contains(message), qPrintable(error));
    QCOMPARE(open->SaveToBytes(0), before);
    QCOMPARE(open->Kind, QByteArray("mcr"));
}

// Lower-case letters, "ё", numbers as strings, clues as objects, the usual
// metadata: it opens, in the solver, with check and give-up working.
void TestIpuz::otherToolsStyle()
{
    const QByteArray file = json(R"({
  'version': 'http://ipuz.org/v2',
  'kind': ['http://ipuz.org/crossword#1'],
  'author': 'Некто', 'copyright': '2024', 'notes': 'для теста',
  'dimensions': {'width': '3', 'height': '3'},
  'puzzle': [['1', '2', '#'], ['3', 0, '4'], ['#', '5', 0]],
  'solution': [['ё', 'ж', '#'], ['л', 'е', 'с'], ['#', 'н', 'о']],
  'clues': {
    'Across': [{'number': '1', 'clue': 'Колючий зверёк'}, {'number': 3, 'clue': 'Много деревьев'},
               {'number': '5', 'clue': 'Союз'}],
    'Down': [{'number': 1, 'clue': 'Хвойное дерево'}, {'number': '2', 'clue': 'Жена'},
             {'number': 4, 'clue': 'Отрицание'}]
  }
})");
    TCrossWord cw;
    IpuzExtras extras;
    QString error;
    QVERIFY2(loadIpuz(cw, file, &error, &extras), qPrintable(error));
    QCOMPARE(cw.Kind, QByteArray("crw"));
    QVERIFY(cw.Numbered);
    QVERIFY(cw.HasAnswers);
    QCOMPARE(gridOf(cw), (QStringList { "..#", "...", "#.." }));
    cw.ShowAnswers(nullptr);
    QCOMPARE(gridOf(cw), (QStringList { utf("еж#"), utf("лес"), utf("#но") }));
    QCOMPARE(cw.CalcCheckSum(), cw.CheckSum);
    QCOMPARE(cw.Nomera->AcrossCount, quint16(3));
    QCOMPARE(fromCp1251(cw.Nomera->Across[1].Clue), utf("Колючий зверёк"));
    QCOMPARE(cw.Nomera->Down[2].Number, quint16(2));
    QCOMPARE(fromCp1251(cw.Nomera->Down[2].Clue), utf("Жена"));
    QCOMPARE(
        extras.dropped, (QStringList { utf("автор"), utf("авторские права"), utf("примечания") }));
}

void TestIpuz::droppedReportedOnce()
{
    QByteArray file = json(Base);
    file.replace(json("[[1,2,3]"),
        json("[[{'cell':1,'style':{'shapebg':'circle'}},{'cell':2,'style':{'shapebg':'circle'}},"
             "3]"));
    file.replace(json("'version'"), json("'styles':{},'notes':'n','annotation':'a','version'"));
    TCrossWord cw;
    IpuzExtras extras;
    QString error;
    QVERIFY2(loadIpuz(cw, file, &error, &extras), qPrintable(error));
    QCOMPARE(extras.dropped, (QStringList { utf("примечания"), utf("стили"), utf("кружки") }));
}

// A file with an ipuz checksum and no solution: no answers, no checksum of
// the program's own, but the ipuz checksum tells a right solution, and a
// later save writes it back.
void TestIpuz::checksumOnly()
{
    QByteArray file = json(Base);
    file.replace(json("'solution':[['Д','А','Р'],['А','Д','А']],"),
        json("'checksum':['соль','") + ipuzChecksumHash(utf("ДАРАДА"), utf("соль")).toLatin1()
            + json("'],"));
    TCrossWord cw;
    IpuzExtras extras;
    QString error;
    QVERIFY2(loadIpuz(cw, file, &error, &extras), qPrintable(error));
    QVERIFY(!cw.HasAnswers);
    QCOMPARE(cw.CheckSum, -1);
    QCOMPARE(extras.checksum.size(), 2);
    QVERIFY(!ipuzSolved(cw, extras.checksum));
    const char *letters = "дарада";
    int i = 0;
    for (int row = 1; row <= 2; ++row) {
        for (int col = 1; col <= 3; ++col) {
            cw.SetCell(quint8(col), quint8(row), codeOf(utf(letters).at(i++)), nullptr);
        }
    }
    QVERIFY(ipuzSolved(cw, extras.checksum));
    cw.SetCell(3, 2, codeOf(QChar(0x0431)), nullptr);
    QVERIFY(!ipuzSolved(cw, extras.checksum));
    const QJsonObject saved = jsonOf(ipuzBytes(cw, 2, &extras));
    QCOMPARE(saved.value("checksum").toArray(), QJsonArray::fromStringList(extras.checksum));
}

void TestIpuz::checksumHash()
{
    // SHA-1 of the UTF-8 bytes of "ДАНЕТсоль", worked out independently.
    QCOMPARE(ipuzChecksumHash(utf("ДАНЕТ"), utf("соль")),
        QStringLiteral("b0c1d2af3af22cb047765510316afc87a18e1cac"));
}

// The one reader for every crossword file picks ipuz by extension or content.
void TestIpuz::fileDispatch()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto work = workingFixture();
    QVERIFY(work);
    int mode = 0;
    QVERIFY(makeFinished(*work, { 1, 0 }, mode));
    const QString ipuzName = dir.filePath("a.json");
    QVERIFY(saveIpuz(*work, ipuzName, mode));
    const QString crwName = dir.filePath("a.crw");
    QVERIFY(work->SaveToFile(crwName, 1));
    TCrossWord cw;
    QString error;
    bool isIpuz = false;
    QVERIFY(loadCrosswordFile(cw, ipuzName, &error, nullptr, &isIpuz));
    QVERIFY(isIpuz);
    QVERIFY(loadCrosswordFile(cw, crwName, &error, nullptr, &isIpuz));
    QVERIFY(!isIpuz);
    const QString broken = dir.filePath("b.ipuz");
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\xEF\xBB\xBF{\"kind\": 3}");
    file.close();
    QVERIFY(!loadCrosswordFile(cw, broken, &error));
    QVERIFY2(error.contains(utf("не кроссворд ipuz")), qPrintable(error));
    QVERIFY(!loadCrosswordFile(cw, dir.filePath("missing.ipuz"), &error));
    QCOMPARE(error, QStringLiteral("File not found"));

    // The window opens files this way: a FIFO is refused at once instead
    // of blocking the open, with either file name.
    for (const char *name : { "pipe.ipuz", "pipe.crw" }) {
        const QString fifo = dir.filePath(QLatin1String(name));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(!loadCrosswordFile(cw, fifo, &error));
        QCOMPARE(error, QStringLiteral("File access denied"));
    }
}

QTEST_GUILESS_MAIN(TestIpuz)
#include "tst_ipuz.moc"
