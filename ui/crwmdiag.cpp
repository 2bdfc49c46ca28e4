#include "crwmdiag.h"

TForm3::TForm3(QWidget *Parent)
    : QDialog(Parent)
{
}
