#include "htmlpage.h"

#include "cp1251.h"
#include "crwclass.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThreadPool>

#include <atomic>

namespace {

// Length in bytes of each entry's hash in the page: enough that a wrong word
// never passes by chance, short enough to keep the largest page small.
constexpr int EntryHashLength = 16;

QByteArray resourceText(const char *name)
{
    QFile file(QStringLiteral(":/web/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("web page resource %s is missing from the build", name);
    }
    return file.readAll();
}

bool failWith(QString *errorText, const QString &text)
{
    if (errorText) {
        *errorText = text;
    }
    return false;
}

// The program's checksum of the answers over the white cells of the grid.
qint32 checkSumOf(const TCrossWord &crossword, AnswerGrid grid)
{
    qint32 sum = 0;
    quint16 index = 0;
    for (int col = 1; col <= crossword.Width; ++col) {
        for (int row = 1; row <= crossword.Height; ++row) {
            if (crossword.Cells[col][row] != WallCell) {
                ++index;
                sum += qint32(grid[col][row]) * index;
            }
        }
    }
    return sum;
}

// The page's script, one file per concern, inlined in this order: later
// files use what earlier ones define, the last one starts the page.
const char *const ScriptFiles[]
    = { "state.js", "draw.js", "hashing.js", "checking.js", "storage.js", "input.js", "solver.js" };

// Names the puzzle in the reader's browser (where its progress is kept) and
// salts its entry hashes. Made from what the page shows, never from letters,
// so the same crossword published again keeps its readers' progress.
QByteArray puzzleId(const TCrossWord &crossword)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView("zcrossword page\n"));
    const char size[2] = { char(crossword.Width), char(crossword.Height) };
    hash.addData(QByteArrayView(size, 2));
    for (int row = 1; row <= crossword.Height; ++row) {
        for (int col = 1; col <= crossword.Width; ++col) {
            const char wall = crossword.Cells[col][row] == WallCell ? '#' : '.';
            hash.addData(QByteArrayView(&wall, 1));
        }
    }
    hash.addData(crossword.Title);
    const TNomera &lists = *crossword.Nomera;
    for (int k = 1; k <= lists.AcrossCount; ++k) {
        hash.addData(
            QByteArray::number(lists.Across[k].Number) + '\n' + lists.Across[k].Clue + '\n');
    }
    for (int k = 1; k <= lists.DownCount; ++k) {
        hash.addData(QByteArray::number(lists.Down[k].Number) + '\n' + lists.Down[k].Clue + '\n');
    }
    return hash.result().left(16).toHex();
}

// The answer of the entry starting at (col, row) as UTF-8, empty when a cell
// of it holds no letter in the answer grid. The entry's cells are taken from
// the walls of Cells within the grid's size: an answer grid read from a file
// or kept from a larger crossword may hold anything beyond the border.
QByteArray entryAnswer(const TCrossWord &crossword, AnswerGrid grid, int col, int row, bool across)
{
    QString word;
    while (col <= crossword.Width && row <= crossword.Height
        && crossword.Cells[col][row] != WallCell) {
        const quint8 code = grid[col][row];
        if (code < 1 || code > 32) {
            return QByteArray();
        }
        word += letterOfCode(code);
        across ? ++col : ++row;
    }
    return word.toUtf8();
}

QString entryName(bool across, quint16 number)
{
    return QString::number(number)
        + QString::fromUtf8(across ? " по горизонтали" : " по вертикали");
}

// The salt of one entry's hash: the puzzle and the entry ("a12", "d7").
QByteArray entrySalt(const QByteArray &id, bool across, quint16 number)
{
    return id + ':' + (across ? 'a' : 'd') + QByteArray::number(number);
}

struct EntryRef
{
    const TNomer *entry;
    bool across;
};

QList<EntryRef> entriesOf(const TCrossWord &crossword)
{
    const TNomera &lists = *crossword.Nomera;
    QList<EntryRef> refs;
    for (int k = 1; k <= lists.AcrossCount; ++k) {
        refs.append({ &lists.Across[k], true });
    }
    for (int k = 1; k <= lists.DownCount; ++k) {
        refs.append({ &lists.Down[k], false });
    }
    return refs;
}

// The first entry whose answer lacks a letter, or null when all are whole.
const EntryRef *incompleteEntry(
    const TCrossWord &crossword, AnswerGrid grid, const QList<EntryRef> &refs)
{
    for (const EntryRef &ref : refs) {
        if (entryAnswer(crossword, grid, ref.entry->Col, ref.entry->Row, ref.across).isEmpty()) {
            return &ref;
        }
    }
    return nullptr;
}

// One hash per entry, in the order of refs, computed on all cores: the
// stretching that slows down a guesser slows down the writer too. Progress is
// reported on the calling thread; empty when it asks to stop.
QList<QByteArray> entryHashes(const TCrossWord &crossword, AnswerGrid grid,
    const QList<EntryRef> &refs, int iterations, const QByteArray &id,
    const HtmlPageProgress &progress)
{
    QList<QByteArray> hashes(refs.size());
    std::atomic<int> done { 0 };
    std::atomic<bool> stop { false };
    QThreadPool pool;
    for (qsizetype k = 0; k < refs.size(); ++k) {
        pool.start([&, k] {
            if (stop) {
                return;
            }
            const EntryRef &ref = refs.at(k);
            const QByteArray answer
                = entryAnswer(crossword, grid, ref.entry->Col, ref.entry->Row, ref.across);
            hashes[k] = pbkdf2Sha256(
                answer, entrySalt(id, ref.across, ref.entry->Number), iterations, EntryHashLength)
                            .toBase64(QByteArray::OmitTrailingEquals);
            ++done;
        });
    }
    const int total = int(refs.size());
    while (!pool.waitForDone(progress ? 100 : -1)) {
        if (!stop && !progress(done, total)) {
            stop = true;
        }
    }
    if (stop || (progress && !progress(total, total))) {
        return QList<QByteArray>();
    }
    return hashes;
}

// The entries of one list as [number, column, row, clue] with the entry's
// hash appended where there is one. Hashes run on from *next.
QJsonArray entryList(
    const TCrossWord &crossword, bool across, const QList<QByteArray> &hashes, qsizetype *next)
{
    const TNomera &lists = *crossword.Nomera;
    const int count = across ? lists.AcrossCount : lists.DownCount;
    QJsonArray list;
    for (int k = 1; k <= count; ++k) {
        const TNomer &entry = across ? lists.Across[k] : lists.Down[k];
        QJsonArray item { entry.Number, entry.Col, entry.Row, fromCp1251(entry.Clue) };
        if (*next < hashes.size()) {
            item.append(QString::fromLatin1(hashes.at((*next)++)));
        }
        list.append(item);
    }
    return list;
}

// The answers, one byte per white cell in reading order (letter code, 0 for
// an empty cell), masked with a stream seeded by the puzzle's id and encoded
// in Base64: what View Source shows gives nothing away at a glance. The
// page's script undoes it the same way.
QString maskedAnswers(const TCrossWord &crossword, AnswerGrid grid, const QByteArray &id)
{
    quint32 state = id.left(8).toUInt(nullptr, 16) | 1;
    QByteArray bytes;
    for (int row = 1; row <= crossword.Height; ++row) {
        for (int col = 1; col <= crossword.Width; ++col) {
            if (crossword.Cells[col][row] == WallCell) {
                continue;
            }
            const quint8 code = grid[col][row] <= 32 ? grid[col][row] : 0;
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            bytes.append(char(code ^ (state & 0xFF)));
        }
    }
    return QString::fromLatin1(bytes.toBase64());
}

// The page's data block; empty when progress asks to stop. Per-entry hashes
// go in when the page checks and the answers are known but stay out of the
// page: with the answers in it, the page checks against them.
QByteArray dataBlock(const TCrossWord &crossword, const HtmlPageOptions &options,
    AnswerGrid answers, qint32 checkSum, const HtmlPageProgress &progress)
{
    const QByteArray id = puzzleId(crossword);
    QByteArray walls;
    walls.reserve(crossword.Width * crossword.Height);
    for (int row = 1; row <= crossword.Height; ++row) {
        for (int col = 1; col <= crossword.Width; ++col) {
            walls.append(crossword.Cells[col][row] == WallCell ? '#' : '.');
        }
    }
    QList<QByteArray> hashes;
    if (options.WithCheckSum && answers && !options.WithAnswers) {
        hashes = entryHashes(
            crossword, answers, entriesOf(crossword), options.Iterations, id, progress);
        if (hashes.isEmpty() && !entriesOf(crossword).isEmpty()) {
            return QByteArray();
        }
    }
    qsizetype next = 0;
    const QJsonArray acrossList = entryList(crossword, true, hashes, &next);
    const QJsonArray downList = entryList(crossword, false, hashes, &next);
    QJsonObject data {
        { QStringLiteral("id"), QString::fromLatin1(id) },
        { QStringLiteral("title"), fromCp1251(crossword.Title) },
        { QStringLiteral("width"), crossword.Width },
        { QStringLiteral("height"), crossword.Height },
        { QStringLiteral("grid"), QString::fromLatin1(walls) },
        { QStringLiteral("across"), acrossList },
        { QStringLiteral("down"), downList },
    };
    if (options.WithCheckSum) {
        data.insert(QStringLiteral("checkSum"), checkSum);
        if (!hashes.isEmpty()) {
            data.insert(QStringLiteral("iterations"), options.Iterations);
        }
    }
    if (options.WithAnswers) {
        data.insert(QStringLiteral("answers"), maskedAnswers(crossword, answers, id));
    }
    QByteArray json = QJsonDocument(data).toJson(QJsonDocument::Compact);
    // "<" appears only inside strings; escaped, no text can end the block.
    json.replace('<', "\\u003c");
    return json;
}

// Replaces each {{NAME}} of the frame by its part, in one pass, so that
// nothing inserted is looked at again.
QByteArray fillFrame(const QByteArray &frame, const QList<QPair<QByteArray, QByteArray>> &parts)
{
    QByteArray page;
    qsizetype from = 0;
    while (true) {
        const qsizetype open = frame.indexOf("{{", from);
        const qsizetype close = open < 0 ? -1 : frame.indexOf("}}", open + 2);
        if (close < 0) {
            break;
        }
        const QByteArray name = frame.mid(open + 2, close - open - 2);
        for (const auto &part : parts) {
            if (part.first == name) {
                page += frame.mid(from, open - from);
                page += part.second;
                from = close + 2;
                break;
            }
        }
        if (from != close + 2) {
            page += frame.mid(from, close + 2 - from);
            from = close + 2;
        }
    }
    page += frame.mid(from);
    return page;
}

} // namespace

AnswerGrid answerGridOf(const TCrossWord &CrossWord)
{
    if (CrossWord.Kind != "crw") {
        return CrossWord.Cells;
    }
    return CrossWord.HasAnswers ? CrossWord.Answers : nullptr;
}

QByteArray htmlPage(const TCrossWord &CrossWord, const HtmlPageOptions &Options, QString *ErrorText,
    const HtmlPageProgress &Progress)
{
    if (!CrossWord.Numbered || !CrossWord.Nomera) {
        failWith(ErrorText,
            QString::fromUtf8("Кроссворд не пронумерован: страницу можно сделать только из "
                              "пронумерованного кроссворда."));
        return QByteArray();
    }
    const AnswerGrid answers = answerGridOf(CrossWord);
    if (Options.WithAnswers && !answers) {
        failWith(ErrorText,
            QString::fromUtf8("В кроссворде нет ответов: страницу с ответами из него не сделать."));
        return QByteArray();
    }
    qint32 checkSum = -1;
    if (Options.WithCheckSum) {
        checkSum = answers ? checkSumOf(CrossWord, answers) : CrossWord.CheckSum;
        if (checkSum < 0) {
            failWith(ErrorText,
                QString::fromUtf8("В кроссворде нет ни ответов, ни контрольной суммы: "
                                  "страницу с проверкой из него не сделать."));
            return QByteArray();
        }
    }
    // A page that checks by entry or reveals answers needs every answer
    // whole: a missing one would be a wrong verdict or an empty reveal.
    if (answers && (Options.WithAnswers || Options.WithCheckSum)) {
        const QList<EntryRef> refs = entriesOf(CrossWord);
        if (const EntryRef *entry = incompleteEntry(CrossWord, answers, refs)) {
            failWith(ErrorText,
                QString::fromUtf8("Слово %1 не заполнено: страницу с проверкой или ответами из "
                                  "кроссворда не сделать.")
                    .arg(entryName(entry->across, entry->entry->Number)));
            return QByteArray();
        }
    }
    const QByteArray data = dataBlock(CrossWord, Options, answers, checkSum, Progress);
    if (data.isEmpty()) {
        failWith(ErrorText, QString::fromUtf8("Запись страницы прервана."));
        return QByteArray();
    }
    QByteArray script;
    for (const char *name : ScriptFiles) {
        script += resourceText(name);
    }
    const QString title = fromCp1251(CrossWord.Title).trimmed();
    const QString shownTitle = title.isEmpty() ? QString::fromUtf8("Кроссворд") : title;
    return fillFrame(resourceText("page.html"),
        {
            { "TITLE", shownTitle.toHtmlEscaped().toUtf8() },
            { "STYLE", resourceText("solver.css") },
            { "DATA", data },
            { "SCRIPT", script },
        });
}

bool saveHtmlPage(const TCrossWord &CrossWord, const QString &FileName,
    const HtmlPageOptions &Options, QString *ErrorText, const HtmlPageProgress &Progress)
{
    const QByteArray page = htmlPage(CrossWord, Options, ErrorText, Progress);
    if (page.isEmpty()) {
        return false;
    }
    // Written like every crossword file: whole and synced, or not at all.
    return writeAtomically(FileName, page, ErrorText);
}
