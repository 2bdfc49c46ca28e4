#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// Shortest and longest word a list keeps: the length of a grid entry.
constexpr int MinWordLength = 2;
constexpr int MaxWordLength = 64;
// The score of a word of a plain list, which says nothing of its words.
constexpr int DefaultScore = 50;

// A set of words of the program's alphabet, stored as letter codes 1..32 like
// the grid's cells, with an index for lookups by pattern.
//
// Words are grouped by length; within a length each word has a number
// 0..count(length)-1. For every length, position and letter the index holds
// a bitset of the words having that letter there, so a pattern is matched by
// and-ing one bitset per known letter.
class WordList
{
public:
    // One word list in use: where it came from, how many words it gave, how
    // many of its lines were not words of the alphabet.
    struct Source
    {
        QString name;
        int words = 0;
        int skipped = 0;
    };

    // A bitset over the words of one length.
    using Bits = std::vector<quint64>;

    // The Russian spelling dictionary of the system.
    static QString defaultDictionary();

    // Adds the common nouns in the nominative singular of a Hunspell
    // dictionary (.dic with its .aff beside it). False with *ErrorText when
    // either file cannot be read; the list is then unchanged.
    bool addHunspell(const QString &DicFileName, QString *ErrorText = nullptr);
    // Adds a plain list, one word a line, UTF-8 or code page 1251. Lines that
    // are not words of the alphabet are skipped and counted. False with
    // *ErrorText when the file cannot be read; the list is then unchanged.
    bool addPlainFile(const QString &FileName, QString *ErrorText = nullptr);
    // Adds words given as text; for tests and small lists. Returns how many
    // were new. A new word scores DefaultScore.
    int addWords(const QStringList &Words, const QString &SourceName = QString());
    // Adds words with their scores (0..100); a later score for a word already
    // in the list replaces the earlier one. Returns how many were new.
    int addScoredWords(
        const QList<QPair<QString, int>> &Words, const QString &SourceName = QString());

    // Lists in use with their counts, in the order they were added.
    const QList<Source> &sources() const { return Sources; }

    // Number of distinct words.
    int size() const { return Total; }
    int count(int Length) const;
    // Letter codes of word Index of the given length.
    const quint8 *word(int Length, int Index) const;
    // How usable word Index of the given length is in a crossword: 0..100,
    // higher is better.
    int score(int Length, int Index) const;

    // Index of the word (letter codes) in its length, or -1.
    int find(const QByteArray &Codes) const;
    bool contains(const QByteArray &Codes) const { return find(Codes) >= 0; }

    // Words of the pattern's length with its letters; code 0 in Pattern
    // matches any letter. Indices in ascending order.
    std::vector<int> match(const QByteArray &Pattern) const;
    // The same as a bitset; all words of the length when Pattern has no
    // letter. Empty (size 0) when the length has no words.
    Bits matchBits(const QByteArray &Pattern) const;
    // Bitset of the words of Length with Letter (1..32) at Position.
    const Bits &letterBits(int Length, int Position, quint8 Letter) const;
    // Words per bitset word of Length, i.e. the size of its bitsets.
    int bitsSize(int Length) const;

    // Letter codes of Text when it is a word of the alphabet of length
    // 2..64 ("ё" is taken as "е", case is ignored); empty otherwise.
    static QByteArray codesOf(const QString &Text);
    // The lower-case text of letter codes.
    static QString textOf(const QByteArray &Codes);
    static QString textOf(const quint8 *Codes, int Length);

private:
    struct Bucket
    {
        QByteArray letters; // count * length codes
        std::vector<quint8> scores; // count scores
        int count = 0;
        std::vector<Bits> index; // [position * 32 + letter - 1]
        std::vector<std::pair<QByteArray, int>> sorted; // for find()
    };

    // Adds the words as one source, with their scores (Scores empty: every
    // word scores DefaultScore); rebuilds the index.
    int addSource(const std::vector<QByteArray> &Words, const QString &Name, int Skipped,
        const std::vector<quint8> &Scores = {});
    void rebuild(int Length);

    std::vector<Bucket> Buckets = std::vector<Bucket>(MaxWordLength + 1);
    QList<Source> Sources;
    int Total = 0;
};

// The common nouns in the nominative singular that a Hunspell dictionary
// gives, as text in the dictionary's letters (lower case, as written there).
// Affix is the .aff file's contents, Dic the .dic file's contents.
QStringList hunspellNouns(const QByteArray &Affix, const QByteArray &Dic);
