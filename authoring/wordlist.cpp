/*
 * Holds the word list the filler draws from, as letter codes kept in one bucket per word length.
 * Words come from a plain list file, a Hunspell dictionary or lists of strings. Each source is
 * first collected into a Batch and then merged by addSource, where the last score given wins and a
 * score of 0 bans the word. Every structural change to a bucket ends in rebuild, which renews both
 * the per-position letter bitsets that matchBits and match intersect and the sorted order that
 * find searches. Plain files are streamed through LineSplitter, and each line is decoded as UTF-8
 * or code page 1251, or as UTF-16 after a byte-order mark.
 */
#include "wordlist.h"

#include "crwclass.h"
#include "datafiles.h"
#include "dictionary.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

QString cannotRead(const QString &FileName, const QString &Reason)
{
    return QStringLiteral("Не удается прочитать файл %1: %2")
        .arg(QFileInfo(FileName).fileName(), Reason);
}

// Letter codes of the Cyrillic block (U+0400..U+045F), either case, "ё"
// taken as "е"; 0 for what is no letter of the alphabet.
const quint8 *cyrillicCodes()
{
    // Built once on first use, so codeOf costs one table read per character instead of a call to
    // codeOfLetter.
    static const auto table = [] {
        std::array<quint8, 0x60> codes {};
        for (int i = 0; i < 0x60; ++i) {
            codes[size_t(i)] = codeOfLetter(QChar(0x0400 + i));
        }
        return codes;
    }();
    return table.data();
}

quint8 codeOf(QChar C)
{
    const char16_t u = C.unicode();
    // Anything outside the Cyrillic block, Latin letters included, gives 0 and makes the whole
    // word invalid.
    return u >= 0x0400 && u < 0x0460 ? cyrillicCodes()[u - 0x0400] : 0;
}

// Letter codes of Text (already trimmed) when it is a word of 2..64 letters.
QByteArray codesOfView(QStringView Text)
{
    // The length is checked before any letter is coded, so an overlong line costs no table
    // lookups.
    if (Text.size() < MinWordLength || Text.size() > MaxWordLength) {
        return QByteArray();
    }
    QByteArray codes(Text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const quint8 code = codeOf(Text.at(i));
        if (code == 0) {
            return QByteArray();
        }
        codes[i] = char(code);
    }
    return codes;
}

// Whether the bytes are well-formed UTF-8.
bool isUtf8(const char *Data, qsizetype Size)
{
    const auto *s = reinterpret_cast<const unsigned char *>(Data);
    qsizetype i = 0;
    while (i < Size) {
        const unsigned char c = s[i];
        int more;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
        } else {
            return false;
        }
        // No overlong forms, no surrogates, nothing past U+10FFFF.
        if (i + 1 < Size
            && ((c == 0xE0 && s[i + 1] < 0xA0) || (c == 0xED && s[i + 1] >= 0xA0)
                || (c == 0xF0 && s[i + 1] < 0x90) || (c == 0xF4 && s[i + 1] >= 0x90))) {
            return false;
        }
        for (int k = 1; k <= more; ++k) {
            if (i + k >= Size || (s[i + k] & 0xC0) != 0x80) {
                return false;
            }
        }
        i += more + 1;
    }
    return true;
}

// Code page 1251 as a table of its 256 characters.
const char16_t *cp1251Table()
{
    // Built once by decoding all 256 byte values through QStringDecoder; a byte the decoder yields
    // nothing for stays 0.
    static const auto table = [] {
        std::array<char16_t, 256> chars {};
        QByteArray all(256, '\0');
        for (int i = 0; i < 256; ++i) {
            all[i] = char(i);
        }
        QStringDecoder decoder("windows-1251");
        const QString text = decoder.decode(all);
        for (int i = 0; i < 256 && i < text.size(); ++i) {
            chars[size_t(i)] = text.at(i).unicode();
        }
        return chars;
    }();
    return table.data();
}

// One line of a list file, as UTF-8 when it is well-formed UTF-8 and as code
// page 1251 otherwise: a list may mix the two line by line.
QString decodeLine(const char *Data, qsizetype Size)
{
    // The choice is made per line, so UTF-8 and 1251 lines can sit in the same file.
    if (isUtf8(Data, Size)) {
        return QString::fromUtf8(Data, Size);
    }
    QString text(Size, Qt::Uninitialized);
    const char16_t *table = cp1251Table();
    for (qsizetype i = 0; i < Size; ++i) {
        text[i] = QChar(table[static_cast<unsigned char>(Data[i])]);
    }
    return text;
}

// Adds one decoded line to the batch: a word ("WORD" or "WORD;SCORE"),
// nothing for a blank line, a skipped line for anything else.
void addLine(QStringView Line, WordList::Batch &Batch)
{
    // Length is checked before trimming, so padding with spaces counts against MaxLineLength too.
    if (Line.size() > MaxLineLength) {
        ++Batch.skipped;
        return;
    }
    Line = Line.trimmed();
    if (Line.isEmpty()) {
        return;
    }
    int score = DefaultScore;
    const qsizetype semicolon = Line.indexOf(QLatin1Char(';'));
    if (semicolon >= 0) {
        bool number = false;
        const QStringView scoreText = Line.mid(semicolon + 1).trimmed();
        score = scoreText.toInt(&number);
        // toInt alone would accept a sign such as "+5"; the digit check also rejects it. A score
        // of 0 passes here and later means a ban in addSource.
        bool digits = !scoreText.isEmpty();
        for (const QChar c : scoreText) {
            digits = digits && c.isDigit();
        }
        if (!number || !digits || score < 0 || score > 100) {
            ++Batch.skipped;
            return;
        }
        Line = Line.left(semicolon).trimmed();
    }
    const QByteArray codes = codesOfView(Line);
    if (codes.isEmpty()) {
        ++Batch.skipped;
    } else {
        Batch.add(codes, score);
    }
}

// Splits a stream of bytes or characters into lines at LF, CR or CRLF (a
// CRLF gives an empty line between, which is blank), keeping at most Limit
// units of a line: a longer line is dropped as it streams and given on as
// too long.
template<typename Text>
class LineSplitter
{
public:
    explicit LineSplitter(qsizetype Limit)
        : limit(Limit)
    { }
    // Calls Line(const Unit *, qsizetype) per whole line and TooLong() per
    // line over the limit.
    template<typename Unit, typename LineFn, typename LongFn>
    void feed(const Unit *Data, qsizetype Size, LineFn Line, LongFn TooLong)
    {
        qsizetype start = 0;
        for (qsizetype i = 0; i < Size; ++i) {
            // Data comes in chunks, so a line may span several feed calls. Its head waits in
            // pending, and finish joins it to the tail once a break arrives.
            if (Data[i] != Unit('\n') && Data[i] != Unit('\r')) {
                continue;
            }
            finish(Data + start, i - start, Line, TooLong);
            start = i + 1;
        }
        // Once a line is known to be too long, nothing of it is stored; only its end is awaited.
        if (tooLong) {
            return;
        }
        if (pending.size() + (Size - start) > limit) {
            tooLong = true;
            pending.clear();
        } else {
            pending.append(Data + start, Size - start);
        }
    }
    template<typename LineFn, typename LongFn>
    void end(LineFn Line, LongFn TooLong)
    {
        if (tooLong || !pending.isEmpty()) {
            // Flushes a last line that had no break after it, whether it was held in pending or
            // already marked too long.
            finish(pending.constData(), 0, Line, TooLong);
        }
    }

private:
    template<typename Unit, typename LineFn, typename LongFn>
    void finish(const Unit *Data, qsizetype Size, LineFn Line, LongFn TooLong)
    {
        // Each line yields exactly one callback, either Line or TooLong, and the state is then
        // reset for the next line.
        if (tooLong) {
            TooLong();
        } else if (pending.isEmpty()) {
            if (Size > limit) {
                TooLong();
            } else {
                Line(Data, Size);
            }
        } else if (pending.size() + Size > limit) {
            TooLong();
        } else {
            pending.append(Data, Size);
            Line(pending.constData(), pending.size());
        }
        pending.clear();
        tooLong = false;
    }

    Text pending;
    qsizetype limit;
    bool tooLong = false;
};

// Reads a list file into *Batch as a stream: chunk by chunk, a line at a
// time. False with *ErrorText on a read error, past MaxListWords words, or
// when Progress says to stop.
bool readListFile(const QString &FileName, WordList::Batch *Batch, QString *ErrorText,
    const WordList::ReadOptions &Options)
{
    QFile file;
    QString reason;
    // A FIFO or a folder picked as a list is refused at once, as a
    // crossword file would be.
    if (!openRegularFile(FileName, file, &reason)) {
        *ErrorText = cannotRead(FileName, reason);
        return false;
    }
    const qint64 total = file.size();
    constexpr qint64 ChunkSize = 1 << 20;
    QByteArray chunk(ChunkSize, Qt::Uninitialized);

    // Peeking leaves the position unchanged, and only the mark's own bytes are then skipped.
    // Without a mark, the bytes go to decodeLine line by line.
    const QByteArray head = file.peek(3);
    const bool utf16le = head.startsWith("\xFF\xFE");
    const bool utf16be = head.startsWith("\xFE\xFF");
    if (head.startsWith("\xEF\xBB\xBF")) {
        file.read(3);
    } else if (utf16le || utf16be) {
        file.read(2);
    }
    // Made even when no UTF-16 mark was found, in which case it goes unused. Because it is
    // stateful, a character split across two chunks still decodes whole.
    QStringDecoder utf16(utf16le ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);

    bool overLimit = false;
    auto checkLimit = [&] {
        // Checked after each line, but the read loop only tests it between chunks, so the rest of
        // that chunk is still read into the batch.
        if (Batch->words > MaxListWords) {
            overLimit = true;
        }
    };
    auto tooLong = [&] { ++Batch->skipped; };
    auto byteLine = [&](const char *Data, qsizetype Size) {
        addLine(decodeLine(Data, Size), *Batch);
        checkLimit();
    };
    auto charLine = [&](const QChar *Data, qsizetype Size) {
        addLine(QStringView(Data, Size), *Batch);
        checkLimit();
    };
    // A line of MaxLineLength characters takes at most four bytes each.
    LineSplitter<QByteArray> bytes(qsizetype(MaxLineLength) * 4 + 4);
    // The splitter's limits only bound memory. Lines that are slightly over MaxLineLength still
    // get through, and addLine's own check decides whether they are skipped.
    LineSplitter<QString> chars(MaxLineLength + 1);
    while (!overLimit) {
        const qint64 read = file.read(chunk.data(), ChunkSize);
        if (read < 0) {
            *ErrorText = cannotRead(FileName, file.errorString());
            return false;
        }
        if (read == 0) {
            break;
        }
        if (utf16le || utf16be) {
            const QString text = utf16.decode(QByteArrayView(chunk.constData(), read));
            chars.feed(text.constData(), text.size(), charLine, tooLong);
        } else {
            bytes.feed(chunk.constData(), read, byteLine, tooLong);
        }
        // Progress gets the byte position and the file size, and returning false stops the read.
        // The batch is then discarded, so the list stays as it was.
        if (Options.Progress && !Options.Progress(file.pos(), total)) {
            *ErrorText
                = QStringLiteral("Чтение списка %1 прервано").arg(QFileInfo(FileName).fileName());
            return false;
        }
    }
    // After an early stop the unfinished last line is not flushed, since the list is refused
    // anyway.
    if (!overLimit) {
        chars.end(charLine, tooLong);
        bytes.end(byteLine, tooLong);
    }
    if (overLimit) {
        *ErrorText = QStringLiteral("Список %1 длиннее %2 слов: такой список не читается")
                         .arg(QFileInfo(FileName).fileName())
                         .arg(MaxListWords);
        return false;
    }
    return true;
}

} // namespace
QString WordList::defaultDictionary()
{
    return QStringLiteral("/usr/share/hunspell/ru_RU.dic");
}

QString WordList::defaultListName()
{
    return QStringLiteral("ru-words.txt");
}

bool WordList::addDefaultList(QString *ErrorText, QString *Notice, const ReadOptions &Options)
{
    const QString file = findDataFile(defaultListName());
    if (!file.isEmpty()) {
        // When a default list file is found, its result is final; the dictionary is used only when
        // no such file exists.
        return addPlainFile(file, ErrorText, Options);
    }
    if (Notice) {
        *Notice = QStringLiteral("Файл %1 не найден: список слов собран из словаря системы, "
                                 "баллы без частот слов")
                      .arg(defaultListName());
    }
    return addHunspell(defaultDictionary(), ErrorText);
}

bool WordList::addHunspell(const QString &DicFileName, QString *ErrorText)
{
    // "ru_RU.dic" gives "ru_RU.aff"; a name without ".dic" gets ".aff" appended.
    QString affFileName = DicFileName;
    if (affFileName.endsWith(QLatin1String(".dic"))) {
        affFileName.chop(4);
    }
    affFileName += QLatin1String(".aff");
    QByteArray contents[2];
    const QString names[2] = { DicFileName, affFileName };
    for (int i = 0; i < 2; ++i) {
        QFile file;
        QString reason;
        if (!openRegularFile(names[i], file, &reason)) {
            if (ErrorText) {
                *ErrorText = cannotRead(names[i], reason);
            }
            return false;
        }
        contents[i] = file.readAll();
    }
    const HunspellDictionary dictionary(contents[1], contents[0]);
    Thesaurus thesaurus;
    QFile thesaurusFile(QStringLiteral("/usr/share/mythes/th_ru_RU_v2.dat"));
    // A missing thesaurus file leaves thesaurus default-constructed, and the nouns are scored
    // without it.
    if (thesaurusFile.open(QIODevice::ReadOnly)) {
        thesaurus = readThesaurus(thesaurusFile.readAll());
    }
    // An empty frequency table is passed, so the scores rest on the dictionary and thesaurus
    // alone.
    const auto scored = scoreNouns(
        dictionaryNouns(dictionary, keptNouns(), droppedNouns()), QHash<QString, int>(), thesaurus);
    Batch batch;
    for (const auto &entry : scored) {
        const QByteArray codes = codesOfView(entry.first);
        if (codes.isEmpty()) {
            ++batch.skipped;
        } else {
            batch.add(codes, entry.second);
        }
    }
    addSource(batch, QFileInfo(DicFileName).fileName());
    return true;
}

bool WordList::addPlainFile(const QString &FileName, QString *ErrorText, const ReadOptions &Options)
{
    Batch batch;
    QString error;
    // The batch only reaches addSource on success, so a failed or stopped read adds nothing.
    if (!readListFile(FileName, &batch, &error, Options)) {
        if (ErrorText) {
            *ErrorText = error;
        }
        return false;
    }
    // With AllowEmpty, a file with no words still records a source, and its skipped lines are
    // counted there.
    if (batch.words == 0 && !Options.AllowEmpty) {
        if (ErrorText) {
            *ErrorText = QStringLiteral("В списке %1 нет ни одного слова")
                             .arg(QFileInfo(FileName).fileName());
        }
        return false;
    }
    addSource(batch, QFileInfo(FileName).fileName());
    return true;
}

int WordList::addWords(const QStringList &Words, const QString &SourceName)
{
    Batch batch;
    for (const QString &text : Words) {
        const QByteArray codes = codesOf(text);
        if (codes.isEmpty()) {
            ++batch.skipped;
        } else {
            batch.add(codes, DefaultScore);
        }
    }
    return addSource(batch, SourceName);
}

int WordList::addScoredWords(const QList<QPair<QString, int>> &Words, const QString &SourceName)
{
    Batch batch;
    for (const auto &entry : Words) {
        const QByteArray codes = codesOf(entry.first);
        if (codes.isEmpty()) {
            ++batch.skipped;
        } else {
            // Scores are clamped to 0..100 rather than skipped, so a score of 0 or below bans the
            // word in addSource.
            batch.add(codes, qBound(0, entry.second, 100));
        }
    }
    return addSource(batch, SourceName);
}

void WordList::Batch::add(const QByteArray &Codes, int Score)
{
    // Letters of one length are stored back to back, so the word at index i starts at byte i *
    // length. Scores follow the same order.
    letters[size_t(Codes.size())] += Codes;
    scores[size_t(Codes.size())].push_back(quint8(Score));
    ++words;
}

int WordList::removeWords(const QList<QByteArray> &Codes, const QString &SourceName)
{
    // Indices are grouped by length, because each bucket is compacted separately.
    std::vector<std::vector<int>> gone(MaxWordLength + 1);
    for (const QByteArray &codes : Codes) {
        const int index = find(codes);
        if (index >= 0) {
            gone[size_t(codes.size())].push_back(index);
        }
    }
    int removed = 0;
    for (int length = MinWordLength; length <= MaxWordLength; ++length) {
        std::vector<int> &indices = gone[size_t(length)];
        if (indices.empty()) {
            continue;
        }
        std::sort(indices.begin(), indices.end());
        // The same word given twice would find the same index, and compact needs each index once,
        // in ascending order.
        indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
        removed += int(indices.size());
        compact(length, indices);
    }
    if (!SourceName.isEmpty()) {
        Source source;
        source.name = SourceName;
        // Counts every word that was asked for, including words the list did not hold; removed
        // counts only the ones actually taken out.
        source.banned = int(Codes.size());
        Sources << source;
    }
    return removed;
}

int WordList::dropBelow(int MinScore)
{
    int removed = 0;
    for (int length = MinWordLength; length <= MaxWordLength; ++length) {
        std::vector<int> indices;
        const Bucket &bucket = Buckets[size_t(length)];
        for (int i = 0; i < bucket.count; ++i) {
            if (bucket.scores[size_t(i)] < MinScore) {
                // Indices are gathered in ascending order, as compact requires.
                indices.push_back(i);
            }
        }
        if (!indices.empty()) {
            removed += int(indices.size());
            compact(length, indices);
        }
    }
    return removed;
}

// Removed must be ascending and free of repeats: next walks it in step with from. For example,
// with 5 words and Removed {1, 3}, words 0, 2 and 4 move to slots 0, 1 and 2.
void WordList::compact(int Length, const std::vector<int> &Removed)
{
    Bucket &bucket = Buckets[size_t(Length)];
    int to = 0;
    size_t next = 0;
    char *letters = bucket.letters.data();
    for (int from = 0; from < bucket.count; ++from) {
        if (next < Removed.size() && Removed[next] == from) {
            ++next;
            continue;
        }
        // The words shift down in place and keep their relative order. Total falls by the number
        // dropped.
        if (to != from) {
            std::memmove(
                letters + size_t(to) * Length, letters + size_t(from) * Length, size_t(Length));
            bucket.scores[size_t(to)] = bucket.scores[size_t(from)];
        }
        ++to;
    }
    Total -= bucket.count - to;
    bucket.count = to;
    bucket.letters.truncate(qsizetype(to) * Length);
    bucket.scores.resize(size_t(to));
    // Indices have changed, so the bitsets and the sorted order are rebuilt.
    rebuild(Length);
}

int WordList::addSource(Batch &Words, const QString &Name)
{
    Source source;
    source.name = Name;
    source.skipped = Words.skipped;
    int added = 0;
    for (int length = MinWordLength; length <= MaxWordLength; ++length) {
        QByteArray &letters = Words.letters[size_t(length)];
        std::vector<quint8> &scores = Words.scores[size_t(length)];
        const int n = int(scores.size());
        if (n == 0) {
            continue;
        }
        // The batch in the order of its words, repeats in line order: the
        // last of each run holds the word's final score.
        std::vector<int> order(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            order[size_t(i)] = i;
        }
        const char *batchLetters = letters.constData();
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return std::memcmp(batchLetters + size_t(a) * length, batchLetters + size_t(b) * length,
                       size_t(length))
                < 0;
        });
        Bucket &bucket = Buckets[size_t(length)];
        std::vector<int> removed;
        QByteArray newLetters;
        std::vector<quint8> newScores;
        const bool fresh = bucket.count == 0;
        for (int i = 0; i < n; ++i) {
            const int at = order[size_t(i)];
            const char *word = batchLetters + size_t(at) * length;
            if (i + 1 < n
                && std::memcmp(
                       word, batchLetters + size_t(order[size_t(i) + 1]) * length, size_t(length))
                    == 0) {
                continue; // a later line gives this word again
            }
            const quint8 score = scores[size_t(at)];
            // In an empty bucket nothing can be known, so the binary search is skipped. Find stays
            // valid through this loop, because only scores change here and compaction waits until
            // after it.
            const int known = fresh ? -1 : find(QByteArray::fromRawData(word, length));
            // A score of 0 bans the word: the word is not added, and an existing copy of it is
            // removed.
            if (score == 0) {
                ++source.banned;
                if (known >= 0) {
                    removed.push_back(known);
                }
                continue;
            }
            ++source.words;
            if (known >= 0) {
                // A word already in the list keeps its place and takes the new score.
                bucket.scores[size_t(known)] = score;
            } else {
                newLetters.append(word, length);
                newScores.push_back(score);
            }
        }
        order = std::vector<int>();
        // The batch's letters go before the bucket grows: a long list
        // holds its words once.
        letters = QByteArray();
        scores = std::vector<quint8>();
        if (!removed.empty()) {
            // Known indices come from distinct words, so sorting alone gives compact the
            // ascending, repeat-free list it needs.
            std::sort(removed.begin(), removed.end());
            compact(length, removed);
        }
        if (!newScores.empty()) {
            // A fresh bucket takes the new letters by moving them, without a copy.
            if (fresh) {
                bucket.letters = std::move(newLetters);
            } else {
                bucket.letters += newLetters;
            }
            bucket.scores.insert(bucket.scores.end(), newScores.begin(), newScores.end());
            bucket.count += int(newScores.size());
            Total += int(newScores.size());
            added += int(newScores.size());
            // New words are appended, not merged into order, so rebuild restores the sorted order
            // and the bitsets.
            rebuild(length);
        }
    }
    Sources << source;
    return added;
}

void WordList::rebuild(int Length)
{
    Bucket &bucket = Buckets[size_t(Length)];
    // One 64-bit block per 64 words, rounded up: 100 words take 2 blocks.
    const int blocks = (bucket.count + 63) / 64;
    // One bitset for each position and each letter code 1..32. Bit i of the set for position p and
    // letter c is on when word i has c at p.
    bucket.index.assign(size_t(Length) * 32, Bits(size_t(blocks), 0));
    const quint8 *letters = reinterpret_cast<const quint8 *>(bucket.letters.constData());
    for (int i = 0; i < bucket.count; ++i) {
        const quint8 *w = letters + size_t(i) * Length;
        for (int p = 0; p < Length; ++p) {
            bucket.index[size_t(p) * 32 + w[p] - 1][size_t(i) / 64] |= quint64(1) << (i % 64);
        }
    }
    // Sorted holds word indices in letter order, leaving the words themselves in place; find
    // searches it by binary search.
    bucket.sorted.resize(size_t(bucket.count));
    for (int i = 0; i < bucket.count; ++i) {
        bucket.sorted[size_t(i)] = i;
    }
    std::sort(bucket.sorted.begin(), bucket.sorted.end(), [&](int a, int b) {
        return std::memcmp(
                   letters + size_t(a) * Length, letters + size_t(b) * Length, size_t(Length))
            < 0;
    });
}
int WordList::count(int Length) const
{
    // Out-of-range lengths give 0. Word, score and letterBits expect Length already in range and
    // Index below count(Length).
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
    const Bucket &bucket = Buckets[size_t(length)];
    const char *letters = bucket.letters.constData();
    // The comparator reads each word through its index in sorted, so the search runs over letter
    // order.
    const auto it = std::lower_bound(
        bucket.sorted.begin(), bucket.sorted.end(), Codes, [&](int entry, const QByteArray &key) {
            return std::memcmp(letters + size_t(entry) * length, key.constData(), size_t(length))
                < 0;
        });
    return it != bucket.sorted.end()
            && std::memcmp(letters + size_t(*it) * length, Codes.constData(), size_t(length)) == 0
        ? *it
        : -1;
}

const WordList::Bits &WordList::letterBits(int Length, int Position, quint8 Letter) const
{
    // Letter must be a code from 1 to 32, since the row is chosen by Letter - 1.
    return Buckets[Length].index[size_t(Position) * 32 + Letter - 1];
}

WordList::Bits WordList::matchBits(const QByteArray &Pattern) const
{
    const int length = Pattern.size();
    const int n = count(length);
    if (n == 0) {
        return Bits();
    }
    // Starts with every word as a candidate. For 100 words, the second block is cut to its low 36
    // bits, so no bit ever stands for a word that does not exist.
    Bits bits(size_t(bitsSize(length)), ~quint64(0));
    if (n % 64 != 0) {
        bits.back() = (quint64(1) << (n % 64)) - 1;
    }
    for (int p = 0; p < length; ++p) {
        const quint8 letter = quint8(Pattern.at(p));
        // Bytes outside 1..32, such as the 0 of an empty cell, leave that position open.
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
            // Each set bit gives one word index, and block &= block - 1 clears the lowest set bit.
            // Indices come out in ascending order.
            result.push_back(int(i * 64) + __builtin_ctzll(block));
            block &= block - 1;
        }
    }
    return result;
}

QByteArray WordList::codesOf(const QString &Text)
{
    return codesOfView(Text);
}

QString WordList::textOf(const quint8 *Codes, int Length)
{
    QString text;
    text.reserve(Length);
    for (int i = 0; i < Length; ++i) {
        // Codes outside 1..32 show as "?".
        text += Codes[i] >= 1 && Codes[i] <= 32 ? letterOfCode(Codes[i]) : QLatin1Char('?');
    }
    return text;
}

QString WordList::textOf(const QByteArray &Codes)
{
    return textOf(reinterpret_cast<const quint8 *>(Codes.constData()), Codes.size());
}
