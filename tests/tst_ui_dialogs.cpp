// The grid size dialogs and the command that adds or deletes columns and
// rows: what the fields accept, their clamps and limits, and the results.

#include "uifixture.h"

#include <QTemporaryDir>

using testutil::gridOf;
using testutil::setGrid;

namespace {

// Shows a dialog as its modal run would and waits until it has the keyboard.
bool showActive(QDialog &Dialog)
{
    // Shows and activates the dialog without its modal loop, so the test can keep sending keys.
    // Returns false if the window never becomes active.
    Dialog.show();
    Dialog.activateWindow();
    return QTest::qWaitForWindowActive(&Dialog);
}

// A click on the radio button of item Index, on its round mark.
void clickItem(TRadioGroup *Group, int Index)
{
    // Clicks at x = 6, halfway down the button, which is where the round mark sits, rather than on
    // the button's text.
    QRadioButton *button = Group->Item(Index);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Replaces the field's text by typing, as the user does.
void retype(TSpinEdit *Field, const QString &Text)
{
    // Selects all and deletes first, so the typed text replaces the old value instead of being
    // inserted into it. Typing goes through the field's own input checks.
    Field->setFocus();
    Field->selectAll();
    QTest::keyClick(Field, Qt::Key_Delete);
    QTest::keyClicks(Field, Text);
}

// How many connections the field's Exit signal has. receivers() is
// protected: a member pointer taken here reaches it on any QObject, without
// pretending that the field is of this class.
struct ExitListeners : public QObject
{
    static int of(TSpinEdit *Field)
    {
        // The pointer has the type of QObject's own member, so it can be applied to the TSpinEdit.
        int (QObject::*const receiversOf)(const char *) const = &ExitListeners::receivers;
        // SIGNAL() gives the signal's signature string in the form receivers() expects. The result
        // counts every connection to Exit.
        return (Field->*receiversOf)(SIGNAL(Exit()));
    }
};

} // namespace

class TestDialogs : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    // Covers the size dialog, the add/delete dialog and the export size dialog.
    void noHandlerRunsWhileADialogIsDestroyed_data();
    void noHandlerRunsWhileADialogIsDestroyed();
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        StartMenuPending = false;
    }

    // ---- Size dialog ------------------------------------------------------

    void sizeFieldsKeepTheRange_data()
    {
        // The size field keeps values in 2..64. Out-of-range values are clamped when the field is
        // left or confirmed, empty or unparsable text falls back to 2, and letters are refused as
        // they are typed, so "1x2" becomes "12".
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enter"); // confirmed with Enter inside the field
        QTest::addColumn<QString>("text");

        QTest::newRow("1, left") << "1" << false << "2";
        QTest::newRow("65, left") << "65" << false << "64";
        QTest::newRow("1, Enter") << "1" << true << "2";
        QTest::newRow("65, Enter") << "65" << true << "64";
        QTest::newRow("emptied, left") << "" << false << "2";
        QTest::newRow("emptied, Enter") << "" << true << "2";
        QTest::newRow("in range") << "30" << true << "30";
        QTest::newRow("negative") << "-5" << false << "2";
        QTest::newRow("not a whole number") << "2.5" << false << "2";
        QTest::newRow("letters refused") << "1x2" << false << "12";
    }

    // For each row, the text shown and the value read back must agree after the check.
    void sizeFieldsKeepTheRange()
    {
        QFETCH(QString, typed);
        QFETCH(bool, enter);
        QFETCH(QString, text);
        TForm2 d;
        QVERIFY(showActive(d));
        QVERIFY(d.SpinEdit1->hasFocus());
        retype(d.SpinEdit1, typed);
        if (enter) {
            QTest::keyClick(d.SpinEdit1, Qt::Key_Return);
            QVERIFY(d.Accepted);
            QVERIFY(!d.isVisible());
        } else {
            // Moving the focus to the other field is what makes the first field check its text.
            // The dialog must stay unaccepted.
            d.SpinEdit2->setFocus();
            QVERIFY(!d.Accepted);
        }
        QCOMPARE(d.SpinEdit1->Text(), text);
        QCOMPARE(d.SpinEdit1->Value(), text.toInt());
    }

    void sizeFieldArrowsStayInRange_data()
    {
        // The arrow keys never step outside 2..64. A typed 70 is first clamped, so Up gives 64
        // instead of 71.
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("value");
        QTest::newRow("up from 10") << "10" << int(Qt::Key_Up) << 11;
        QTest::newRow("up from 64") << "64" << int(Qt::Key_Up) << 64;
        QTest::newRow("down from 2") << "2" << int(Qt::Key_Down) << 2;
        QTest::newRow("up from a typed 70") << "70" << int(Qt::Key_Up) << 64;
    }

    void sizeFieldArrowsStayInRange()
    {
        QFETCH(QString, start);
        QFETCH(int, key);
        QFETCH(int, value);
        TForm2 d;
        QVERIFY(showActive(d));
        retype(d.SpinEdit1, start);
        QTest::keyClick(d.SpinEdit1, Qt::Key(key));
        QCOMPARE(d.SpinEdit1->Value(), value);
        QCOMPARE(d.SpinEdit1->Text(), QString::number(value));
    }

    // Enter in the field accepts. Escape, the second button and closing the window all leave the
    // dialog unaccepted.
    void sizeDialogWaysToClose()
    {
        TForm2 d;
        QVERIFY(showActive(d));
        QTest::keyClick(d.SpinEdit1, Qt::Key_Return);
        QVERIFY(d.Accepted);

        // Each showing starts unaccepted.
        QVERIFY(showActive(d));
        // Showing the dialog again clears the previous acceptance.
        QVERIFY(!d.Accepted);
        QTest::keyClick(d.SpinEdit1, Qt::Key_Escape);
        QVERIFY(!d.isVisible());
        QVERIFY(!d.Accepted);

        QVERIFY(showActive(d));
        d.Button2->click();
        QVERIFY(!d.Accepted);

        QVERIFY(showActive(d));
        d.close();
        QVERIFY(!d.Accepted);
    }

    // ---- Add/delete dialog ------------------------------------------------

    void addDeleteLimit_data()
    {
        // The limit is how many columns or rows may be added or deleted on the chosen side.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("choice"); // 0 add, 1 delete
        QTest::addColumn<int>("side"); // 0 left, 1 top, 2 right, 3 bottom
        QTest::addColumn<int>("limit");

        // Adding allows 64 minus the current size along that axis: 64 columns leave 0 for left or
        // right, and 14 rows leave 50 for top or bottom. Deleting allows the current size minus 2:
        // 13 columns give 11, and 2 rows or 2 columns give 0.
        QTest::newRow("add left, 64 columns") << 64 << 14 << 0 << 0 << 0;
        QTest::newRow("add right, 64 columns") << 64 << 14 << 0 << 2 << 0;
        QTest::newRow("add top, 14 rows") << 13 << 14 << 0 << 1 << 50;
        QTest::newRow("add bottom, 64 columns") << 64 << 14 << 0 << 3 << 50;
        QTest::newRow("delete top, 2 rows") << 13 << 2 << 1 << 1 << 0;
        QTest::newRow("delete bottom, 2 rows") << 13 << 2 << 1 << 3 << 0;
        QTest::newRow("delete right, 13 columns") << 13 << 14 << 1 << 2 << 11;
        QTest::newRow("delete left, 2 columns") << 2 << 64 << 1 << 0 << 0;
    }

    void addDeleteLimit()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, choice);
        QFETCH(int, side);
        QFETCH(int, limit);
        TForm4 d;
        d.CurWidth = quint8(width);
        d.CurHeight = quint8(height);
        d.RadioGroup1->SetItemIndex(choice);
        d.RadioGroup2->SetItemIndex(side);
        QVERIFY(showActive(d));
        // The limit is computed from CurWidth, CurHeight and both radio choices that were set
        // before showing.
        QCOMPARE(d.Limit(), limit);

        // A count above the limit typed and confirmed at once is clamped;
        // with a limit of 0 OK acts as cancel.
        retype(d.SpinEdit1, "70");
        // 70 is above every limit here, so Enter clamps it. When the limit is 0, Enter closes the
        // dialog without accepting it.
        QTest::keyClick(d.SpinEdit1, Qt::Key_Return);
        QCOMPARE(d.SpinEdit1->Value(), limit);
        QCOMPARE(d.SpinEdit1->Text(), QString::number(limit));
        QCOMPARE(d.Accepted, limit > 0);
        QVERIFY(!d.isVisible());
    }

    // On a 13 by 14 grid, adding on the left allows 64 - 13 = 51, so 40 is kept.
    void switchingToDeleteLowersTheCount()
    {
        TForm4 d;
        d.CurWidth = 13;
        d.CurHeight = 14;
        QVERIFY(showActive(d));
        retype(d.SpinEdit1, "40");
        QTest::keyClick(d.SpinEdit1, Qt::Key_Tab);
        QCOMPARE(d.SpinEdit1->Text(), QString("40"));

        clickItem(d.RadioGroup1, 1);
        QCOMPARE(d.RadioGroup1->ItemIndex(), 1);
        // Switching to delete lowers the count to 13 - 2 = 11 columns.
        QCOMPARE(d.SpinEdit1->Text(), QString("11"));

        // A side with more room does not raise it again.
        clickItem(d.RadioGroup2, 1);
        // Top allows 14 - 2 = 12 and right allows 11. Neither choice raises the count back toward
        // 40.
        QCOMPARE(d.SpinEdit1->Text(), QString("11"));
        clickItem(d.RadioGroup2, 2);
        QCOMPARE(d.SpinEdit1->Text(), QString("11"));
    }

    // The dialog object is reused, as the window reuses it, so the side and count chosen last time
    // carry over.
    void addDeleteKeepsItsStateBetweenUses()
    {
        TForm4 d;
        d.CurWidth = 13;
        d.CurHeight = 14;
        QVERIFY(showActive(d));
        clickItem(d.RadioGroup2, 2);
        retype(d.SpinEdit1, "40");
        d.Button1Click();
        QVERIFY(d.Accepted);

        // The grid has grown since: the count is lowered to the new limit.
        d.CurWidth = 60;
        QVERIFY(showActive(d));
        QVERIFY(!d.Accepted);
        QCOMPARE(d.RadioGroup2->ItemIndex(), 2);
        // On a grid 60 wide, adding on the right allows 64 - 60 = 4, so the remembered 40 drops to
        // 4.
        QCOMPARE(d.SpinEdit1->Text(), QString("4"));
    }

    void emptiedCountIsZero()
    {
        TForm4 d;
        QVERIFY(showActive(d));
        retype(d.SpinEdit1, "");
        QTest::keyClick(d.SpinEdit1, Qt::Key_Tab);
        // An emptied count becomes 0, and OK with 0 does not accept the dialog.
        QCOMPARE(d.SpinEdit1->Text(), QString("0"));
        d.Button1Click();
        QVERIFY(!d.Accepted);
    }

    // ---- Adding and deleting in the window ----------------------------------

    void addDeleteCommand_data()
    {
        QTest::addColumn<bool>("numbered");
        QTest::addColumn<int>("reply"); // to the question; -1: none asked
        QTest::addColumn<bool>("accept");
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QStringList>("grid");
        QTest::addColumn<bool>("numberedAfter");
        QTest::addColumn<bool>("changed");

        // Rows start from a 3 by 3 grid. Added cells appear as '.', and deleting the top row
        // leaves two rows.
        const QStringList grid = { "дом", "а#о", "рот" };
        QTest::newRow("unnumbered, add two at the right")
            << false << -1 << true << 0 << 2 << "2" << QStringList { "дом..", "а#о..", "рот.." }
            << false << true;
        QTest::newRow("unnumbered, cancelled")
            << false << -1 << false << 0 << 2 << "2" << grid << false << false;
        // A numbered grid makes the command ask a question first. Answering No stops it before the
        // dialog opens, so nothing changes.
        QTest::newRow("numbered, no")
            << true << int(TAnswer::No) << true << 0 << 2 << "2" << grid << true << false;
        // Answering Yes and then cancelling still drops the numbering, so the crossword counts as
        // changed even though its size does not.
        QTest::newRow("numbered, yes, then cancelled")
            << true << int(TAnswer::Yes) << false << 0 << 2 << "2" << grid << false << true;
        QTest::newRow("numbered, yes, delete the top row")
            << true << int(TAnswer::Yes) << true << 1 << 1 << "1" << QStringList { "а#о", "рот" }
            << false << true;
    }

    void addDeleteCommand()
    {
        QFETCH(bool, numbered);
        QFETCH(int, reply);
        QFETCH(bool, accept);
        QFETCH(int, choice);
        QFETCH(int, side);
        QFETCH(QString, count);
        QFETCH(QStringList, grid);
        QFETCH(bool, numberedAfter);
        QFETCH(bool, changed);

        const QStringList rows = { "дом", "а#о", "рот" };
        const QString file = dir.filePath("resize.mcr");
        // A numbered crossword is written by writeCrossword, and an unnumbered one is saved
        // straight from a grid.
        if (numbered) {
            QVERIFY(writeCrossword(file, rows, 0));
        } else {
            TCrossWord c;
            setGrid(c, rows);
            QVERIFY(c.SaveToFile(file, 0));
        }
        TWindowFixture f;
        // Queues the file name for the open prompt that SpeedButton7Click shows.
        f.Prompts.OpenAnswers << file;
        f->SpeedButton7Click();
        QVERIFY(f.CrossWord().Numbered == numbered);

        // The confirmation answer is queued only for rows that expect the question to be asked.
        if (reply >= 0) {
            f.Prompts.ConfirmAnswers << TAnswer(reply);
        }
        if (accept) {
            // The queued handler runs in place of the dialog's modal run. It checks that the
            // dialog was given the 3 by 3 size, then sets the choices and confirms.
            f.Prompts.DialogAnswers << answer<TForm4>([&](TForm4 &d) {
                QCOMPARE(int(d.CurWidth), 3);
                QCOMPARE(int(d.CurHeight), 3);
                d.RadioGroup1->Item(choice)->click();
                d.RadioGroup2->Item(side)->click();
                d.SpinEdit1->SetText(count);
                d.Button1Click();
            });
        }
        // Runs the add/delete command, which takes the queued answers in order.
        f->SpeedButton12->click();

        // Exactly one question is asked for a numbered grid, and the dialog runs unless the answer
        // was No.
        QCOMPARE(f.Prompts.Confirmations.size(), reply >= 0 ? 1 : 0);
        QCOMPARE(f.Prompts.DialogsRun,
            reply == int(TAnswer::No) ? QStringList() : QStringList { "TForm4" });
        QCOMPARE(gridOf(f.CrossWord()), grid);
        QCOMPARE(f.CrossWord().Numbered, numberedAfter);
        // SpeedButton8 and SpeedButton10 are enabled only when the command changed the crossword.
        // SpeedButton5 is enabled only when the grid is unnumbered.
        QCOMPARE(f->SpeedButton8->isEnabled(), changed);
        QCOMPARE(f->SpeedButton10->isEnabled(), changed);
        QCOMPARE(f->SpeedButton5->isEnabled(), !numberedAfter);
        if (!numberedAfter) {
            // Once numbering is gone, the memo shows the text for a crossword with no clues.
            QCOMPARE(f->GetMemoText(), utf("Вопросы отсутствуют."));
        }
        // The view was fitted to the new size.
        QCOMPARE(int(f.CrossWord().ViewRight), grid.first().size());
        // ViewRight and ViewBottom must equal the new width and height, for example 5 and 3 after
        // adding two columns.
        QCOMPARE(int(f.CrossWord().ViewBottom), grid.size());
    }
};

void TestDialogs::noHandlerRunsWhileADialogIsDestroyed_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("size") << QStringLiteral("TForm2");
    QTest::newRow("add or delete") << QStringLiteral("TForm4");
    QTest::newRow("export") << QStringLiteral("TForm5");
}

// Destroying a dialog moves the focus out of its field; the field's exit
// handler used to run then on the half-destroyed dialog (an empty field was
// refilled there).
void TestDialogs::noHandlerRunsWhileADialogIsDestroyed()
{
    QFETCH(QString, dialog);
    // The dialog is created on the heap so the test can destroy it at a chosen moment, while its
    // field has the focus.
    QDialog *d = nullptr;
    TSpinEdit *field = nullptr;
    if (dialog == QLatin1String("TForm2")) {
        auto *size = new TForm2;
        field = size->SpinEdit1;
        d = size;
    } else if (dialog == QLatin1String("TForm4")) {
        auto *add = new TForm4;
        field = add->SpinEdit1;
        d = add;
    } else {
        auto *exportSize = new TForm5;
        field = exportSize->SpinEdit1;
        d = exportSize;
    }
    QVERIFY(showActive(*d));
    field->setFocus();
    // Deleting the dialog moves the focus away only if the field holds it first.
    QTRY_VERIFY(field->hasFocus());
    // When the field reports its exit during the destruction, nothing but
    // this test's own handler may still listen.
    int listeners = -1;
    // The handler is connected to the field itself, so the connection goes away when the field is
    // destroyed. It records how many listeners Exit still has at the moment it fires.
    QObject::connect(field, &TSpinEdit::Exit, field,
        [&listeners, field] { listeners = ExitListeners::of(field); });
    // Before the deletion, Exit has two connections: the dialog's own handler and this test's
    // handler.
    QCOMPARE(ExitListeners::of(field), 2);
    delete d;
    // Exit must fire during the destruction, otherwise listeners stays -1. By then, only the
    // test's handler may still be connected.
    QCOMPARE(listeners, 1);
}

QTEST_MAIN(TestDialogs)
#include "tst_ui_dialogs.moc"
