#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// Olive, the transparent colour of every button picture.
constexpr QRgb TransparentColour = 0xFF808000;

// The 22 x 22 picture of a toolbar button from the program's resources, with
// olive made transparent. Greyed adds the second, greyed picture shown while
// the button is disabled.
QIcon ToolbarIcon(const QString &Name, bool Greyed);

// A picture of the program's resources (":/pictures/<Name>.xpm"), olive made
// transparent; a plain placeholder of Size when the resource is missing.
QPixmap Picture(const QString &Name, QSize Size);

// The program's icon.
QIcon ProgramIcon();
