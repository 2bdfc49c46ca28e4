#include "filldialog.h"

#include "crwprog.h"
#include "gridstep.h"
#include "wordlists.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

namespace {

// What the filling thread shares with the window.
struct FillJob
{
    FillGrid Grid;
    std::atomic_bool Cancel { false };
    std::atomic_int Filled { 0 };
    std::atomic_int Total { 0 };
    FillResult Result = FillResult::NoFill;
};

} // namespace

FillResult fillCrossword(TForm1 &Window, quint32 Seed)
{
    if (!Window.CrossWord->LettersMode) {
        Window.Prompts.Message(&Window, QStringLiteral("Заполнение работает в режиме букв."));
        return FillResult::NoFill;
    }
    QString error;
    const WordList &words = windowWordLists().words(&error);
    if (!error.isEmpty()) {
        Window.Prompts.Message(&Window, error);
    }

    auto job = std::make_shared<FillJob>();
    job->Grid = FillGrid::fromCrossWord(*Window.CrossWord);
    QThread *thread = QThread::create([job, &words, Seed] {
        FillOptions options;
        options.Seed = Seed;
        options.Cancel = &job->Cancel;
        options.Progress = [job](const FillProgress &Progress) {
            job->Filled = Progress.Filled;
            job->Total = Progress.Total;
        };
        job->Result = fillGrid(job->Grid, words, options);
    });

    QProgressDialog progress(&Window);
    progress.setWindowTitle(QStringLiteral("Заполнить"));
    progress.setLabelText(QStringLiteral("Подбор слов..."));
    progress.setCancelButtonText(QStringLiteral("Отмена"));
    progress.setRange(0, 0);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    QObject::connect(&progress, &QProgressDialog::canceled, [job] { job->Cancel = true; });

    QElapsedTimer clock;
    clock.start();
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        progress.setLabelText(QStringLiteral("Заполнено слов: %1 из %2\nВремя: %3 с")
                                  .arg(job->Filled.load())
                                  .arg(job->Total.load())
                                  .arg(clock.elapsed() / 1000.0, 0, 'f', 1));
    });
    ticker.start(100);

    QEventLoop loop;
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec();
    thread->wait();
    delete thread;
    ticker.stop();
    progress.reset();

    switch (job->Result) {
    case FillResult::Filled: {
        std::vector<CellChange> changes;
        const TCrossWord &crossword = *Window.CrossWord;
        for (int col = 1; col <= crossword.Width; ++col) {
            for (int row = 1; row <= crossword.Height; ++row) {
                changes.push_back({ quint8(col), quint8(row), crossword.Cells[col][row],
                    job->Grid.Cells[col][row] });
            }
        }
        applyGridStep(Window, changes, QStringLiteral("Заполнение"));
        break;
    }
    case FillResult::NoFill:
    case FillResult::TimedOut:
        Window.Prompts.Message(&Window,
            QStringLiteral("Заполнить сетку словами из списков нельзя: для некоторых слов нет "
                           "подходящих вариантов. Сетка не изменена."));
        break;
    case FillResult::Cancelled:
        break;
    }
    return job->Result;
}
