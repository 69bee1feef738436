/*
 * Finds the translation files for a locale and installs them on the application, which must exist
 * first, as it owns the translators and its folder leads to the editor's own files.
 */
#include "translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Owned by the application, so it lives as long as the texts it translates.
QString Install(const QLocale& locale, const QString& strName, const QStringList& folders)
{
    for (const QString& strFolder : folders) {
        auto* pTranslator = new QTranslator(QCoreApplication::instance());
        if (pTranslator->load(locale, strName, QStringLiteral("_"), strFolder)) {
            QCoreApplication::installTranslator(pTranslator);
            return pTranslator->filePath();
        }
        // The application is its parent and would otherwise keep each failed one until exit.
        delete pTranslator;
    }
    return QString();
}

} // namespace

QStringList InstallTranslations(const QLocale& locale, const QStringList& ownFolders)
{
    QStringList loaded;
    const QString strQt = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The braces run left to right and Qt searches the translator installed last first, so the
    // editor's texts win over Qt's.
    for (const QString& strFile : { Install(locale, QStringLiteral("qtbase"), { strQt }),
             Install(locale, QStringLiteral("skyloom"), ownFolders) }) {
        if (!strFile.isEmpty())
            loaded.append(strFile);
    }
    return loaded;
}

QStringList TranslationFolders()
{
    const QDir program(QCoreApplication::applicationDirPath());
    // Install stops at the first folder that loads, so the one beside the program wins.
    return { program.filePath(QStringLiteral("translations")),
        QDir::cleanPath(program.filePath(QStringLiteral(SKYLOOM_TRANSLATIONS_FROM_BIN))) };
}
