#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;

// The options of the make-finished command. Made once at start and kept for
// the run, so the boxes keep their state from one use to the next. It has no
// cancel: however it is closed, the command goes on with the boxes as they are.
class TForm3 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm3(QWidget *Parent = nullptr);

    QCheckBox *CheckBox1 = nullptr; // "Контрольная сумма"
    QCheckBox *CheckBox2 = nullptr; // "Ответы"
    QPushButton *Button1 = nullptr; // "OK"
};
