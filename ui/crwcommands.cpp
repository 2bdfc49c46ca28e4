// Document commands, solving, the grid size commands, the start menu, help
// and About of the main window.

#include "crwprog.h"

bool TForm1::FormCloseQuery()
{
    return true;
}

void TForm1::SpeedButton9Click()
{
}

void TForm1::SpeedButton7Click()
{
}

void TForm1::SpeedButton8Click(TSpeedButton *Sender)
{
    Q_UNUSED(Sender);
}

void TForm1::SpeedButton10Click(TSpeedButton *Sender)
{
    Q_UNUSED(Sender);
}

void TForm1::SpeedButton6Click()
{
}

void TForm1::SpeedButton25Click()
{
}

void TForm1::SpeedButton12Click()
{
}

void TForm1::SpeedButton14Click()
{
}

void TForm1::SpeedButton11Click()
{
}

void TForm1::SpeedButton19Click()
{
}

void TForm1::SpeedButton20Click()
{
}

void TForm1::FormActivate()
{
}

void TForm1::LoadParamFile(const QString &FileName)
{
    Q_UNUSED(FileName);
}
