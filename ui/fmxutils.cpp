#include "fmxutils.h"

#include "prompts.h"

bool ShellOpen(TPrompts *Prompts, const QString &FileName)
{
    if (!Prompts) {
        TRealPrompts desktop;
        return desktop.ShellOpen(FileName);
    }
    return Prompts->ShellOpen(FileName);
}

QString makerWebPage()
{
    return QStringLiteral("https://zcrossword.example.org/");
}

QString makerMailAddress()
{
    return QStringLiteral("zcrossword@example.org");
}
