#include "filldialog.h"

#include "accessibility.h"
#include "crwprog.h"
#include "gridstep.h"
#include "usersettings.h"
#include "wordlists.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>

#include <QSpinBox>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString text(const char *Utf8)
{
    return QString::fromUtf8(Utf8);
}

const char TimeLimitKey[] = "fill/timeLimit";
const char MinScoreKey[] = "fill/minScore";

// The fills running now, one a window at most.
QHash<TForm1 *, QPointer<FillRun>> &runs()
{
    static QHash<TForm1 *, QPointer<FillRun>> running;
    return running;
}

// Ctrl+Q, the window's key for quitting, or the platform's.
bool isQuitKey(const QKeySequence &Key)
{
    return Key == QKeySequence(Qt::CTRL | Qt::Key_Q)
        || QKeySequence::keyBindings(QKeySequence::Quit).contains(Key);
}

} // namespace

FillSettings FillSettings::load()
{
    const UserSettings settings;
    FillSettings loaded;
    loaded.TimeLimit = qBound(1, settings.value(TimeLimitKey, loaded.TimeLimit).toInt(), 3600);
    loaded.MinScore = qBound(0, settings.value(MinScoreKey, loaded.MinScore).toInt(), 100);
    return loaded;
}

void FillSettings::save() const
{
    UserSettings settings;
    settings.setValue(TimeLimitKey, TimeLimit);
    settings.setValue(MinScoreKey, MinScore);
}

FillDialog::FillDialog(const FillSettings &Settings, QWidget *Parent)
    : QDialog(Parent)
    , TimeLimit(new QSpinBox(this))
    , MinScore(new QSpinBox(this))
{
    setWindowTitle(text("Заполнить"));
    TimeLimit->setRange(1, 3600);
    TimeLimit->setSuffix(text(" с"));
    TimeLimit->setValue(Settings.TimeLimit);
    TimeLimit->setAccessibleName(text("Не дольше"));
    MinScore->setRange(0, 100);
    MinScore->setValue(Settings.MinScore);
    MinScore->setAccessibleName(text("Балл слов не ниже"));
    MinScore->setToolTip(text("Слова с меньшим баллом (0..100) не берутся"));
    auto *form = new QFormLayout;
    form->addRow(text("Не дольше:"), TimeLimit);
    form->addRow(text("Балл слов не ниже:"), MinScore);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(text("Заполнить"));
    buttons->button(QDialogButtonBox::Cancel)->setText(text("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

FillSettings FillDialog::settings() const
{
    FillSettings chosen;
    chosen.TimeLimit = TimeLimit->value();
    chosen.MinScore = MinScore->value();
    return chosen;
}

// What the filling thread shares with the window.
struct FillRun::Job
{
    FillGrid Grid;
    std::atomic_bool Cancel { false };
    std::atomic_int Filled { 0 };
    std::atomic_int Best { 0 };
    std::atomic_int Total { 0 };
    FillResult Result = FillResult::NoFill;
    QElapsedTimer Clock;
};

FillRun::FillRun(TForm1 &Window, quint32 Seed, const FillSettings &Settings)
    : QObject(&Window)
    , Window(Window)
    , Settings(Settings)
    , Shared(std::make_shared<Job>())
{
    QString error;
    const WordList &words = windowWordLists().words(&error);
    if (!error.isEmpty()) {
        Window.Prompts.Message(&Window, error);
    }
    Shared->Grid = FillGrid::fromCrossWord(*Window.CrossWord);
    std::shared_ptr<Job> job = Shared;
    Thread = QThread::create([job, &words, Seed, Settings] {
        FillOptions options;
        options.Seed = Seed;
        options.TimeLimit = Settings.TimeLimit;
        options.MinScore = Settings.MinScore;
        options.Cancel = &job->Cancel;
        options.Progress = [job](const FillProgress &Progress) {
            job->Filled = Progress.Filled;
            job->Best = Progress.Best;
            job->Total = Progress.Total;
        };
        job->Result = fillGrid(job->Grid, words, options);
    });
    connect(Thread, &QThread::finished, this, &FillRun::finish);

    // Not modal: a modal dialog would keep the window from being closed.
    // The event filter keeps the window from everything else.
    Progress = new QProgressDialog(&Window);
    Progress->setWindowTitle(text("Заполнение"));
    Progress->setCancelButtonText(text("Отмена"));
    Progress->setAutoReset(false);
    Progress->setAutoClose(false);
    Progress->setMinimumDuration(0);
    Progress->setRange(0, 0);
    Progress->setMinimumWidth(320);
    nameProgressBar(*Progress, QStringLiteral("Ход заполнения"));
    connect(Progress, &QProgressDialog::canceled, this, &FillRun::cancel);
    Ticker = new QTimer(this);
    connect(Ticker, &QTimer::timeout, this, &FillRun::updateProgress);
}

FillRun::~FillRun()
{
    qApp->removeEventFilter(this);
    runs().remove(&Window);
    if (Thread) {
        Shared->Cancel = true;
        Thread->wait();
        delete Thread;
    }
    delete Progress;
}

void FillRun::start()
{
    runs().insert(&Window, this);
    qApp->installEventFilter(this);
    Shared->Clock.start();
    updateProgress();
    Progress->show();
    Progress->activateWindow();
    Ticker->start(100);
    Thread->start();
}

void FillRun::updateProgress()
{
    const int total = Shared->Total;
    if (total > 0 && Progress->maximum() != total) {
        Progress->setRange(0, total);
    }
    if (total > 0) {
        Progress->setValue(Shared->Filled);
    }
    Progress->setLabelText(text("Слов на месте: %1 из %2, лучшее: %3\nВремя: %4 с из %5")
                               .arg(Shared->Filled.load())
                               .arg(total)
                               .arg(Shared->Best.load())
                               .arg(Shared->Clock.elapsed() / 1000.0, 0, 'f', 1)
                               .arg(Settings.TimeLimit));
}

void FillRun::cancel()
{
    Shared->Cancel = true;
}

void FillRun::finish()
{
    if (Done) {
        return;
    }
    Done = true;
    Thread->wait();
    Ticker->stop();
    qApp->removeEventFilter(this);
    runs().remove(&Window);
    Progress->hide();

    const FillResult result = Shared->Cancel ? FillResult::Cancelled : Shared->Result;
    switch (result) {
    case FillResult::Filled: {
        std::vector<CellChange> changes;
        const TCrossWord &crossword = *Window.CrossWord;
        for (int col = 1; col <= crossword.Width; ++col) {
            for (int row = 1; row <= crossword.Height; ++row) {
                changes.push_back({ quint8(col), quint8(row), crossword.Cells[col][row],
                    Shared->Grid.Cells[col][row] });
            }
        }
        applyGridStep(Window, changes, text("Заполнение"));
        break;
    }
    case FillResult::NoFill:
        Window.Prompts.Message(&Window,
            text("Заполнения нет: сетку нельзя заполнить словами из списков, для некоторых слов "
                 "нет подходящих вариантов. Сетка не изменена."));
        break;
    case FillResult::TimedOut:
        Window.Prompts.Message(&Window,
            text("Время вышло: за %1 с заполнение не найдено (это не значит, что его нет). "
                 "Сетка не изменена.")
                .arg(Settings.TimeLimit));
        break;
    case FillResult::Cancelled:
        break;
    }
    emit finished(result);
    deleteLater();
}

bool FillRun::blocksInput(QObject *Watched, QEvent *Event) const
{
    switch (Event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Drop:
    case QEvent::Shortcut:
        break;
    default:
        return false;
    }
    // The progress dialog works as usual, and so does quitting.
    for (QObject *o = Watched; o; o = o->parent()) {
        if (o == Progress) {
            return false;
        }
    }
    if (Event->type() == QEvent::Shortcut) {
        return true;
    }
    auto *widget = qobject_cast<QWidget *>(Watched);
    return widget && (widget == &Window || Window.isAncestorOf(widget));
}

bool FillRun::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == &Window && Event->type() == QEvent::Close && !Done) {
        const TAnswer answer = Window.Prompts.Confirm(
            &Window, text("Идет заполнение сетки. Остановить его и закрыть окно?"), false);
        if (answer != TAnswer::Yes) {
            Event->ignore();
            return true;
        }
        // Stopped here and now, so the window closes as it would without a
        // fill (with its question about saving).
        cancel();
        finish();
        return false;
    }
    const bool quitKey = (Event->type() == QEvent::Shortcut
                             && isQuitKey(static_cast<QShortcutEvent *>(Event)->key()))
        || (Event->type() == QEvent::KeyPress
            && isQuitKey(QKeySequence(static_cast<QKeyEvent *>(Event)->keyCombination())));
    if (quitKey && !Done) {
        // Ctrl+Q, from the window or the progress dialog: closing the window.
        Window.close();
        return true;
    }
    return blocksInput(Watched, Event);
}

FillRun *startFill(TForm1 &Window, quint32 Seed, const FillSettings &Settings)
{
    if (runningFill(Window)) {
        return nullptr;
    }
    if (!Window.CrossWord->LettersMode) {
        Window.Prompts.Message(&Window, text("Заполнение работает в режиме букв."));
        return nullptr;
    }
    auto *run = new FillRun(Window, Seed, Settings);
    run->start();
    return run;
}

FillRun *runningFill(TForm1 &Window)
{
    return runs().value(&Window);
}

void showFillDialog(TForm1 &Window)
{
    if (FillRun *run = runningFill(Window)) {
        run->progress()->activateWindow();
        return;
    }
    FillDialog dialog(FillSettings::load(), &Window);
    if (!Window.Prompts.RunDialog(dialog)) {
        return;
    }
    const FillSettings settings = dialog.settings();
    settings.save();
    startFill(Window, QRandomGenerator::global()->generate(), settings);
}
