// The authoring aids in the window: a chosen suggestion and a fill are one
// undoable step each, a grid without a fill stays as it was, walls are
// painted with their symmetric partners.

#include "filldialog.h"
#include "gridstep.h"
#include "suggestions.h"
#include "symmetry.h"
#include "uifixture.h"
#include "wordlists.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QUndoStack>

using namespace testutil;
Q_DECLARE_METATYPE(WallSymmetry)

class TestAids : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void suggestionIsOneStep();
    void suggestionDialog();
    void fillIsOneStep();
    void noFill();
    void symmetricPainting_data();
    void symmetricPainting();

private:
    QTemporaryDir dir;
};

void TestAids::initTestCase()
{
    QVERIFY(dir.isValid());
    // The user's ban list stays out of the tests.
    QStandardPaths::setTestModeEnabled(true);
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
    QCOMPARE(fillCrossword(*window.Form, 1), FillResult::Filled);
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
    QCOMPARE(fillCrossword(*window.Form, 1), FillResult::NoFill);
    QCOMPARE(window.Prompts.Messages.size(), 1);
    QVERIFY(window.Prompts.Messages.first().contains(QStringLiteral("нельзя")));
    QCOMPARE(gridOf(window.CrossWord()), rows);
    QCOMPARE(gridUndoStack(*window.Form).count(), steps);
    QVERIFY(!window->SpeedButton8->isEnabled());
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

QTEST_MAIN(TestAids)
#include "tst_ui_aids.moc"
