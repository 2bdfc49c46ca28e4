#include "razmdiag.h"

TForm2::TForm2(QWidget *Parent)
    : QDialog(Parent)
{
}
