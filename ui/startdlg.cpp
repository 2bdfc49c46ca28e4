#include "startdlg.h"

TForm8::TForm8(QWidget *Parent)
    : QDialog(Parent)
{
}
