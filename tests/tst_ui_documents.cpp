// The document commands of the main window: new, open, save, save as, make
// finished, text export, the close query, checking and giving up, the start
// menu, the command-line file, help and About.

#include "fmxutils.h"
#include "uifixture.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

using testutil::cp;
using testutil::gridOf;
using testutil::setGrid;

// Qt Test cases that drive the main window's document commands through scripted prompts. Each
// TWindowFixture holds a window and a Prompts object. Before a command, a test queues answers
// there (ConfirmAnswers, SaveAnswers, DialogAnswers), and the window uses them up in order as it
// asks. Afterwards the test checks what was recorded (Confirmations, SaveRequests, OpenRequests,
// Messages, DialogsRun, Opened), the window's state and the bytes on disk. Sample files come from
// TSampleFileTest in a temporary folder. The global StartMenuPending decides whether the next
// activation shows the start menu, so cleanup resets it and the current folder after each test.
// Registering TAnswer as a metatype lets it be a QFETCH column.
Q_DECLARE_METATYPE(TAnswer)

namespace {

// Across 1 "дом", 3 "рот"; down 1 "дар", 2 "мот".

const char *const Question = "Кроссворд не был сохранен. Сохранить?";
// WrongFormat is what a refused open or a refused command-line file reports; Solved and NotSolved
// are the two results of the check button. They are compared against recorded messages.
const char *const WrongFormat = "Неверный формат файла.";
const char *const Solved = "Кроссворд разгадан, поздравляем!";
const char *const NotSolved
    = "Увы, не все ваши ответы верны.\r\nИли вы отгадали еще не весь кроссворд.";

// Builds the expected window title, for example caption("work.mcr") gives the application title
// followed by " - work.mcr". An empty name gives the bare title that a new or never-saved
// crossword shows.
QString caption(const QString &Name = QString())
{
    return Name.isEmpty() ? applicationTitle() : applicationTitle() + " - " + Name;
}

// Types the letters of Rows into the grid, one click and one key per cell.
void typeGrid(TWindowFixture &f, const QStringList &Rows)
{
    // Rows and columns are counted from 1 to match clickCell, which takes the column first. Given
    // { "д" }, only cell (1,1) is clicked and typed into.
    for (int row = 1; row <= Rows.size(); ++row) {
        for (int col = 1; col <= Rows.at(row - 1).size(); ++col) {
            const QChar c = Rows.at(row - 1).at(col - 1);
            // '#' (wall) and '.' (blank) are skipped, so a row such as "ро." leaves its last cell
            // as it was rather than typing a character into it.
            if (c != '#' && c != '.') {
                clickCell(*f.Form, col, row);
                typeText(f.Form.get(), QString(c));
            }
        }
    }
}

// The unsaved-changes state the two save buttons show together.
QString saving(TWindowFixture &f)
{
    // SpeedButton8 belongs to the editor toolbar and SpeedButton10 to the solver toolbar; both
    // should be enabled exactly when there are unsaved changes.
    const bool editor = f->SpeedButton8->isEnabled();
    if (editor != f->SpeedButton10->isEnabled()) {
        // A distinct string rather than a bool makes a QCOMPARE failure show that the two buttons
        // disagree, instead of hiding it behind one of them.
        return "save buttons differ";
    }
    return editor ? "unsaved" : "saved";
}

// Loads the file into a fresh crossword, apart from the window, so a test sees what was actually
// written rather than what the window holds in memory.
std::unique_ptr<TCrossWord> readBack(const QString &FileName)
{
    auto c = std::make_unique<TCrossWord>();
    c->LoadFromFile(FileName);
    return c;
}

} // namespace

class TestDocuments : public TSampleFileTest
{
    Q_OBJECT

private slots:
    // The shared sample files (work.mcr, solve.crw and others reached through path()) are written
    // once for all test functions.
    void initTestCase() { QVERIFY(writeSampleFiles()); }

    void cleanup()
    {
        // A test that set StartMenuPending and failed before the menu ran would otherwise make the
        // next fixture show the start menu.
        StartMenuPending = false;
        // The relative-name row of commandLineFile changes the current folder to the sample
        // folder; resetting it keeps relative names in later tests from resolving there.
        QDir::setCurrent(QDir::tempPath());
    }

    // ---- Text export ----------------------------------------------------

    void textExportWritesCluesAndKeepsWindow()
    {
        TWindowFixture f;
        openThroughDialog(f, path("work.mcr"));
        // Marking a change first shows that the export does not count as a save: the buttons must
        // still read "unsaved" afterwards.
        f->MarkChanged();
        // The answer has no extension, so the export must add ".txt" itself, which the fileBytes
        // check on clues.txt proves.
        f.Prompts.SaveAnswers << path("clues");
        f->SpeedButton25->click();

        QCOMPARE(f.Prompts.SaveRequests.size(), 1);
        const TFileRequest request = f.Prompts.SaveRequests.last();
        // The suggested name is the open file's base name with the text extension, so work.mcr
        // becomes work.txt.
        QCOMPARE(request.FileName, QString("work.txt"));
        QCOMPARE(request.DefaultExt, QString("Txt"));
        QCOMPARE(request.Filter, utf("Текстовые файлы Txt|*.txt|Все файлы|*.*"));
        // The expected text passes through cp, so the file is compared in its on-disk code page.
        // Lines end in CRLF, and every clue is followed by a space, including the last one of each
        // group.
        QCOMPARE(fileBytes(path("clues.txt")),
            cp("По горизонтали:\r\n1. Вопрос по горизонтали 1 3. Вопрос по горизонтали 2 \r\n"
               "По вертикали:\r\n1. Вопрос по вертикали 1 2. Вопрос по вертикали 2 \r\n"));
        QCOMPARE(f->windowTitle(), caption("work.mcr"));
        QCOMPARE(f.CrossWord().FileName, path("work.mcr"));
        QCOMPARE(saving(f), QString("unsaved"));
        QVERIFY(f.Prompts.Messages.isEmpty());
    }

    void textExportFailureIsReported()
    {
        TWindowFixture f;
        openThroughDialog(f, path("work.mcr"));
        // The folder "missing" does not exist, so writing fails. The message is the raw "File not
        // found" rather than a localized text.
        f.Prompts.SaveAnswers << path("missing/clues.txt");
        f->SpeedButton25Click();
        QCOMPARE(f.Prompts.Messages, QStringList { "File not found" });
        QCOMPARE(f->windowTitle(), caption("work.mcr"));
        // No change was made before the export, so a failed export must leave the crossword marked
        // saved.
        QCOMPARE(saving(f), QString("saved"));
    }

    // ---- New ------------------------------------------------------------

    void newCancelledKeepsCrosswordWithoutAsking()
    {
        TWindowFixture f;
        // In walls mode, a click on cell (1,1) places a wall, which gives an unsaved change
        // without typing.
        f->SpeedButton2Click(); // walls
        clickCell(*f.Form, 1, 1);
        QCOMPARE(saving(f), QString("unsaved"));

        // No dialog answer is queued, so the size dialog closes unanswered and the command stops
        // there.
        f->SpeedButton9->click();
        QCOMPARE(f.Prompts.DialogsRun, QStringList { "TForm2" });
        // The size dialog opens preset to the start-up crossword's 13 by 14.
        QCOMPARE(f.Form2->SpinEdit1->Value(), 13);
        QCOMPARE(f.Form2->SpinEdit2->Value(), 14);
        // The unsaved-changes question comes only after a size has been chosen, so a cancelled
        // size dialog asks nothing and keeps the wall.
        QVERIFY(f.Prompts.Confirmations.isEmpty());
        QCOMPARE(f.CrossWord().Cells[1][1], WallCell);
        QCOMPARE(saving(f), QString("unsaved"));
    }

    void newReplacesCrossword_data()
    {
        QTest::addColumn<bool>("solver");
        QTest::newRow("from the editor in walls mode, white brush") << false;
        QTest::newRow("from the solver") << true;
    }

    void newReplacesCrossword()
    {
        QFETCH(bool, solver);
        TWindowFixture f;
        if (solver) {
            openThroughDialog(f, path("solve.crw"));
            typeGrid(f, { "д" });
        } else {
            openThroughDialog(f, path("work.mcr"));
            // On a numbered crossword, switching to walls asks to drop the numbering. This Yes
            // answers that question, not the later one.
            f.Prompts.ConfirmAnswers << TAnswer::Yes; // the numbering goes
            f->SpeedButton2Click();
            // SpeedButton3 toggles the brush, so after this the status bar shows walls mode with
            // the white brush, which the new crossword must reset.
            f->SpeedButton3Click();
            QCOMPARE(f->StatusBar1->PanelText(1), utf("Стенки"));
            QCOMPARE(f->StatusBar1->PanelText(2), utf("Белый"));
        }
        QCOMPARE(saving(f), QString("unsaved"));
        // Clears the numbering question so that the later check sees only the question asked by
        // the new command.
        f.Prompts.Confirmations.clear();

        // The size dialog gets 5 by 7, and "No" then discards the unsaved changes without saving.
        f.Prompts.DialogAnswers << sizeAnswer("5", "7");
        f.Prompts.ConfirmAnswers << TAnswer::No;
        f->SpeedButton9Click();

        QCOMPARE(f.Prompts.Confirmations, QStringList { utf(Question) });
        const TCrossWord &c = f.CrossWord();
        QCOMPARE(int(c.Width), 5);
        QCOMPARE(int(c.Height), 7);
        // A new crossword is always a working one ("mcr"), unnamed and unnumbered, whatever was
        // open before.
        QCOMPARE(c.Kind, QByteArray("mcr"));
        QVERIFY(c.FileName.isEmpty());
        QVERIFY(!c.Numbered);
        QCOMPARE(f->windowTitle(), caption());
        QCOMPARE(saving(f), QString("saved"));
        // The new crossword resets the input mode to letters and the brush to black, even when the
        // editor was in walls mode with the white brush.
        QCOMPARE(f->StatusBar1->PanelText(1), utf("Буквы"));
        QCOMPARE(f->StatusBar1->PanelText(2), utf("Черный"));
        QVERIFY(f->Panel1->isVisible());
        QVERIFY(!f->Panel3->isVisible());
        QVERIFY(f->Edit1->text().isEmpty());
        QVERIFY(!f->Edit1->isReadOnly());
        // With no numbering there are no clues, so the memo shows the placeholder text, and make
        // finished (SpeedButton6) stays disabled.
        QCOMPARE(f->GetMemoText(), utf("Вопросы отсутствуют."));
        QVERIFY(f->SpeedButton5->isEnabled());
        QVERIFY(!f->SpeedButton6->isEnabled());
    }

    void newStopsWhenTheCrosswordCouldNotBeSaved()
    {
        TWindowFixture f;
        typeGrid(f, { "ж" });
        f.Prompts.DialogAnswers << sizeAnswer("5", "7");
        // Yes asks to save first, but no save answer is queued, so the save dialog is cancelled
        // and the new crossword must not replace the old one.
        f.Prompts.ConfirmAnswers << TAnswer::Yes; // and the save dialog is cancelled
        f->SpeedButton9Click();
        QCOMPARE(f.Prompts.SaveRequests.size(), 1);
        // Still the 13-wide start-up crossword, with the typed letter in cell (1,1), and still
        // unsaved.
        QCOMPARE(int(f.CrossWord().Width), 13);
        QCOMPARE(f.CrossWord().Cells[1][1], testutil::codeOf(QChar(0x436)));
        QCOMPARE(saving(f), QString("unsaved"));
    }

    // ---- Open -----------------------------------------------------------

    void openShowsTheFile_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("numbered");
        QTest::addColumn<bool>("checkSum");
        QTest::addColumn<bool>("answers");
        QTest::addColumn<QString>("inputMode");
        QTest::addColumn<QString>("brush");

        // Mode 0 writes a working .mcr file and 1 a finished .crw. Only the unnumbered row saves a
        // crossword with walls mode and the white brush, so only it expects those in the status
        // bar.
        QTest::newRow("working, walls mode, white brush")
            << 0 << false << false << false << utf("Стенки") << utf("Белый");
        QTest::newRow("working, numbered")
            << 0 << true << false << false << utf("Буквы") << utf("Черный");
        QTest::newRow("finished, checksum and answers")
            << 1 << true << true << true << utf("Буквы") << utf("Черный");
        QTest::newRow("finished, checksum only")
            << 1 << true << true << false << utf("Буквы") << utf("Черный");
        QTest::newRow("finished, answers only")
            << 1 << true << false << true << utf("Буквы") << utf("Черный");
    }

    void openShowsTheFile()
    {
        QFETCH(int, mode);
        QFETCH(bool, numbered);
        QFETCH(bool, checkSum);
        QFETCH(bool, answers);
        QFETCH(QString, inputMode);
        QFETCH(QString, brush);

        const QString name = mode == 0 ? "open.mcr" : "open.crw";
        // writeCrossword takes -1 for "no checksum". The unnumbered file is built by hand so that
        // LettersMode and WallBrush can be saved as false.
        if (numbered) {
            QVERIFY(
                writeCrossword(path(name), Solution, mode, checkSum ? GridCheckSum : -1, answers));
        } else {
            TCrossWord c;
            setGrid(c, Solution);
            c.LettersMode = false;
            c.WallBrush = false;
            c.Title = cp("Название");
            QVERIFY(c.SaveToFile(path(name), 0));
        }

        TWindowFixture f;
        // The pending change makes the open ask first. "No" lets it go ahead without saving.
        f->MarkChanged();
        f.Prompts.ConfirmAnswers << TAnswer::No;
        openThroughDialog(f, path(name));

        const TFileRequest request = f.Prompts.OpenRequests.last();
        QCOMPARE(request.Filter,
            utf("Готовые кроссворды|*.crw|Недоделанные кроссворды|*.mcr|Кроссворды ipuz|*.ipuz|"
                "Все кроссворды|*.crw *.mcr *.ipuz"));
        // The open dialog starts on filter 1 with no file name preset.
        QCOMPARE(request.FilterIndex, 1);
        QVERIFY(request.FileName.isEmpty());

        const bool solver = mode == 1;
        QCOMPARE(f.CrossWord().FileName, path(name));
        QCOMPARE(f->windowTitle(), caption(name));
        QCOMPARE(f->Edit1->text(), utf("Название"));
        // A finished file opens in the solver: the title is read-only, the solver panel replaces
        // the editor panel, and the clues can be edited only in an editor on a numbered crossword.
        QCOMPARE(f->Edit1->isReadOnly(), solver);
        QCOMPARE(f->Panel3->isVisible(), solver);
        QCOMPARE(f->Panel1->isVisible(), !solver);
        QCOMPARE(f->Memo1->isReadOnly(), solver || !numbered);
        QCOMPARE(saving(f), QString("saved"));
        QCOMPARE(f->StatusBar1->PanelText(1), inputMode);
        QCOMPARE(f->StatusBar1->PanelText(2), brush);
        // Make finished (SpeedButton6) needs numbering. In the solver, check (SpeedButton14) needs
        // a stored checksum, and give up (SpeedButton11) needs stored answers.
        QCOMPARE(f->SpeedButton6->isEnabled(), numbered);
        if (solver) {
            QCOMPARE(f->SpeedButton14->isEnabled(), checkSum);
            QCOMPARE(f->SpeedButton11->isEnabled(), answers);
        }
    }

    void openAsksOnlyAfterAFileWasChosen()
    {
        TWindowFixture f;
        typeGrid(f, { "ж" });

        // No open answer is queued, so the dialog is cancelled, and no question is asked about the
        // unsaved letter.
        f->SpeedButton7Click(); // dialog cancelled
        QVERIFY(f.Prompts.Confirmations.isEmpty());

        // Cancel at the question, after a file was chosen, keeps the current crossword, its title
        // and its unsaved state.
        f.Prompts.ConfirmAnswers << TAnswer::Cancel;
        openThroughDialog(f, path("work.mcr"));
        QCOMPARE(f.Prompts.Confirmations.size(), 1);
        QCOMPARE(int(f.CrossWord().Width), 13);
        QCOMPARE(f->windowTitle(), caption());
        QCOMPARE(saving(f), QString("unsaved"));
    }

    void openRefusedKeepsCrossword_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::addColumn<QString>("message");
        // An empty content means that no file is written at all, so the name chosen in the dialog
        // no longer exists when it is read.
        QTest::newRow("not a crossword") << QByteArray(200, 'x') << utf(WrongFormat);
        // The first 40 bytes of a real working file give a file cut short, which must be refused
        // as a wrong format, not read in part.
        QTest::newRow("cut short") << fileBytes(path("work.mcr")).left(40) << utf(WrongFormat);
        QTest::newRow("gone after choosing") << QByteArray() << QString("File not found");
    }

    void openRefusedKeepsCrossword()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        const QString bad = path("bad.mcr");
        // Removes any bad.mcr left by an earlier row, so the "gone after choosing" row really
        // finds no file.
        QFile::remove(bad);
        if (!content.isEmpty()) {
            QFile file(bad);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }

        TWindowFixture f;
        openThroughDialog(f, path("work.mcr"));
        typeGrid(f, { "ж" });
        // "No" discards the typed letter before the bad file is tried, so the refusal leaves the
        // old crossword in memory, letter included, but marked saved.
        f.Prompts.ConfirmAnswers << TAnswer::No;
        openThroughDialog(f, bad);

        QCOMPARE(f.Prompts.Messages, QStringList { message });
        QCOMPARE(f.CrossWord().FileName, path("work.mcr"));
        QCOMPARE(f->windowTitle(), caption("work.mcr"));
        // The letter typed into cell (1,1) replaced the first letter of the sample's first across
        // word, and the failed open kept it.
        QCOMPARE(gridOf(f.CrossWord()), QStringList({ "жом", "а#о", "рот" }));
        // The changes were given up with "No" before the file was read.
        QCOMPARE(saving(f), QString("saved"));
    }

    // ---- Save and save as -----------------------------------------------

    void save_data()
    {
        // mode is 0 for a working file and 2 for a file the solver saved. The dialog rows queue an
        // answer without an extension, so the matching extension must be added.
        QTest::addColumn<QString>("start"); // the file opened first; empty: none
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<QString>("suggested");
        QTest::addColumn<QString>("answer"); // typed into the save dialog
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("mode");

        // Plain save of an opened file writes back to it with no dialog. Save as, and save of a
        // never-saved crossword, always ask, suggesting the current base name or nothing.
        QTest::newRow("save of an opened working file") << "saved.mcr"
                                                        << "SpeedButton8" << false << ""
                                                        << ""
                                                        << "saved.mcr" << 0;
        QTest::newRow("save as of an opened working file") << "saved.mcr"
                                                           << "SpeedButton15" << true << "saved.mcr"
                                                           << "copy"
                                                           << "copy.mcr" << 0;
        QTest::newRow("save of a new crossword") << ""
                                                 << "SpeedButton8" << true << ""
                                                 << "fresh"
                                                 << "fresh.mcr" << 0;
        QTest::newRow("solver's save") << "saved.crw"
                                       << "SpeedButton10" << false << ""
                                       << ""
                                       << "saved.crw" << 2;
        QTest::newRow("solver's save as") << "saved.crw"
                                          << "SpeedButton16" << true << "saved.crw"
                                          << "progress"
                                          << "progress.crw" << 2;
    }

    void save()
    {
        QFETCH(QString, start);
        QFETCH(QString, button);
        QFETCH(bool, dialog);
        QFETCH(QString, suggested);
        QFETCH(QString, answer);
        QFETCH(QString, target);
        QFETCH(int, mode);

        if (!start.isEmpty()) {
            QVERIFY(writeCrossword(
                path(start), Solution, start.endsWith("crw") ? 1 : 0, GridCheckSum, true));
        }
        TWindowFixture f;
        if (!start.isEmpty()) {
            openThroughDialog(f, path(start));
        }
        typeGrid(f, { "ж" });
        QCOMPARE(saving(f), QString("unsaved"));
        if (!answer.isEmpty()) {
            f.Prompts.SaveAnswers << path(answer);
        }
        // Maps the row's button name to the button. Any name other than the first three falls
        // through to SpeedButton16.
        TSpeedButton *pressed = button == "SpeedButton8" ? f->SpeedButton8
            : button == "SpeedButton15"                  ? f->SpeedButton15
            : button == "SpeedButton10"                  ? f->SpeedButton10
                                                         : f->SpeedButton16;
        pressed->click();

        // No save dialog is run when the crossword already has a file and the command is plain
        // save.
        QCOMPARE(f.Prompts.SaveRequests.size(), dialog ? 1 : 0);
        if (dialog) {
            const TFileRequest request = f.Prompts.SaveRequests.last();
            QCOMPARE(request.FileName, suggested);
            const bool finished = mode != 0;
            // A finished crossword in the solver saves as .crw with its filter, and a working one
            // as .mcr.
            QCOMPARE(request.DefaultExt, QString(finished ? "Crw" : "Mcr"));
            QCOMPARE(request.Filter,
                utf(finished ? "Готовые кроссворды|*.crw|Все файлы|*.*"
                             : "Недоделанные кроссворды|*.mcr|Все файлы|*.*"));
        }
        QVERIFY(f.Prompts.Messages.isEmpty());
        QCOMPARE(f.CrossWord().FileName, path(target));
        QCOMPARE(f->windowTitle(), caption(target));
        QCOMPARE(saving(f), QString("saved"));
        // Both the button state and the crossword's own Modified flag must be cleared by a
        // successful save.
        QVERIFY(!f.CrossWord().Modified);

        const QByteArray bytes = fileBytes(path(target));
        // The first three bytes name the kind. For a solver's save the test also requires bit 0x20
        // of byte 11 to be set.
        QCOMPARE(bytes.left(3), QByteArray(mode == 0 ? "mcr" : "crw"));
        if (mode == 2) {
            QVERIFY(quint8(bytes.at(11)) & 0x20);
        }
        const auto back = readBack(path(target));
        // The typed letter in cell (1,1) must survive the round trip through the file.
        QCOMPARE(back->Cells[1][1], testutil::codeOf(QChar(0x436)));
    }

    void saveFailureChangesNothing_data()
    {
        QTest::addColumn<bool>("saveAs");
        QTest::newRow("save as into a missing folder") << true;
        QTest::newRow("save into a folder removed since") << false;
    }

    void saveFailureChangesNothing()
    {
        QFETCH(bool, saveAs);
        // The file sits in its own subfolder, so the plain-save row can delete the folder after
        // opening and make the write fail.
        QVERIFY(QDir(dir.path()).mkpath("sub"));
        const QString name = path("sub/gone.mcr");
        QVERIFY(writeCrossword(name, Solution, 0));
        TWindowFixture f;
        openThroughDialog(f, name);
        typeGrid(f, { "ж" });
        if (saveAs) {
            f.Prompts.SaveAnswers << path("missing/x.mcr");
            f->SpeedButton15->click();
        } else {
            QVERIFY(QDir(path("sub")).removeRecursively());
            f->SpeedButton8->click();
        }
        QCOMPARE(f.Prompts.Messages, QStringList { "File not found" });
        // A failed save changes nothing: same file name and title, still unsaved and Modified,
        // with the error shown once.
        QCOMPARE(f.CrossWord().FileName, name);
        QCOMPARE(f->windowTitle(), caption("gone.mcr"));
        QCOMPARE(saving(f), QString("unsaved"));
        QVERIFY(f.CrossWord().Modified);
    }

    // Text typed into the title or a clue counts even while its control
    // still holds the keyboard when the command runs.
    void textBeingEditedIsSaved_data()
    {
        QTest::addColumn<bool>("clue");
        QTest::newRow("title, then save") << false;
        QTest::newRow("clue, then close the window") << true;
    }

    void textBeingEditedIsSaved()
    {
        QFETCH(bool, clue);
        QVERIFY(writeCrossword(path("edit.mcr"), Solution, 0));
        TWindowFixture f;
        openThroughDialog(f, path("edit.mcr"));
        QVERIFY(f->isActiveWindow());
        // Memo1 holds the clues and Edit1 the title. Focus must really be in the control, which is
        // why the window has to be active first.
        QWidget *control = clue ? static_cast<QWidget *>(f->Memo1) : f->Edit1;
        control->setFocus();
        QVERIFY(control->hasFocus());
        typeText(control, utf("ок"));
        // The text typed so far is not yet counted as a change while the control keeps focus, so
        // the buttons still read "saved".
        QCOMPARE(saving(f), QString("saved"));

        if (clue) {
            // Closing must first take in the pending clue text, then find the change and ask. Yes
            // saves to the opened file without a dialog.
            f.Prompts.ConfirmAnswers << TAnswer::Yes;
            QVERIFY(f->close());
            QCOMPARE(f.Prompts.Confirmations, QStringList { utf(Question) });
        } else {
            // Save as to the same name gives the written file, which must include the title text
            // still being edited.
            f.Prompts.SaveAnswers << path("edit.mcr");
            f->SpeedButton15->click();
        }
        const auto back = readBack(path("edit.mcr"));
        if (clue) {
            // The typed text is appended to the end of across clue 1, where the cursor is left.
            QCOMPARE(back->Nomera->Across[1].Clue, cp("Вопрос по горизонтали 1ок"));
        } else {
            QCOMPARE(back->Title, cp("Названиеок"));
        }
    }

    // ---- Close query ------------------------------------------------------

    void closeQuery_data()
    {
        QTest::addColumn<QString>("start"); // file opened first; empty: a new crossword
        QTest::addColumn<bool>("changed");
        QTest::addColumn<TAnswer>("reply");
        QTest::addColumn<QString>("saveAnswer");
        QTest::addColumn<bool>("result");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("message");

        // result is what FormCloseQuery returns (true lets the window close), saved says whether
        // the file's bytes changed, and message is the only expected error text.
        QTest::newRow("no changes")
            << "work.mcr" << false << TAnswer::Cancel << "" << true << false << "";
        QTest::newRow("cancel") << "work.mcr" << true << TAnswer::Cancel << "" << false << false
                                << "";
        QTest::newRow("no") << "work.mcr" << true << TAnswer::No << "" << true << false << "";
        QTest::newRow("yes, saved to its file")
            << "work.mcr" << true << TAnswer::Yes << "" << true << true << "";
        QTest::newRow("yes, solver's save")
            << "solve.crw" << true << TAnswer::Yes << "" << true << true << "";
        // With no start file the crossword is new, so Yes opens a save dialog. No queued answer
        // means it is cancelled, and the close is refused.
        QTest::newRow("yes, save dialog cancelled")
            << "" << true << TAnswer::Yes << "" << false << false << "";
        QTest::newRow("yes, save failed")
            << "" << true << TAnswer::Yes << "missing/x" << false << false << "File not found";
    }

    void closeQuery()
    {
        QFETCH(QString, start);
        QFETCH(bool, changed);
        QFETCH(TAnswer, reply);
        QFETCH(QString, saveAnswer);
        QFETCH(bool, result);
        QFETCH(bool, saved);
        QFETCH(QString, message);

        // Works on a copy such as query.mcr, taken from the part of the name after the first dot,
        // so a saving row cannot alter the shared samples used by other tests.
        const QString file = start.isEmpty() ? QString() : path("query." + start.section('.', 1));
        if (!file.isEmpty()) {
            // QFile::copy will not overwrite, so a copy left by an earlier row is removed first.
            QVERIFY(QFile::remove(file) || !QFile::exists(file));
            QVERIFY(QFile::copy(path(start), file));
        }
        // The bytes before the close query are kept to detect whether "Yes" really wrote the file.
        const QByteArray before = file.isEmpty() ? QByteArray() : fileBytes(file);
        TWindowFixture f;
        if (!file.isEmpty()) {
            openThroughDialog(f, file);
        }
        if (changed) {
            typeGrid(f, { "ж" });
        }
        f.Prompts.ConfirmAnswers << reply;
        if (!saveAnswer.isEmpty()) {
            f.Prompts.SaveAnswers << path(saveAnswer);
        }

        QCOMPARE(f->FormCloseQuery(), result);
        // The question is asked only when there is something unsaved; "no changes" closes at once.
        QCOMPARE(f.Prompts.Confirmations.size(), changed ? 1 : 0);
        QCOMPARE(f.Prompts.Messages, message.isEmpty() ? QStringList() : QStringList { message });
        if (!file.isEmpty()) {
            QCOMPARE(fileBytes(file) != before, saved);
        }
        // Only the rows that changed the crossword and did not save it leave it unsaved. Answering
        // "No" keeps the window closable but does not clear the state.
        QCOMPARE(saving(f), QString(changed && !saved ? "unsaved" : "saved"));
    }

    void closingTheWindowAsks()
    {
        TWindowFixture f;
        typeGrid(f, { "ж" });
        f.Prompts.ConfirmAnswers << TAnswer::Cancel << TAnswer::No;
        // close() goes through the same query: Cancel keeps the window shown, and the second
        // close, answered "No", hides it.
        QVERIFY(!f->close());
        QVERIFY(f->isVisible());
        QVERIFY(f->close());
        QVERIFY(!f->isVisible());
        QCOMPARE(f.Prompts.Confirmations.size(), 2);
    }

    // ---- Make finished ----------------------------------------------------

    void makeFinished_data()
    {
        QTest::addColumn<bool>("checkSum");
        QTest::addColumn<bool>("answers");
        QTest::newRow("neither") << false << false;
        QTest::newRow("checksum") << true << false;
        QTest::newRow("answers") << false << true;
        QTest::newRow("both") << true << true;
    }

    void makeFinished()
    {
        QFETCH(bool, checkSum);
        QFETCH(bool, answers);
        TWindowFixture f;
        openThroughDialog(f, path("work.mcr"));
        // Toggling the brush marks a change without altering any cell, so the grids compared below
        // still equal Solution.
        f->SpeedButton3Click(); // some unsaved change that touches no cell
        QVERIFY(f->SpeedButton6->isEnabled());

        // The answer "made" gets ".crw" appended. The options dialog answer sets the checksum and
        // answers check boxes.
        f.Prompts.SaveAnswers << path("made");
        f.Prompts.DialogAnswers << optionsAnswer(checkSum, answers);
        f->SpeedButton6->click();

        const TFileRequest request = f.Prompts.SaveRequests.last();
        // The suggested name swaps the working extension for .crw, and the filter also offers ipuz
        // and web pages.
        QCOMPARE(request.FileName, QString("work.crw"));
        QCOMPARE(request.DefaultExt, QString("Crw"));
        QCOMPARE(request.Filter,
            utf("Готовые кроссворды|*.crw|Кроссворды ipuz|*.ipuz|Веб-страницы|*.html|"
                "Все файлы|*.*"));
        // Only the options dialog is counted as a dialog run; the save dialog is recorded
        // separately under SaveRequests.
        QCOMPARE(f.Prompts.DialogsRun, QStringList { "TForm3" });

        TCrossWord expected;
        setGrid(expected, Solution);
        const auto made = readBack(path("made.crw"));
        QCOMPARE(made->Kind, QByteArray("crw"));
        // The stored checksum must be the one computed from the solution grid, or -1 when the
        // option is off.
        QCOMPARE(made->CheckSum, checkSum ? expected.CalcCheckSum() : -1);
        QCOMPARE(made->HasAnswers, answers);
        QVERIFY(!made->SolverEntered);
        // A finished file keeps the walls but blanks every letter, and it is not marked as
        // solver-entered.
        QCOMPARE(gridOf(*made), QStringList({ "...", ".#.", "..." }));
        if (answers) {
            TCrossWord shown;
            shown.LoadFromFile(path("made.crw"));
            // With answers stored, showing them restores the full solution from the file alone.
            shown.ShowAnswers(nullptr);
            QCOMPARE(gridOf(shown), Solution);
        }

        // The window still edits the working crossword.
        QCOMPARE(f.CrossWord().Kind, QByteArray("mcr"));
        QCOMPARE(f.CrossWord().FileName, path("work.mcr"));
        QCOMPARE(f->windowTitle(), caption("work.mcr"));
        QVERIFY(f->Panel1->isVisible());
        QCOMPARE(saving(f), QString("unsaved"));
        QCOMPARE(gridOf(f.CrossWord()), Solution);
    }

    void makeFinishedPage()
    {
        TWindowFixture f;
        openThroughDialog(f, path("work.mcr"));
        // Each run takes the next queued save name and options in order: made.html with both
        // options, then bare.html with neither.
        f.Prompts.SaveAnswers << path("made.html") << path("bare.html");
        f.Prompts.DialogAnswers << optionsAnswer(true, true) << optionsAnswer(false, false);
        f->SpeedButton6Click();
        f->SpeedButton6Click();
        QVERIFY(f.Prompts.Messages.isEmpty());
        for (const char *name : { "made.html", "bare.html" }) {
            QFile file(path(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray page = file.readAll();
            QVERIFY(page.startsWith("<!DOCTYPE html>"));
            const bool options = QByteArray(name) == "made.html";
            // The page carries "checkSum" and "answers" keys only when the options were chosen.
            QCOMPARE(page.contains("\"checkSum\":"), options);
            QCOMPARE(page.contains("\"answers\":"), options);
        }
        QCOMPARE(f.CrossWord().Kind, QByteArray("mcr"));
    }

    void makeFinishedOptionsKeepTheirState()
    {
        TWindowFixture f;
        openThroughDialog(f, path("work.mcr"));
        // The options dialog starts with both boxes unchecked.
        QVERIFY(!f.Form3->CheckBox1->isChecked());
        QVERIFY(!f.Form3->CheckBox2->isChecked());
        f.Prompts.SaveAnswers << path("first.crw") << path("second.crw");
        f.Prompts.DialogAnswers << optionsAnswer(true, true);
        f->SpeedButton6Click();
        // No dialog answer is queued for the second run, so the dialog closes with the boxes left
        // as the first run set them, and the second file gets both options too.
        f->SpeedButton6Click(); // the dialog closed as it stands
        const auto second = readBack(path("second.crw"));
        QVERIFY(second->HasAnswers);
        QVERIFY(second->CheckSum != -1);
    }

    // ---- Check and give up ------------------------------------------------

    void check_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<bool>("giveUp");
        QTest::addColumn<QString>("message");
        // "nothing typed" types no cells and must not pass as solved. "gave up" first types a
        // wrong row, which give up overwrites with the solution.
        QTest::newRow("solved") << Solution << false << utf(Solved);
        QTest::newRow("one letter missing")
            << QStringList { "дом", "а#о", "ро." } << false << utf(NotSolved);
        QTest::newRow("one letter wrong")
            << QStringList { "дом", "а#о", "рог" } << false << utf(NotSolved);
        QTest::newRow("nothing typed") << QStringList() << false << utf(NotSolved);
        QTest::newRow("gave up") << QStringList { "жжж" } << true << utf(Solved);
    }

    void check()
    {
        QFETCH(QStringList, typed);
        QFETCH(bool, giveUp);
        QFETCH(QString, message);
        TWindowFixture f;
        openThroughDialog(f, path("solve.crw"));
        typeGrid(f, typed);
        if (giveUp) {
            // Give up (SpeedButton11) fills the grid with the stored answers, which check
            // (SpeedButton14) then reports as solved.
            f->SpeedButton11->click();
            QCOMPARE(gridOf(f.CrossWord()), Solution);
        }
        f->SpeedButton14->click();
        QCOMPARE(f.Prompts.Messages, QStringList { message });
    }

    void givingUpRightAfterOpeningChangesNothingToSave()
    {
        TWindowFixture f;
        openThroughDialog(f, path("solve.crw"));
        f->SpeedButton11->click();
        QCOMPARE(gridOf(f.CrossWord()), Solution);
        // Showing the answers straight after opening leaves the crossword marked saved.
        QCOMPARE(saving(f), QString("saved"));
    }

    // ---- Start menu -------------------------------------------------------

    void startMenu_data()
    {
        // choice 1 to 3 press the start menu's three buttons. openFilter is the filter index the
        // open dialog must start on.
        QTest::addColumn<int>("choice"); // 0: closed with the window's close box
        QTest::addColumn<QString>("dialogs");
        QTest::addColumn<int>("openFilter"); // 0: no open dialog
        QTest::newRow("solve") << 1 << "TForm8" << 1;
        // "create" runs the size dialog, which has no answer queued and is cancelled, so no
        // crossword is made.
        QTest::newRow("create") << 2 << "TForm8,TForm2" << 0;
        QTest::newRow("edit") << 3 << "TForm8" << 2;
        QTest::newRow("closed") << 0 << "TForm8" << 0;
    }

    void startMenu()
    {
        QFETCH(int, choice);
        QFETCH(QString, dialogs);
        QFETCH(int, openFilter);
        // Set before the fixture is built so that the first activation shows the start menu.
        StartMenuPending = true;
        TWindowFixture f(QString(), false);
        f.Prompts.DialogAnswers << answer<TForm8>([choice](TForm8 &d) {
            switch (choice) {
            case 1:
                d.SpeedButton1->click();
                break;
            case 2:
                d.SpeedButton2->click();
                break;
            case 3:
                d.SpeedButton3->click();
                break;
            default:
                d.close();
            }
        });
        f->show();
        f->activateWindow();
        // The menu runs from the window's activation, so the test waits for the flag to clear.
        QTRY_VERIFY(!StartMenuPending);
        QCOMPARE(f.Prompts.DialogsRun.join(','), dialogs);
        // Choice keeps which button closed the menu, or 0 when it was closed from its close box.
        QCOMPARE(f.Form8->Choice, choice);
        QCOMPARE(f.Prompts.OpenRequests.size(), openFilter ? 1 : 0);
        if (openFilter) {
            QCOMPARE(f.Prompts.OpenRequests.last().FilterIndex, openFilter);
        }
        // Every way that led nowhere leaves the start-up crossword.
        QCOMPARE(int(f.CrossWord().Width), 13);
        QCOMPARE(int(f.CrossWord().Height), 14);
        QVERIFY(!f.CrossWord().Numbered);
        QVERIFY(f->Panel1->isVisible());

        // Never a second time.
        f->FormActivate();
        // The flag is cleared, so a later activation must not show the menu again.
        QCOMPARE(f.Prompts.DialogsRun.join(','), dialogs);
    }

    void startMenuLinkLeavesTheMenuOpen()
    {
        StartMenuPending = true;
        TWindowFixture f(QString(), false);
        bool openAfterLink = false;
        f.Prompts.DialogAnswers << answer<TForm8>([&openAfterLink](TForm8 &d) {
            // The link opens the web page through the prompts and must not close the menu.
            QTest::mouseClick(d.Label12, Qt::LeftButton);
            openAfterLink = d.isVisible();
            d.close();
        });
        f->FormActivate();
        QVERIFY(openAfterLink);
        QCOMPARE(f.Prompts.Opened, QStringList { makerWebPage() });
    }

    // The program's window makes its dialogs when first asked for: each
    // command still gets its dialog, made once, and the solver toolbar its
    // pictures when it is first shown.
    void dialogsMadeOnFirstUse()
    {
        StartMenuPending = true;
        // Builds a TForm1 with its own prompts, without the fixture, to see which dialogs exist
        // before and after use.
        TScriptedPrompts prompts;
        TForm1 form(prompts);
        form.MakeDialogsOnFirstUse();
        // No dialog is a child yet, but the editor toolbar already has all its icons.
        QVERIFY(form.findChildren<QDialog *>().isEmpty());
        for (QToolButton *button : form.Panel1->findChildren<QToolButton *>()) {
            QVERIFY2(!button->icon().isNull(), qPrintable(button->objectName()));
        }

        // The start menu chooses "create", and the size dialog is accepted with 5 by 6.
        prompts.DialogAnswers << answer<TForm8>([](TForm8 &d) { d.SpeedButton2->click(); })
                              << answer<TForm2>([](TForm2 &d) {
                                     d.SpinEdit1->SetValue(5);
                                     d.SpinEdit2->SetValue(6);
                                     d.Button1->click();
                                 });
        form.FormActivate();
        QCOMPARE(prompts.DialogsRun.join(','), QString("TForm8,TForm2"));
        QCOMPARE(int(form.CrossWord->Width), 5);
        QCOMPARE(int(form.CrossWord->Height), 6);

        // The second new uses the same size dialog.
        prompts.DialogAnswers << answer<TForm2>([](TForm2 &d) { d.Button2->click(); });
        form.SpeedButton9->click();
        QCOMPARE(prompts.DialogsRun.join(','), QString("TForm8,TForm2,TForm2"));
        QCOMPARE(form.findChildren<TForm2 *>().size(), 1);
        QCOMPARE(form.findChildren<TForm8 *>().size(), 1);
        // TForm4 was never asked for, so it is never made.
        QVERIFY(form.findChildren<TForm4 *>().isEmpty());

        // Showing the solver toolbar must load its icons. The give-up icon must also have a
        // disabled look that differs from the normal one.
        form.ChangeTool(true);
        for (QToolButton *button : form.Panel3->findChildren<QToolButton *>()) {
            QVERIFY2(!button->icon().isNull(), qPrintable(button->objectName()));
        }
        const QIcon giveUp = form.SpeedButton11->icon();
        QVERIFY(giveUp.pixmap(22, 22, QIcon::Disabled).toImage()
            != giveUp.pixmap(22, 22, QIcon::Normal).toImage());
        // Cleared here as well, since this form was not built through the fixture.
        StartMenuPending = false;
    }

    // ---- Command-line file ------------------------------------------------

    void commandLineFile_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QString>("message");
        QTest::newRow("finished file") << "solve.crw" << true << "";
        // "rel:" asks for a name relative to the current folder. An empty argument gives the
        // sample folder itself, and a missing file is skipped with no message.
        QTest::newRow("relative name of a working file") << "rel:work.mcr" << true << "";
        QTest::newRow("missing file") << "nothing.crw" << false << "";
        QTest::newRow("a folder") << "" << false << "";
        QTest::newRow("refused file") << "refused.crw" << false << utf(WrongFormat);
    }

    void commandLineFile()
    {
        QFETCH(QString, argument);
        QFETCH(bool, opened);
        QFETCH(QString, message);
        {
            QFile refused(path("refused.crw"));
            QVERIFY(refused.open(QIODevice::WriteOnly));
            // Written in its own block so the file is closed before the window tries to read it;
            // 64 bytes of 0x01 are refused as a wrong format.
            refused.write(QByteArray(64, '\1'));
        }
        QString name = path(argument);
        if (argument.startsWith("rel:")) {
            QDir::setCurrent(dir.path());
            name = argument.mid(4);
        }
        StartMenuPending = true;
        TWindowFixture f(name, false);

        QCOMPARE(f.Prompts.Messages, message.isEmpty() ? QStringList() : QStringList { message });
        // A file that opens cancels the pending start menu; a file that does not, for any reason,
        // leaves the menu to run on activation.
        QCOMPARE(StartMenuPending, !opened);
        if (opened) {
            QCOMPARE(f.CrossWord().FileName, name);
            QCOMPARE(f->windowTitle(), caption(QFileInfo(name).fileName()));
            const bool solver = name.endsWith("crw");
            // isVisibleTo is used because the window itself is never shown here.
            QCOMPARE(f->Panel3->isVisibleTo(f.Form.get()), solver);
            QCOMPARE(f->Edit1->text(), utf("Название"));
        } else {
            QCOMPARE(int(f.CrossWord().Width), 13);
            QCOMPARE(f->windowTitle(), caption());
        }
        f->FormActivate();
        // The start menu runs on activation only when the command-line file did not open.
        QCOMPARE(f.Prompts.DialogsRun, opened ? QStringList() : QStringList { "TForm8" });
    }

    // ---- Help and About ---------------------------------------------------

    void help_data()
    {
        QTest::addColumn<bool>("helpFile");
        QTest::addColumn<bool>("page");
        QTest::addColumn<bool>("key");
        QTest::addColumn<QString>("opened");
        // The help file beside the program wins over the page in the data folder, and F1 reaches
        // the same page as the help button.
        QTest::newRow("help file beside the program")
            << true << true << false << "program/vod_ez.hlp";
        QTest::newRow("the program's own page among its data")
            << false << true << false << "data/zcrossword-help.html";
        QTest::newRow("F1") << false << true << true << "data/zcrossword-help.html";
        // Nothing found: the path beside the program goes to the shell, which
        // says what is missing.
        QTest::newRow("no page anywhere")
            << false << false << false << "program/zcrossword-help.html";
    }

    void help()
    {
        QFETCH(bool, helpFile);
        QFETCH(bool, page);
        QFETCH(bool, key);
        QFETCH(QString, opened);
        QTemporaryDir folder;
        // Both folders are made in every row; only the files differ, and they are created empty
        // because only their existence matters.
        QVERIFY(QDir(folder.path()).mkpath("program") && QDir(folder.path()).mkpath("data"));
        if (helpFile) {
            QFile file(folder.filePath("program/vod_ez.hlp"));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        if (page) {
            QFile file(folder.filePath("data/zcrossword-help.html"));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // The data folder comes from ZCROSSWORD_DATA_DIR, so its old value is kept and restored
        // after the command to leave later tests unaffected.
        const QByteArray oldData = qgetenv("ZCROSSWORD_DATA_DIR");
        qputenv("ZCROSSWORD_DATA_DIR", QFile::encodeName(folder.filePath("data")));
        TWindowFixture f;
        // Points the program folder at the temporary one, so the help file search starts beside
        // it.
        f->ProgramFolder = folder.filePath("program");
        if (key) {
            QTest::keyClick(f.Form.get(), Qt::Key_F1);
        } else {
            f->SpeedButton19->click();
        }
        // An empty old value is treated as unset, so the variable is removed rather than set to an
        // empty string.
        if (oldData.isEmpty()) {
            qunsetenv("ZCROSSWORD_DATA_DIR");
        } else {
            qputenv("ZCROSSWORD_DATA_DIR", oldData);
        }
        QCOMPARE(f.Prompts.Opened, QStringList { folder.filePath(opened) });
    }

    void aboutBoxAndItsLinks()
    {
        TWindowFixture f;
        f.Prompts.DialogAnswers << answer<TAboutBox>([](TAboutBox &d) {
            // The version is the one of the build, as --version and the package say.
            QStringList texts;
            for (const QLabel *label : d.findChildren<QLabel *>()) {
                texts << label->text();
            }
            // The About box must show "Версия " followed by the build's version macro. On failure
            // all label texts are printed.
            QVERIFY2(texts.contains(QString::fromUtf8("Версия " ZCROSSWORD_VERSION)),
                qPrintable(texts.join(" | ")));
            // Each link label opens its target through the prompts, in click order: the maker's
            // web page, then a mailto address.
            QTest::mouseClick(d.Label4, Qt::LeftButton);
            QTest::mouseClick(d.Label5, Qt::LeftButton);
            d.OKButton->click();
        });
        f->SpeedButton20->click();
        QCOMPARE(f.Prompts.DialogsRun, QStringList { "TAboutBox" });
        QCOMPARE(f.Prompts.Opened, QStringList({ makerWebPage(), "mailto:" + makerMailAddress() }));
    }
};

// Supplies main, which makes the application object and runs every private slot of TestDocuments
// as a test.
QTEST_MAIN(TestDocuments)
#include "tst_ui_documents.moc"
