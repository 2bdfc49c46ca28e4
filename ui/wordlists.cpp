#include "wordlists.h"

#include "prompts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

const WordList &WordLists::words(QString *ErrorText)
{
    if (!isLoaded) {
        isLoaded = true;
        QStringList errors;
        QString error;
        if (files.isEmpty()) {
            if (!list.addHunspell(WordList::defaultDictionary(), &error)) {
                errors << error;
            }
        }
        for (const QString &file : files) {
            if (!list.addPlainFile(file, &error)) {
                errors << error;
            }
        }
        if (ErrorText) {
            *ErrorText = errors.join(QLatin1Char('\n'));
        }
    }
    return list;
}

bool WordLists::addFile(const QString &FileName, QString *ErrorText)
{
    words();
    return list.addPlainFile(FileName, ErrorText);
}

WordLists &windowWordLists()
{
    static WordLists lists;
    return lists;
}

WordListDialog::WordListDialog(WordLists &InUse, TPrompts &Prompts, QWidget *Parent)
    : QDialog(Parent)
    , lists(InUse)
    , prompts(Prompts)
{
    setWindowTitle(QStringLiteral("Списки слов"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("Списки слов, по которым подбираются слова:"), this));
    Lists = new QListWidget(this);
    Lists->setAccessibleName(QStringLiteral("Списки слов"));
    layout->addWidget(Lists);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton *add
        = buttons->addButton(QStringLiteral("&Добавить список..."), QDialogButtonBox::ActionRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(add, &QPushButton::clicked, this, [this] {
        TFileRequest request;
        request.Filter = QStringLiteral("Списки слов|*.txt|Все файлы|*.*");
        const QString name = prompts.OpenFileName(this, request);
        if (!name.isEmpty()) {
            addList(name);
        }
    });
    resize(420, 260);
    refresh();
}

bool WordListDialog::addList(const QString &FileName)
{
    QString error;
    const bool ok = lists.addFile(FileName, &error);
    if (!ok) {
        prompts.Message(this, error);
    }
    refresh();
    return ok;
}

void WordListDialog::refresh()
{
    QString error;
    const WordList &words = lists.words(&error);
    if (!error.isEmpty()) {
        prompts.Message(this, error);
    }
    Lists->clear();
    for (const WordList::Source &source : words.sources()) {
        QString line = QStringLiteral("%1: слов %2").arg(source.name).arg(source.words);
        if (source.skipped > 0) {
            line += QStringLiteral(", пропущено строк %1").arg(source.skipped);
        }
        Lists->addItem(line);
    }
    Lists->addItem(QStringLiteral("Всего разных слов: %1").arg(words.size()));
}
