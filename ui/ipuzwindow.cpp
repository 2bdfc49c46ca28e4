// ipuz files in the main window: opening them (and telling what was dropped),
// offering them in the finished-file save dialogs, writing them, and the
// solver's check through an ipuz checksum.

#include "crwprog.h"
#include "ipuz.h"

#include <QFileInfo>

namespace {

const char *const IpuzFilter = "Кроссворды ipuz|*.ipuz";
const char *const FinishedFilterName = "Готовые кроссворды|*.crw";
const char *const AllFiles = "Все файлы|*.*";
const char *const PageFilter = "Веб-страницы|*.html";

bool isIpuzName(const QString &fileName)
{
    return QFileInfo(fileName).suffix().compare(QLatin1String("ipuz"), Qt::CaseInsensitive) == 0;
}

} // namespace

bool TForm1::loadDocument(const QString &FileName, QString *ErrorText)
{
    auto extras = std::make_shared<IpuzExtras>();
    bool isIpuz = false;
    if (!loadCrosswordFile(*CrossWord, FileName, ErrorText, extras.get(), &isIpuz)) {
        // An ipuz file that does not fit: which file, and what in it.
        if (isIpuz && ErrorText && !ErrorText->isEmpty()) {
            *ErrorText = QString::fromUtf8("Файл ipuz «%1» не открыт: %2.")
                             .arg(QFileInfo(FileName).fileName(), *ErrorText);
        }
        return false;
    }
    IpuzSource = isIpuz ? extras : nullptr;
    QStringList notes;
    if (isIpuz && !extras->dropped.isEmpty()) {
        notes << QString::fromUtf8("Из файла ipuz не перенесено то, что программа не хранит: %1.")
                     .arg(extras->dropped.join(QLatin1String(", ")));
    }
    if (isIpuz && !extras->changed.isEmpty()) {
        notes << QString::fromUtf8("При чтении файла ipuz: %1.")
                     .arg(extras->changed.join(QLatin1String("; ")));
    }
    if (!notes.isEmpty()) {
        Prompts.Message(this, notes.join(QLatin1Char('\n')));
    }
    return true;
}

bool TForm1::saveFinished(const QString &FileName, int Mode, QString *ErrorText)
{
    if (isIpuzName(FileName)) {
        return saveIpuz(*CrossWord, FileName, Mode, ErrorText, IpuzSource.get());
    }
    return CrossWord->SaveToFile(FileName, Mode, ErrorText);
}

void TForm1::finishedSaveDialog(bool Solver)
{
    const QString crw = QString::fromUtf8(FinishedFilterName);
    const QString ipuz = QString::fromUtf8(IpuzFilter);
    const QString all = QString::fromUtf8(AllFiles);
    if (Solver) {
        // A crossword that came as ipuz goes back as ipuz unless the solver
        // picks ".crw".
        SaveDialog1.Filter = ipuz + QLatin1Char('|') + crw + QLatin1Char('|') + all;
        SaveDialog1.DefaultExt = QStringLiteral("Ipuz");
        const QString crwName = SaveDialog1.FileName;
        if (!crwName.isEmpty()) {
            SaveDialog1.FileName = crwName.left(crwName.size() - 3) + QStringLiteral("ipuz");
        }
    } else {
        // Make finished also writes the page to solve in a browser.
        SaveDialog1.Filter = crw + QLatin1Char('|') + ipuz + QLatin1Char('|')
            + QString::fromUtf8(PageFilter) + QLatin1Char('|') + all;
    }
}

bool TForm1::ipuzCheckAvailable() const
{
    return CrossWord->Kind == "crw" && CrossWord->CheckSum == -1 && IpuzSource
        && !IpuzSource->checksum.isEmpty();
}

bool TForm1::ipuzSolution() const
{
    return ipuzCheckAvailable() && ipuzSolved(*CrossWord, IpuzSource->checksum);
}
