// ipuz files in the window: opening one (in the solver, what was dropped said
// once, a refused file leaving the crossword as it was), the check through an
// ipuz checksum, and the solver's save writing ipuz back.

#include "ipuz.h"
#include "uifixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using namespace testutil;

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// 3 x 2, all white: across 1, 4; down 1, 2, 3. Solution ДАР / АДА.
QByteArray ipuzFile(const QByteArray &extra)
{
    return QByteArray(
               "{\"version\":\"http://ipuz.org/v2\",\"kind\":[\"http://ipuz.org/crossword#1\"],\n"
               "        \"dimensions\":{\"width\":3,\"height\":2},\"puzzle\":[[1,2,3],[4,0,0]],")
        + extra
        + ",\"clues\":{\"Across\":[[1,\"a1\"],[4,\"a4\"]],\"Down\":[[1,\"d1\"],[2,\"d2\"],[3,"
          "\"d3\"]]}}";
}

} // namespace

class TestUiIpuz : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }
    void openInSolver();
    void refusedKeepsCrossword_data();
    void refusedKeepsCrossword();
    void changesSaid();
    void checkThroughIpuzChecksum();

private:
    QTemporaryDir dir;
};

void TestUiIpuz::openInSolver()
{
    const QString name = dir.filePath("open.ipuz");
    QVERIFY(writeFile(name,
        ipuzFile("\"author\":\"A\",\"copyright\":\"C\",\"solution\":[[\"Д\",\"А\",\"Р\"],[\"А\","
                 "\"Д\",\"А\"]]")));
    TWindowFixture f(QString(), false);
    f.Prompts.OpenAnswers << name;
    f->SpeedButton7Click();
    QCOMPARE(f.CrossWord().Kind, QByteArray("crw"));
    QVERIFY(f->Panel3->isVisibleTo(f.Form.get()));
    QVERIFY(f->SpeedButton11->isEnabled());
    QVERIFY(f->SpeedButton14->isEnabled());
    QCOMPARE(f.Prompts.Messages.size(), 1);
    QVERIFY(f.Prompts.Messages.first().contains(QString::fromUtf8("автор, авторские права")));

    // The solver's save of a crossword from ipuz writes ipuz to that file.
    f.CrossWord().SetCell(1, 1, codeOf(QChar(0x0434)), nullptr);
    f->SpeedButton10Click(f->SpeedButton10);
    const QJsonObject saved = QJsonDocument::fromJson(fileBytes(name)).object();
    QVERIFY(saved.contains("saved"));
    QVERIFY(saved.contains("solution"));

    // Save as offers ipuz first, under the file's name.
    f.Prompts.SaveAnswers << QString();
    f->SpeedButton10Click(f->SpeedButton16);
    QCOMPARE(f->SaveDialog1.FileName, QStringLiteral("open.ipuz"));
    QVERIFY(f->SaveDialog1.Filter.startsWith(QString::fromUtf8("Кроссворды ipuz|*.ipuz|")));
}

// A refused ipuz file, by the open command or named at start: the message
// names the file and the cause, in Russian, and the crossword stays.
void TestUiIpuz::refusedKeepsCrossword_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<QString>("cause");
    const QByteArray latin = ipuzFile("\"solution\":[[\"Д\",\"А\",\"R\"],[\"А\",\"Д\",\"А\"]]");
    QTest::newRow("latin letter") << latin << false << QString::fromUtf8("буква «R»");
    QTest::newRow("latin letter, named at start")
        << latin << true << QString::fromUtf8("буква «R»");
    QTest::newRow("broken JSON") << QByteArray("{\"kind\": [tru]}") << false
                                 << QString::fromUtf8("неверный JSON (недопустимое значение");
    QTest::newRow("deep nesting") << QByteArray(2000, '[') << false
                                  << QString::fromUtf8("слишком глубокая вложенность");
}

void TestUiIpuz::refusedKeepsCrossword()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, atStart);
    QFETCH(QString, cause);
    const QString name = dir.filePath("bad.ipuz");
    QVERIFY(writeFile(name, file));
    TWindowFixture f(QString(), false);
    const QByteArray before = f.CrossWord().SaveToBytes(0);
    if (atStart) {
        f->LoadParamFile(name);
    } else {
        f.Prompts.OpenAnswers << name;
        f->SpeedButton7Click();
    }
    QCOMPARE(f.Prompts.Messages.size(), 1);
    const QString message = f.Prompts.Messages.first();
    QVERIFY2(message.startsWith(QString::fromUtf8("Файл ipuz «bad.ipuz» не открыт: ")),
        qPrintable(message));
    QVERIFY2(message.contains(cause), qPrintable(message));
    QCOMPARE(f.CrossWord().SaveToBytes(0), before);
}

// What the reading changed is said with what it dropped, in one message.
void TestUiIpuz::changesSaid()
{
    const QString name = dir.filePath("yo.ipuz");
    QVERIFY(writeFile(
        name, ipuzFile("\"author\":\"A\",\"solution\":[[\"Д\",\"Ё\",\"Р\"],[\"А\",\"Д\",\"А\"]]")));
    TWindowFixture f(QString(), false);
    f.Prompts.OpenAnswers << name;
    f->SpeedButton7Click();
    QCOMPARE(f.CrossWord().Kind, QByteArray("crw"));
    QCOMPARE(f.Prompts.Messages.size(), 1);
    QVERIFY(f.Prompts.Messages.first().contains(QString::fromUtf8("не перенесено")));
    QVERIFY(f.Prompts.Messages.first().contains(QString::fromUtf8("буква Ё прочитана как Е")));
}

void TestUiIpuz::checkThroughIpuzChecksum()
{
    const QString name = dir.filePath("check.ipuz");
    const QByteArray hash = ipuzChecksumHash(QString::fromUtf8("ДАРАДА"), "s").toLatin1();
    QVERIFY(writeFile(name, ipuzFile("\"checksum\":[\"s\",\"" + hash + "\"]")));
    TWindowFixture f(name, false);
    QVERIFY(!f->SpeedButton11->isEnabled());
    QVERIFY(f->SpeedButton14->isEnabled());
    f->SpeedButton14Click();
    const QString word = QString::fromUtf8("дарада");
    for (int i = 0; i < 6; ++i) {
        f.CrossWord().SetCell(quint8(i % 3 + 1), quint8(i / 3 + 1), codeOf(word.at(i)), nullptr);
    }
    f->SpeedButton14Click();
    QCOMPARE(f.Prompts.Messages.size(), 2);
    QVERIFY(f.Prompts.Messages.at(0).startsWith(QString::fromUtf8("Увы")));
    QCOMPARE(f.Prompts.Messages.at(1), QString::fromUtf8("Кроссворд разгадан, поздравляем!"));
}

QTEST_MAIN(TestUiIpuz)
#include "tst_ui_ipuz.moc"
