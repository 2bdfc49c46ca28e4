// Word lists: the noun filter on a small dictionary in the system
// dictionary's format, plain lists in both encodings, pattern lookups.

#include "dictionary.h"
#include "wordlist.h"

#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Rules taken from the Russian dictionary's affix file, a few per flag.
const char *const Affix = "SET UTF-8\n"
                          "\n"
                          "SFX A Y 3\n"
                          "SFX A   ый   ого   ый\n"
                          "SFX A   ый   ому   ый\n"
                          "SFX A   ый   ая    ый\n"
                          "\n"
                          "SFX E Y 3\n"
                          "SFX E   ый   ее    ый\n"
                          "SFX E   е    й     ее\n"
                          "SFX E   ь    я     ь\n"
                          "\n"
                          "SFX F Y 2\n"
                          "SFX F   ь    и     ь\n"
                          "SFX F   а    у     а\n"
                          "\n"
                          "SFX I Y 3\n"
                          "SFX I   а    ы     [^гхкжшщч]а\n"
                          "SFX I   а    у     а\n"
                          "SFX I   0    ми    я\n"
                          "\n"
                          "SFX J Y 3\n"
                          "SFX J   0    у     [^ейоь]\n"
                          "SFX J   ёж   ежа   ёж\n"
                          "SFX J   о    а     о\n"
                          "\n"
                          "SFX K Y 3\n"
                          "SFX K   0    а     [^ейоь]\n"
                          "SFX K   ь    ями   ь\n"
                          "SFX K   й    я     й\n"
                          "\n"
                          "SFX L Y 2\n"
                          "SFX L   ть   л     [^сз]ть\n"
                          "SFX L   чь   к     чь\n"
                          "\n"
                          "SFX O Y 4\n"
                          "SFX O   ы    ами   ы\n"
                          "SFX O   и    ям    [абдеилнорсть]и\n"
                          "SFX O   ий   ья    ий\n"
                          "SFX O   ок   ка    ок\n";

} // namespace

class TestWordList : public QObject
{
    Q_OBJECT

private slots:
    void nounFilter_data();
    void nounFilter();
    void plainLists();
    void unreadableFile();
    void match_data();
    void match();
    void codes();
};

void TestWordList::nounFilter_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("noun");

    QTest::newRow("noun, K") << "кот/K" << true;
    QTest::newRow("noun in -ь, K") << "печь/LK" << true;
    QTest::newRow("noun in -й, K") << "гений/K" << true;
    QTest::newRow("noun in -а, I") << "мама/I" << true;
    QTest::newRow("noun with ё, J") << "ёж/J" << true;
    QTest::newRow("noun in -о, J") << "окно/J" << true;
    QTest::newRow("noun, F") << "ночь/F" << true;
    QTest::newRow("noun, O singular") << "мотылок/O" << true;
    QTest::newRow("noun in -ь, E") << "янтарь/E" << true;
    QTest::newRow("plural only, O") << "вилы/O" << false;
    QTest::newRow("plural only in -и, O") << "сани/O" << false;
    QTest::newRow("possessive adjective, O") << "лисий/O" << false;
    QTest::newRow("adjective") << "красный/AE" << false;
    QTest::newRow("comparative, E") << "зеленее/E" << false;
    QTest::newRow("verb") << "делать/L" << false;
    QTest::newRow("proper name") << "Москва/I" << false;
    QTest::newRow("abbreviation") << "ЧП" << false;
    QTest::newRow("no flags") << "путь" << false;
    QTest::newRow("flag without a fitting rule") << "свирепство/F" << false;
    QTest::newRow("morphological field") << "дом/K\tpo:noun" << true;
}

void TestWordList::nounFilter()
{
    QFETCH(QString, entry);
    QFETCH(bool, noun);
    const QByteArray dic = "1\n" + entry.toUtf8() + "\n";
    const QStringList nouns = hunspellNouns(Affix, dic);
    const QString word = entry.section(QLatin1Char('/'), 0, 0).section(QLatin1Char('\t'), 0, 0);
    QCOMPARE(nouns.contains(word), noun);
    QCOMPARE(nouns.size(), noun ? 1 : 0);
}

void TestWordList::plainLists()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A UTF-8 list with a byte-order mark, words in any case, ё, a repeated
    // word, blank lines and lines that are no words of the alphabet.
    const QString utf8Name = dir.filePath(QStringLiteral("utf8.txt"));
    {
        QFile file(utf8Name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\xEF\xBB\xBF"
                   "кот\r\nКИТ\n\nёлка\nкот\nhello\nк-т\nя\nкот1\n  пила  \n");
    }
    // The same kind of list in code page 1251: "сом", "рак", "Ёж", "x1".
    const QString cp1251Name = dir.filePath(QStringLiteral("cp1251.txt"));
    {
        QFile file(cp1251Name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\xF1\xEE\xEC\n\xF0\xE0\xEA\n\xA8\xE6\nx1\n");
    }

    WordList list;
    QString error;
    QVERIFY(list.addPlainFile(utf8Name, &error));
    QVERIFY(list.addPlainFile(cp1251Name, &error));
    QCOMPARE(list.sources().size(), 2);
    QCOMPARE(list.sources().at(0).name, QStringLiteral("utf8.txt"));
    QCOMPARE(list.sources().at(0).words, 4); // кот кит елка пила
    QCOMPARE(list.sources().at(0).skipped, 4); // hello к-т я кот1
    QCOMPARE(list.sources().at(1).words, 3); // сом рак еж
    QCOMPARE(list.sources().at(1).skipped, 1);
    QCOMPARE(list.size(), 7);
    for (const char *word : { "кот", "кит", "елка", "пила", "сом", "рак", "еж" }) {
        QVERIFY2(list.contains(WordList::codesOf(QString::fromUtf8(word))), word);
    }

    // A second list repeating a word counts it there but stores it once.
    list.addWords({ QStringLiteral("кот"), QStringLiteral("лось") }, QStringLiteral("more"));
    QCOMPARE(list.sources().at(2).words, 2);
    QCOMPARE(list.size(), 8);
}

void TestWordList::unreadableFile()
{
    WordList list;
    list.addWords({ QStringLiteral("кот") });
    QString error;
    QVERIFY(!list.addPlainFile(QStringLiteral("no-such-list.txt"), &error));
    QVERIFY(error.contains(QStringLiteral("no-such-list.txt")));
    QVERIFY(!list.addHunspell(QStringLiteral("no-such.dic"), &error));
    // A FIFO is refused at once rather than waited on.
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe.txt"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QVERIFY(!list.addPlainFile(fifo, &error));
    QVERIFY(error.contains(QStringLiteral("File access denied")));
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.sources().size(), 1);
}

void TestWordList::match_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("words");

    QTest::newRow("one letter known") << "к?т" << QStringList { "кат", "кит", "кот" };
    QTest::newRow("two letters known") << "к?т?" << QStringList { "кета", "кито" };
    QTest::newRow("no letter known") << "??" << QStringList { "ум", "юг" };
    QTest::newRow("all letters known") << "тот" << QStringList { "тот" };
    QTest::newRow("no such word") << "к?ж" << QStringList {};
    QTest::newRow("no word of the length") << "??????????" << QStringList {};
    QTest::newRow("last letter") << "???а" << QStringList { "кета", "рама" };
    QTest::newRow("first letter") << "р???" << QStringList { "рама" };
}

void TestWordList::match()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, words);
    WordList list;
    list.addWords({ "кот", "кит", "кат", "тот", "кета", "кито", "рама", "ум", "юг", "котлета" });
    QByteArray codes;
    for (const QChar c : pattern) {
        codes += c == QLatin1Char('?') ? char(0) : WordList::codesOf(QString(c) + c).at(0);
    }
    QStringList found;
    for (const int index : list.match(codes)) {
        found << WordList::textOf(list.word(codes.size(), index), codes.size());
    }
    found.sort();
    QCOMPARE(found, words);
}

void TestWordList::codes()
{
    QCOMPARE(WordList::codesOf(QStringLiteral("аяёЪ")), QByteArray("\x01\x20\x06\x1D"));
    QCOMPARE(WordList::textOf(QByteArray("\x1B\x1C\x1D")), QString::fromUtf8("ьыъ"));
    QVERIFY(WordList::codesOf(QStringLiteral("а")).isEmpty());
    QVERIFY(WordList::codesOf(QString(65, QChar(0x0430))).isEmpty());
    QCOMPARE(WordList::codesOf(QString(64, QChar(0x0430))).size(), 64);
    QVERIFY(WordList::codesOf(QStringLiteral("кот ")).isEmpty());
}

QTEST_GUILESS_MAIN(TestWordList)
#include "tst_wordlist.moc"
