// Word lists: the noun filter on a small dictionary in the system
// dictionary's format, plain lists in both encodings, pattern lookups.

#include "dictionary.h"
#include "wordlist.h"

#include <QStringEncoder>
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
    void encodings_data();
    void encodings();
    void scoredLists();
    void limits();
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

void TestWordList::encodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("skipped");

    // Every row holds the words "кот", "ёж" and "сом" and one line "x1".
    const QString text = QStringLiteral("кот\nёж\nx1\nсом\n");
    const QByteArray utf8 = text.toUtf8();
    QStringEncoder cp1251("windows-1251");
    const QByteArray ansi = cp1251.encode(text);
    QStringEncoder utf16le(QStringEncoder::Utf16LE);
    QStringEncoder utf16be(QStringEncoder::Utf16BE);
    QTest::newRow("UTF-8") << utf8 << 1;
    QTest::newRow("UTF-8 with BOM") << "\xEF\xBB\xBF" + utf8 << 1;
    QTest::newRow("1251") << ansi << 1;
    QTest::newRow("BOM before 1251") << "\xEF\xBB\xBF" + ansi << 1;
    QTest::newRow("UTF-16LE with BOM") << "\xFF\xFE" + QByteArray(utf16le.encode(text)) << 1;
    QTest::newRow("UTF-16BE with BOM") << "\xFE\xFF" + QByteArray(utf16be.encode(text)) << 1;
    QTest::newRow("UTF-16LE, CRLF")
        << "\xFF\xFE" + QByteArray(utf16le.encode(QString(text).replace("\n", "\r\n"))) << 1;
    QTest::newRow("mixed UTF-8 and 1251 lines") << QStringLiteral("кот\n").toUtf8()
            + cp1251.encode(QStringLiteral("ёж\nx1\n"))
            + QStringLiteral("сом").toUtf8() << 1;
    QTest::newRow("CRLF") << QByteArray(utf8).replace('\n', "\r\n") << 1;
    QTest::newRow("CR") << QByteArray(utf8).replace('\n', '\r') << 1;
    QTest::newRow("no line end at the end") << utf8.chopped(1) << 1;
    QTest::newRow("a line of 257 letters") << utf8 + QString(257, QChar(0x0430)).toUtf8() + "\n"
                                           << 2;
    QTest::newRow("a line of 256 letters") << utf8 + QString(256, QChar(0x0430)).toUtf8() + "\n"
                                           << 2; // no word either
    QTest::newRow("a 3 MB line") << QByteArray(3 << 20, 'a') + "\n" + utf8 << 2;
    QTest::newRow("a 3 MB last line") << utf8 + QByteArray(3 << 20, 'a') << 2;
}

void TestWordList::encodings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, skipped);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("list.txt"));
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    WordList list;
    QString error;
    QVERIFY2(list.addPlainFile(name, &error), qPrintable(error));
    QStringList words;
    for (int length = MinWordLength; length <= MaxWordLength; ++length) {
        for (int i = 0; i < list.count(length); ++i) {
            words << WordList::textOf(list.word(length, i), length);
        }
    }
    words.sort();
    QCOMPARE(words, (QStringList { "еж", "кот", "сом" }));
    QCOMPARE(list.sources().first().skipped, skipped);
}

void TestWordList::scoredLists()
{
    QTemporaryDir dir;
    auto write = [&](const char *name, const QByteArray &bytes) {
        QFile file(dir.filePath(QLatin1String(name)));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return file.fileName();
    };
    // Scores 0..100; a plain word 50; a later line of a list and a later
    // list replace a score; 0 takes the word out; a bad score is skipped.
    const QString first = write(
        "first.txt", "кот;80\nкит\nкат ; 7\nток;30\nток;60\nсом;abc\nрак;101\nрок;-1\nлось;\n");
    const QString second = write("second.txt", "кит;90\nкат;0\nмак;0\nлес;0\nлес;40\n");
    WordList list;
    QString error;
    QVERIFY(list.addPlainFile(first, &error));
    QCOMPARE(list.sources().at(0).words, 4);
    QCOMPARE(list.sources().at(0).skipped, 4);
    QVERIFY(list.addPlainFile(second, &error));
    QCOMPARE(list.sources().at(1).words, 2); // кит лес
    QCOMPARE(list.sources().at(1).banned, 2); // кат мак
    auto scoreOf = [&](const char *word) {
        const QByteArray codes = WordList::codesOf(QString::fromUtf8(word));
        const int index = list.find(codes);
        return index < 0 ? -1 : list.score(codes.size(), index);
    };
    QCOMPARE(scoreOf("кот"), 80);
    QCOMPARE(scoreOf("кит"), 90);
    QCOMPARE(scoreOf("ток"), 60);
    QCOMPARE(scoreOf("лес"), 40);
    QCOMPARE(scoreOf("кат"), -1);
    // A word taken out is neither counted nor matched.
    QCOMPARE(list.size(), 4);
    QCOMPARE(list.count(3), 4);
    QByteArray pattern = WordList::codesOf(QStringLiteral("кат"));
    pattern[1] = 0;
    QCOMPARE(list.match(pattern).size(), size_t(2)); // кит кот
    QCOMPARE(list.dropBelow(61), 2); // ток лес
    QCOMPARE(list.size(), 2);
    QCOMPARE(scoreOf("кит"), 90);
    QCOMPARE(list.removeWords({ WordList::codesOf(QStringLiteral("кот")) }), 1);
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.match(pattern).size(), size_t(1));
}

void TestWordList::limits()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("big.txt"));
    auto write = [&](int lines) {
        QFile file(name);
        file.open(QIODevice::WriteOnly);
        QByteArray chunk;
        for (int i = 0; i < 100000; ++i) {
            chunk += "ab\n";
        }
        for (int i = 0; i < lines / 100000; ++i) {
            file.write(chunk);
        }
        file.write(QByteArray("ab\n").repeated(lines % 100000));
    };
    WordList list;
    list.addWords({ QStringLiteral("кот") });
    QString error;
    // "ab" is no word of the alphabet: lines that are no words have no
    // limit. Every line a word: MaxListWords are read, one more refused.
    write(MaxListWords + 1);
    QVERIFY(!list.addPlainFile(name, &error));
    QCOMPARE(error, QStringLiteral("В списке big.txt нет ни одного слова"));
    QFile::remove(name);
    {
        QFile file(name);
        file.open(QIODevice::WriteOnly);
        const QByteArray line = QStringLiteral("ум\n").toUtf8();
        file.write(line.repeated(MaxListWords));
    }
    QVERIFY2(list.addPlainFile(name, &error), qPrintable(error));
    QCOMPARE(list.sources().last().words, 1);
    {
        QFile file(name);
        file.open(QIODevice::Append);
        file.write(QStringLiteral("юг\n").toUtf8());
    }
    QVERIFY(!list.addPlainFile(name, &error));
    QCOMPARE(
        error, QStringLiteral("Список big.txt длиннее 2000000 слов: такой список не читается"));
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.sources().size(), 2);
    // A list that must not be empty, and the ban list, which may.
    {
        QFile file(name);
        file.open(QIODevice::WriteOnly);
    }
    QVERIFY(!list.addPlainFile(name, &error));
    WordList::ReadOptions mayBeEmpty;
    mayBeEmpty.AllowEmpty = true;
    QVERIFY(list.addPlainFile(name, &error, mayBeEmpty));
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
