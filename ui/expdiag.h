#pragma once

#include <QDialog>

// The cell size of the bitmap export. Made once at start and kept for the run.
class TForm5 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm5(QWidget *Parent = nullptr);
};
