#include "wordlists.h"

#include "banlist.h"
#include "prompts.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>

void WordLists::runWithProgress(
    const QString &Label, const std::function<void(const WordListReadOptions &)> &Work)
{
    WordListReadOptions options;
    auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!application || QThread::currentThread() != application->thread()) {
        loadedOffGuiThread = false;
        progressShown = false;
        Work(options);
        return;
    }
    QProgressDialog progress(
        Label, QStringLiteral("Отмена"), 0, 1000, QApplication::activeWindow());
    progress.setWindowTitle(QStringLiteral("Списки слов"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.show();
    progressShown = progress.isVisible();
    std::atomic_int permille { 0 };
    std::atomic_bool cancelled { false };
    std::atomic_bool offThread { false };
    options.Progress = [&](qint64 Done, qint64 Total) {
        permille = Total > 0 ? int(Done * 1000 / Total) : 0;
        return !cancelled.load();
    };
    QObject::connect(&progress, &QProgressDialog::canceled, [&] { cancelled = true; });
    QEventLoop loop;
    QThread *thread = QThread::create([&] {
        offThread = QThread::currentThread() != QCoreApplication::instance()->thread();
        Work(options);
    });
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &progress, [&] { progress.setValue(permille); });
    timer.start(50);
    thread->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    thread->wait();
    delete thread;
    loadedOffGuiThread = offThread;
}

const WordList &WordLists::words(QString *ErrorText)
{
    if (!isLoaded) {
        isLoaded = true;
        QStringList messages;
        runWithProgress(
            QStringLiteral("Чтение списков слов..."), [&](const WordListReadOptions &Options) {
                QString error;
                QString notice;
                if (files.isEmpty()) {
                    if (!list.addDefaultList(&error, &notice, Options)) {
                        messages << error;
                    }
                    if (!notice.isEmpty()) {
                        messages << notice;
                    }
                }
                for (const QString &file : files + added) {
                    if (!list.addPlainFile(file, &error, Options)) {
                        messages << error;
                    }
                }
                if (!applyBanList(list, &error)) {
                    messages << error;
                }
            });
        if (ErrorText) {
            *ErrorText = messages.join(QLatin1Char('\n'));
        }
    } else if (ErrorText) {
        ErrorText->clear();
    }
    return list;
}

bool WordLists::addFile(const QString &FileName, QString *ErrorText)
{
    words();
    bool ok = false;
    runWithProgress(QStringLiteral("Чтение списка %1...").arg(QFileInfo(FileName).fileName()),
        [&](const WordListReadOptions &Options) {
            ok = list.addPlainFile(FileName, ErrorText, Options);
            if (ok) {
                // Bans stay last, whatever list comes in.
                applyBanList(list);
            }
        });
    if (ok) {
        added << FileName;
    }
    return ok;
}

bool WordLists::ban(const QByteArray &Codes, QString *ErrorText)
{
    if (!addBan(Codes, ErrorText)) {
        return false;
    }
    words();
    list.removeWords({ Codes });
    return true;
}

bool WordLists::liftBan(const QByteArray &Codes, QString *ErrorText)
{
    if (!::liftBan(Codes, ErrorText)) {
        return false;
    }
    list = WordList();
    isLoaded = false;
    return true;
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
    auto *bannedLabel = new QLabel(QStringLiteral("&Запрещенные слова:"), this);
    layout->addWidget(bannedLabel);
    Banned = new QListWidget(this);
    Banned->setAccessibleName(QStringLiteral("Запрещенные слова"));
    bannedLabel->setBuddy(Banned);
    layout->addWidget(Banned);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton *add
        = buttons->addButton(QStringLiteral("&Добавить список..."), QDialogButtonBox::ActionRole);
    LiftBan = buttons->addButton(QStringLiteral("&Снять запрет"), QDialogButtonBox::ActionRole);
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
    connect(LiftBan, &QPushButton::clicked, this, &WordListDialog::liftSelectedBan);
    resize(420, 400);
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

bool WordListDialog::liftSelectedBan()
{
    const QListWidgetItem *item = Banned->currentItem();
    if (!item) {
        return false;
    }
    QString error;
    if (!lists.liftBan(WordList::codesOf(item->text()), &error)) {
        prompts.Message(this, error);
        return false;
    }
    refresh();
    return true;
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
        if (source.banned > 0) {
            line += QStringLiteral(", запрещено %1").arg(source.banned);
        }
        if (source.skipped > 0) {
            line += QStringLiteral(", пропущено строк %1").arg(source.skipped);
        }
        Lists->addItem(line);
    }
    Lists->addItem(QStringLiteral("Всего разных слов: %1").arg(words.size()));
    Banned->clear();
    QStringList banned;
    readBanList(&banned);
    Banned->addItems(banned);
    if (Banned->count() > 0) {
        Banned->setCurrentRow(0);
    }
    LiftBan->setEnabled(Banned->count() > 0);
}
