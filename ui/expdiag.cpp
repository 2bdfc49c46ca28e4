#include "expdiag.h"

TForm5::TForm5(QWidget *Parent)
    : QDialog(Parent)
{
}
