#pragma once

// Clue ideas from a thesaurus in the MyThes format (Debian's mythes-ru:
// th_ru_RU_v2.dat with th_ru_RU_v2.idx beside it).
//
// The index is a text file: its encoding, the number of headwords, then one
// "headword|offset" line per headword. At the offset the data file holds
// "headword|N" followed by N lines "(group)|term|term...", the group being
// синоним, сходный термин, связанный термин or антоним. Terms may carry notes
// in parentheses ("удирать (прост.)").
//
// open() reads only the index; each lookup reads one entry of the data file.

#include <QFile>
#include <QHash>
#include <QList>
#include <QString>

struct ThesaurusIdea
{
    QString text; // notes removed, spelled as the thesaurus spells it
    bool similar = false; // a similar term rather than a synonym
};

class Thesaurus
{
public:
    // Debian's Russian thesaurus.
    static QString defaultPath();

    // DataPath names the ".dat" file; the index is the same name with ".idx".
    explicit Thesaurus(const QString &DataPath = defaultPath());

    // Reads the index. False when the thesaurus is missing or its index is
    // damaged; errorText() then says so in words.
    bool open();
    bool isOpen() const { return ready; }
    // Why the thesaurus is not available (or an entry that could not be
    // read); empty while all is well.
    QString errorText() const { return error; }

    // The synonyms of Word, then its similar terms, each once, without
    // notes; never its antonyms, nor terms that hold Word itself. Word is
    // looked up in lower case with "ё" taken as "е", as the grid spells it.
    // Empty when the word is not in the thesaurus or its entry is damaged.
    QList<ThesaurusIdea> ideas(const QString &Word);

    // Number of headwords in the index.
    int size() const { return int(offsets.size()); }

private:
    QString dataPath;
    QFile data;
    bool ready = false;
    QString error;
    // Headword with "ё" as "е" and notes dropped -> where its entries start.
    QHash<QString, QList<qint64>> offsets;
};
