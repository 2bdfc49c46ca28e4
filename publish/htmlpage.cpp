#include "htmlpage.h"

#include "cp1251.h"
#include "crwclass.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThreadPool>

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

qint32 checkSumOf(AnswerGrid grid, int width, int height)
{
    qint32 sum = 0;
    quint16 index = 0;
    for (int col = 1; col <= width; ++col) {
        for (int row = 1; row <= height; ++row) {
            const quint8 c = grid[col][row];
            if (c != WallCell) {
                ++index;
                sum += qint32(c) * index;
            }
        }
    }
    return sum;
}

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
// of it is empty in the answer grid.
QByteArray entryAnswer(AnswerGrid grid, int col, int row, bool across)
{
    QString word;
    while (grid[col][row] != WallCell) {
        const quint8 code = grid[col][row];
        if (code < 1 || code > 32) {
            return QByteArray();
        }
        word += letterOfCode(code);
        across ? ++col : ++row;
    }
    return word.toUtf8();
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

// One hash per entry (empty where the answer is incomplete), computed on all
// cores: the stretching that slows down a guesser slows down the writer too.
QList<QByteArray> entryHashes(
    const TCrossWord &crossword, AnswerGrid grid, int iterations, const QByteArray &id)
{
    const TNomera &lists = *crossword.Nomera;
    QList<EntryRef> refs;
    for (int k = 1; k <= lists.AcrossCount; ++k) {
        refs.append({ &lists.Across[k], true });
    }
    for (int k = 1; k <= lists.DownCount; ++k) {
        refs.append({ &lists.Down[k], false });
    }
    QList<QByteArray> hashes(refs.size());
    QThreadPool pool;
    for (qsizetype k = 0; k < refs.size(); ++k) {
        pool.start([&, k] {
            const EntryRef &ref = refs.at(k);
            const QByteArray answer = entryAnswer(grid, ref.entry->Col, ref.entry->Row, ref.across);
            if (!answer.isEmpty()) {
                hashes[k] = pbkdf2Sha256(answer, entrySalt(id, ref.across, ref.entry->Number),
                    iterations, EntryHashLength)
                                .toBase64(QByteArray::OmitTrailingEquals);
            }
        });
    }
    pool.waitForDone();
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
            const QByteArray &hash = hashes.at((*next)++);
            if (!hash.isEmpty()) {
                item.append(QString::fromLatin1(hash));
            }
        }
        list.append(item);
    }
    return list;
}

// The answers, one byte per white cell in reading order (letter code, 0 for
// an empty cell), masked with a stream seeded by the puzzle's id and encoded
// in Base64: what View Source shows gives nothing away at a glance. The
// page's script undoes it the same way.
QString maskedAnswers(AnswerGrid grid, int width, int height, const QByteArray &id)
{
    quint32 state = id.left(8).toUInt(nullptr, 16) | 1;
    QByteArray bytes;
    for (int row = 1; row <= height; ++row) {
        for (int col = 1; col <= width; ++col) {
            const quint8 code = grid[col][row];
            if (code == WallCell) {
                continue;
            }
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            bytes.append(char(code ^ (state & 0xFF)));
        }
    }
    return QString::fromLatin1(bytes.toBase64());
}

QByteArray dataBlock(const TCrossWord &crossword, const HtmlPageOptions &options,
    AnswerGrid answers, qint32 checkSum)
{
    const QByteArray id = puzzleId(crossword);
    QByteArray walls;
    walls.reserve(crossword.Width * crossword.Height);
    for (int row = 1; row <= crossword.Height; ++row) {
        for (int col = 1; col <= crossword.Width; ++col) {
            walls.append(crossword.Cells[col][row] == WallCell ? '#' : '.');
        }
    }
    const QList<QByteArray> hashes = options.WithCheckSum && answers
        ? entryHashes(crossword, answers, options.Iterations, id)
        : QList<QByteArray>();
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
        data.insert(QStringLiteral("iterations"), options.Iterations);
    }
    if (options.WithAnswers) {
        data.insert(QStringLiteral("answers"),
            maskedAnswers(answers, crossword.Width, crossword.Height, id));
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

QByteArray htmlPage(const TCrossWord &CrossWord, const HtmlPageOptions &Options, QString *ErrorText)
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
        checkSum
            = answers ? checkSumOf(answers, CrossWord.Width, CrossWord.Height) : CrossWord.CheckSum;
        if (checkSum < 0) {
            failWith(ErrorText,
                QString::fromUtf8("В кроссворде нет ни ответов, ни контрольной суммы: "
                                  "страницу с проверкой из него не сделать."));
            return QByteArray();
        }
    }
    const QString title = fromCp1251(CrossWord.Title).trimmed();
    const QString shownTitle = title.isEmpty() ? QString::fromUtf8("Кроссворд") : title;
    return fillFrame(resourceText("page.html"),
        {
            { "TITLE", shownTitle.toHtmlEscaped().toUtf8() },
            { "STYLE", resourceText("solver.css") },
            { "DATA", dataBlock(CrossWord, Options, answers, checkSum) },
            { "SCRIPT", resourceText("solver.js") },
        });
}

bool saveHtmlPage(const TCrossWord &CrossWord, const QString &FileName,
    const HtmlPageOptions &Options, QString *ErrorText)
{
    const QByteArray page = htmlPage(CrossWord, Options, ErrorText);
    if (page.isEmpty()) {
        return false;
    }
    // Written like every crossword file: whole and synced, or not at all.
    return writeAtomically(FileName, page, ErrorText);
}
