// The default Russian noun list: each rule of dictionaryNouns() on a small
// dictionary in the Russian dictionary's format, the rules on the system's
// dictionary, and the scored list the build writes.

#include "dictionary.h"
#include "wordlist.h"

#include <QFile>
#include <QTest>

namespace {

// Rules in the manner of the Russian dictionary's affix file: nouns in -а
// (I, H), hard masculine and neuter nouns (K), nominative plurals (O),
// feminine nouns in -ь (F), plural case forms (P), a verb (L).
const char *const Affix = "SET UTF-8\n"
                          "\n"
                          "SFX H Y 3\n"
                          "SFX H   а   ой   [^цжшщч]а\n"
                          "SFX H   а   у    а\n"
                          "SFX H   й   ю    [ео]й\n"
                          "\n"
                          "SFX I Y 4\n"
                          "SFX I   а   ы    [^гхкжшщч]а\n"
                          "SFX I   а   у    а\n"
                          "SFX I   а   ой   [^цжшщч]а\n"
                          "SFX I   а   0    [^к]а\n"
                          "\n"
                          "SFX K Y 6\n"
                          "SFX K   0   а    [^ейоь]\n"
                          "SFX K   0   у    [^ейоь]\n"
                          "SFX K   0   ом   [^ейоь]\n"
                          "SFX K   0   ами  [^ейоь]\n"
                          "SFX K   0   ах   [^ейоь]\n"
                          "SFX K   о   а    о\n"
                          "\n"
                          "SFX O Y 3\n"
                          "SFX O   0   ми   а\n"
                          "SFX O   0   м    а\n"
                          "SFX O   0   х    а\n"
                          "\n"
                          "SFX F Y 2\n"
                          "SFX F   ь   и    ь\n"
                          "SFX F   0   ю    ь\n"
                          "\n"
                          "SFX P Y 2\n"
                          "SFX P   ы   ами  ы\n"
                          "SFX P   ы   ах   ы\n"
                          "\n"
                          "SFX L Y 2\n"
                          "SFX L   ть  л    ть\n"
                          "SFX L   ть  ла   ть\n";

QStringList nounsOf(const QStringList &Entries, const QStringList &Kept = QStringList(),
    const QStringList &Dropped = QStringList())
{
    const QByteArray dic = QByteArray::number(Entries.size()) + '\n' + Entries.join('\n').toUtf8();
    const HunspellDictionary dictionary(Affix, dic);
    QStringList words;
    for (const DictionaryNoun &noun : dictionaryNouns(dictionary, Kept, Dropped)) {
        words << noun.word;
    }
    return words;
}

const QString RealDic = QStringLiteral("/usr/share/hunspell/ru_RU.dic");

} // namespace

class TestDictionary : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void dictionaryRules_data();
    void dictionaryRules();
    void textCounts();
    void realDictionary_data();
    void realDictionary();
    void builtList_data();
    void builtList();

private:
    QSet<QString> realNouns;
    WordList builtWords;
};

void TestDictionary::initTestCase()
{
    QFile dic(RealDic);
    QFile aff(QStringLiteral("/usr/share/hunspell/ru_RU.aff"));
    if (dic.open(QIODevice::ReadOnly) && aff.open(QIODevice::ReadOnly)) {
        const HunspellDictionary dictionary(aff.readAll(), dic.readAll());
        for (const DictionaryNoun &noun :
            dictionaryNouns(dictionary, keptNouns(), droppedNouns())) {
            realNouns.insert(noun.word);
        }
    }
    QString error;
    QString notice;
    // The list the build wrote (ZCROSSWORD_DATA_DIR points at it).
    QVERIFY2(builtWords.addDefaultList(&error, &notice), qPrintable(error));
    QVERIFY2(notice.isEmpty(), qPrintable(notice));
}

void TestDictionary::dictionaryRules_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("noun");

    const QStringList none;
    // Rule 1.
    QTest::newRow("1: flagged noun") << QStringList { "кот/K" } << none << none << "кот" << true;
    QTest::newRow("1: verb") << QStringList { "делать/L" } << none << none << "делать" << false;
    QTest::newRow("1: proper name")
        << QStringList { "Москва/I" } << none << none << "москва" << false;
    // Rule 2.
    QTest::newRow("2: instrumental entry")
        << QStringList { "лыжа/I", "лыжей/H" } << none << none << "лыжей" << false;
    QTest::newRow("2: its noun stays")
        << QStringList { "лыжа/I", "лыжей/H" } << none << none << "лыжа" << true;
    QTest::newRow("2: pronoun form") << QStringList { "мной/H" } << none << none << "мной" << false;
    QTest::newRow("2: nominative plural")
        << QStringList { "колесо/K", "колеса/O" } << none << none << "колеса" << false;
    // Rule 3.
    QTest::newRow("3: numeral with -десят")
        << QStringList { "пять/F", "пятьдесят" } << none << none << "пять" << false;
    QTest::newRow("3: numeral with -надцать")
        << QStringList { "семь/F", "семнадцать" } << none << none << "семь" << false;
    QTest::newRow("3: tens") << QStringList { "двадцать/F" } << none << none << "двадцать" << false;
    QTest::newRow("3: noun in -ь") << QStringList { "ночь/F" } << none << none << "ночь" << true;
    // Rule 4.
    const QStringList son = { "сон", "сна", "сну", "сном", "снами", "снах" };
    QTest::newRow("4: flagless with its case forms") << son << none << none << "сон" << true;
    QTest::newRow("4: its forms are not nouns") << son << none << none << "сна" << false;
    QTest::newRow("4: too few case forms")
        << QStringList { "сон", "сна", "сну" } << none << none << "сон" << false;
    QTest::newRow("4: case forms made by flags")
        << QStringList { "сон", "сна", "сну", "сном", "сны/P" } << none << none << "сон" << true;
    QTest::newRow("4: feminine in -ь")
        << QStringList { "любовь", "любовью", "любви" } << none << none << "любовь" << true;
    QTest::newRow("4: form of a flagged noun")
        << QStringList { "рота/I", "рот", "рта", "рту", "ртом", "ртами", "ртах" } << none << none
        << "рот" << false;
    QTest::newRow("4: genitive plural")
        << QStringList { "бедро/K", "бедер", "бедру", "бедром", "бедрами", "бедрах" } << none
        << none << "бедер" << false;
    QTest::newRow("4: adverb") << QStringList { "вдали" } << none << none << "вдали" << false;
    // Rule 5.
    QTest::newRow("5: kept, never changes form")
        << QStringList { "кино" } << QStringList { "кино" } << none << "кино" << true;
    QTest::newRow("5: kept, a form too")
        << QStringList { "рота/I", "рот" } << QStringList { "рот" } << none << "рот" << true;
    QTest::newRow("5: dropped") << QStringList { "сефадекс/K" } << none
                                << QStringList { "сефадекс" } << "сефадекс" << false;
    // "ё" is written "е", and an entry in both spellings is one noun.
    QTest::newRow("ё") << QStringList { "ёж/K", "еж/K" } << none << none << "еж" << true;
}

void TestDictionary::dictionaryRules()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, kept);
    QFETCH(QStringList, dropped);
    QFETCH(QString, word);
    QFETCH(bool, noun);
    const QStringList nouns = nounsOf(entries, kept, dropped);
    QVERIFY2(nouns.contains(word) == noun, qPrintable(nouns.join(QLatin1Char(' '))));
    QCOMPARE(nouns.count(word), noun ? 1 : 0);
}

void TestDictionary::textCounts()
{
    // Forms of a noun are counted for it; words are found in any case,
    // with "ё" as "е", between any characters that are no Cyrillic letters.
    QHash<QString, int> counts;
    countTextWords(QStringLiteral("Кот и КОТА, кот's 1кот; ёж-ежу (еж) cat"), &counts);
    QCOMPARE(counts.value(QStringLiteral("кот")), 3);
    QCOMPARE(counts.value(QStringLiteral("кота")), 1);
    QCOMPARE(counts.value(QStringLiteral("еж")), 2);
    QCOMPARE(counts.value(QStringLiteral("ежу")), 1);
    QVERIFY(!counts.contains(QStringLiteral("cat")));

    const QList<DictionaryNoun> nouns = { { QStringLiteral("кот"), { "кот", "кота" } },
        { QStringLiteral("еж"), { "еж", "ежу" } }, { QStringLiteral("кит"), { "кит" } } };
    Thesaurus thesaurus = readThesaurus(QByteArray("UTF-8\nкит|1\n(сущ.)|синий кит\n"));
    QVERIFY(thesaurus.headwords.contains(QStringLiteral("кит")));
    QVERIFY(thesaurus.words.contains(QStringLiteral("синий кит")));
    const auto scored = scoreNouns(nouns, counts, thesaurus);
    QCOMPARE(scored.at(0).second, nounScore(QStringLiteral("кот"), 4, false, false));
    QCOMPARE(scored.at(1).second, nounScore(QStringLiteral("еж"), 3, false, false));
    QCOMPARE(scored.at(2).second, nounScore(QStringLiteral("кит"), 0, true, true));
}

void TestDictionary::realDictionary_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("noun");

    // Common nouns, flagless ones and those that never change form among them.
    for (const char *word : { "сон", "рот", "лоб", "лед", "пес", "еж", "мох", "ветер", "угол",
             "огонь", "любовь", "мать", "дочь", "рожь", "ложь", "кино", "метро", "кофе", "такси",
             "пальто", "радио", "меню", "шоссе", "кафе", "кенгуру", "пианино", "жюри", "депо",
             "пони", "кот", "вода", "река", "стол", "дом", "путь", "имя", "время", "окно", "птица",
             "ночь", "лес", "хлеб", "соль", "мышь", "конь", "день", "зверь", "гвоздь" }) {
        QTest::newRow(word) << QString::fromUtf8(word) << true;
    }
    // Forms of other words, numerals, pronoun forms, trade names, adverbs.
    for (const char *word : { "лыжей", "лакрицей", "чачей", "вежей", "ржой", "чьей", "моей", "коей",
             "мной", "пять", "шесть", "двадцать", "сефадекс", "колеса", "ведра", "сна", "сну",
             "рта", "бедер", "делать", "быстро", "вдали", "всегда", "тобой", "ними" }) {
        QTest::newRow(word) << QString::fromUtf8(word) << false;
    }
}

void TestDictionary::realDictionary()
{
    if (realNouns.isEmpty()) {
        QSKIP("the system's Russian dictionary (hunspell-ru) is not installed");
    }
    QFETCH(QString, word);
    QFETCH(bool, noun);
    QCOMPARE(realNouns.contains(word), noun);
    // The built list holds the same words.
    QCOMPARE(builtWords.contains(WordList::codesOf(word)), noun);
}

void TestDictionary::builtList_data()
{
    QTest::addColumn<QString>("better");
    QTest::addColumn<QString>("worse");

    // A common word over a rare one, a short one over a long abstract one.
    QTest::newRow("кот, ренин") << "кот"
                                << "ренин";
    QTest::newRow("вода, газонепроницаемость") << "вода"
                                               << "газонепроницаемость";
    QTest::newRow("река, ультрацентрифугирование") << "река"
                                                   << "ультрацентрифугирование";
    QTest::newRow("кино, реохорд") << "кино"
                                   << "реохорд";
    QTest::newRow("дом, домостроение") << "дом"
                                       << "домостроение";
}

void TestDictionary::builtList()
{
    QFETCH(QString, better);
    QFETCH(QString, worse);
    auto scoreOf = [this](const QString &Word) {
        const QByteArray codes = WordList::codesOf(Word);
        const int index = builtWords.find(codes);
        return index < 0 ? -1 : builtWords.score(codes.size(), index);
    };
    const int high = scoreOf(better);
    const int low = scoreOf(worse);
    QVERIFY2(low >= 1, qPrintable(worse));
    QVERIFY2(high > low,
        qPrintable(QStringLiteral("%1 %2, %3 %4").arg(better).arg(high).arg(worse).arg(low)));
}

QTEST_GUILESS_MAIN(TestDictionary)
#include "tst_dictionary.moc"
