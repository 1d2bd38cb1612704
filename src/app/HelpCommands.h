// The Help menu of the main window, and the F1 key of the dialogs: both start the help viewer
// on a help file of the program's folder.
#pragma once

#include <QString>

class QDialog;

namespace app {

class Mixbook;

// Wires Help > Contents (F1), Search for Help on..., Beer Guide and About Tapster...
void InstallHelpCommands(Mixbook& mixbook);

// Makes F1 in the dialog open "tapster.hlp" at helpTopic. A topic of 0 means the window has no
// help of its own, and F1 there then does nothing (it does not fall back to the contents).
void InstallHelpKey(QDialog* dialog, Mixbook& mixbook, int helpTopic);

// A help file of the program's folder.
QString HelpFilePath(const Mixbook& mixbook, const QString& fileName);

inline const QString kProgramHelpFile = QStringLiteral("tapster.hlp");
inline const QString kBeerGuideFile = QStringLiteral("beer.hlp");

} // namespace app
