/*
 * Looks up clue ideas in a MyThes thesaurus. open() loads the whole index into a hash that maps a
 * folded headword to its data-file offsets. ideas() seeks to each of a word's offsets, checks that
 * entry's header against the index, and gathers synonyms and similar terms. The data file stays
 * open between lookups, so ideas() returns nothing until open() has succeeded. A term that
 * clueWarning objects to is dropped, so no idea gives the answer away.
 */
#include "thesaurus.h"

#include "clueaids.h"
#include "cluelibrary.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// No entry of the Russian thesaurus comes near these; more means the file is
// not what the index says it is.
constexpr int MaxGroups = 200;
// Bounds how much of one line a single readLine takes, so a file without line breaks cannot be
// read into memory whole.
constexpr qint64 MaxLine = 64 * 1024;

// Notes in parentheses, with the spaces before them.
QString withoutNotes(const QString &Term)
{
    // Static, so the pattern is compiled once for all calls. simplified() then collapses any
    // spaces the removal leaves: "удирать (прост.)" becomes "удирать".
    static const QRegularExpression notes(QStringLiteral("\\s*\\([^)]*\\)"));
    QString result = Term;
    result.remove(notes);
    return result.simplified();
}

QString headwordKey(const QString &Headword)
{
    // Most headwords carry no note: the pattern is run only where one may be.
    return foldClueText(Headword.contains(QLatin1Char('(')) ? withoutNotes(Headword) : Headword);
}

QString lineText(const QByteArray &Line)
{
    QByteArray bytes = Line;
    // A UTF-8 byte-order mark can precede the first line of either file. It is stripped so that
    // the encoding line still compares equal.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes.remove(0, 3);
    }
    while (bytes.endsWith('\n') || bytes.endsWith('\r')) {
        bytes.chop(1);
    }
    return QString::fromUtf8(bytes);
}

} // namespace

QString Thesaurus::defaultPath()
{
    return QStringLiteral("/usr/share/mythes/th_ru_RU_v2.dat");
}

Thesaurus::Thesaurus(const QString &DataPath)
    : dataPath(DataPath)
{ }

bool Thesaurus::open()
{
    // Once the index is loaded, later calls do nothing. A failed open leaves ready false, so open
    // can be tried again.
    if (ready) {
        return true;
    }
    offsets.clear();
    error.clear();
    // "th_ru_RU_v2.dat" gives "th_ru_RU_v2.idx"; a path without ".dat" just gets ".idx" appended.
    const QString indexPath = dataPath.endsWith(QLatin1String(".dat"))
        ? dataPath.left(dataPath.size() - 4) + QStringLiteral(".idx")
        : dataPath + QStringLiteral(".idx");
    auto missing = [&] {
        error = text("Словарь синонимов не найден (%1); идей для вопросов не будет.")
                    .arg(QDir::toNativeSeparators(dataPath));
        return false;
    };
    auto damaged = [&](const QString &file) {
        // Offsets are cleared so that a half-read index never serves lookups, and size() reports
        // 0.
        offsets.clear();
        error = text("Словарь синонимов поврежден (%1); идей для вопросов не будет.")
                    .arg(QDir::toNativeSeparators(file));
        return false;
    };
    if (!QFileInfo(dataPath).isFile() || !QFileInfo(indexPath).isFile()) {
        return missing();
    }
    QFile index(indexPath);
    if (!index.open(QIODevice::ReadOnly)) {
        return missing();
    }
    data.setFileName(dataPath);
    if (!data.open(QIODevice::ReadOnly)) {
        return missing();
    }
    const qint64 dataSize = data.size();

    // Encoding line, then the count of headwords.
    if (lineText(index.readLine(MaxLine)).compare(QLatin1String("UTF-8"), Qt::CaseInsensitive)
        != 0) {
        return damaged(indexPath);
    }
    bool number = false;
    // The stated count is only used to reserve space; the lines actually read decide how many
    // headwords there are.
    const int count = lineText(index.readLine(MaxLine)).trimmed().toInt(&number);
    if (!number || count < 0) {
        return damaged(indexPath);
    }
    offsets.reserve(count);
    while (!index.atEnd()) {
        const QString line = lineText(index.readLine(MaxLine));
        if (line.isEmpty()) {
            continue;
        }
        // The last bar is taken, so any earlier bars stay in the headword. bar > 0 also rejects an
        // empty headword.
        const int bar = line.lastIndexOf(QLatin1Char('|'));
        const qint64 offset = bar > 0 ? line.mid(bar + 1).toLongLong(&number) : -1;
        // An offset past the end of the data file would make every lookup of that word fail, so
        // the whole index is treated as damaged.
        if (bar <= 0 || !number || offset < 0 || offset >= dataSize) {
            return damaged(indexPath);
        }
        // Several index lines can fold to the same key, for instance spellings that differ only in
        // "ё" or in a note. Each of them adds an offset, and ideas() merges their entries.
        offsets[headwordKey(line.left(bar))].append(offset);
    }
    if (offsets.isEmpty()) {
        return damaged(indexPath);
    }
    ready = true;
    return true;
}

QList<ThesaurusIdea> Thesaurus::ideas(const QString &Word)
{
    QList<ThesaurusIdea> result;
    if (!ready) {
        return result;
    }
    const QString key = foldClueText(Word.trimmed());
    const auto found = offsets.constFind(key);
    if (found == offsets.constEnd()) {
        return result;
    }
    QList<QString> synonyms;
    QList<QString> similar;
    // A bad entry sets the error but leaves ready true, so other words can still be looked up.
    for (const qint64 offset : *found) {
        if (!data.seek(offset)) {
            error = text("Словарь синонимов поврежден (%1).").arg(dataPath);
            return {};
        }
        // "headword|N": the headword must be the one the index named.
        const QString head = lineText(data.readLine(MaxLine));
        const int bar = head.lastIndexOf(QLatin1Char('|'));
        bool number = false;
        const int groups = bar > 0 ? head.mid(bar + 1).toInt(&number) : 0;
        // MaxGroups bounds how many lines one entry may claim; a header that names a different
        // headword means the offset points into the wrong entry.
        if (bar <= 0 || !number || groups < 0 || groups > MaxGroups
            || headwordKey(head.left(bar)) != key) {
            error = text("Словарь синонимов поврежден (%1).").arg(dataPath);
            return {};
        }
        // Stops early at the end of the data file, so a header that promises more groups than
        // remain only ends the entry.
        for (int i = 0; i < groups && !data.atEnd(); ++i) {
            const QStringList fields = lineText(data.readLine(MaxLine)).split(QLatin1Char('|'));
            const QString group = fields.first();
            QList<QString> *into = nullptr;
            if (group == text("(синоним)")) {
                into = &synonyms;
            } else if (group == text("(сходный термин)")) {
                into = &similar;
            } else {
                // Antonyms would be wrong clues; related terms are too loose.
                continue;
            }
            for (int f = 1; f < fields.size(); ++f) {
                const QString term = withoutNotes(fields.at(f));
                // Kept in first-seen order across all of the word's entries. An empty term, left
                // when a field holds only a note, is skipped.
                if (!term.isEmpty() && !into->contains(term)) {
                    into->append(term);
                }
            }
        }
    }
    // A term that holds the answer gives it away (see clueWarning).
    for (const QString &term : qAsConst(synonyms)) {
        // An empty warning means the term is acceptable as a clue.
        if (clueWarning(key, term).isEmpty()) {
            result.append({ term, false });
        }
    }
    for (const QString &term : qAsConst(similar)) {
        // A term listed both ways is offered once, as a synonym.
        if (!synonyms.contains(term) && clueWarning(key, term).isEmpty()) {
            result.append({ term, true });
        }
    }
    return result;
}
