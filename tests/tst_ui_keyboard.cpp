// Every command from the keyboard: the toolbar keys and their tooltips, the
// keys that place the cursor, walk the entries and reach the memo and the
// title, and a whole crossword made without the mouse.

#include "accessibility.h"
#include "gridkeys.h"
#include "shortcuts.h"
#include "symmetry.h"
#include "uifixture.h"
#include "undo.h"

#include <QAction>
#include <QTemporaryDir>

using testutil::cp;
using testutil::gridOf;
using testutil::setGrid;

namespace {

// Across 1 "дом", 3 "рот"; down 1 "дар", 2 "мот".

void key(TWindowFixture &f, Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
{
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus && f->isAncestorOf(focus) ? focus : f.Form.get(), Key, Modifiers);
}

QWidget *focus()
{
    return QApplication::focusWidget();
}

// Presses keys on the grid: R, L, U, D the arrows, S Space.
void gridKeys(TWindowFixture &f, const QString &Keys)
{
    for (const QChar k : Keys) {
        const Qt::Key key = k == 'R' ? Qt::Key_Right
            : k == 'L'               ? Qt::Key_Left
            : k == 'U'               ? Qt::Key_Up
            : k == 'D'               ? Qt::Key_Down
                                     : Qt::Key_Space;
        QTest::keyClick(f.Form.get(), key);
    }
}

// The walls frame's cell, (0, 0) while it is not shown.
QPoint frameCell(TWindowFixture &f)
{
    const WallsFrame *frame = wallsFrameOf(*f.Form);
    return frame && frame->isShown() ? QPoint(frame->col(), frame->row()) : QPoint();
}

// A grid in walls mode, its picture sized to the window.
void wallsMode(TWindowFixture &f, const QStringList &Rows)
{
    setGrid(f.CrossWord(), Rows);
    f->FormResize();
    f->SpeedButton2->click();
    QVERIFY(!f.CrossWord().LettersMode);
}

bool redAt(TWindowFixture &f, int X, int Y)
{
    return f->Image1->Picture().pixel(X, Y) == qRgb(255, 0, 0);
}

} // namespace

class TestKeyboard : public TSampleFileTest
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(writeSampleFiles()); }

    // A new crossword made, filled, numbered, described and saved with
    // keys only.
    void authorRoadWithoutMouse()
    {
        TWindowFixture f;
        QVERIFY(f.Active);
        f.Prompts.DialogAnswers << sizeAnswer("3", "3");
        key(f, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(f.Prompts.DialogsRun, QStringList { "TForm2" });
        QCOMPARE(int(f.CrossWord().Width), 3);

        // No cursor yet: letters go nowhere until Ctrl+Home places it.
        typeText(f.Form.get(), utf("д"));
        QCOMPARE(gridOf(f.CrossWord()).first(), QString("..."));
        key(f, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(int(f.CrossWord().CursorCol), 1);
        QCOMPARE(int(f.CrossWord().CursorRow), 1);
        QCOMPARE(f->StatusBar1->PanelText(3), QString("1, 1"));
        key(f, Qt::Key_Right);
        key(f, Qt::Key_Left);
        typeText(f.Form.get(), utf("дом"));
        QCOMPARE(gridOf(f.CrossWord()).first(), utf("дом"));

        key(f, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(f.CrossWord().Numbered);
        QCOMPARE(f.CrossWord().Nomera->AcrossCount, quint16(3));

        // Across 1 is selected; its clue through F2, stored with Enter.
        key(f, Qt::Key_F2);
        QCOMPARE(focus(), static_cast<QWidget *>(f->Memo1));
        f->Memo1->selectAll();
        typeText(f->Memo1, utf("Жилище"));
        key(f, Qt::Key_Return);
        QCOMPARE(focus(), static_cast<QWidget *>(f.Form.get()));
        // The next entry, and its clue written the same way.
        key(f, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(int(f.CrossWord().SelAcross), 2);
        key(f, Qt::Key_F2);
        f->Memo1->selectAll();
        typeText(f->Memo1, utf("Второй ряд"));
        key(f, Qt::Key_Escape);
        // The title through F3.
        key(f, Qt::Key_F3);
        QCOMPARE(focus(), static_cast<QWidget *>(f->Edit1));
        typeText(f->Edit1, utf("Дача"));
        key(f, Qt::Key_Return);

        f.Prompts.SaveAnswers << path("road");
        key(f, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(f.Prompts.SaveRequests.size(), 1);
        QVERIFY(!f->SpeedButton8->isEnabled());
        TCrossWord saved;
        QVERIFY(saved.LoadFromFile(path("road.mcr")));
        QCOMPARE(gridOf(saved), QStringList({ utf("дом"), "...", "..." }));
        QVERIFY(saved.Numbered);
        QCOMPARE(saved.Nomera->Across[1].Clue, cp("Жилище"));
        QCOMPARE(saved.Nomera->Across[2].Clue, cp("Второй ряд"));
        QCOMPARE(saved.Title, cp("Дача"));
        QVERIFY(f.Prompts.Messages.isEmpty());
    }

    void tooltipsNameTheKeys_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<QString>("statusText");

        const struct
        {
            const char *button, *tooltip, *status;
        } rows[] = {
            { "SpeedButton9", "Новый (Ctrl+N)", "Создать новый кроссворд" },
            { "SpeedButton7", "Открыть файл (Ctrl+O)",
                "Открывает файл с готовым или недоделанным кроссвордом" },
            { "SpeedButton8", "Сохранить кроссворд (Ctrl+S)", "Сохранить кроссворд" },
            { "SpeedButton15", "Сохранить как (Ctrl+Shift+S)", "Сохранить как" },
            { "SpeedButton27", "Печать кроссворда (Ctrl+P)", "Печать кроссворда" },
            { "SpeedButton6", "Сделать CRW (Ctrl+R)",
                "Преобразовать ваш кроссворд в CRW(готовый кроссворд)" },
            { "SpeedButton13", "Экспорт в файл BMP (Ctrl+B)", "Экспорт в файл BMP" },
            { "SpeedButton25", "Экспорт в файл TXT (Ctrl+T)", "Экспорт в файл TXT" },
            { "SpeedButton1", "Авто-стенки (Ctrl+Shift+W)", "Замена всех пустых клеток стенками" },
            { "SpeedButton2", "Режим ввода (Ctrl+M)", "Изменить режим ввода (буквы или стенки)" },
            { "SpeedButton3", "Кисть (Ctrl+K)",
                "Изменить цвет кисти (белый-пустые клетки  черный-стенки)" },
            { "SpeedButton5", "Авто-номерация (Ctrl+Shift+N)",
                "Расстановка номеров в вашем кроссворде" },
            { "SpeedButton12", "Добавить/удалить столбцы или строки (Ctrl+D)",
                "Изменение размеров кроссворда без потери данных" },
            { "SpeedButton19", "Помощь (F1)", "Помощь" },
            { "SpeedButton20", "О программе (Ctrl+I)", "О программе" },
            { "SpeedButton21", "Выход из программы (Ctrl+Q)", "Выход из программы" },
            { "SpeedButton17", "Новый (Ctrl+N)", "Создать новый кроссворд" },
            { "SpeedButton4", "Открыть файл (Ctrl+O)",
                "Открывает файл с готовым или недоделанным кроссвордом" },
            { "SpeedButton10", "Сохранить кроссворд (Ctrl+S)", "Сохранить кроссворд" },
            { "SpeedButton16", "Сохранить как (Ctrl+Shift+S)", "Сохранить как" },
            { "SpeedButton28", "Печать кроссворда (Ctrl+P)", "Печать кроссворда" },
            { "SpeedButton11", "Сдаться (Ctrl+G)", "Показать ответы на все вопросы" },
            { "SpeedButton14", "Проверка (Ctrl+Shift+C)",
                "Проверить правильно ли вы угадали кроссворд" },
            { "SpeedButton18", "Экспорт в файл BMP (Ctrl+B)", "Экспорт в файл BMP" },
            { "SpeedButton26", "Экспорт в файл TXT (Ctrl+T)", "Экспорт в файл TXT" },
            { "SpeedButton22", "Помощь (F1)", "Помощь" },
            { "SpeedButton23", "О программе (Ctrl+I)", "О программе" },
            { "SpeedButton24", "Выход из программы (Ctrl+Q)", "Выход из программы" },
        };
        for (const auto &row : rows) {
            QTest::newRow(row.button) << row.button << utf(row.tooltip) << utf(row.status);
        }
    }

    void tooltipsNameTheKeys()
    {
        QFETCH(QString, button);
        QFETCH(QString, tooltip);
        QFETCH(QString, statusText);
        TWindowFixture f(QString(), false);
        const int number = button.mid(QString("SpeedButton").size()).toInt();
        TSpeedButton *const buttons[] = { nullptr, f->SpeedButton1, f->SpeedButton2,
            f->SpeedButton3, f->SpeedButton4, f->SpeedButton5, f->SpeedButton6, f->SpeedButton7,
            f->SpeedButton8, f->SpeedButton9, f->SpeedButton10, f->SpeedButton11, f->SpeedButton12,
            f->SpeedButton13, f->SpeedButton14, f->SpeedButton15, f->SpeedButton16,
            f->SpeedButton17, f->SpeedButton18, f->SpeedButton19, f->SpeedButton20,
            f->SpeedButton21, f->SpeedButton22, f->SpeedButton23, f->SpeedButton24,
            f->SpeedButton25, f->SpeedButton26, f->SpeedButton27, f->SpeedButton28 };
        TSpeedButton *b = buttons[number];
        QCOMPARE(b->toolTip(), tooltip);
        QCOMPARE(LongHintAt(b), statusText);
    }

    // Each toolbar key runs its button's command, on the toolbar shown.
    void keysRunTheirCommands_data()
    {
        QTest::addColumn<bool>("solver");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("effect");

        const int ctrl = int(Qt::ControlModifier);
        const int ctrlShift = int(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("new") << false << int(Qt::Key_N) << ctrl << "dialog TForm2";
        QTest::newRow("new, solver") << true << int(Qt::Key_N) << ctrl << "dialog TForm2";
        QTest::newRow("open") << false << int(Qt::Key_O) << ctrl << "open dialog";
        QTest::newRow("save as") << false << int(Qt::Key_S) << ctrlShift << "save dialog";
        QTest::newRow("save as, solver") << true << int(Qt::Key_S) << ctrlShift << "save dialog";
        QTest::newRow("print") << false << int(Qt::Key_P) << ctrl << "print dialog";
        QTest::newRow("make finished") << false << int(Qt::Key_R) << ctrl << "save dialog";
        QTest::newRow("bitmap export") << false << int(Qt::Key_B) << ctrl << "save dialog";
        QTest::newRow("text export") << false << int(Qt::Key_T) << ctrl << "save dialog";
        QTest::newRow("text export, solver") << true << int(Qt::Key_T) << ctrl << "save dialog";
        QTest::newRow("input mode") << false << int(Qt::Key_M) << ctrl << "confirmation";
        QTest::newRow("brush") << false << int(Qt::Key_K) << ctrl << "brush white";
        QTest::newRow("add/delete") << false << int(Qt::Key_D) << ctrl << "confirmation";
        QTest::newRow("check") << true << int(Qt::Key_C) << ctrlShift << "message";
        QTest::newRow("give up") << true << int(Qt::Key_G) << ctrl << "answers shown";
        QTest::newRow("about") << false << int(Qt::Key_I) << ctrl << "dialog TAboutBox";
        QTest::newRow("exit") << false << int(Qt::Key_Q) << ctrl << "closed";
        QTest::newRow("help key only named") << false << int(Qt::Key_F1) << 0 << "help";
        // Keys of the other toolbar's commands do nothing.
        QTest::newRow("give up, editor") << false << int(Qt::Key_G) << ctrl << "nothing";
        QTest::newRow("check, editor") << false << int(Qt::Key_C) << ctrlShift << "nothing";
        QTest::newRow("brush, solver") << true << int(Qt::Key_K) << ctrl << "nothing";
        // Disabled buttons: saving without changes, numbering a numbered
        // crossword.
        QTest::newRow("save, unchanged") << false << int(Qt::Key_S) << ctrl << "nothing";
        QTest::newRow("numbering, numbered") << false << int(Qt::Key_N) << ctrlShift << "nothing";
        QTest::newRow("auto-walls, numbered") << false << int(Qt::Key_W) << ctrlShift << "nothing";
    }

    void keysRunTheirCommands()
    {
        QFETCH(bool, solver);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, effect);

        TWindowFixture f;
        openThroughDialog(f, path(solver ? "solve.crw" : "work.mcr"));
        const QStringList grid = gridOf(f.CrossWord());
        QTest::keyClick(f.Form.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        QStringList seen;
        for (const QString &d : f.Prompts.DialogsRun) {
            seen << "dialog " + d;
        }
        if (f.Prompts.OpenRequests.size() > 1) {
            seen << "open dialog";
        }
        if (!f.Prompts.SaveRequests.isEmpty()) {
            seen << "save dialog";
        }
        if (f.Prompts.PrintDialogs > 0) {
            seen << "print dialog";
        }
        if (!f.Prompts.Confirmations.isEmpty()) {
            seen << "confirmation";
        }
        if (!f.Prompts.Messages.isEmpty()) {
            seen << "message";
        }
        if (!f.Prompts.Opened.isEmpty()) {
            seen << "help";
        }
        if (!f.CrossWord().WallBrush) {
            seen << "brush white";
        }
        if (gridOf(f.CrossWord()) != grid) {
            seen << "answers shown";
        }
        if (!f->isVisible()) {
            seen << "closed";
        }
        QCOMPARE(seen.join(", "), effect == "nothing" ? QString() : effect);
    }

    void keysWorkFromTheMemoAndStoreItFirst()
    {
        TWindowFixture f;
        openThroughDialog(f, path("work.mcr"));
        key(f, Qt::Key_F2);
        f->Memo1->selectAll();
        typeText(f->Memo1, utf("Новый вопрос"));
        // Save is disabled until the clue is stored: the key stores it first.
        QVERIFY(!f->SpeedButton8->isEnabled());
        QTest::keyClick(f->Memo1, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!f->SpeedButton8->isEnabled());
        QCOMPARE(focus(), static_cast<QWidget *>(f.Form.get()));
        TCrossWord saved;
        QVERIFY(saved.LoadFromFile(path("work.mcr")));
        QCOMPARE(saved.Nomera->Across[1].Clue, cp("Новый вопрос"));
        QVERIFY(writeCrossword(path("work.mcr"), Solution, 0));

        // From the title, a command key stores the title first.
        key(f, Qt::Key_F3);
        typeText(f->Edit1, utf("!"));
        QTest::keyClick(f->Edit1, Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(f.CrossWord().Title, cp("Название!"));
        QVERIFY(!f.CrossWord().WallBrush);
    }

    void disabledKeyLeavesTheMemoAlone()
    {
        TWindowFixture f;
        openThroughDialog(f, path("work.mcr"));
        key(f, Qt::Key_F2);
        // Numbering is disabled on a numbered crossword.
        QTest::keyClick(f->Memo1, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(focus(), static_cast<QWidget *>(f->Memo1));
    }

    void entriesInTurn()
    {
        TWindowFixture f;
        openThroughDialog(f, path("work.mcr"));
        // Across 1, 3, then down 1, 2, round again.
        const struct
        {
            int list, index, col, row;
            const char *clue;
        } expected[] = {
            { 1, 2, 1, 3, "Вопрос по горизонтали 2" },
            { 2, 1, 1, 1, "Вопрос по вертикали 1" },
            { 2, 2, 3, 1, "Вопрос по вертикали 2" },
            { 1, 1, 1, 1, "Вопрос по горизонтали 1" },
        };
        for (const auto &e : expected) {
            key(f, Qt::Key_PageDown, Qt::ControlModifier);
            const TCrossWord &c = f.CrossWord();
            QCOMPARE(int(c.SelList), e.list);
            QCOMPARE(int(e.list == 1 ? c.SelAcross : c.SelDown), e.index);
            QCOMPARE(int(c.CursorCol), e.col);
            QCOMPARE(int(c.CursorRow), e.row);
            QCOMPARE(int(c.Direction), e.list);
            QCOMPARE(f->GetMemoText(), utf(e.clue));
            // The word of the entry is the highlighted one.
            QCOMPARE(c.WordLeft == c.WordRight, e.list == 2);
        }
        key(f, Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(int(f.CrossWord().SelList), 2);
        QCOMPARE(int(f.CrossWord().SelDown), 2);
        // Typing follows the entry: down from (3, 1).
        typeText(f.Form.get(), utf("щи"));
        QCOMPARE(gridOf(f.CrossWord()), QStringList({ utf("дощ"), utf("а#и"), utf("рот") }));
        // A press in a list right after is a press, not a double click's.
        QTest::mouseClick(f->Image2, Qt::LeftButton, {}, clueBox(2));
        QCOMPARE(int(f.CrossWord().SelList), 1);
        QCOMPARE(int(f.CrossWord().SelAcross), 2);
    }

    void entryKeysLeaveMarksAlone()
    {
        TWindowFixture f;
        openThroughDialog(f, path("solve.crw"));
        for (int i = 0; i < 5; ++i) {
            key(f, Qt::Key_PageDown, Qt::ControlModifier);
        }
        const TCrossWord &c = f.CrossWord();
        for (int i = 1; i <= 2; ++i) {
            QCOMPARE(int(c.Nomera->Across[i].Mark), 0);
            QCOMPARE(int(c.Nomera->Down[i].Mark), 0);
        }
        QVERIFY(!f->SpeedButton10->isEnabled());
    }

    void entryKeysNeedNumbering()
    {
        TWindowFixture f;
        key(f, Qt::Key_PageDown, Qt::ControlModifier);
        key(f, Qt::Key_F2);
        QCOMPARE(int(f.CrossWord().CursorCol), 0);
        QCOMPARE(focus(), static_cast<QWidget *>(f.Form.get()));
    }

    void firstCellSkipsWallsAndNeedsLettersMode()
    {
        TWindowFixture f;
        setGrid(f.CrossWord(), { "##.", "..." });
        f->FormResize();
        key(f, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(int(f.CrossWord().CursorCol), 3);
        QCOMPARE(int(f.CrossWord().CursorRow), 1);

        f->SpeedButton2->click(); // walls: no cursor
        key(f, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(int(f.CrossWord().CursorCol), 0);
    }

    void solverReachesReadOnlyMemoAndTitle()
    {
        TWindowFixture f;
        openThroughDialog(f, path("solve.crw"));
        key(f, Qt::Key_F2);
        QCOMPARE(focus(), static_cast<QWidget *>(f->Memo1));
        typeText(f->Memo1, utf("х"));
        key(f, Qt::Key_Escape);
        key(f, Qt::Key_F3);
        QCOMPARE(focus(), static_cast<QWidget *>(f->Edit1));
        typeText(f->Edit1, utf("х"));
        key(f, Qt::Key_Return);
        QCOMPARE(focus(), static_cast<QWidget *>(f.Form.get()));
        QCOMPARE(f->GetMemoText(), utf("Вопрос по горизонтали 1"));
        QCOMPARE(f->Edit1->text(), utf("Название"));
        QVERIFY(!f->SpeedButton10->isEnabled());
    }

    // The keys the grid gives a meaning keep it.
    void gridKeysUnchanged()
    {
        TWindowFixture f;
        openThroughDialog(f, path("work.mcr"));
        clickCell(*f.Form, 2, 1);
        key(f, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(gridOf(f.CrossWord()).first(), QString("..."));
        typeText(f.Form.get(), utf("к"));
        QCOMPARE(gridOf(f.CrossWord()).first(), utf(".к."));
        f.Prompts.Opened.clear();
        key(f, Qt::Key_F1, Qt::ControlModifier);
        QCOMPARE(f.Prompts.Opened.size(), 1);
        // Ctrl with a letter key still types nothing and runs nothing.
        key(f, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(gridOf(f.CrossWord()).first(), utf(".к."));
        // No key of the window uses Alt or a plain key.
        TWindowFixture g(QString(), false);
        for (QAction *action : g->Keys->actions()) {
            for (const QKeySequence &k : action->shortcuts()) {
                const QKeyCombination c = k[0];
                const bool function = c.key() >= Qt::Key_F2 && c.key() <= Qt::Key_F35;
                QVERIFY2(function || (c.keyboardModifiers() & Qt::ControlModifier),
                    qPrintable(k.toString()));
                QVERIFY(!(c.keyboardModifiers() & Qt::AltModifier));
            }
        }
    }

    // Walls by keyboard: the arrows show and move the frame, Space paints
    // under it with the brush and the symmetry; the crossword keeps no cursor.
    void wallsFrame_data()
    {
        QTest::addColumn<QStringList>("grid");
        QTest::addColumn<bool>("whiteBrush");
        QTest::addColumn<int>("symmetry");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QPoint>("frame"); // (0, 0): not shown
        QTest::addColumn<QStringList>("painted");

        const QStringList open = { ".....", ".....", ".....", "....." };
        const int none = int(WallSymmetry::None);
        QTest::newRow("no frame before an arrow")
            << open << false << none << "S" << QPoint() << open;
        QTest::newRow("first arrow shows it")
            << open << false << none << "R" << QPoint(1, 1) << open;
        QTest::newRow("arrows move it")
            << open << false << none << "RRRDDL" << QPoint(2, 3) << open;
        QTest::newRow("edges hold it") << open << false << none << "RLLUU" << QPoint(1, 1) << open;
        QTest::newRow("far corner")
            << open << false << none << "RRRRRRRRDDDDDD" << QPoint(5, 4) << open;
        const QStringList walled = { ".#...", ".....", ".....", "....." };
        QTest::newRow("walls do not stop it")
            << walled << false << none << "RRR" << QPoint(3, 1) << walled;
        QTest::newRow("space paints a wall") << open << false << none << "RRDS" << QPoint(2, 2)
                                             << QStringList { ".....", ".#...", ".....", "....." };
        QTest::newRow("space again keeps the wall")
            << open << false << none << "RRSS" << QPoint(2, 1)
            << QStringList { ".#...", ".....", ".....", "....." };
        QTest::newRow("white brush empties")
            << QStringList { "#####", ".....", ".....", "#####" } << true << none << "RRS"
            << QPoint(2, 1) << QStringList { "#.###", ".....", ".....", "#####" };
        QTest::newRow("symmetry paints the partner")
            << open << false << int(WallSymmetry::Rotate180) << "RRS" << QPoint(2, 1)
            << QStringList { ".#...", ".....", ".....", "...#." };
        QTest::newRow("both symmetries")
            << open << false << int(WallSymmetry::Both) << "RS" << QPoint(1, 1)
            << QStringList { "#...#", ".....", ".....", "#...#" };
    }

    void wallsFrame()
    {
        QFETCH(QStringList, grid);
        QFETCH(bool, whiteBrush);
        QFETCH(int, symmetry);
        QFETCH(QString, keys);
        QFETCH(QPoint, frame);
        QFETCH(QStringList, painted);

        TWindowFixture f;
        wallsMode(f, grid);
        if (whiteBrush) {
            f->SpeedButton3->click();
        }
        setWindowSymmetry(*f.Form, WallSymmetry(symmetry));
        const bool changed = f->SpeedButton8->isEnabled();
        gridKeys(f, keys);
        QCOMPARE(frameCell(f), frame);
        QCOMPARE(gridOf(f.CrossWord()), painted);
        QCOMPARE(int(f.CrossWord().CursorCol), 0);
        QCOMPARE(int(f.CrossWord().CursorRow), 0);
        if (painted == grid) {
            QCOMPARE(f->SpeedButton8->isEnabled(), changed);
        } else {
            QVERIFY(f->SpeedButton8->isEnabled());
        }
    }

    // One Space is one undo step; the frame is drawn like the cursor frame,
    // goes when the mouse paints and when the mode changes to letters.
    void wallsFrameStepsAndLooks()
    {
        TWindowFixture f;
        wallsMode(f, { "....", "....", "...." });
        gridKeys(f, "RR");
        // Cell (2, 1): its outline from x 30 and the one around it from x 29.
        QVERIFY(redAt(f, 30, 10));
        QVERIFY(redAt(f, 29, 10));
        QVERIFY(redAt(f, 59, 10));
        QVERIFY(redAt(f, 60, 10));
        QVERIFY(!redAt(f, 45, 15));
        QVERIFY(!redAt(f, 10, 10));

        const int steps = f->Undo->Stack().count();
        gridKeys(f, "S");
        QCOMPARE(f->Undo->Stack().count(), steps + 1);
        QCOMPARE(gridOf(f.CrossWord()).first(), QString(".#.."));
        QVERIFY(redAt(f, 30, 10)); // still framed after the cell was drawn
        f->Undo->undo();
        QCOMPARE(gridOf(f.CrossWord()).first(), QString("...."));
        QCOMPARE(frameCell(f), QPoint(2, 1));
        QVERIFY(redAt(f, 30, 10));

        // The mouse paints: the frame goes, its lines black again.
        QTest::mouseClick(f->Image1, Qt::LeftButton, {}, QPoint(105, 75));
        QCOMPARE(gridOf(f.CrossWord()), QStringList({ "....", "....", "...#" }));
        QCOMPARE(frameCell(f), QPoint());
        QCOMPARE(f->Image1->Picture().pixel(30, 10), qRgb(0, 0, 0));
        QVERIFY(!redAt(f, 29, 10));
        // An arrow brings it back where it was.
        gridKeys(f, "D");
        QCOMPARE(frameCell(f), QPoint(2, 1));

        // Letters mode: the frame goes and the arrows move the cursor only.
        f->SpeedButton2->click();
        QCOMPARE(frameCell(f), QPoint());
        QVERIFY(!redAt(f, 30, 10));
        gridKeys(f, "RD");
        QCOMPARE(frameCell(f), QPoint());
        QCOMPARE(int(f.CrossWord().CursorCol), 0);
    }

    // The frame keeps in view: the grid scrolls and the scroll bars follow.
    void wallsFrameScrolls()
    {
        TWindowFixture f;
        QStringList rows(30, QString(30, '.'));
        wallsMode(f, rows);
        const TCrossWord &c = f.CrossWord();
        QVERIFY(c.ViewRight < 30);
        gridKeys(f, "R");
        gridKeys(f, QString(29, 'R'));
        QCOMPARE(frameCell(f), QPoint(30, 1));
        QCOMPARE(int(c.ViewRight), 30);
        QCOMPARE(f->ScrollBar1->value(), int(c.ViewLeft));
        gridKeys(f, "S");
        QCOMPARE(gridOf(c).first().right(1), QString("#"));
        gridKeys(f, QString(29, 'L'));
        QCOMPARE(int(c.ViewLeft), 1);
        QCOMPARE(f->ScrollBar1->value(), 1);
    }

    // Marks by keyboard: Space cycles the mark of the selected entry in the
    // solver, one step each, and the document counts as changed.
    void spaceCyclesTheSelectedMark_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("nextEntries"); // Ctrl+PgDown presses first
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("index");

        QTest::newRow("across 1") << "solve.crw" << 0 << 1 << 1;
        QTest::newRow("down 2") << "solve.crw" << 3 << 2 << 2;
        QTest::newRow("editor: no marks") << "work.mcr" << 0 << 0 << 0;
    }

    void spaceCyclesTheSelectedMark()
    {
        QFETCH(QString, file);
        QFETCH(int, nextEntries);
        QFETCH(int, list);
        QFETCH(int, index);

        TWindowFixture f;
        openThroughDialog(f, path(file));
        for (int i = 0; i < nextEntries; ++i) {
            key(f, Qt::Key_PageDown, Qt::ControlModifier);
        }
        const TCrossWord &c = f.CrossWord();
        const auto marks = [&c] {
            QList<int> all;
            for (int i = 1; i <= c.Nomera->AcrossCount; ++i) {
                all << c.Nomera->Across[i].Mark;
            }
            for (int i = 1; i <= c.Nomera->DownCount; ++i) {
                all << c.Nomera->Down[i].Mark;
            }
            return all;
        };
        const QList<int> before = marks();
        const QStringList grid = gridOf(c);
        const int steps = f->Undo->Stack().count();
        key(f, Qt::Key_Space);
        if (list == 0) {
            QCOMPARE(marks(), before);
            QCOMPARE(f->Undo->Stack().count(), steps);
            QVERIFY(!f->SpeedButton8->isEnabled());
            return;
        }
        const auto mark = [&] {
            return int(list == 1 ? c.Nomera->Across[index].Mark : c.Nomera->Down[index].Mark);
        };
        QCOMPARE(mark(), 1);
        QVERIFY(f->SpeedButton10->isEnabled());
        QCOMPARE(f->Undo->Stack().count(), steps + 1);
        key(f, Qt::Key_Space);
        QCOMPARE(mark(), 2);
        key(f, Qt::Key_Space);
        QCOMPARE(mark(), 0);
        QCOMPARE(f->Undo->Stack().count(), steps + 3);
        // The selection stays, the grid is untouched, the list reads the mark.
        QCOMPARE(int(c.SelList), list);
        QCOMPARE(gridOf(c), grid);
        f->Undo->undo();
        QCOMPARE(mark(), 2);
        QVERIFY(describeEntries(c, list).contains(QStringLiteral(" (?)")));
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_ui_keyboard.moc"
