// Document commands, solving, the grid size commands, the start menu, help
// and About of the main window.

#include "adddiag.h"
#include "cluepanel.h"
#include "cp1251.h"
#include "crwabout.h"
#include "crwmdiag.h"
#include "crwprog.h"
#include "datafiles.h"
#include "dlgctrls.h"
#include "fmxutils.h"
#include "htmlpage.h"
#include "pagewriter.h"
#include "razmdiag.h"
#include "startdlg.h"
#include "uitext.h"
#include "undo.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>

namespace {

const char *const WorkingFilter = "Недоделанные кроссворды|*.mcr|Все файлы|*.*";
const char *const FinishedFilter = "Готовые кроссворды|*.crw|Все файлы|*.*";
const char *const TextFilter = "Текстовые файлы Txt|*.txt|Все файлы|*.*";
const char *const OpenFilter = "Готовые кроссворды|*.crw|Недоделанные кроссворды|*.mcr|"
                               "Кроссворды ipuz|*.ipuz|Все кроссворды|*.crw *.mcr *.ipuz";
const char *const WrongFormatText = "Неверный формат файла.";

// The help file of the program's folder, and the program's own help page
// (one of its data files), opened when that file is missing.
const char *const HelpFile = "vod_ez.hlp";
const char *const HelpPage = "zcrossword-help.html";

} // namespace

void TForm1::commitEdits()
{
    QWidget *focus = focusWidget();
    if (focus != Edit1 && focus != Memo1) {
        return;
    }
    TakeFocus();
    // An inactive window does not tell its controls that they lost the focus.
    if (focus == Edit1 && !isActiveWindow()) {
        Edit1Exit();
    }
}

QString TForm1::suggestedName(const QString &Extension) const
{
    if (CrossWord->FileName.isEmpty()) {
        return QString();
    }
    const QFileInfo file(CrossWord->FileName);
    const QString name = file.fileName();
    const QString suffix = file.suffix();
    const QString base = suffix.isEmpty() && !name.endsWith(QLatin1Char('.'))
        ? name
        : name.left(name.size() - suffix.size() - 1);
    return base + QLatin1Char('.') + Extension;
}

// ---------------------------------------------------------------------------
// Close query, new, open

bool TForm1::FormCloseQuery()
{
    commitEdits();
    if (!SpeedButton8->isEnabled()) {
        return true;
    }
    const TAnswer answer
        = Prompts.Confirm(this, text("Кроссворд не был сохранен. Сохранить?"), true);
    if (answer == TAnswer::Cancel) {
        return false;
    }
    if (answer == TAnswer::No) {
        return true;
    }
    // Yes: the crossword may be dropped only once it is on disk. A save
    // dialog closed without a name, or a failed save, keeps it.
    if (CrossWord->Kind == "mcr") {
        return saveCrossword(SpeedButton8, false);
    }
    return saveCrossword(SpeedButton10, true);
}

void TForm1::SpeedButton9Click()
{
    if (!dialog(Form2)) {
        return;
    }
    Form2->SpinEdit1->SetValue(CrossWord->Width);
    Form2->SpinEdit2->SetValue(CrossWord->Height);
    if (!Prompts.RunDialog(*Form2) || !Form2->Accepted) {
        return;
    }
    if (!FormCloseQuery()) {
        return;
    }
    SpeedButton8->setEnabled(false);
    SpeedButton10->setEnabled(false);
    CrossWord->Create(quint8(Form2->SpinEdit1->Value()), quint8(Form2->SpinEdit2->Value()));
    IpuzSource.reset();
    Undo->clear();
    Edit1->clear();
    Edit1->setModified(false);
    ShowMode();
    ShowBrush();
    ChangeTool(false);
    SetImgNom();
    FormResize();
    CrossWord->FileName.clear();
    UpdateCaption();
}

void TForm1::SpeedButton7Click()
{
    OpenDialog1.Filter = text(OpenFilter);
    OpenDialog1.DefaultExt.clear();
    OpenDialog1.FileName.clear();
    const QString fileName = Prompts.OpenFileName(this, OpenDialog1);
    if (fileName.isEmpty()) {
        return;
    }
    if (!FormCloseQuery()) {
        return;
    }
    SpeedButton8->setEnabled(false);
    SpeedButton10->setEnabled(false);
    Undo->setClean();
    QString error;
    if (!loadDocument(fileName, &error)) {
        Prompts.Message(this, error.isEmpty() ? text(WrongFormatText) : error);
        return;
    }
    showLoaded(fileName);
}

void TForm1::showLoaded(const QString &FileName)
{
    Undo->clear();
    ShowMode();
    ShowBrush();
    ChangeTool(CrossWord->Kind == "crw");
    SetImgNom();
    FormResize();
    CrossWord->FileName = FileName;
    Edit1->setText(fromCp1251(CrossWord->Title));
    Edit1->setModified(false);
    UpdateCaption();
    if (ipuzCheckAvailable()) {
        SpeedButton14->setEnabled(true);
    }
}

// ---------------------------------------------------------------------------
// Saving

bool TForm1::saveCrossword(TSpeedButton *Sender, bool Solver)
{
    commitEdits();
    SaveDialog1.FileName = suggestedName(QLatin1String(Solver ? "crw" : "mcr"));
    SaveDialog1.DefaultExt = QLatin1String(Solver ? "Crw" : "Mcr");
    SaveDialog1.Filter = text(Solver ? FinishedFilter : WorkingFilter);
    if (Solver && IpuzSource) {
        finishedSaveDialog(true);
    }
    const int mode = Solver ? (CrossWord->SolverEntered ? 2 : 1) : 0;

    QString target;
    const bool named = Sender->Tag != 1 || CrossWord->FileName.isEmpty();
    if (named) {
        target = Prompts.SaveFileName(this, SaveDialog1);
        if (target.isEmpty()) {
            return false;
        }
    } else {
        target = CrossWord->FileName;
    }
    QString error;
    if (!(Solver ? saveFinished(target, mode, &error)
                 : CrossWord->SaveToFile(target, mode, &error))) {
        Prompts.Message(this, error);
        return false;
    }
    if (named) {
        CrossWord->FileName = target;
        UpdateCaption();
    }
    // The author's crossword goes to the clue library; a solver's never.
    if (!Solver && Clues) {
        Clues->saved(target);
    }
    SpeedButton8->setEnabled(false);
    SpeedButton10->setEnabled(false);
    CrossWord->Modified = false;
    Undo->setClean();
    return true;
}

void TForm1::SpeedButton8Click(TSpeedButton *Sender)
{
    saveCrossword(Sender, false);
}

void TForm1::SpeedButton10Click(TSpeedButton *Sender)
{
    saveCrossword(Sender, true);
}

void TForm1::SpeedButton6Click()
{
    if (!dialog(Form3)) {
        return;
    }
    commitEdits();
    SaveDialog1.FileName = suggestedName(QStringLiteral("crw"));
    SaveDialog1.DefaultExt = QStringLiteral("Crw");
    SaveDialog1.Filter = text(FinishedFilter);
    finishedSaveDialog(false);
    const QString fileName = Prompts.SaveFileName(this, SaveDialog1);
    if (fileName.isEmpty()) {
        return;
    }
    // The options dialog has no cancel: the command goes on however it closes.
    Prompts.RunDialog(*Form3);
    CrossWord->HasAnswers = Form3->CheckBox2->isChecked();
    CrossWord->CheckSum = Form3->CheckBox1->isChecked() ? CrossWord->CalcCheckSum() : -1;
    CrossWord->SolverEntered = false;
    QString error;
    if (QFileInfo(fileName).suffix().compare(QLatin1String("html"), Qt::CaseInsensitive) == 0) {
        HtmlPageOptions options;
        options.WithAnswers = CrossWord->HasAnswers;
        options.WithCheckSum = CrossWord->CheckSum != -1;
        // Made off this thread; nothing to tell when the user cancelled.
        if (!PageWriter::of(*this).write(fileName, options, &error) && !error.isEmpty()) {
            Prompts.Message(this, error);
        }
    } else if (!saveFinished(fileName, 1, &error)) {
        Prompts.Message(this, error);
    } else if (Clues) {
        Clues->saved(fileName);
    }
}

void TForm1::SpeedButton25Click()
{
    commitEdits();
    SaveDialog1.FileName = suggestedName(QStringLiteral("txt"));
    SaveDialog1.DefaultExt = QStringLiteral("Txt");
    SaveDialog1.Filter = text(TextFilter);
    const QString fileName = Prompts.SaveFileName(this, SaveDialog1);
    if (fileName.isEmpty()) {
        return;
    }
    QString error;
    if (!CrossWord->ExportText(fileName, &error)) {
        Prompts.Message(this, error);
    }
}

// ---------------------------------------------------------------------------
// Adding and deleting columns or rows

void TForm1::SpeedButton12Click()
{
    UndoStep step(*Undo, text("Добавить/удалить столбцы или строки"));
    if (CrossWord->Numbered) {
        if (!DropNumbering(
                text("Изменение размеров кроссворда приведет к уничтожению номеров и вопросов. "
                     "Изменять размеры?"))) {
            return;
        }
        MarkChanged();
    }
    if (!dialog(Form4)) {
        return;
    }
    Form4->CurWidth = CrossWord->Width;
    Form4->CurHeight = CrossWord->Height;
    if (!Prompts.RunDialog(*Form4) || !Form4->Accepted) {
        return;
    }
    CrossWord->Resize(Form4->RadioGroup2->ItemIndex(), Form4->SpinEdit1->Value(),
        Form4->RadioGroup1->ItemIndex() == 0);
    FormResize();
    MarkChanged();
}

// ---------------------------------------------------------------------------
// Solving

void TForm1::SpeedButton14Click()
{
    const bool solved = CrossWord->CheckSum == -1
        ? ipuzSolution()
        : CrossWord->CalcCheckSum() == CrossWord->CheckSum;
    if (solved) {
        Prompts.Message(this, text("Кроссворд разгадан, поздравляем!"));
    } else {
        Prompts.Message(
            this, text("Увы, не все ваши ответы верны.\r\nИли вы отгадали еще не весь кроссворд."));
    }
}

void TForm1::SpeedButton11Click()
{
    // Giving up leaves the document unchanged as far as saving goes.
    UndoStep step(*Undo, text("Сдаться"), UndoStack::StepFlags());
    TCanvas canvas(Image1);
    CrossWord->ShowAnswers(canvas);
}

// ---------------------------------------------------------------------------
// Start menu, command-line file, help and About

void TForm1::LoadParamFile(const QString &FileName)
{
    // A folder is no file: it is passed over like a missing one.
    if (FileName.isEmpty() || !QFileInfo(FileName).isFile()) {
        return;
    }
    QString error;
    if (!loadDocument(FileName, &error)) {
        Prompts.Message(this, error.isEmpty() ? text(WrongFormatText) : error);
        return;
    }
    showLoaded(FileName);
    StartMenuPending = false;
}

void TForm1::FormActivate()
{
    if (!StartMenuPending || (!Form8 && !dialogsOnFirstUse)) {
        return;
    }
    StartMenuPending = false;
    FormResize();
    repaint();
    // Made only now: a file named on the command line opens without it.
    dialog(Form8);
    Form8->Prompts = &Prompts;
    Prompts.RunDialog(*Form8);
    switch (Form8->Choice) {
    case 1:
        SpeedButton7Click();
        break;
    case 2:
        SpeedButton9Click();
        break;
    case 3:
        OpenDialog1.FilterIndex = 2;
        SpeedButton7Click();
        break;
    default:
        break;
    }
}

void TForm1::SpeedButton19Click()
{
    const QDir folder(
        ProgramFolder.isEmpty() ? QCoreApplication::applicationDirPath() : ProgramFolder);
    const QString helpFile = folder.filePath(QLatin1String(HelpFile));
    if (QFileInfo::exists(helpFile)) {
        ShellOpen(&Prompts, helpFile);
        return;
    }
    // A page that is nowhere is still handed over: the shell's own message
    // names the missing file.
    const QString page = findDataFile(QLatin1String(HelpPage));
    ShellOpen(&Prompts, page.isEmpty() ? folder.filePath(QLatin1String(HelpPage)) : page);
}

void TForm1::SpeedButton20Click()
{
    // Made on first use when the program did not make it at start.
    if (!AboutBox) {
        AboutBox = new TAboutBox(this);
    }
    AboutBox->Prompts = &Prompts;
    Prompts.RunDialog(*AboutBox);
}
