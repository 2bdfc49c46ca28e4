// What assistive technology reads from the main window: the names of the
// toolbar buttons and of the controls, the grid's cursor cell, the number
// lists' entries, read-only texts in the solver; and the standard dialogs'
// language beside the message boxes' fixed English.

#include "accessibility.h"
#include "gridstatsdialog.h"
#include "translations.h"
#include "uifixture.h"
#include "wordlists.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>

using testutil::cp;

namespace {

// Across 1 "дом", 3 "рот"; down 1 "дар", 2 "мот".

QAccessibleInterface *view(QWidget *Widget)
{
    // Can give null for a widget without an accessible interface. nameOf and textOf check for
    // that, but callers that use view directly expect an interface.
    return QAccessible::queryAccessibleInterface(Widget);
}

QString nameOf(QWidget *Widget)
{
    QAccessibleInterface *i = view(Widget);
    // The marker text sets a missing interface apart from an empty name when a comparison fails.
    return i ? i->text(QAccessible::Name) : QString("no interface");
}

// The accessible text of a view with a text interface.
QString textOf(QWidget *Widget)
{
    QAccessibleInterface *i = view(Widget);
    QAccessibleTextInterface *text = i ? i->textInterface() : nullptr;
    // Reads the whole text, from offset 0 to characterCount, so multi-line contents such as the
    // clue lists come back in one string.
    return text ? text->text(0, text->characterCount()) : QString("no text");
}

// Every text a screen reader can read from an interface and the ones under
// it.
QStringList textsUnder(QAccessibleInterface *Interface, int Depth = 0)
{
    // Returns the four standard texts of the interface, then its text-interface contents if it has
    // one, then the same for each child, depth first. Empty texts are kept.
    QStringList texts;
    // The depth cap stops the walk after 11 levels, so a very deep or looping tree cannot recurse
    // without end.
    if (!Interface || Depth > 10) {
        return texts;
    }
    for (QAccessible::Text kind :
        { QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help }) {
        texts << Interface->text(kind);
    }
    if (QAccessibleTextInterface *text = Interface->textInterface()) {
        texts << text->text(0, text->characterCount());
    }
    for (int i = 0; i < Interface->childCount(); ++i) {
        texts << textsUnder(Interface->child(i), Depth + 1);
    }
    return texts;
}

} // namespace

class TestAccessibility : public TSampleFileTest
{
    Q_OBJECT

private slots:
    // Writes the sample crosswords, work.mcr and solve.crw, that the tests open through the
    // dialog.
    void initTestCase() { QVERIFY(writeSampleFiles()); }

    // Maps each speed-button number to its expected accessible name. Several names belong to two
    // numbers, for example 9 and 17 are both "Новый".
    void buttonNames_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("name");
        const struct
        {
            int button;
            const char *name;
        } rows[] = {
            { 9, "Новый" },
            { 7, "Открыть файл" },
            { 8, "Сохранить кроссворд" },
            { 15, "Сохранить как" },
            { 27, "Печать кроссворда" },
            { 6, "Сделать CRW" },
            { 13, "Экспорт в файл BMP" },
            { 25, "Экспорт в файл TXT" },
            { 1, "Авто-стенки" },
            { 2, "Режим ввода" },
            { 3, "Кисть" },
            { 5, "Авто-номерация" },
            { 12, "Добавить/удалить столбцы или строки" },
            { 19, "Помощь" },
            { 20, "О программе" },
            { 21, "Выход из программы" },
            { 17, "Новый" },
            { 4, "Открыть файл" },
            { 10, "Сохранить кроссворд" },
            { 16, "Сохранить как" },
            { 28, "Печать кроссворда" },
            { 11, "Сдаться" },
            { 14, "Проверка" },
            { 18, "Экспорт в файл BMP" },
            { 26, "Экспорт в файл TXT" },
            { 22, "Помощь" },
            { 23, "О программе" },
            { 24, "Выход из программы" },
        };
        for (const auto &row : rows) {
            QTest::newRow(qPrintable(QString("SpeedButton%1").arg(row.button)))
                << row.button << utf(row.name);
        }
    }

    void buttonNames()
    {
        QFETCH(int, button);
        QFETCH(QString, name);
        TWindowFixture f(QString(), false);
        // Slot 0 is null so that a button's number indexes the array directly, e.g. 28 gives
        // SpeedButton28.
        TSpeedButton *const buttons[] = { nullptr, f->SpeedButton1, f->SpeedButton2,
            f->SpeedButton3, f->SpeedButton4, f->SpeedButton5, f->SpeedButton6, f->SpeedButton7,
            f->SpeedButton8, f->SpeedButton9, f->SpeedButton10, f->SpeedButton11, f->SpeedButton12,
            f->SpeedButton13, f->SpeedButton14, f->SpeedButton15, f->SpeedButton16,
            f->SpeedButton17, f->SpeedButton18, f->SpeedButton19, f->SpeedButton20,
            f->SpeedButton21, f->SpeedButton22, f->SpeedButton23, f->SpeedButton24,
            f->SpeedButton25, f->SpeedButton26, f->SpeedButton27, f->SpeedButton28 };
        QCOMPARE(nameOf(buttons[button]), name);
        // Each named button must also report the Button role, or a screen reader would not
        // announce it as pressable.
        QCOMPARE(view(buttons[button])->role(), QAccessible::Button);
        // Every one of the 28 has a name.
        for (QFrame *panel : { f->Panel1, f->Panel3 }) {
            // Looks beyond the table to every speed button found under the two panels, so a button
            // that has no table row still needs a name.
            for (TSpeedButton *b : panel->findChildren<TSpeedButton *>()) {
                QVERIFY(!nameOf(b).isEmpty());
            }
        }
    }

    void controlNames()
    {
        TWindowFixture f(QString(), false);
        QCOMPARE(nameOf(f->Image1), utf("Сетка кроссворда"));
        QCOMPARE(nameOf(f->Image2), utf("По горизонтали"));
        QCOMPARE(nameOf(f->Image3), utf("По вертикали"));
        QCOMPARE(nameOf(f->Edit1), utf("Название кроссворда"));
        QCOMPARE(nameOf(f->Memo1), utf("Вопрос"));
        // The across list must report the List role; the down list's role is not checked here.
        QCOMPARE(view(f->Image2)->role(), QAccessible::List);
    }

    void gridReadsTheCursorCell()
    {
        TWindowFixture f;
        // Before a file is opened the grid reads "нет курсора" instead of an empty text.
        QCOMPARE(textOf(f->Image1), utf("нет курсора"));
        openThroughDialog(f, path("work.mcr"));
        clickCell(*f.Form, 3, 2);
        // Column 3, row 2 of the sample is the "о" of down 2 "мот"; the wall to its left leaves it
        // in no across word, so only one entry is named.
        QCOMPARE(textOf(f->Image1), utf("столбец 3, строка 2: О; 2 по вертикали"));
        QTest::keyClick(f.Form.get(), Qt::Key_Down);
        QCOMPARE(
            textOf(f->Image1), utf("столбец 3, строка 3: Т; 2 по вертикали, 3 по горизонтали"));
        QTest::keyClick(f.Form.get(), Qt::Key_Left);
        // Moving left onto the middle "о" of "рот" leaves only across 3, because the cell above it
        // is a wall.
        QCOMPARE(textOf(f->Image1), utf("столбец 2, строка 3: О; 3 по горизонтали"));
        QTest::keyClick(f.Form.get(), Qt::Key_Delete);
        // Delete empties the cell, which is then read as "пусто", while the cell keeps its word.
        QCOMPARE(textOf(f->Image1), utf("столбец 2, строка 3: пусто; 3 по горизонтали"));
        // The Value text must match the text interface, so screen readers that use either one read
        // the same thing.
        QCOMPARE(view(f->Image1)->text(QAccessible::Value), textOf(f->Image1));
        // The grid stands for the window's keyboard focus.
        QVERIFY(view(f->Image1)->state().focused);
        QVERIFY(view(f->Image1)->state().readOnly);

        // Unnumbered: the word has a direction but no number.
        f.CrossWord().Numbered = false;
        // SetImgNom is called so the grid's text picks up the change of Numbered. The word is then
        // named by its direction, "слово по горизонтали", instead of a number.
        f->SetImgNom();
        QCOMPARE(textOf(f->Image1), utf("столбец 2, строка 3: пусто; слово по горизонтали"));
        // Walls mode has no cursor.
        f->SpeedButton2->click();
        // SpeedButton2 switches the input mode, and in walls mode the grid reports no cursor.
        QCOMPARE(textOf(f->Image1), utf("нет курсора"));
    }

    void listsReadTheirEntries()
    {
        TWindowFixture f;
        // An empty across list still gives a text, "Вопросы отсутствуют.", before any file is
        // opened.
        QCOMPARE(textOf(f->Image2), utf("Вопросы отсутствуют."));
        openThroughDialog(f, path("solve.crw"));
        // Marks: "+" on across 1.
        QTest::mouseClick(f->Image2, Qt::LeftButton, {}, clueBox(1));
        // Entries are joined with "\n", each as "number direction: clue". The "+" mark set by the
        // click is read as " (+)" after the clue.
        QCOMPARE(textOf(f->Image2),
            utf("1 по горизонтали: Вопрос по горизонтали 1 (+)\n"
                "3 по горизонтали: Вопрос по горизонтали 2"));
        QCOMPARE(textOf(f->Image3),
            utf("1 по вертикали: Вопрос по вертикали 1\n2 по вертикали: Вопрос по вертикали 2"));
    }

    void solverTextsAreReadOnly()
    {
        TWindowFixture f;
        openThroughDialog(f, path("work.mcr"));
        // The working file's title and question are editable. After solve.crw is opened in the
        // same window both become read-only.
        QVERIFY(!view(f->Memo1)->state().readOnly);
        QVERIFY(!view(f->Edit1)->state().readOnly);
        openThroughDialog(f, path("solve.crw"));
        QVERIFY(view(f->Memo1)->state().readOnly);
        QVERIFY(view(f->Edit1)->state().readOnly);
    }

    // Qt's Russian texts reach the standard dialogs; the message boxes keep
    // their English captions and buttons, and the tooltips their keys.
    void russianDialogsEnglishBoxes()
    {
        // Qt's own translations are installed on the application; the asserts that follow read
        // them through QCoreApplication::translate.
        QVERIFY(installQtTranslations(*QCoreApplication::instance()));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "&Open"), utf("&Открыть"));
        QCOMPARE(QCoreApplication::translate("QPrintDialog", "Print"), utf("Печать"));

        auto confirm = makeConfirmationBox(nullptr, utf("Менять режим?"), true);
        QCOMPARE(confirm->windowTitle(), QString("Confirm"));
        QStringList buttons;
        for (QAbstractButton *b : confirm->buttons()) {
            buttons << b->text();
        }
        // The order of a message box's buttons can depend on the platform, so the captions are
        // sorted before comparing: "&No" and "&Yes" come before "Cancel" because '&' sorts before
        // 'C'.
        buttons.sort();
        QCOMPARE(buttons, QStringList({ "&No", "&Yes", "Cancel" }));
        auto message = makeMessageBox(nullptr, utf("Неверный формат файла."));
        // The plain message box takes the application's title, while the confirmation keeps the
        // fixed "Confirm".
        QCOMPARE(message->windowTitle(), applicationTitle());
        QCOMPARE(message->buttons().size(), 1);
        QCOMPARE(message->buttons().first()->text(), QString("OK"));

        TWindowFixture f(QString(), false);
        // A tooltip is the button's name followed by its shortcut in brackets.
        QCOMPARE(f->SpeedButton15->toolTip(), utf("Сохранить как (Ctrl+Shift+S)"));
        // Removes the translators found under the application, so the tests after this one run
        // without Qt's Russian texts.
        for (QTranslator *t : QCoreApplication::instance()->findChildren<QTranslator *>()) {
            QCoreApplication::removeTranslator(t);
        }
    }

    // The grid names both entries that cross the cursor cell, the
    // highlighted one first.
    void gridNamesBothEntries_data()
    {
        QTest::addColumn<QPoint>("cell");
        QTest::addColumn<int>("arrow");
        QTest::addColumn<bool>("numbered");
        QTest::addColumn<QString>("spoken");

        // In the sample, cell (1, 1) is "д", which begins both across 1 "дом" and down 1 "дар".
        // Left at the edge turns the word to across, so across is named first; Up in the next row
        // turns it to down.
        QTest::newRow("corner, across first")
            << QPoint(1, 1) << int(Qt::Key_Left) << true
            << utf("столбец 1, строка 1: Д; 1 по горизонтали, 1 по вертикали");
        QTest::newRow("corner, down first")
            << QPoint(1, 1) << int(Qt::Key_Up) << true
            << utf("столбец 1, строка 1: Д; 1 по вертикали, 1 по горизонтали");
        // Cell (2, 1) has a wall below it, so only across 1 passes through it and one entry is
        // spoken, whatever the direction.
        QTest::newRow("one entry only") << QPoint(2, 1) << int(Qt::Key_Up) << true
                                        << utf("столбец 2, строка 1: О; 1 по горизонтали");
        // Cell (3, 3) ends both "рот" and "мот". Right at the edge makes across the highlighted
        // word, and without numbers both are read as "слово".
        QTest::newRow("unnumbered")
            << QPoint(3, 3) << int(Qt::Key_Right) << false
            << utf("столбец 3, строка 3: Т; слово по горизонтали, слово по вертикали");
    }

    void gridNamesBothEntries()
    {
        QFETCH(QPoint, cell);
        QFETCH(int, arrow);
        QFETCH(bool, numbered);
        QFETCH(QString, spoken);
        TWindowFixture f;
        openThroughDialog(f, path("work.mcr"));
        if (!numbered) {
            f.CrossWord().Numbered = false;
            f->SetImgNom();
        }
        clickCell(*f.Form, cell.x(), cell.y());
        // An arrow against the grid's edge or a wall turns the word only.
        QTest::keyClick(f.Form.get(), Qt::Key(arrow));
        // The cursor must not move: the arrow only turns the direction, so the spoken text depends
        // on it.
        QCOMPARE(QPoint(f.CrossWord().CursorCol, f.CrossWord().CursorRow), cell);
        QCOMPARE(textOf(f->Image1), spoken);
    }

    // In walls mode the grid reads the keyboard's frame cell.
    void gridReadsTheWallsFrame()
    {
        TWindowFixture f;
        openThroughDialog(f, path("work.mcr"));
        // Answers Yes to the question that switching to walls mode asks about giving up the
        // numbering.
        f.Prompts.ConfirmAnswers << TAnswer::Yes;
        f->SpeedButton2->click(); // walls mode, the numbering given up
        QCOMPARE(textOf(f->Image1), utf("нет курсора"));
        QTest::keyClick(f.Form.get(), Qt::Key_Right);
        QTest::keyClick(f.Form.get(), Qt::Key_Right);
        QTest::keyClick(f.Form.get(), Qt::Key_Down);
        // The three arrows bring the keyboard frame to column 2, row 2, the sample's wall, which
        // is read as "стенка" with no entries named.
        QCOMPARE(textOf(f->Image1), utf("столбец 2, строка 2: стенка"));
        QTest::keyClick(f.Form.get(), Qt::Key_Up);
        QCOMPARE(textOf(f->Image1), utf("столбец 2, строка 1: О"));
    }

    // An empty number list still says what it is.
    void emptyListsSpeak_data()
    {
        QTest::addColumn<QStringList>("grid");
        QTest::addColumn<QString>("across");
        QTest::addColumn<QString>("down");
        // In this grid the single letters are not words, so "дом" is the only entry and the down
        // list is empty; the second row does the same for down.
        QTest::newRow("no down entries")
            << QStringList { "дом", "###" } << utf("1 по горизонтали: Вопрос по горизонтали 1")
            << utf("По вертикали: нет вопросов");
        QTest::newRow("no across entries")
            << QStringList { "д#", "а#" } << utf("По горизонтали: нет вопросов")
            << utf("1 по вертикали: Вопрос по вертикали 1");
    }

    void emptyListsSpeak()
    {
        QFETCH(QStringList, grid);
        QFETCH(QString, across);
        QFETCH(QString, down);
        TWindowFixture f;
        // Each row writes its own grid to the same file name and opens it, replacing the previous
        // one.
        QVERIFY(writeCrossword(path("lists.mcr"), grid, 0));
        openThroughDialog(f, path("lists.mcr"));
        QCOMPARE(textOf(f->Image2), across);
        QCOMPARE(textOf(f->Image3), down);
    }

    // The start menu, the first window a blind user meets: its buttons are
    // named by their titles, explained by their lines, and Enter presses the
    // one that holds the keyboard, as Space does.
    void startMenuButtons_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::newRow("solve, Enter") << 1 << int(Qt::Key_Return) << utf("Разгадывание")
                                      << utf("Открытие кроссворда для разгадывания");
        QTest::newRow("create, keypad Enter")
            << 2 << int(Qt::Key_Enter) << utf("Создание") << utf("Создание нового кроссворда");
        QTest::newRow("edit, Space") << 3 << int(Qt::Key_Space) << utf("Редактирование")
                                     << utf("Открытие и редактирование недоделанного кроссворда");
    }

    void startMenuButtons()
    {
        QFETCH(int, button);
        QFETCH(int, key);
        QFETCH(QString, name);
        QFETCH(QString, description);
        TForm8 menu;
        // Slot 0 is null so the row's button number indexes the array directly.
        QToolButton *const buttons[]
            = { nullptr, menu.SpeedButton1, menu.SpeedButton2, menu.SpeedButton3 };
        QToolButton *b = buttons[button];
        QCOMPARE(nameOf(b), name);
        QCOMPARE(view(b)->text(QAccessible::Description), description);
        QCOMPARE(view(b)->role(), QAccessible::Button);

        menu.show();
        menu.activateWindow();
        // The keyboard checks need the menu to be the active window; otherwise focusWidget would
        // not be one of its buttons.
        QVERIFY(QTest::qWaitForWindowActive(&menu));
        // The first button holds the keyboard; Tab walks to the others.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(menu.SpeedButton1));
        // Starting from the first button, button - 1 Tabs reach the chosen one; the next line
        // checks that the focus moved as expected.
        for (int i = 1; i < button; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(b));
        QTest::keyClick(b, Qt::Key(key));
        // Choice holds the pressed button's number (1 to 3), and the key press must accept and
        // hide the dialog.
        QCOMPARE(menu.Choice, button);
        QCOMPARE(menu.result(), int(QDialog::Accepted));
        QVERIFY(!menu.isVisible());
    }

    // Controls that had no name.
    void controlsNamed()
    {
        TForm4 addDelete;
        QCOMPARE(nameOf(addDelete.RadioGroup1), utf("Действие"));
        QCOMPARE(nameOf(addDelete.RadioGroup2), utf("Сторона"));

        QTemporaryDir folder;
        QFile list(folder.filePath("words.txt"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("дом\nдар\nмот\nрот\n");
        list.close();
        TScriptedPrompts prompts;
        WordLists lists;
        // The word-list dialog is given a list of four words to show; only the accessible name of
        // its list is checked.
        lists.setFiles({ list.fileName() });
        WordListDialog words(lists, prompts);
        QCOMPARE(nameOf(words.Lists), utf("Списки слов"));
        // The progress bars of the fill and of the web page are named by
        // nameProgressBar; tst_ui_pagewriter reads the page's.
    }

    // Texts read out: the plural of "буква" agrees with its number; a
    // message's line break is read as one, without a carriage return.
    void letterCounts_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("line");
        // The rows cover the Russian plural rules: 2, 3, 22 and 64 take "буквы"; 5, 25 and the
        // teens 11 and 14 take "букв"; 21 takes "буква".
        QTest::newRow("2") << 2 << utf("2 буквы: 1");
        QTest::newRow("3") << 3 << utf("3 буквы: 1");
        QTest::newRow("5") << 5 << utf("5 букв: 1");
        QTest::newRow("11") << 11 << utf("11 букв: 1");
        QTest::newRow("14") << 14 << utf("14 букв: 1");
        QTest::newRow("21") << 21 << utf("21 буква: 1");
        QTest::newRow("22") << 22 << utf("22 буквы: 1");
        QTest::newRow("25") << 25 << utf("25 букв: 1");
        QTest::newRow("64") << 64 << utf("64 буквы: 1");
    }

    void letterCounts()
    {
        QFETCH(int, length);
        QFETCH(QString, line);
        GridStats stats;
        stats.Across = 1;
        stats.Shortest = stats.Longest = length;
        // One across word of the given length, so the length line reads "N <plural>: 1".
        stats.PerLength[length] = 1;
        // The full statistics text is passed as the failure message, so a wrong plural shows the
        // line that was actually produced.
        QVERIFY2(gridStatsText(stats, false).split('\n').contains(line),
            qPrintable(gridStatsText(stats, false)));
    }

    void checkMessageReadsAsOneText()
    {
        const QString message
            = utf("Увы, не все ваши ответы верны.\r\nИли вы отгадали еще не весь кроссворд.");
        auto box = makeMessageBox(nullptr, message);
        box->show();
        const QStringList texts = textsUnder(view(box.get()));
        // Checked on the joined texts so the match is found whichever interface under the box
        // carries the message.
        QVERIFY(texts.join(' ').contains(utf("верны.\nИли")));
        for (const QString &t : texts) {
            QVERIFY2(!t.contains('\r'), qPrintable(t));
        }
        box->hide();

        // The check itself still hands over the message as it stands.
        TWindowFixture f;
        openThroughDialog(f, path("solve.crw"));
        // SpeedButton14 is the solver's check button ("Проверка"). Its click must pass the message
        // to the prompts with its CR LF unchanged; only what the box exposes is changed.
        f->SpeedButton14Click();
        QCOMPARE(f.Prompts.Messages, QStringList { message });
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_ui_accessibility.moc"
