#include "adddiag.h"

TForm4::TForm4(QWidget *Parent)
    : QDialog(Parent)
{
}
