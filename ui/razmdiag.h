#pragma once

#include <QDialog>

// The size dialog: width and height of a new crossword. Made once at start and kept for the run.
class TForm2 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm2(QWidget *Parent = nullptr);
};
