#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

// The default Russian noun list, made from what Debian ships: the Hunspell
// dictionary (ru_RU.dic with ru_RU.aff), the thesaurus (mythes-ru) and
// Russian texts (fortunes-ru, manpages-ru). The build runs it once
// (make_ru_words) and the program reads the scored list it writes; when that
// file is missing the program runs it itself, without the texts.

// A Hunspell dictionary: its entries and the suffix rules of its affix file.
class HunspellDictionary
{
public:
    struct Entry
    {
        QString word;
        QStringList flags;
    };

    // Affix is the .aff file's contents, Dic the .dic file's contents, in
    // the encoding the affix file's SET line names.
    HunspellDictionary(const QByteArray &Affix, const QByteArray &Dic);

    const QList<Entry> &entries() const { return Entries; }
    // The forms the rules of Flags make of Word, Word itself not among them.
    // NounsOnly keeps to the rules that decline nouns in the singular.
    QStringList forms(const QString &Word, const QStringList &Flags, bool NounsOnly) const;
    // Whether a noun rule of one of Flags applies to Word: the entry is
    // declined as a noun from the nominative singular.
    bool declinesAsNoun(const QString &Word, const QStringList &Flags) const;

private:
    // One suffix rule of an affix file: remove strip from the end of a word
    // that ends as condition says and append affix.
    struct SuffixRule
    {
        QString strip;
        QString affix;
        // One set of characters per position from the end backwards; a
        // negated set matches every character not in it.
        struct CharSet
        {
            QString chars;
            bool negated = false;
            bool any = false;
        };
        QList<CharSet> condition;
        // A rule that declines a noun from its nominative singular.
        bool noun = false;

        bool applies(const QString &Word) const;
        QString apply(const QString &Word) const
        {
            return Word.left(Word.size() - strip.size()) + affix;
        }
        static QList<CharSet> parseCondition(const QString &Text);
    };
    QHash<QString, QList<SuffixRule>> Rules; // by flag
    QList<Entry> Entries;
};

// The lower-case flagged entries of the dictionary that declinesAsNoun()
// (the first step of dictionaryNouns()), as written there.
QStringList hunspellNouns(const QByteArray &Affix, const QByteArray &Dic);

// A noun of the default list and the forms of it that texts are searched
// for (the noun itself among them), lower case with "ё" written "е".
struct DictionaryNoun
{
    QString word;
    QStringList forms;
};

// The common nouns in the nominative singular of the dictionary, by these
// rules (each a test of dictionaryRules in tst_dictionary):
//  1. A lower-case entry with flags whose noun rules apply to it
//     (hunspellNouns()) is a noun, unless
//  2. those rules make of it nothing but its own "-ою"/"-ею" variant (it is
//     an instrumental form given as an entry: лыжей, мной), or nothing but
//     plural case forms (a nominative plural: колеса, ведра);
//  3. or it is a numeral: the dictionary holds it with "-десят" after it or
//     "-надцать" in place of its last letter (пять: пятьдесят, пятнадцать),
//     or it ends in "дцать" or "десять".
//  4. A lower-case entry without flags is a noun when it is no form the
//     flagged entries make, and the dictionary (entries and the forms their
//     flags make) holds its case forms: ending in a consonant, "й" or "ь",
//     four of the genitive, dative, instrumental, instrumental plural and
//     prepositional plural built on it, with a fleeting "о"/"е" dropped
//     (сон: сна, сну, сном, снами, снах); ending in "ь", the instrumental
//     in "-ью" and the genitive in "-и" (любовь: любовью, любви). It is not
//     when the dictionary holds its stem with "-а"/"-о" ("-я"/"-е" after
//     "ь" or "й") as a flagged noun: it is that noun's genitive plural
//     (бедер of бедро).
//  5. Words of Kept are nouns whatever the rules say (nouns that never
//     change form and flagless nouns the rules miss: кино, кофе, мать);
//     words of Dropped are not.
// Text in the dictionary's letters with "ё" written "е"; sorted, no repeats.
QList<DictionaryNoun> dictionaryNouns(const HunspellDictionary &Dictionary,
    const QStringList &Kept = QStringList(), const QStringList &Dropped = QStringList());

// The repository's hand-kept lists (authoring/data/): nouns the rules cannot
// find, and words they take for nouns wrongly. One word a line, "#" starts a
// comment.
QStringList keptNouns();
QStringList droppedNouns();
// The words of such a list's text.
QStringList handKeptWords(const QByteArray &Text);

// The thesaurus (mythes .dat file): its headwords, and every word it holds
// (headwords and synonyms of one word), lower case with "е" for "ё".
struct Thesaurus
{
    QSet<QString> headwords;
    QSet<QString> words;
};
Thesaurus readThesaurus(const QByteArray &Dat);

// Counts the Russian words of Text (runs of Cyrillic letters) into *Counts,
// lower case with "е" for "ё".
void countTextWords(const QString &Text, QHash<QString, int> *Counts);

// How usable a noun is in a crossword, 1..100 (0 is a ban, never given):
//   20
//   + 8 x log2(1 + how often its forms stand in the texts), at most 48
//   + 12 when it is a headword of the thesaurus, else 6 when it is in it
//   + 15 for 3..8 letters, 8 for 9..10 letters, 5 for 2 letters,
//     -10 for 14 letters and more
//   - 20 when it has 9 letters or more and ends in "ние", "ость", "ство"
//     or "ация" (long abstract nouns make poor entries).
int nounScore(const QString &Word, int TextCount, bool Headword, bool InThesaurus);

// The nouns with their scores, the text counts summed over their forms.
QList<QPair<QString, int>> scoreNouns(const QList<DictionaryNoun> &Nouns,
    const QHash<QString, int> &TextCounts, const Thesaurus &Words);
