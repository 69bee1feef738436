#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

// Qt's own translations ("qtbase", from Qt's translations folder) and the
// editor's ("skyloom_<language>.qm", from the first of ownFolders that has
// it) for the locale, installed on the application where they exist. Returns
// the files it loaded: none for a language nobody translated, and the
// program stays in English. Run it before the first window is made.
QStringList InstallTranslations(const QLocale& locale, const QStringList& ownFolders);

// Where the editor's translations are: beside the program in the build
// folder, under share/skyloom/translations once installed.
QStringList TranslationFolders();
