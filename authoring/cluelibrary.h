#pragma once

// The clue library: the clues the author wrote for the answers of earlier
// crosswords, kept in one SQLite file, so that an answer seen before brings
// its clues back.
//
// A crossword is known by its grid (size, walls and answer letters), not by
// its file: adding the same grid again, from its ".mcr", its ".crw" or a moved
// file, replaces its earlier rows. So does adding another grid under the same
// file name: the file now holds that crossword.
//
// The library takes crosswords, never files; the window and the command line
// read the files and hand the crosswords over.

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

class TCrossWord;
struct TNomer;

// One clue of a crossword as the library keeps it: the answer in lower-case
// letters and the clue text.
struct LibraryClue
{
    QString answer;
    QString clue;
};

// What the library keeps of one crossword.
struct LibraryCrossword
{
    QString key; // the grid's identity: hex SHA-1 of size, walls and answer letters
    QString title;
    QString path;
    QList<LibraryClue> clues;
};

// Whether the crossword's answers are known: a working crossword's letters,
// or the answers a finished crossword carries.
bool crosswordHasAnswers(const TCrossWord &CrossWord);

// The answer of entry Index (1-based) of List (1 across, 2 down) in lower-case
// letters; empty when an answer cell is empty or the answers are not known.
QString entryAnswer(const TCrossWord &CrossWord, quint8 List, quint16 Index);

// Whether a clue is still empty: blank, or the default text that numbering
// gives ("Гориз N", "Верт N"). Clue is code page 1251 bytes.
bool isEmptyClue(const QByteArray &Clue);

// Calls Visit for every entry of a numbered crossword whose clue is written
// (not empty, not the default text), across first, with its list (1 across,
// 2 down), its index (1-based) and its answer (empty when not known). A
// crossword that is not numbered has no entries to visit.
void forEachWrittenClue(const TCrossWord &CrossWord,
    const std::function<void(
        quint8 List, quint16 Index, const TNomer &Entry, const QString &Answer)> &Visit);

// The crossword's entries with a known answer and a written clue, its grid
// key, title and Path. A crossword that is not numbered gives no clues.
LibraryCrossword libraryCrossword(const TCrossWord &CrossWord, const QString &Path);

// The copy of a text the search works on: lower case, "ё" as "е".
QString foldClueText(const QString &Text);

// One distinct clue text written for an answer.
struct ClueUse
{
    QString clue;
    int count = 0; // in how many entries it was used
    QString title; // of the crossword where it was used last
    QDateTime added; // when that crossword was added
};

// One clue found by the full-text search.
struct ClueHit
{
    QString answer;
    QString clue;
    QString title;
};

struct LibraryStats
{
    int crosswords = 0;
    int clues = 0;
    int answers = 0; // distinct answers
};

class QSqlDatabase;
class QSqlQuery;

// One connection to the library file. It is used on the thread that opened
// it; another thread opens its own. Nothing is read before open().
class ClueLibrary
{
public:
    // The schema this program writes (PRAGMA user_version). Its history, which
    // open() replays on an older library, one step per version in a
    // transaction:
    //   1  crosswords (grid key, title, path, time added) and clues (answer,
    //      clue text), indexed by answer;
    //   2  full-text search: each clue's folded copy and an FTS5 index on it.
    static constexpr int SchemaVersion = 2;

    enum class Status {
        Closed, // open() not called yet
        Ready,
        Busy, // another program held the file longer than the wait
        NewerSchema, // written by a newer program: left untouched
        Failed, // cannot be opened or created (rights, disk)
    };

    // The library file under the user's data folder.
    static QString defaultPath();

    explicit ClueLibrary(const QString &Path = defaultPath());
    ~ClueLibrary();
    ClueLibrary(const ClueLibrary &) = delete;
    ClueLibrary &operator=(const ClueLibrary &) = delete;

    // Opens the file, creating it (and its folder) when missing and bringing
    // an older schema up to date. A file that is not an SQLite database or
    // fails its quick check is renamed beside itself with the date
    // (setAsidePath()) and a new library is made in its place; it is never
    // deleted. A busy file is waited for briefly, then reported, never set
    // aside. True when the library is Ready; otherwise message() says why.
    bool open();
    Status status() const { return state; }
    bool isReady() const { return state == Status::Ready; }
    QString path() const { return file; }
    // In words, for the user: why the library is not available, or that a
    // damaged file was set aside (then the library is Ready). Empty otherwise.
    QString message() const { return note; }
    QString setAsidePath() const { return setAside; }

    // Adds or replaces a crossword in one transaction; rows of the same grid
    // or the same path go first. False with *ErrorText when it was not stored.
    bool add(const LibraryCrossword &Crossword, QString *ErrorText = nullptr);
    // Takes out the crossword with grid Key and whatever was added under
    // Path (either may be empty). The number of crosswords taken out, -1 on
    // failure.
    int remove(const QString &Key, const QString &Path, QString *ErrorText = nullptr);

    // The clues written for Answer (lower-case letters), each distinct text
    // once, newest first.
    QList<ClueUse> clues(const QString &Answer, int Limit = 100);
    // The newest clue written for Answer; empty when there is none.
    QString newestClue(const QString &Answer);
    // Clues whose text has every word of Text as the start of one of its
    // words, ignoring case and "ё"; newest first. Text is words only: marks
    // and operators in it are not query syntax.
    QList<ClueHit> search(const QString &Text, int Limit = 200);
    LibraryStats stats();

private:
    bool openOnce(bool &Damaged);
    bool upgrade();
    bool setFileAside();
    void fail(Status Reason, const QString &Text);
    QSqlDatabase database() const;

    QString file;
    QString connection;
    Status state = Status::Closed;
    QString note;
    QString setAside;
};
