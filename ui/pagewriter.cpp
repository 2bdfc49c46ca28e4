#include "pagewriter.h"

#include "accessibility.h"
#include "crwprog.h"
#include "snapshot.h"

#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>

#include <algorithm>

namespace {

// A whole copy of a crossword for another thread: the document as an undo
// step keeps it, and what a finished crossword adds.
std::unique_ptr<TCrossWord> copyOf(const TCrossWord &Crossword)
{
    auto copy = std::make_unique<TCrossWord>(Crossword.Width, Crossword.Height);
    CrosswordSnapshot::capture(Crossword).restore(*copy);
    std::copy(&Crossword.Answers[0][0], &Crossword.Answers[0][0] + sizeof Crossword.Answers,
        &copy->Answers[0][0]);
    copy->Kind = Crossword.Kind;
    copy->CheckSum = Crossword.CheckSum;
    copy->HasAnswers = Crossword.HasAnswers;
    copy->FileName = Crossword.FileName;
    return copy;
}

// What the worker shares with the window.
struct PageJob
{
    std::unique_ptr<TCrossWord> Crossword;
    HtmlPageOptions Options;
    QByteArray Page;
    QString ErrorText;
};

} // namespace

PageWriter::PageWriter(TForm1 &Window)
    : QObject(&Window)
    , window(Window)
{
    setObjectName(QStringLiteral("pageWriter"));
}

PageWriter::~PageWriter()
{
    waitForWorkers();
    qDeleteAll(workers);
}

PageWriter &PageWriter::of(TForm1 &Window)
{
    auto *writer
        = Window.findChild<PageWriter *>(QStringLiteral("pageWriter"), Qt::FindDirectChildrenOnly);
    return writer ? *writer : *new PageWriter(Window);
}

bool PageWriter::write(const QString &FileName, const HtmlPageOptions &Options, QString *ErrorText)
{
    auto job = std::make_shared<PageJob>();
    job->Crossword = copyOf(*window.CrossWord);
    job->Options = Options;
    QThread *worker = QThread::create([job] {
        job->Page = htmlPage(*job->Crossword, job->Options, &job->ErrorText);
        // The copy is the worker's: it goes with it.
        job->Crossword.reset();
    });
    workers << worker;
    // The worker's object goes once it has finished, possibly while the
    // loop below runs.
    const QPointer<QThread> running(worker);
    connect(worker, &QThread::finished, this, [this, worker] {
        workers.removeOne(worker);
        worker->deleteLater();
    });

    QProgressDialog progress(&window);
    progress.setWindowTitle(QStringLiteral("Веб-страница"));
    progress.setLabelText(QStringLiteral("Создание веб-страницы..."));
    progress.setCancelButtonText(QStringLiteral("Отмена"));
    progress.setRange(0, 0);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    nameProgressBar(progress, QStringLiteral("Ход создания веб-страницы"));

    QEventLoop loop;
    bool cancelled = false;
    connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    const auto cancel = [&] {
        cancelled = true;
        loop.quit();
    };
    connect(&progress, &QProgressDialog::canceled, &loop, cancel);
    // Esc or the window's close button cancel too.
    connect(&progress, &QDialog::rejected, &loop, cancel);
    writing = true;
    worker->start();
    progress.show();
    emit started(&progress);
    if (!cancelled && running && !running->isFinished()) {
        loop.exec();
    }
    writing = false;
    // A cancelled page may still be in the making: its worker ends by itself
    // and nothing of it is written.
    cancelled = cancelled || progress.wasCanceled();
    if (!cancelled && running) {
        running->wait();
    }
    progress.hide();

    bool written = false;
    if (ErrorText) {
        ErrorText->clear();
    }
    if (!cancelled) {
        if (job->Page.isEmpty()) {
            if (ErrorText) {
                *ErrorText = job->ErrorText;
            }
        } else {
            written = writeAtomically(FileName, job->Page, ErrorText);
        }
    }
    if (closeWhenDone) {
        closeWhenDone = false;
        QMetaObject::invokeMethod(&window, &QWidget::close, Qt::QueuedConnection);
    }
    return written;
}

bool PageWriter::allowsClose()
{
    if (writing) {
        closeWhenDone = true;
        return false;
    }
    waitForWorkers();
    return true;
}

void PageWriter::waitForWorkers()
{
    for (QThread *worker : std::as_const(workers)) {
        worker->wait();
    }
}

bool pageWritingAllowsClose(TForm1 &Window)
{
    auto *writer
        = Window.findChild<PageWriter *>(QStringLiteral("pageWriter"), Qt::FindDirectChildrenOnly);
    return !writer || writer->allowsClose();
}
