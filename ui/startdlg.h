#pragma once

#include <QDialog>

class QToolButton;
class TLinkLabel;
class TPrompts;

// Whether the start menu has still to be shown: true from program start,
// cleared when the menu is shown and when a file named on the command line
// has been opened.
extern bool StartMenuPending;

// The start menu: solve a finished crossword, create a new one or edit an
// unfinished one. Made once at start and kept for the run.
class TForm8 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm8(QWidget *Parent = nullptr);

    // 0 none (closed another way), 1 solve, 2 create, 3 edit.
    int Choice = 0;
    // Opens the web page link; null: the desktop's opener.
    TPrompts *Prompts = nullptr;

    QToolButton *SpeedButton1 = nullptr; // "Разгадывание"
    QToolButton *SpeedButton2 = nullptr; // "Создание"
    QToolButton *SpeedButton3 = nullptr; // "Редактирование"
    TLinkLabel *Label12 = nullptr; // the maker's web page

    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    // Opens the web page and leaves the menu open.
    void Label12Click();

protected:
    void keyPressEvent(QKeyEvent *Event) override;

private:
    void FormCreate();
};
