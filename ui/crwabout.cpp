#include "crwabout.h"

TAboutBox::TAboutBox(QWidget *Parent)
    : QDialog(Parent)
{
}
