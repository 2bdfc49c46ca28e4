#pragma once

#include "filler.h"

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QProgressDialog>

#include <atomic>
#include <memory>

class QSpinBox;
class QThread;
class QTimer;
class TForm1;

// What the fill dialog sets, kept in the settings between runs.
struct FillSettings
{
    int TimeLimit = 60; // seconds, 1..3600
    int MinScore = 0; // 0..100

    static FillSettings load();
    void save() const;
};

// "Заполнить": the time limit and the minimum score of the words before a
// fill. Its values are the controls', set from and read into FillSettings.
class FillDialog : public QDialog
{
    Q_OBJECT

public:
    explicit FillDialog(const FillSettings &Settings, QWidget *Parent = nullptr);
    FillSettings settings() const;

    QSpinBox *TimeLimit;
    QSpinBox *MinScore;
};

// One fill of a window's grid in progress. The filler runs on a copy of the
// grid in a thread of its own; a progress dialog (entries placed, the best
// so far, time) shows at once and stops the fill with Cancel, Escape or its
// close button. Meanwhile the window takes no input but closing: closing it
// (or Ctrl+Q) asks whether to stop the fill, stops it and goes on to close as
// usual. When the fill ends, a fill is applied as one undoable step;
// otherwise the grid stays as it was and a message says why, unless the
// user stopped it. The run deletes itself after finished().
class FillRun : public QObject
{
    Q_OBJECT

public:
    ~FillRun() override;

    QProgressDialog *progress() const { return Progress; }
    // Asks the filler to stop; finished() follows shortly.
    void cancel();

signals:
    void finished(FillResult Result);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    struct Job;
    FillRun(TForm1 &Window, quint32 Seed, const FillSettings &Settings);
    void start();
    void updateProgress();
    void finish();
    bool blocksInput(QObject *Watched, QEvent *Event) const;
    friend FillRun *startFill(TForm1 &, quint32, const FillSettings &);

    TForm1 &Window;
    FillSettings Settings;
    std::shared_ptr<Job> Shared;
    QThread *Thread = nullptr;
    QPointer<QProgressDialog> Progress;
    QTimer *Ticker = nullptr;
    bool Done = false;
};

Q_DECLARE_METATYPE(FillResult)

// Starts a fill of the window's grid with the words in use; nullptr (and
// nothing started) when a fill of the window is running already, or with a
// message when the window is not in letters mode.
FillRun *startFill(TForm1 &Window, quint32 Seed, const FillSettings &Settings);
// The fill of the window running now, or nullptr.
FillRun *runningFill(TForm1 &Window);

// The "Заполнить" command: the fill dialog through the window's prompts,
// its settings kept, then startFill with a random seed.
void showFillDialog(TForm1 &Window);
