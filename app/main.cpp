#include "adddiag.h"
#include "cli.h"
#include "crwmdiag.h"
#include "crwprog.h"
#include "expdiag.h"
#include "pictures.h"
#include "prompts.h"
#include "razmdiag.h"
#include "savefile.h"
#include "startdlg.h"
#include "translations.h"
#include "wordlists.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // A save past the file-size limit must fail with a message, not end the
    // program with the user's work.
    ignoreFileSizeSignal();
    // The command line runs without a window and so before any window
    // application is made: it may have no display at all.
    if (isCommandLine(argc, argv)) {
        return runCommandLine(argc, argv);
    }
    QApplication application(argc, argv);
    installQtTranslations(application);
    installFontSubstitutions();
    QApplication::setApplicationName(QStringLiteral("zcrossword"));
    // The menu entry's name: desktops (Wayland's above all) take the
    // window's icon and name from it.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.zcrossword"));
    QApplication::setWindowIcon(ProgramIcon());

    // The main window first, then the dialogs, each made once for the run.
    TRealPrompts prompts;
    // "--words FILE" (repeatable) names the word lists that replace the
    // default one; the first other argument is a crossword to open.
    QStringList arguments = QApplication::arguments().mid(1);
    QStringList wordFiles;
    for (int i = 0; i < arguments.size();) {
        if (arguments.at(i) == QLatin1String("--words") && i + 1 < arguments.size()) {
            wordFiles << arguments.at(i + 1);
            arguments.remove(i, 2);
        } else {
            ++i;
        }
    }
    windowWordLists().setFiles(wordFiles);
    TForm1 form1(prompts, arguments.isEmpty() ? QString() : arguments.first());
    TForm2 form2(&form1);
    TForm3 form3(&form1);
    TForm4 form4(&form1);
    TForm5 form5(&form1);
    TForm8 form8(&form1);
    // The About box is made when first asked for.
    form1.SetDialogs(&form2, &form3, &form4, &form5, nullptr, &form8);

    form1.show();
    // Ask for the keyboard at once: the start menu waits for the first
    // activation, which a bare X server without a window manager never gives.
    form1.activateWindow();
    return application.exec();
}
