#pragma once

#include <QDialog>

// The options of the make-finished command. Made once at start and kept for the run.
class TForm3 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm3(QWidget *Parent = nullptr);
};
