// Bitmap export and printing of the main window.

#include "crwprog.h"

void TForm1::SpeedButton13Click()
{
}

void TForm1::SpeedButton27Click()
{
}

void TForm1::Print()
{
}
