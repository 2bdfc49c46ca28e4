#pragma once

#include <QDialog>

// The adding or deleting columns or rows at a side. Made once at start and kept for the run.
class TForm4 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm4(QWidget *Parent = nullptr);
};
