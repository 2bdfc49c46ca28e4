// The authoring aids in the window: a chosen suggestion and a fill are one
// undoable step each, a grid without a fill stays as it was, walls are
// painted with their symmetric partners; a fill in progress shows at once,
// stops on Cancel, Escape, its time limit or the window closing, and keeps
// the window from any other input.

#include "dictionarystems.h"
#include "filldialog.h"
#include "gridstep.h"
#include "prompts.h"
#include "suggestions.h"
#include "symmetry.h"
#include "uifixture.h"
#include "wordlists.h"

#include "usersettings.h"
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QUndoStack>

using namespace testutil;
Q_DECLARE_METATYPE(WallSymmetry)

namespace {

// Runs a fill of the window to its end and gives its result.
FillResult fillToEnd(TForm1 &Window, quint32 Seed, const FillSettings &Settings = FillSettings())
{
    FillRun *run = startFill(Window, Seed, Settings);
    if (!run) {
        return FillResult::Cancelled;
    }
    QSignalSpy finished(run, &FillRun::finished);
    if (!finished.wait(60000)) {
        return FillResult::Cancelled;
    }
    return finished.first().first().value<FillResult>();
}

// An open 8 x 8 grid: with the dictionary's stems in the lists its search
// runs far longer than any of these tests.
const QStringList LongFill(8, QStringLiteral("........"));

} // namespace

class TestAids : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void suggestionIsOneStep();
    void suggestionDialog();
    void fillIsOneStep();
    void noFill();
    void fillDialogKeepsItsSettings();
    void symmetricPainting_data();
    void symmetricPainting();
    // These add the dictionary's stems to the window's lists for a long search.
    void stopping_data();
    void stopping();
    void closingDuringFill_data();
    void closingDuringFill();
    void timeLimit();

private:
    bool addDictionary();
    QTemporaryDir dir;
};

bool TestAids::addDictionary()
{
    static bool added = false;
    const QString file = dir.filePath(QStringLiteral("stems.txt"));
    if (!added && writeDictionaryStems(file)) {
        QString error;
        added = windowWordLists().addFile(file, &error);
    }
    return added;
}

void TestAids::initTestCase()
{
    // The user's settings and ban list stay out of the tests.
    QStandardPaths::setTestModeEnabled(true);
    UserSettings().clear();
    // A window closed by a test must not end the application.
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("words.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("кот\nкит\nток\nкок\nтот\nоко\nсом\nмак\nрак\nрок\nром\nмор\nтор\nмир\nрим\nсок\n");
    file.close();
    windowWordLists().setFiles({ file.fileName() });
}

void TestAids::suggestionIsOneStep()
{
    TWindowFixture window;
    setGrid(window.CrossWord(), { "к..", "#.#", "#.#" });
    window.CrossWord().Direction = 1;
    window.CrossWord().MoveCursor(2, 1, nullptr);
    QCOMPARE(wordOf(window.CrossWord()), QStringLiteral("1,1-3,1"));
    QVERIFY(!window->SpeedButton8->isEnabled());
    QUndoStack &stack = gridUndoStack(*window.Form);
    const int steps = stack.count();

    QVERIFY(writeSuggestion(*window.Form, WordList::codesOf(QStringLiteral("кот"))));
    QCOMPARE(gridOf(window.CrossWord()), (QStringList { "кот", "#.#", "#.#" }));
    QVERIFY(window.CrossWord().Modified);
    QVERIFY(window->SpeedButton8->isEnabled());
    QCOMPARE(stack.count(), steps + 1);

    // A word that does not fit the letters there is refused.
    QVERIFY(!writeSuggestion(*window.Form, WordList::codesOf(QStringLiteral("рак"))));
    QCOMPARE(stack.count(), steps + 1);

    stack.undo();
    QCOMPARE(gridOf(window.CrossWord()), (QStringList { "к..", "#.#", "#.#" }));
    stack.redo();
    QCOMPARE(gridOf(window.CrossWord()), (QStringList { "кот", "#.#", "#.#" }));
}

void TestAids::suggestionDialog()
{
    TWindowFixture window;
    //   к . т
    //   # к #
    //   # о #
    // The down word through the middle reads "?ко", which only "око" fits:
    // "кот" leaves it a word, "кит" does not.
    setGrid(window.CrossWord(), { "к.т", "#к#", "#о#" });
    window.CrossWord().Direction = 1;
    window.CrossWord().MoveCursor(2, 1, nullptr);
    QStringList shown;
    window.Prompts.DialogAnswers.enqueue([&shown](QDialog &Dialog) {
        auto &dialog = static_cast<SuggestionDialog &>(Dialog);
        for (int i = 0; i < dialog.List->topLevelItemCount(); ++i) {
            shown << dialog.List->topLevelItem(i)->text(0);
        }
        dialog.List->setCurrentItem(dialog.List->topLevelItem(0));
        return true;
    });
    showSuggestions(*window.Form);
    QCOMPARE(shown, (QStringList { "кот", "кит  *" }));
    QCOMPARE(gridOf(window.CrossWord()), (QStringList { "кот", "#к#", "#о#" }));

    // In walls mode there is no current word: a message and nothing else.
    window.CrossWord().SetLettersMode(false, nullptr);
    showSuggestions(*window.Form);
    QCOMPARE(window.Prompts.Messages.size(), 1);
    QCOMPARE(window.Prompts.DialogsRun.size(), 1);
}

void TestAids::fillIsOneStep()
{
    TWindowFixture window;
    const QStringList rows = { "к..", ".#.", "..." };
    setGrid(window.CrossWord(), rows);
    QUndoStack &stack = gridUndoStack(*window.Form);
    const int steps = stack.count();
    QCOMPARE(fillToEnd(*window.Form, 1), FillResult::Filled);
    const QStringList filled = gridOf(window.CrossWord());
    QVERIFY(!filled.join(QString()).contains(QLatin1Char('.')));
    QCOMPARE(filled.at(0).at(0), QChar(0x043A)); // к kept
    const WordList &words = windowWordLists().words();
    for (const Slot &slot : findSlots(FillGrid::fromCrossWord(window.CrossWord()))) {
        QVERIFY(words.contains(patternOf(FillGrid::fromCrossWord(window.CrossWord()), slot)));
    }
    QVERIFY(window->SpeedButton8->isEnabled());
    QCOMPARE(stack.count(), steps + 1);
    stack.undo();
    QCOMPARE(gridOf(window.CrossWord()), rows);
}

void TestAids::noFill()
{
    TWindowFixture window;
    const QStringList rows = { "...", "...", "..." };
    setGrid(window.CrossWord(), rows);
    const int steps = gridUndoStack(*window.Form).count();
    QCOMPARE(fillToEnd(*window.Form, 1), FillResult::NoFill);
    QCOMPARE(window.Prompts.Messages.size(), 1);
    QVERIFY(window.Prompts.Messages.first().startsWith(QStringLiteral("Заполнения нет")));
    QCOMPARE(gridOf(window.CrossWord()), rows);
    QCOMPARE(gridUndoStack(*window.Form).count(), steps);
    QVERIFY(!window->SpeedButton8->isEnabled());
}

void TestAids::fillDialogKeepsItsSettings()
{
    TWindowFixture window;
    setGrid(window.CrossWord(), { "к..", ".#.", "..." });
    window.Prompts.DialogAnswers.enqueue([](QDialog &Dialog) {
        auto &dialog = dynamic_cast<FillDialog &>(Dialog);
        // The first time: the defaults.
        if (dialog.TimeLimit->value() != 60 || dialog.MinScore->value() != 0) {
            return false;
        }
        dialog.TimeLimit->setValue(7);
        dialog.MinScore->setValue(20);
        return true;
    });
    showFillDialog(*window.Form);
    FillRun *run = runningFill(*window.Form);
    QVERIFY(run);
    QSignalSpy finished(run, &FillRun::finished);
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.first().first().value<FillResult>(), FillResult::Filled);
    QCOMPARE(FillSettings::load().TimeLimit, 7);
    QCOMPARE(FillSettings::load().MinScore, 20);

    int shownLimit = 0;
    window.Prompts.DialogAnswers.enqueue([&shownLimit](QDialog &Dialog) {
        shownLimit = dynamic_cast<FillDialog &>(Dialog).TimeLimit->value();
        return false;
    });
    showFillDialog(*window.Form);
    QCOMPARE(shownLimit, 7);
    QVERIFY(!runningFill(*window.Form));
    UserSettings().clear();
}

void TestAids::symmetricPainting_data()
{
    QTest::addColumn<WallSymmetry>("symmetry");
    QTest::addColumn<QStringList>("walls");

    // A press on cell (2, 1) of a 4 x 3 grid with the black brush.
    QTest::newRow("none") << WallSymmetry::None << QStringList { ".#..", "....", "...." };
    QTest::newRow("180") << WallSymmetry::Rotate180 << QStringList { ".#..", "....", "..#." };
    QTest::newRow("mirror") << WallSymmetry::Mirror << QStringList { ".##.", "....", "...." };
    QTest::newRow("both") << WallSymmetry::Both << QStringList { ".##.", "....", ".##." };
}

void TestAids::symmetricPainting()
{
    QFETCH(WallSymmetry, symmetry);
    QFETCH(QStringList, walls);
    TWindowFixture window;
    window.CrossWord().Create(4, 3);
    window.CrossWord().SetLettersMode(false, nullptr);
    setWindowSymmetry(*window.Form, symmetry);
    QCOMPARE(window->StatusBar1->PanelText(4), symmetryText(symmetry));
    const int steps = gridUndoStack(*window.Form).count();

    window->Image1MouseDown(Qt::LeftButton, Qt::NoModifier, 45, 15);
    QCOMPARE(gridOf(window.CrossWord()), walls);
    QVERIFY(window->SpeedButton8->isEnabled());

    // The right button empties the cell and its partners again.
    window->Image1MouseDown(Qt::RightButton, Qt::NoModifier, 45, 15);
    QCOMPARE(gridOf(window.CrossWord()), (QStringList { "....", "....", "...." }));

    if (symmetry != WallSymmetry::None) {
        // Each press was one step.
        QUndoStack &stack = gridUndoStack(*window.Form);
        QCOMPARE(stack.count(), steps + 2);
        stack.undo();
        QCOMPARE(gridOf(window.CrossWord()), walls);
    }
}

void TestAids::stopping_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("progress dialog closed") << "close";
}

void TestAids::stopping()
{
    QFETCH(QString, how);
    if (!addDictionary()) {
        QSKIP("the Russian dictionary (hunspell-ru) is not installed");
    }
    TWindowFixture window;
    setGrid(window.CrossWord(), LongFill);
    const int steps = gridUndoStack(*window.Form).count();
    FillRun *run = startFill(*window.Form, 1, FillSettings());
    QVERIFY(run);
    // At once, before any event has been handled.
    QVERIFY(run->progress()->isVisible());
    QSignalSpy finished(run, &FillRun::finished);
    QTest::qWait(300);
    QVERIFY(finished.isEmpty());

    // Meanwhile the window takes no other input: no second fill, no typing.
    QVERIFY(!startFill(*window.Form, 2, FillSettings()));
    window.Prompts.DialogAnswers.enqueue([](QDialog &) { return true; });
    showFillDialog(*window.Form);
    QCOMPARE(window.Prompts.DialogsRun.size(), 0);
    QTest::keyClick(window.Form.get(), Qt::Key_A);
    QCOMPARE(gridOf(window.CrossWord()), LongFill);

    if (how == "cancel") {
        QTest::mouseClick(run->progress()->findChild<QPushButton *>(), Qt::LeftButton);
    } else if (how == "escape") {
        QTest::keyClick(run->progress(), Qt::Key_Escape);
    } else {
        run->progress()->close();
    }
    QVERIFY(finished.wait(2000));
    QCOMPARE(finished.first().first().value<FillResult>(), FillResult::Cancelled);
    QVERIFY(!runningFill(*window.Form));
    QCOMPARE(gridOf(window.CrossWord()), LongFill);
    QCOMPARE(gridUndoStack(*window.Form).count(), steps);
    QVERIFY(window.Prompts.Messages.isEmpty());
}

void TestAids::closingDuringFill_data()
{
    QTest::addColumn<bool>("quitKey"); // Ctrl+Q on the progress dialog, else close()
    QTest::addColumn<bool>("stop"); // the answer to "stop the fill?"
    QTest::addColumn<bool>("closed");

    QTest::newRow("close, stop") << false << true << true;
    QTest::newRow("close, go on filling") << false << false << false;
    QTest::newRow("Ctrl+Q, stop") << true << true << true;
}

void TestAids::closingDuringFill()
{
    QFETCH(bool, quitKey);
    QFETCH(bool, stop);
    QFETCH(bool, closed);
    if (!addDictionary()) {
        QSKIP("the Russian dictionary (hunspell-ru) is not installed");
    }
    TWindowFixture window;
    setGrid(window.CrossWord(), LongFill);
    // Unsaved changes: closing asks about saving too.
    window->SpeedButton8->setEnabled(true);
    FillRun *run = startFill(*window.Form, 1, FillSettings());
    QVERIFY(run);
    QSignalSpy finished(run, &FillRun::finished);
    window.Prompts.ConfirmAnswers << (stop ? TAnswer::Yes : TAnswer::No) << TAnswer::No;
    if (quitKey) {
        QVERIFY(QTest::qWaitForWindowActive(run->progress()));
        QTest::keyClick(run->progress(), Qt::Key_Q, Qt::ControlModifier);
    } else {
        window->close();
    }
    QVERIFY(!window.Prompts.Confirmations.isEmpty());
    QVERIFY(window.Prompts.Confirmations.first().contains(QStringLiteral("заполнение")));
    QCOMPARE(window->isVisible(), !closed);
    if (stop) {
        // Stopped before the question about saving, which came as usual.
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().value<FillResult>(), FillResult::Cancelled);
        QCOMPARE(window.Prompts.Confirmations.size(), 2);
        QVERIFY(window.Prompts.Confirmations.at(1).contains(QStringLiteral("Сохранить")));
    } else {
        QCOMPARE(window.Prompts.Confirmations.size(), 1);
        QVERIFY(runningFill(*window.Form));
        run->cancel();
        QVERIFY(finished.wait(2000));
    }
    QCOMPARE(gridOf(window.CrossWord()), LongFill);
}

void TestAids::timeLimit()
{
    if (!addDictionary()) {
        QSKIP("the Russian dictionary (hunspell-ru) is not installed");
    }
    TWindowFixture window;
    setGrid(window.CrossWord(), LongFill);
    FillSettings settings;
    settings.TimeLimit = 1;
    QCOMPARE(fillToEnd(*window.Form, 1, settings), FillResult::TimedOut);
    QCOMPARE(window.Prompts.Messages.size(), 1);
    QVERIFY2(window.Prompts.Messages.first().startsWith(QStringLiteral("Время вышло")),
        qPrintable(window.Prompts.Messages.first()));
    QVERIFY(!window.Prompts.Messages.first().contains(QStringLiteral("Заполнения нет")));
    QCOMPARE(gridOf(window.CrossWord()), LongFill);
}

QTEST_MAIN(TestAids)
#include "tst_ui_aids.moc"
