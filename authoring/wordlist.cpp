#include "wordlist.h"

#include "crwclass.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>

namespace {

// One suffix rule of an affix file: remove Strip from the end of a word that
// ends as Condition says and append Affix.
struct SuffixRule
{
    QString strip;
    QString affix;
    // The condition, one set of characters per position from the end
    // backwards; a negated set matches every character not in it.
    struct CharSet
    {
        QString chars;
        bool negated = false;
        bool any = false;
    };
    QList<CharSet> condition;

    bool applies(const QString &Word) const
    {
        if (Word.size() < condition.size() || !Word.endsWith(strip)) {
            return false;
        }
        for (int i = 0; i < condition.size(); ++i) {
            const CharSet &set = condition.at(condition.size() - 1 - i);
            const QChar c = Word.at(Word.size() - 1 - i);
            if (!set.any && set.chars.contains(c) == set.negated) {
                return false;
            }
        }
        return true;
    }
};

QList<SuffixRule::CharSet> parseCondition(const QString &Text)
{
    QList<SuffixRule::CharSet> sets;
    if (Text == QLatin1String(".")) {
        return sets;
    }
    for (int i = 0; i < Text.size(); ++i) {
        SuffixRule::CharSet set;
        if (Text.at(i) == QLatin1Char('[')) {
            const int end = Text.indexOf(QLatin1Char(']'), i);
            if (end < 0) {
                break;
            }
            QString chars = Text.mid(i + 1, end - i - 1);
            if (chars.startsWith(QLatin1Char('^'))) {
                set.negated = true;
                chars.remove(0, 1);
            }
            set.chars = chars;
            i = end;
        } else if (Text.at(i) == QLatin1Char('.')) {
            set.any = true;
        } else {
            set.chars = Text.at(i);
        }
        sets << set;
    }
    return sets;
}

QStringList splitFlags(const QString &Flags, const QString &FlagType)
{
    QStringList flags;
    if (FlagType == QLatin1String("long")) {
        for (int i = 0; i + 1 < Flags.size(); i += 2) {
            flags << Flags.mid(i, 2);
        }
    } else if (FlagType == QLatin1String("num")) {
        flags = Flags.split(QLatin1Char(','), Qt::SkipEmptyParts);
    } else {
        for (const QChar c : Flags) {
            flags << QString(c);
        }
    }
    return flags;
}

QString decodeAs(const QByteArray &Bytes, const QString &Encoding)
{
    const QByteArray name = Encoding.isEmpty() ? QByteArray("ISO-8859-1") : Encoding.toLatin1();
    QStringDecoder decoder(name.constData());
    if (!decoder.isValid()) {
        decoder = QStringDecoder(QStringDecoder::Utf8);
    }
    return decoder.decode(Bytes);
}

// The words of a plain list, decoded as UTF-8 when the bytes are valid UTF-8
// and as code page 1251 otherwise.
QString decodePlainList(const QByteArray &Bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(Bytes);
    if (!utf8.hasError()) {
        return text;
    }
    QStringDecoder cp1251("windows-1251");
    return cp1251.decode(Bytes);
}

bool readFile(const QString &FileName, QByteArray *Bytes, QString *ErrorText)
{
    // A FIFO or a folder picked as a list is refused at once, as a
    // crossword file would be.
    QFile file;
    QString reason;
    if (!openRegularFile(FileName, file, &reason)) {
        if (ErrorText) {
            *ErrorText = QStringLiteral("Не удается прочитать файл %1: %2")
                             .arg(QFileInfo(FileName).fileName(), reason);
        }
        return false;
    }
    *Bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (ErrorText) {
            *ErrorText = QStringLiteral("Не удается прочитать файл %1: %2")
                             .arg(QFileInfo(FileName).fileName(), file.errorString());
        }
        return false;
    }
    return true;
}

} // namespace

QStringList hunspellNouns(const QByteArray &Affix, const QByteArray &Dic)
{
    // The Russian dictionary (after A. Lebedev) declines nouns with the
    // flags E F G H I J K N O: their rules add the case endings (-а, -у, -ом,
    // -е, -ами, -ах, ...). Adjectives carry A S X Z and verbs the remaining
    // letters. The noun flags also hold rules of other paradigms, told apart
    // by what they take off the word:
    //   - "ый", "ий", "ой": adjectives declined from the masculine form;
    //   - "ы", "и": nouns given in the nominative plural (вилы, сани);
    //   - a condition ending in "ее": comparatives (зеленее).
    // An entry is a noun in the nominative singular when a noun rule of one
    // of its flags applies to it and is of none of those kinds.
    static const QString nounFlags = QStringLiteral("EFGHIJKNO");
    static const QStringList adjectiveStrips
        = { QStringLiteral("ый"), QStringLiteral("ий"), QStringLiteral("ой") };
    static const QStringList pluralStrips = { QStringLiteral("ы"), QStringLiteral("и") };

    // The encoding comes from the affix file's SET line, read as Latin-1
    // first: the directives themselves are ASCII.
    QString encoding;
    QString flagType;
    for (const QByteArray &line : Affix.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith("SET ")) {
            encoding = QString::fromLatin1(trimmed.mid(4).trimmed());
        } else if (trimmed.startsWith("FLAG ")) {
            flagType = QString::fromLatin1(trimmed.mid(5).trimmed());
        }
    }

    QHash<QString, QList<SuffixRule>> nounRules; // by flag
    const QString affixText = decodeAs(Affix, encoding);
    QSet<QString> headersSeen;
    for (const QString &line : affixText.split(QLatin1Char('\n'))) {
        const QStringList fields = line.simplified().split(QLatin1Char(' '));
        if (fields.size() < 4 || fields.at(0) != QLatin1String("SFX")) {
            continue;
        }
        const QString flag = fields.at(1);
        if (!headersSeen.contains(flag)) {
            headersSeen.insert(flag); // "SFX flag cross-product count"
            continue;
        }
        if (flag.size() != 1 || !nounFlags.contains(flag)) {
            continue;
        }
        SuffixRule rule;
        rule.strip = fields.at(2) == QLatin1String("0") ? QString() : fields.at(2);
        rule.affix = fields.at(3).section(QLatin1Char('/'), 0, 0);
        if (rule.affix == QLatin1String("0")) {
            rule.affix.clear();
        }
        const QString condition = fields.size() > 4 ? fields.at(4) : QStringLiteral(".");
        rule.condition = parseCondition(condition);
        if (adjectiveStrips.contains(rule.strip) || pluralStrips.contains(rule.strip)
            || condition.endsWith(QStringLiteral("ее"))) {
            continue;
        }
        nounRules[flag] << rule;
    }

    QStringList nouns;
    const QString dicText = decodeAs(Dic, encoding);
    bool first = true;
    for (const QString &line : dicText.split(QLatin1Char('\n'))) {
        if (first) { // the entry count
            first = false;
            continue;
        }
        const QString entry = line.section(QLatin1Char('\t'), 0, 0).section(QLatin1Char(' '), 0, 0);
        const int slash = entry.indexOf(QLatin1Char('/'));
        if (slash <= 0) {
            continue; // without flags the affix file says nothing about the word
        }
        const QString word = entry.left(slash);
        if (word != word.toLower()) {
            continue; // proper names and abbreviations
        }
        bool noun = false;
        for (const QString &flag : splitFlags(entry.mid(slash + 1).trimmed(), flagType)) {
            const auto rules = nounRules.constFind(flag);
            if (rules == nounRules.constEnd()) {
                continue;
            }
            for (const SuffixRule &rule : *rules) {
                if (rule.applies(word)) {
                    noun = true;
                    break;
                }
            }
            if (noun) {
                break;
            }
        }
        if (noun) {
            nouns << word;
        }
    }
    return nouns;
}

QString WordList::defaultDictionary()
{
    return QStringLiteral("/usr/share/hunspell/ru_RU.dic");
}

bool WordList::addHunspell(const QString &DicFileName, QString *ErrorText)
{
    QString affFileName = DicFileName;
    if (affFileName.endsWith(QLatin1String(".dic"))) {
        affFileName.chop(4);
    }
    affFileName += QLatin1String(".aff");
    QByteArray dic;
    QByteArray aff;
    if (!readFile(DicFileName, &dic, ErrorText) || !readFile(affFileName, &aff, ErrorText)) {
        return false;
    }
    std::vector<QByteArray> words;
    int skipped = 0;
    for (const QString &noun : hunspellNouns(aff, dic)) {
        const QByteArray codes = codesOf(noun);
        if (codes.isEmpty()) {
            ++skipped;
        } else {
            words.push_back(codes);
        }
    }
    addSource(words, QFileInfo(DicFileName).fileName(), skipped);
    return true;
}

bool WordList::addPlainFile(const QString &FileName, QString *ErrorText)
{
    QByteArray bytes;
    if (!readFile(FileName, &bytes, ErrorText)) {
        return false;
    }
    QString text = decodePlainList(bytes);
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    std::vector<QByteArray> words;
    int skipped = 0;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QString word = line.trimmed();
        if (word.isEmpty()) {
            continue;
        }
        const QByteArray codes = codesOf(word);
        if (codes.isEmpty()) {
            ++skipped;
        } else {
            words.push_back(codes);
        }
    }
    addSource(words, QFileInfo(FileName).fileName(), skipped);
    return true;
}

int WordList::addWords(const QStringList &Words, const QString &SourceName)
{
    std::vector<QByteArray> words;
    int skipped = 0;
    for (const QString &text : Words) {
        const QByteArray codes = codesOf(text);
        if (codes.isEmpty()) {
            ++skipped;
        } else {
            words.push_back(codes);
        }
    }
    return addSource(words, SourceName, skipped);
}

int WordList::addScoredWords(const QList<QPair<QString, int>> &Words, const QString &SourceName)
{
    std::vector<QByteArray> words;
    std::vector<quint8> scores;
    int skipped = 0;
    for (const auto &entry : Words) {
        const QByteArray codes = codesOf(entry.first);
        if (codes.isEmpty()) {
            ++skipped;
        } else {
            words.push_back(codes);
            scores.push_back(quint8(qBound(0, entry.second, 100)));
        }
    }
    return addSource(words, SourceName, skipped, scores);
}

int WordList::addSource(const std::vector<QByteArray> &Words, const QString &Name, int Skipped,
    const std::vector<quint8> &Scores)
{
    Source source;
    source.name = Name;
    source.skipped = Skipped;
    std::vector<bool> touched(MaxWordLength + 1, false);
    QSet<QByteArray> seen;
    int added = 0;
    for (size_t i = 0; i < Words.size(); ++i) {
        const QByteArray &codes = Words[i];
        const quint8 score = Scores.empty() ? quint8(DefaultScore) : Scores[i];
        if (seen.contains(codes)) {
            continue;
        }
        seen.insert(codes);
        ++source.words;
        const int length = codes.size();
        const int known = find(codes);
        if (known >= 0) {
            Buckets[length].scores[size_t(known)] = score;
            continue;
        }
        Bucket &bucket = Buckets[length];
        bucket.letters += codes;
        bucket.scores.push_back(score);
        ++bucket.count;
        touched[length] = true;
        ++added;
    }
    for (int length = MinWordLength; length <= MaxWordLength; ++length) {
        if (touched[length]) {
            rebuild(length);
        }
    }
    Total += added;
    Sources << source;
    return added;
}

void WordList::rebuild(int Length)
{
    Bucket &bucket = Buckets[Length];
    const int blocks = (bucket.count + 63) / 64;
    bucket.index.assign(size_t(Length) * 32, Bits(size_t(blocks), 0));
    bucket.sorted.clear();
    bucket.sorted.reserve(size_t(bucket.count));
    const quint8 *letters = reinterpret_cast<const quint8 *>(bucket.letters.constData());
    for (int i = 0; i < bucket.count; ++i) {
        const quint8 *w = letters + size_t(i) * Length;
        for (int p = 0; p < Length; ++p) {
            bucket.index[size_t(p) * 32 + w[p] - 1][size_t(i) / 64] |= quint64(1) << (i % 64);
        }
        bucket.sorted.emplace_back(QByteArray(reinterpret_cast<const char *>(w), Length), i);
    }
    std::sort(bucket.sorted.begin(), bucket.sorted.end());
}

int WordList::count(int Length) const
{
    return Length < MinWordLength || Length > MaxWordLength ? 0 : Buckets[Length].count;
}

const quint8 *WordList::word(int Length, int Index) const
{
    return reinterpret_cast<const quint8 *>(Buckets[Length].letters.constData())
        + size_t(Index) * Length;
}

int WordList::score(int Length, int Index) const
{
    return Buckets[Length].scores[size_t(Index)];
}

int WordList::bitsSize(int Length) const
{
    return (count(Length) + 63) / 64;
}

int WordList::find(const QByteArray &Codes) const
{
    const int length = Codes.size();
    if (count(length) == 0) {
        return -1;
    }
    const auto &sorted = Buckets[length].sorted;
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), Codes,
        [](const std::pair<QByteArray, int> &entry, const QByteArray &key) {
            return entry.first < key;
        });
    return it != sorted.end() && it->first == Codes ? it->second : -1;
}

const WordList::Bits &WordList::letterBits(int Length, int Position, quint8 Letter) const
{
    return Buckets[Length].index[size_t(Position) * 32 + Letter - 1];
}

WordList::Bits WordList::matchBits(const QByteArray &Pattern) const
{
    const int length = Pattern.size();
    const int n = count(length);
    if (n == 0) {
        return Bits();
    }
    Bits bits(size_t(bitsSize(length)), ~quint64(0));
    if (n % 64 != 0) {
        bits.back() = (quint64(1) << (n % 64)) - 1;
    }
    for (int p = 0; p < length; ++p) {
        const quint8 letter = quint8(Pattern.at(p));
        if (letter >= 1 && letter <= 32) {
            const Bits &mask = letterBits(length, p, letter);
            for (size_t i = 0; i < bits.size(); ++i) {
                bits[i] &= mask[i];
            }
        }
    }
    return bits;
}

std::vector<int> WordList::match(const QByteArray &Pattern) const
{
    std::vector<int> result;
    const Bits bits = matchBits(Pattern);
    for (size_t i = 0; i < bits.size(); ++i) {
        quint64 block = bits[i];
        while (block != 0) {
            result.push_back(int(i * 64) + __builtin_ctzll(block));
            block &= block - 1;
        }
    }
    return result;
}

QByteArray WordList::codesOf(const QString &Text)
{
    const QString lower = Text.toLower();
    if (lower.size() < MinWordLength || lower.size() > MaxWordLength) {
        return QByteArray();
    }
    QByteArray codes(lower.size(), '\0');
    for (int i = 0; i < lower.size(); ++i) {
        const quint8 code = codeOfLetter(lower.at(i));
        if (code == 0) {
            return QByteArray();
        }
        codes[i] = char(code);
    }
    return codes;
}

QString WordList::textOf(const quint8 *Codes, int Length)
{
    QString text;
    text.reserve(Length);
    for (int i = 0; i < Length; ++i) {
        text += Codes[i] >= 1 && Codes[i] <= 32 ? letterOfCode(Codes[i]) : QLatin1Char('?');
    }
    return text;
}

QString WordList::textOf(const QByteArray &Codes)
{
    return textOf(reinterpret_cast<const quint8 *>(Codes.constData()), Codes.size());
}
