#include "convert.h"

#include "bmpexport.h"
#include "crwclass.h"

#include <QtGlobal>

#include <cmath>
#include <memory>

namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

bool failWith(QString *errorText, const char *utf8)
{
    if (errorText) {
        *errorText = text(utf8);
    }
    return false;
}

qint32 checkSumOfAnswers(const TCrossWord &cw)
{
    auto answers = std::make_unique<TCrossWord>(cw.Width, cw.Height);
    for (int col = 1; col <= cw.Width; ++col) {
        for (int row = 1; row <= cw.Height; ++row) {
            answers->Cells[col][row] = cw.Answers[col][row];
        }
    }
    return answers->CalcCheckSum();
}

} // namespace

bool makeFinished(
    TCrossWord &CrossWord, const FinishedChoices &Choices, int &Mode, QString *ErrorText)
{
    TCrossWord &cw = CrossWord;
    if (cw.Kind != "crw") {
        if (!cw.Numbered) {
            return failWith(ErrorText, "кроссворд не пронумерован");
        }
        cw.HasAnswers = Choices.answers == 1;
        cw.CheckSum = Choices.checksum == 1 ? cw.CalcCheckSum() : -1;
        cw.SolverEntered = false;
        Mode = 1;
        return true;
    }
    if (Choices.answers == 1 && !cw.HasAnswers) {
        return failWith(ErrorText, "в кроссворде нет ответов");
    }
    qint32 checkSum = cw.CheckSum;
    if (Choices.checksum == 0) {
        checkSum = -1;
    } else if (Choices.checksum == 1 && checkSum == -1) {
        if (!cw.HasAnswers) {
            return failWith(
                ErrorText, "в кроссворде нет ответов, по которым считается контрольная сумма");
        }
        checkSum = checkSumOfAnswers(cw);
    }
    cw.CheckSum = checkSum;
    if (Choices.answers == 0) {
        cw.HasAnswers = false;
    }
    Mode = cw.SolverEntered ? 2 : 1;
    return true;
}

void makeWorking(TCrossWord &CrossWord)
{
    TCrossWord &cw = CrossWord;
    if (cw.Kind != "crw") {
        return;
    }
    if (cw.HasAnswers) {
        for (int col = 1; col <= cw.Width; ++col) {
            for (int row = 1; row <= cw.Height; ++row) {
                cw.Cells[col][row] = cw.Answers[col][row];
            }
        }
    }
    cw.Kind = "mcr";
    cw.LettersMode = true;
    cw.WallBrush = true;
    cw.SolverEntered = false;
}

int normaliseCellSize(int Value)
{
    int value = Value;
    if (value % 10 != 0) {
        value = int(std::nearbyint(value / 10.0)) * 10;
    }
    return qBound(MinExportCell, value, MaxExportCell);
}
