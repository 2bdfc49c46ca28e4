#pragma once

#include <QDialog>

// The the start menu. Made once at start and kept for the run.
class TForm8 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm8(QWidget *Parent = nullptr);
};
