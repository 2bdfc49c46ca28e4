/*
 * Keeps the clue library in an SQLite file through one named Qt SQL connection per ClueLibrary
 * object, and turns a TCrossWord into what is stored: a key hashed from its grid, its title and
 * path, and each known answer with its written clue. open() must reach the Ready state before add,
 * remove, clues, search or stats do anything. It checks the file, sets a damaged file aside and
 * tries once more, and upgrade() replays the schema steps inside one write transaction. Adding,
 * removing and upgrading each run in a BEGIN IMMEDIATE transaction that is rolled back on any
 * failure. The folded copy from foldClueText is written with every clue and is also applied to
 * every search text, so both sides compare the same form.
 */
#include "cluelibrary.h"

#include "cp1251.h"
#include "crwclass.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>

#include <atomic>
#include <utility>

namespace {

// Turns UTF-8 literals, such as the Russian messages below, into QString.
QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// How long a file another program is writing is waited for.
constexpr int BusyWaitMilliseconds = 2000;

// SQLite's primary result codes that decide what open() does.
constexpr int SqliteBusy = 5;
// SQLite's own busy timeout, set in openOnce, retries a locked file for BusyWaitMilliseconds
// before a query fails with one of these codes.
constexpr int SqliteLocked = 6;
constexpr int SqliteCorrupt = 11;
constexpr int SqliteNotADatabase = 26;

// The SQLite driver reports the extended result code as text; masking with 0xFF keeps the primary
// code. For example, 261 & 0xFF = 5, which is busy. Text that is not a number gives -1, which
// matches none of the codes above.
int sqliteCode(const QSqlError &Error)
{
    bool ok = false;
    const int code = Error.nativeErrorCode().toInt(&ok);
    return ok ? (code & 0xFF) : -1;
}

bool isBusy(const QSqlError &Error)
{
    const int code = sqliteCode(Error);
    return code == SqliteBusy || code == SqliteLocked;
}

bool isDamage(const QSqlError &Error)
{
    const int code = sqliteCode(Error);
    return code == SqliteCorrupt || code == SqliteNotADatabase;
}

// Two connections of one process never set the same file aside twice.
QMutex &openLock()
{
    static QMutex lock;
    return lock;
}

// Returns rows of 66 cells indexed [col][row] from 1. A "crw" crossword keeps its letters in
// Answers and any other kind keeps them in Cells, so both kinds of the same grid read the same
// letters.
const quint8 (*answerGrid(const TCrossWord &CrossWord))[66]
{
    return CrossWord.Kind == "crw" ? CrossWord.Answers : CrossWord.Cells;
}

// Deletes, inside the caller's transaction, the crosswords whose grid is Key
// or whose file is Path, with their clues. An empty key or path matches
// nothing (every row has both). The number deleted, or -1 with *Failing set
// to the query that failed.
int deleteCrosswords(
    const QSqlDatabase &Db, const QString &Key, const QString &Path, QSqlQuery *Failing)
{
    // The ids are read in full and this query is finished before any delete, so no open SELECT is
    // reading the table while its rows go.
    QSqlQuery old(Db);
    old.prepare(QStringLiteral("SELECT id FROM crosswords WHERE grid = ? OR path = ?"));
    old.addBindValue(Key.isEmpty() ? QStringLiteral("-") : Key);
    old.addBindValue(Path.isEmpty() ? QStringLiteral("-") : Path);
    if (!old.exec()) {
        *Failing = std::move(old);
        return -1;
    }
    QList<qint64> ids;
    while (old.next()) {
        ids << old.value(0).toLongLong();
    }
    old.finish();
    QSqlQuery query(Db);
    for (const qint64 id : ids) {
        // A crossword's clues are deleted before the crossword itself, because clues.crossword
        // refers to crosswords.id.
        for (const char *statement :
            { "DELETE FROM clues WHERE crossword = ?", "DELETE FROM crosswords WHERE id = ?" }) {
            query.prepare(QString::fromLatin1(statement));
            query.addBindValue(id);
            if (!query.exec()) {
                *Failing = std::move(query);
                return -1;
            }
        }
    }
    // This counts crosswords, not clues. A row that matches both the key and the path is selected
    // once, so it counts once; a key matching one row and a path matching another gives 2.
    return int(ids.size());
}

} // namespace

// ---------------------------------------------------------------------------
// What goes in

bool crosswordHasAnswers(const TCrossWord &CrossWord)
{
    // Only a "crw" crossword can lack answers; any other kind holds its letters in Cells.
    return CrossWord.Kind != "crw" || CrossWord.HasAnswers;
}

QString entryAnswer(const TCrossWord &CrossWord, quint8 List, quint16 Index)
{
    if (!CrossWord.Numbered || !crosswordHasAnswers(CrossWord)) {
        return QString();
    }
    const TNomera &lists = *CrossWord.Nomera;
    // List 1 is across and any other value is down, so the index is checked against the count of
    // the chosen list.
    const quint16 count = List == 1 ? lists.AcrossCount : lists.DownCount;
    if (Index < 1 || Index > count) {
        return QString();
    }
    const TNomer &entry = List == 1 ? lists.Across[Index] : lists.Down[Index];
    const auto grid = answerGrid(CrossWord);
    QString answer;
    int col = entry.Col;
    int row = entry.Row;
    // Starting at the entry's first cell, the walk stops at a wall or at the grid's edge. For
    // example, an across entry at col 3 with a wall at col 7 reads cols 3 to 6 as four letters.
    while (col >= 1 && row >= 1 && col <= CrossWord.Width && row <= CrossWord.Height
        && grid[col][row] != WallCell) {
        const quint8 value = grid[col][row];
        // Any cell in the run that holds no letter code (1 to 32) makes the whole answer unknown
        // rather than giving a partial word.
        if (value < 1 || value > 32) {
            return QString();
        }
        answer += letterOfCode(value);
        (List == 1 ? col : row) += 1;
    }
    // A run of one letter is not an entry answer and gives the empty string.
    return answer.size() >= 2 ? answer : QString();
}

bool isEmptyClue(const QByteArray &Clue)
{
    // Compiled once and shared by every call. Only the exact default text is treated as empty, so
    // "Гориз 12" is empty but "Гориз 12 река" is written.
    static const QRegularExpression numbering(
        QStringLiteral("^(%1|%2) \\d+$").arg(text("Гориз"), text("Верт")));
    const QString clue = fromCp1251(Clue).trimmed();
    return clue.isEmpty() || numbering.match(clue).hasMatch();
}

LibraryCrossword libraryCrossword(const TCrossWord &CrossWord, const QString &Path)
{
    LibraryCrossword result;
    result.title = fromCp1251(CrossWord.Title).trimmed();
    result.path = Path;

    QByteArray grid;
    // Width and height come first in the hashed bytes so that two grids of different sizes whose
    // cells happen to serialize alike still get different keys.
    grid.append(char(CrossWord.Width));
    grid.append(char(CrossWord.Height));
    const auto answers = answerGrid(CrossWord);
    for (int col = 1; col <= CrossWord.Width; ++col) {
        for (int row = 1; row <= CrossWord.Height; ++row) {
            const quint8 value = answers[col][row];
            // Only walls and values up to 32 are kept; any other cell value is hashed as 0, so
            // values outside the letter codes do not change the key.
            grid.append(char(value == WallCell || value <= 32 ? value : 0));
        }
    }
    result.key
        = QString::fromLatin1(QCryptographicHash::hash(grid, QCryptographicHash::Sha1).toHex());

    forEachWrittenClue(
        CrossWord, [&result](quint8, quint16, const TNomer &Entry, const QString &Answer) {
            // Entries whose answer is not known are left out, because the library stores clues by
            // answer.
            if (!Answer.isEmpty()) {
                result.clues.append({ Answer, fromCp1251(Entry.Clue).trimmed() });
            }
        });
    return result;
}

void forEachWrittenClue(const TCrossWord &CrossWord,
    const std::function<void(
        quint8 List, quint16 Index, const TNomer &Entry, const QString &Answer)> &Visit)
{
    if (!CrossWord.Numbered) {
        return;
    }
    // Across (list 1) is visited in full before down (list 2), each in index order from 1.
    for (quint8 list = 1; list <= 2; ++list) {
        const quint16 count
            = list == 1 ? CrossWord.Nomera->AcrossCount : CrossWord.Nomera->DownCount;
        for (quint16 i = 1; i <= count; ++i) {
            const TNomer &entry
                = list == 1 ? CrossWord.Nomera->Across[i] : CrossWord.Nomera->Down[i];
            if (!isEmptyClue(entry.Clue)) {
                Visit(list, i, entry, entryAnswer(CrossWord, list, i));
            }
        }
    }
}

QString foldClueText(const QString &Text)
{
    QString folded = Text.toLower();
    // The same folding is applied when clues are stored and when a search text is split, so "Ёлка"
    // and "елка" both become "елка" and match.
    folded.replace(QChar(0x0451), QChar(0x0435)); // ё -> е
    return folded;
}

// ---------------------------------------------------------------------------
// The library file

QString ClueLibrary::defaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("clues.sqlite"));
}

ClueLibrary::ClueLibrary(const QString &Path)
    : file(Path)
{
    // Qt keys connections by name across the whole process, so the counter gives each object its
    // own name ("cluelibrary-1", "cluelibrary-2", and so on), even when two objects open the same
    // file.
    static std::atomic<int> counter { 0 };
    connection = QStringLiteral("cluelibrary-%1").arg(++counter);
}

ClueLibrary::~ClueLibrary()
{
    // The inner block destroys the local handle before removeDatabase, because Qt warns when a
    // connection is removed while a handle to it is still alive.
    if (QSqlDatabase::contains(connection)) {
        {
            QSqlDatabase db = database();
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
    }
}

QSqlDatabase ClueLibrary::database() const
{
    // Passing false returns the registered connection without trying to open it; opening is left
    // to openOnce.
    return QSqlDatabase::database(connection, false);
}

void ClueLibrary::fail(Status Reason, const QString &Text)
{
    state = Reason;
    note = Text;
    // The connection stays registered but closed, so a later open() can set it up again under the
    // same name.
    if (QSqlDatabase::contains(connection)) {
        QSqlDatabase db = database();
        db.close();
    }
}

bool ClueLibrary::open()
{
    // A library that is already Ready is left as it is. After Busy, NewerSchema or Failed, each
    // call tries again from the start.
    if (state == Status::Ready) {
        return true;
    }
    // The lock is held across both attempts and the renaming between them.
    QMutexLocker locker(&openLock());
    note.clear();
    setAside.clear();
    bool damaged = false;
    if (openOnce(damaged)) {
        return true;
    }
    // Only damage leads to setting the file aside; a busy, newer or unreadable file is left
    // untouched.
    if (!damaged) {
        return false;
    }
    if (!setFileAside()) {
        return false;
    }
    bool damagedAgain = false;
    // A failure here leaves the note from this second attempt, and setAsidePath() still names the
    // renamed file.
    if (!openOnce(damagedAgain)) {
        return false;
    }
    // The library is Ready, but message() is now non-empty, telling the user where the damaged
    // file went.
    note = text("Библиотека вопросов была повреждена: файл отложен как %1, начата новая "
                "библиотека.")
               .arg(QDir::toNativeSeparators(setAside));
    return true;
}

bool ClueLibrary::openOnce(bool &Damaged)
{
    Damaged = false;
    const QFileInfo info(file);
    if (!QDir().mkpath(info.absolutePath())) {
        fail(Status::Failed,
            text("Библиотека вопросов не открылась: не удалось создать папку %1.")
                .arg(QDir::toNativeSeparators(info.absolutePath())));
        return false;
    }
    // On a retry after setFileAside the connection was removed, so it is added again here.
    if (!QSqlDatabase::contains(connection)) {
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    }
    QSqlDatabase db = database();
    if (!db.isValid()) {
        fail(Status::Failed, text("Библиотека вопросов не открылась: нет драйвера SQLite."));
        return false;
    }
    db.setDatabaseName(file);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyWaitMilliseconds));
    // SQLite reads the file lazily, so a file that is not a database usually opens here and fails
    // only at the first query below, where it is reported as damage.
    if (!db.open()) {
        fail(Status::Failed,
            text("Библиотека вопросов не открылась: %1").arg(db.lastError().text()));
        return false;
    }

    // Any failure here says what the file is: busy, damaged or unreadable.
    auto failed = [&](const QSqlQuery &query) {
        const QSqlError error = query.lastError();
        if (isBusy(error)) {
            fail(Status::Busy, text("Библиотека вопросов занята другой программой."));
        } else if (isDamage(error)) {
            Damaged = true;
            fail(Status::Failed, text("Библиотека вопросов повреждена."));
        } else {
            fail(Status::Failed, text("Библиотека вопросов не открылась: %1").arg(error.text()));
        }
        return false;
    };

    QSqlQuery query(db);
    // This is the first statement that reads the file, so it can be the one that reports busy or
    // not-a-database.
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
        return failed(query);
    }
    const int version = query.value(0).toInt();
    query.finish();
    // A newer schema is refused before any write (journal mode, upgrade), so the file stays as
    // that program left it.
    if (version > SchemaVersion) {
        fail(Status::NewerSchema,
            text("Библиотека вопросов %1 записана более новой версией программы; она оставлена "
                 "как есть, программа работает без нее.")
                .arg(QDir::toNativeSeparators(file)));
        return false;
    }
    if (!query.exec(QStringLiteral("PRAGMA quick_check"))) {
        return failed(query);
    }
    // quick_check returns a single row "ok" for a sound file and rows describing problems
    // otherwise.
    if (!query.next() || query.value(0).toString() != QLatin1String("ok")) {
        Damaged = true;
        fail(Status::Failed, text("Библиотека вопросов повреждена."));
        return false;
    }
    query.finish();
    if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL"))) {
        return failed(query);
    }
    query.finish();
    // In write-ahead mode a commit that reached the log survives the
    // program's end at any moment; only a power loss may take back the last
    // commits, never break the file.
    if (!query.exec(QStringLiteral("PRAGMA synchronous=NORMAL"))) {
        return failed(query);
    }
    // A new, empty file reads version 0 and gets both schema steps.
    if (version < SchemaVersion && !upgrade()) {
        return false;
    }
    state = Status::Ready;
    return true;
}

bool ClueLibrary::upgrade()
{
    QSqlDatabase db = database();
    QSqlQuery query(db);
    auto failed = [&](const QSqlQuery &failing) {
        const QSqlError error = failing.lastError();
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        if (isBusy(error)) {
            fail(Status::Busy, text("Библиотека вопросов занята другой программой."));
        } else {
            fail(Status::Failed,
                text("Библиотеку вопросов не удалось обновить: %1").arg(error.text()));
        }
        return false;
    };
    // BEGIN IMMEDIATE takes the write lock at the start, waiting out the busy timeout, so two
    // programs upgrading the same file run one after the other.
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        return failed(query);
    }
    // Another program may have brought it up to date while this one waited.
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
        return failed(query);
    }
    int version = query.value(0).toInt();
    query.finish();
    if (version > SchemaVersion) {
        // This return does not go through failed, so the transaction is rolled back here by hand.
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        fail(Status::NewerSchema,
            text("Библиотека вопросов %1 записана более новой версией программы; она оставлена "
                 "как есть, программа работает без нее.")
                .arg(QDir::toNativeSeparators(file)));
        return false;
    }
    const char *const version1[] = {
        "CREATE TABLE crosswords (id INTEGER PRIMARY KEY, grid TEXT NOT NULL UNIQUE,"
        " title TEXT NOT NULL, path TEXT NOT NULL, added INTEGER NOT NULL)",
        "CREATE INDEX crosswords_path ON crosswords (path)",
        "CREATE TABLE clues (id INTEGER PRIMARY KEY, crossword INTEGER NOT NULL"
        " REFERENCES crosswords (id), answer TEXT NOT NULL, clue TEXT NOT NULL)",
        "CREATE INDEX clues_answer ON clues (answer)",
        "CREATE INDEX clues_crossword ON clues (crossword)",
    };
    const char *const version2[] = {
        "ALTER TABLE clues ADD COLUMN folded TEXT NOT NULL DEFAULT ''",
        "CREATE VIRTUAL TABLE clue_text USING fts5 (folded, content='clues',"
        " content_rowid='id', tokenize='unicode61 remove_diacritics 0', prefix='2 3')",
        "CREATE TRIGGER clues_added AFTER INSERT ON clues BEGIN"
        " INSERT INTO clue_text (rowid, folded) VALUES (new.id, new.folded); END",
        "CREATE TRIGGER clues_removed AFTER DELETE ON clues BEGIN"
        " INSERT INTO clue_text (clue_text, rowid, folded)"
        " VALUES ('delete', old.id, old.folded); END",
    };
    auto run = [&](const char *const *statements, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            if (!query.exec(QString::fromLatin1(statements[i]))) {
                return false;
            }
        }
        return true;
    };
    // Each step runs only when the file is below its version, so a file at version 1 runs only
    // version2.
    if (version < 1) {
        if (!run(version1, std::size(version1))) {
            return failed(query);
        }
        version = 1;
    }
    if (version < 2) {
        if (!run(version2, std::size(version2))) {
            return failed(query);
        }
        // The folded copies of the clues already kept, then their index.
        QSqlQuery rows(db);
        QSqlQuery update(db);
        update.prepare(QStringLiteral("UPDATE clues SET folded = ? WHERE id = ?"));
        if (!rows.exec(QStringLiteral("SELECT id, clue FROM clues"))) {
            return failed(rows);
        }
        while (rows.next()) {
            update.addBindValue(foldClueText(rows.value(1).toString()));
            update.addBindValue(rows.value(0));
            if (!update.exec()) {
                return failed(update);
            }
        }
        // 'rebuild' refills the external-content FTS index from the folded column of clues. From
        // here on, the two triggers keep the index in step as rows are inserted or deleted.
        if (!query.exec(QStringLiteral("INSERT INTO clue_text (clue_text) VALUES ('rebuild')"))) {
            return failed(query);
        }
        version = 2;
    }
    // The version is raised inside the transaction, so the schema and its number commit together.
    // After a failure the old version stays and the upgrade is tried again on the next open().
    if (!query.exec(QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion))
        || !query.exec(QStringLiteral("COMMIT"))) {
        return failed(query);
    }
    return true;
}

bool ClueLibrary::setFileAside()
{
    // The connection is closed and removed first, so this object holds no handle on the file while
    // it is renamed.
    if (QSqlDatabase::contains(connection)) {
        {
            QSqlDatabase db = database();
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
    }
    const QString stamp
        = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    QString target = file + QStringLiteral(".damaged-") + stamp;
    // When the name is taken, a counter starting at 2 is appended, e.g.
    // clues.sqlite.damaged-<stamp>-2.
    for (int n = 2; QFileInfo::exists(target); ++n) {
        target = file + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
    }
    if (!QFile::rename(file, target)) {
        fail(Status::Failed,
            text("Библиотека вопросов %1 повреждена и не может быть отложена в сторону; "
                 "программа работает без нее.")
                .arg(QDir::toNativeSeparators(file)));
        return false;
    }
    // The log and the shared-memory file belong to the damaged file.
    for (const char *suffix : { "-wal", "-shm" }) {
        if (QFileInfo::exists(file + QLatin1String(suffix))) {
            // A failed rename of these files is not reported; only the main file's rename decides
            // the result.
            QFile::rename(file + QLatin1String(suffix), target + QLatin1String(suffix));
        }
    }
    setAside = target;
    return true;
}

// ---------------------------------------------------------------------------
// Adding and taking out

bool ClueLibrary::add(const LibraryCrossword &Crossword, QString *ErrorText)
{
    // Before open() succeeds, note explains why; while still Closed it is empty.
    if (!isReady()) {
        if (ErrorText) {
            *ErrorText = note;
        }
        return false;
    }
    QSqlDatabase db = database();
    QSqlQuery query(db);
    auto failed = [&](const QSqlQuery &failing) {
        const QSqlError error = failing.lastError();
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        if (ErrorText) {
            *ErrorText = isBusy(error) ? text("библиотека вопросов занята другой программой")
                                       : text("библиотека вопросов: %1").arg(error.text());
        }
        return false;
    };
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        return failed(query);
    }
    // A crossword is known by its grid, and a file holds one crossword: what
    // either held before goes.
    if (QSqlQuery failing; deleteCrosswords(db, Crossword.key, Crossword.path, &failing) < 0) {
        return failed(failing);
    }
    query.prepare(
        QStringLiteral("INSERT INTO crosswords (grid, title, path, added) VALUES (?, ?, ?, ?)"));
    query.addBindValue(Crossword.key);
    query.addBindValue(Crossword.title);
    query.addBindValue(Crossword.path);
    query.addBindValue(QDateTime::currentMSecsSinceEpoch());
    if (!query.exec()) {
        return failed(query);
    }
    // The new crossword's rowid ties every clue inserted below to it.
    const qint64 id = query.lastInsertId().toLongLong();
    QSqlQuery insert(db);
    insert.prepare(
        QStringLiteral("INSERT INTO clues (crossword, answer, clue, folded) VALUES (?, ?, ?, ?)"));
    for (const LibraryClue &clue : Crossword.clues) {
        // Values are bound by position and replaced on every pass, so one prepared statement
        // serves all clues.
        insert.bindValue(0, id);
        insert.bindValue(1, clue.answer);
        insert.bindValue(2, clue.clue);
        // Storing the folded copy fires the clues_added trigger, which indexes it for search.
        insert.bindValue(3, foldClueText(clue.clue));
        if (!insert.exec()) {
            return failed(insert);
        }
    }
    // Nothing is stored unless this commit succeeds; any earlier failure rolls back, so the old
    // rows of the grid and path survive.
    if (!query.exec(QStringLiteral("COMMIT"))) {
        return failed(query);
    }
    return true;
}

int ClueLibrary::remove(const QString &Key, const QString &Path, QString *ErrorText)
{
    if (!isReady()) {
        if (ErrorText) {
            *ErrorText = note;
        }
        return -1;
    }
    QSqlDatabase db = database();
    QSqlQuery query(db);
    auto failed = [&](const QSqlQuery &failing) {
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        if (ErrorText) {
            *ErrorText = isBusy(failing.lastError())
                ? text("библиотека вопросов занята другой программой")
                : text("библиотека вопросов: %1").arg(failing.lastError().text());
        }
        return -1;
    };
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        return failed(query);
    }
    QSqlQuery failing;
    // An empty Key or Path matches nothing, so passing only one of them removes by that one alone.
    const int deleted = deleteCrosswords(db, Key, Path, &failing);
    if (deleted < 0) {
        return failed(failing);
    }
    if (!query.exec(QStringLiteral("COMMIT"))) {
        return failed(query);
    }
    return deleted;
}

// ---------------------------------------------------------------------------
// What comes out

QList<ClueUse> ClueLibrary::clues(const QString &Answer, int Limit)
{
    QList<ClueUse> result;
    // A library that is not Ready, or an empty answer, gives an empty list; so does a failed
    // query, which looks the same as no clues.
    if (!isReady() || Answer.isEmpty()) {
        return result;
    }
    QSqlQuery query(database());
    query.setForwardOnly(true);
    // With one max() in the query, SQLite takes the bare columns (title,
    // added) from the row that holds the maximum: the newest use, since a
    // crossword added later has the larger row numbers.
    query.prepare(
        QStringLiteral("SELECT c.clue, COUNT(*), w.title, w.added, MAX(c.id) AS latest"
                       " FROM clues c JOIN crosswords w ON w.id = c.crossword"
                       " WHERE c.answer = ? GROUP BY c.clue ORDER BY latest DESC LIMIT ?"));
    query.addBindValue(Answer);
    // Limit counts distinct clue texts, because the rows are grouped by c.clue.
    query.addBindValue(Limit);
    if (!query.exec()) {
        return result;
    }
    while (query.next()) {
        ClueUse use;
        use.clue = query.value(0).toString();
        use.count = query.value(1).toInt();
        use.title = query.value(2).toString();
        use.added = QDateTime::fromMSecsSinceEpoch(query.value(3).toLongLong());
        result.append(use);
    }
    return result;
}

QString ClueLibrary::newestClue(const QString &Answer)
{
    // With a limit of 1, the group with the largest clue id is returned, which is the text used
    // most recently.
    const QList<ClueUse> uses = clues(Answer, 1);
    return uses.isEmpty() ? QString() : uses.first().clue;
}

QList<ClueHit> ClueLibrary::search(const QString &Text, int Limit)
{
    QList<ClueHit> result;
    if (!isReady()) {
        return result;
    }
    // Each word of the user's text becomes a quoted prefix term; nothing else
    // of the text reaches the query, so no mark in it is read as an operator.
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]+"));
    QStringList terms;
    auto words = word.globalMatch(foldClueText(Text));
    while (words.hasNext()) {
        // Each word becomes a quoted string followed by *, which FTS5 reads as a prefix term. For
        // example, "Река, в Сибири!" becomes "река"* "в"* "сибири"*, and the terms, joined by
        // spaces, must all match.
        terms << QLatin1Char('"') + words.next().captured(0) + QStringLiteral("\"*");
    }
    if (terms.isEmpty()) {
        return result;
    }
    QSqlQuery query(database());
    query.setForwardOnly(true);
    // The inner query keeps the Limit newest matches by rowid before joining, so the joins touch
    // only those rows; the outer ORDER BY restores newest first after the joins.
    query.prepare(QStringLiteral(
        "SELECT c.answer, c.clue, w.title"
        " FROM (SELECT rowid FROM clue_text WHERE clue_text MATCH ? ORDER BY rowid DESC LIMIT ?)"
        " AS found JOIN clues c ON c.id = found.rowid JOIN crosswords w ON w.id = c.crossword"
        " ORDER BY c.id DESC"));
    query.addBindValue(terms.join(QLatin1Char(' ')));
    query.addBindValue(Limit);
    if (!query.exec()) {
        return result;
    }
    while (query.next()) {
        result.append(
            { query.value(0).toString(), query.value(1).toString(), query.value(2).toString() });
    }
    return result;
}

LibraryStats ClueLibrary::stats()
{
    LibraryStats result;
    if (!isReady()) {
        return result;
    }
    QSqlQuery query(database());
    // Each count is read on its own; a query that fails leaves its fields at 0.
    if (query.exec(QStringLiteral("SELECT COUNT(*) FROM crosswords")) && query.next()) {
        result.crosswords = query.value(0).toInt();
    }
    if (query.exec(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT answer) FROM clues"))
        && query.next()) {
        result.clues = query.value(0).toInt();
        result.answers = query.value(1).toInt();
    }
    return result;
}
