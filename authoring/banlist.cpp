/*
 * Keeps the user's ban list as a text file and applies it to word lists. Every operation starts
 * with readLines, which loads the whole file as lines. addBan and liftBan change those lines in
 * memory and rewrite the whole file through writeLines; readBanList and applyBanList only read.
 * Lines are matched by the letter codes of their text before the first semicolon, and lines that
 * give no codes are kept as they are.
 */
#include "banlist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// The file's lines, or an empty list when there is no file.
bool readLines(QList<QByteArray> *Lines, QString *ErrorText)
{
    QFile file(banListFileName());
    if (!file.exists()) {
        return true;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (ErrorText) {
            *ErrorText = QStringLiteral("Не удается прочитать список запретов %1: %2")
                             .arg(file.fileName(), file.errorString());
        }
        return false;
    }
    const QByteArray bytes = file.readAll();
    // Both \n and \r\n line ends are accepted. Trailing blank lines are dropped, so repeated
    // rewrites do not pile them up.
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        Lines->append(line);
    }
    while (!Lines->isEmpty() && Lines->last().trimmed().isEmpty()) {
        Lines->removeLast();
    }
    return true;
}

// Only the part before the first ; counts, so "кот;0" and "кот" give the same codes.
QByteArray codesOfLine(const QByteArray &Line)
{
    return WordList::codesOf(QString::fromUtf8(Line).section(QLatin1Char(';'), 0, 0).trimmed());
}

bool writeLines(const QList<QByteArray> &Lines, QString *ErrorText)
{
    const QString name = banListFileName();
    // The configuration folder may not exist yet when the first ban is written.
    QDir().mkpath(QFileInfo(name).absolutePath());
    QSaveFile file(name);
    bool ok = file.open(QIODevice::WriteOnly);
    for (const QByteArray &line : Lines) {
        // Once any step fails, ok stays false and the later writes and the commit are skipped. A
        // short write counts as a failure too.
        ok = ok && file.write(line + '\n') == line.size() + 1;
    }
    ok = ok && file.commit();
    if (!ok && ErrorText) {
        *ErrorText = QStringLiteral("Не удается записать список запретов %1: %2")
                         .arg(name, file.errorString());
    }
    return ok;
}

} // namespace

QString banListFileName()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("banned.txt"));
}

bool readBanList(QStringList *Words, QString *ErrorText)
{
    QList<QByteArray> lines;
    if (!readLines(&lines, ErrorText)) {
        return false;
    }
    for (const QByteArray &line : lines) {
        const QByteArray codes = codesOfLine(line);
        if (!codes.isEmpty()) {
            Words->append(WordList::textOf(codes));
        }
    }
    return true;
}

bool addBan(const QByteArray &Codes, QString *ErrorText)
{
    QList<QByteArray> lines;
    if (!readLines(&lines, ErrorText)) {
        return false;
    }
    for (const QByteArray &line : lines) {
        // A word already in the file is not added again, and the call succeeds without writing.
        if (codesOfLine(line) == Codes) {
            return true;
        }
    }
    lines << WordList::textOf(Codes).toUtf8() + ";0";
    return writeLines(lines, ErrorText);
}

bool liftBan(const QByteArray &Codes, QString *ErrorText)
{
    QList<QByteArray> lines;
    if (!readLines(&lines, ErrorText)) {
        return false;
    }
    const qsizetype before = lines.size();
    lines.removeIf([&](const QByteArray &line) { return codesOfLine(line) == Codes; });
    // The file is rewritten only when a line was removed. Lifting a word that is not banned
    // succeeds without touching the file.
    return lines.size() == before || writeLines(lines, ErrorText);
}

bool applyBanList(WordList &Words, QString *ErrorText)
{
    QStringList banned;
    if (!readBanList(&banned, ErrorText)) {
        return false;
    }
    QList<QByteArray> codes;
    for (const QString &word : banned) {
        codes << WordList::codesOf(word);
    }
    Words.removeWords(codes, QStringLiteral("banned.txt"));
    return true;
}
