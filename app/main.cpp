#include "cli.h"
#include "crwprog.h"
#include "pictures.h"
#include "prompts.h"
#include "savefile.h"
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
    // The dialogs, the start menu among them, are made when first asked for.
    form1.MakeDialogsOnFirstUse();

    form1.show();
    // Ask for the keyboard at once: the start menu waits for the first
    // activation, which a bare X server without a window manager never gives.
    form1.activateWindow();
    return application.exec();
}
