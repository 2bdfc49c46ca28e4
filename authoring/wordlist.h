#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

// Shortest and longest word a list keeps: the length of a grid entry.
constexpr int MinWordLength = 2;
constexpr int MaxWordLength = 64;
// The score of a word of a plain list, which says nothing of its words.
constexpr int DefaultScore = 50;
// Limits of a list file: at most MaxListWords word lines (a longer list is
// refused, read as a stream so the refusal costs no more memory than a list
// within the limit); a line longer than MaxLineLength characters is skipped
// and counted like any other line that is not a word.
constexpr int MaxListWords = 2000000;
constexpr int MaxLineLength = 256;

// How a list file is read (WordList::addPlainFile()).
struct WordListReadOptions
{
    // A list without a single word is fine (the user's ban list);
    // otherwise it is an error.
    bool AllowEmpty = false;
    // Called now and then with the bytes read so far and the file's size;
    // returning false stops the reading, which then fails and leaves the
    // list unchanged.
    std::function<bool(qint64 Done, qint64 Total)> Progress;
};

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
        int words = 0; // distinct words the list gave a score above 0
        int skipped = 0;
        int banned = 0; // distinct words the list scored 0
    };

    using ReadOptions = WordListReadOptions;

    // A bitset over the words of one length.
    using Bits = std::vector<quint64>;

    // The Russian spelling dictionary of the system.
    static QString defaultDictionary();
    // The name of the scored default list the build makes from the system's
    // dictionary (found with findDataFile()).
    static QString defaultListName();

    // Adds the default list: the scored list file when findDataFile() finds
    // it; otherwise the nouns built from the system's dictionary at once
    // (slower, scored without word counts), with *Notice saying so. False
    // with *ErrorText when neither can be read.
    bool addDefaultList(QString *ErrorText = nullptr, QString *Notice = nullptr,
        const ReadOptions &Options = ReadOptions());
    // Adds the common nouns in the nominative singular of a Hunspell
    // dictionary (.dic with its .aff beside it), by the rules of
    // dictionary.h, scored without word counts. False with *ErrorText when
    // either file cannot be read; the list is then unchanged.
    bool addHunspell(const QString &DicFileName, QString *ErrorText = nullptr);
    // Adds a list file, one word a line: a plain word scores DefaultScore,
    // "WORD;SCORE" (0..100) scores SCORE, and score 0 takes the word out of
    // the list. UTF-16 with its byte-order mark, or UTF-8 (with or without
    // the mark) and code page 1251, told apart line by line; lines end in
    // LF, CRLF or CR. Lines that are not words of the alphabet are skipped
    // and counted. False with *ErrorText when the file cannot be read, holds
    // more than MaxListWords words, or holds no word at all (unless
    // Options.AllowEmpty); the list is then unchanged.
    bool addPlainFile(const QString &FileName, QString *ErrorText = nullptr,
        const ReadOptions &Options = ReadOptions());
    // Adds words given as text; for tests and small lists. Returns how many
    // were new. A new word scores DefaultScore.
    int addWords(const QStringList &Words, const QString &SourceName = QString());
    // Adds words with their scores (0..100); a later score for a word already
    // in the list replaces the earlier one, and score 0 takes the word out.
    // Returns how many were new.
    int addScoredWords(
        const QList<QPair<QString, int>> &Words, const QString &SourceName = QString());
    // Takes the words out of the list (a ban); returns how many were in it.
    // With a SourceName, the ban shows among the sources with its count.
    int removeWords(const QList<QByteArray> &Codes, const QString &SourceName = QString());
    // Takes out every word scoring below MinScore; returns how many.
    int dropBelow(int MinScore);

    // Lists in use with their counts, in the order they were added.
    const QList<Source> &sources() const { return Sources; }

    // Number of distinct words.
    int size() const { return Total; }
    int count(int Length) const;
    // Letter codes of word Index of the given length.
    const quint8 *word(int Length, int Index) const;
    // How usable word Index of the given length is in a crossword: 1..100,
    // higher is better (a word scored 0 is not in the list). O(1).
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
        std::vector<int> sorted; // word numbers in the order of their codes, for find()
    };

public:
    // Words of one list on their way in, packed by length as the buckets
    // are: no allocation per word.
    struct Batch
    {
        std::vector<QByteArray> letters = std::vector<QByteArray>(MaxWordLength + 1);
        std::vector<std::vector<quint8>> scores
            = std::vector<std::vector<quint8>>(MaxWordLength + 1);
        int words = 0; // word lines, repeats included
        int skipped = 0;
        void add(const QByteArray &Codes, int Score);
    };

private:
    // Adds the batch as one source: a later score of a word replaces an
    // earlier one, score 0 takes the word out; rebuilds the index of the
    // lengths it touched. Returns how many words were new.
    int addSource(Batch &Words, const QString &Name);
    // Takes out the words of Length numbered in Removed (ascending).
    void compact(int Length, const std::vector<int> &Removed);
    void rebuild(int Length);

    std::vector<Bucket> Buckets = std::vector<Bucket>(MaxWordLength + 1);
    QList<Source> Sources;
    int Total = 0;
};
