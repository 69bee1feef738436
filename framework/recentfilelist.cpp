/*
 * Keeps a bounded list of file paths, newest at the front, and turns its entries into menu text.
 * Add and ReadList fill the list without repeats; WriteList stores it under keys numbered from 1,
 * the order ReadList takes them in. Nothing here saves by itself, so a caller has to write the
 * list after Add or Remove changed it.
 */
#include "recentfilelist.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

CRecentFileList::CRecentFileList(int nSize, QString strSection, QString strEntryFormat)
    : m_nSize(std::max(nSize, 0))
    , m_strSection(std::move(strSection))
    , m_strEntryFormat(std::move(strEntryFormat))
{
}

bool CRecentFileList::Add(const QString& strPathName)
{
    if (strPathName.isEmpty() || m_nSize == 0)
        return false;
    // The absolute form lets a relative and a full name of one file match; a relative one is
    // resolved against the current folder.
    const QString strFile = QFileInfo(strPathName).absoluteFilePath();
    if (!m_files.isEmpty() && m_files.front() == strFile)
        return false;
    m_files.removeAll(strFile);
    m_files.prepend(strFile);
    while (m_files.size() > m_nSize)
        m_files.removeLast();
    return true;
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex >= 0 && nIndex < m_files.size())
        m_files.removeAt(nIndex);
}

namespace {

bool IsInside(const QString& strPath, const QString& strFolder)
{
    if (strFolder.isEmpty() || strFolder == QStringLiteral("/"))
        return false;
    // The '/' after the prefix keeps "/srv/ab" from counting as inside "/srv/a". The size test
    // comes first so that the index stays in range.
    return strPath.startsWith(strFolder) && strPath.size() > strFolder.size()
        && strPath[strFolder.size()] == u'/';
}

// The folders of strFolder ("/srv/models/prop", "~/models") cut out from the
// middle until the whole is at most nMax characters: the first folder and as
// many of the last ones as fit stay, "…" stands for the rest.
QString ShortenFolders(const QString& strFolder, const QString& strName, int nMax)
{
    QString strWhole = strFolder.endsWith(u'/') ? strFolder + strName : strFolder + u'/' + strName;
    if (strWhole.size() <= nMax)
        return strWhole;
    const QStringList parts = strFolder.split(u'/');
    // parts[0] is "" for the root, "~" for the home folder.
    const QString strHead = parts.size() > 1 && parts[0].isEmpty() ? u'/' + parts[1] : parts[0];
    const qsizetype nFirstTail = parts.size() > 1 && parts[0].isEmpty() ? 2 : 1;
    const QString strEllipsis = QStringLiteral("\u2026");
    // Starts one past the first tail folder, as "…" has to replace at least one.
    // "/srv/models/prop" with "a.slm" is 22 characters; for nMax 20, nFirst 3 gives
    // "/srv/…/prop/a.slm", 17 characters, and for nMax 15, nFirst 4 gives "/srv/…/a.slm".
    for (qsizetype nFirst = nFirstTail + 1; nFirst <= parts.size(); ++nFirst) {
        QStringList kept { strHead, strEllipsis };
        kept += parts.mid(nFirst);
        kept += strName;
        QString strShort = kept.join(u'/');
        if (strShort.size() <= nMax)
            return strShort;
    }
    // May still exceed nMax, since the name is not cut.
    return strEllipsis + u'/' + strName;
}

} // namespace

QString CRecentFileList::GetDisplayName(int nIndex, const QString& strCurDir, const QString& strHome) const
{
    if (nIndex < 0 || nIndex >= m_files.size())
        return QString();
    const QFileInfo file(m_files.at(nIndex));
    const QString strName = file.fileName();
    QString strFolder = file.absolutePath();
    QString strShown;
    if (strFolder == QDir::cleanPath(strCurDir)) {
        strShown = strName;
    } else {
        const QString strCleanHome = QDir::cleanPath(strHome);
        if (strFolder == strCleanHome)
            strFolder = QStringLiteral("~");
        else if (IsInside(strFolder, strCleanHome))
            strFolder = u'~' + strFolder.mid(strCleanHome.size());
        strShown = ShortenFolders(strFolder, strName, m_nMaxDisplayLength);
    }
    // A '&' of the path is shown, not taken as the mnemonic.
    strShown = QDir::toNativeSeparators(strShown);
    strShown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // The path goes in last, so a "%1" within it is not taken for a placeholder.
    return QStringLiteral("&%1 %2").arg(nIndex + 1).arg(strShown);
}

QString CRecentFileList::GetDisplayName(int nIndex) const
{
    return GetDisplayName(nIndex, QDir::currentPath(), QDir::homePath());
}

void CRecentFileList::ReadList(QSettings& settings)
{
    m_files.clear();
    settings.beginGroup(m_strSection);
    for (int i = 0; i < m_nSize; ++i) {
        const QString strFile = settings.value(m_strEntryFormat.arg(i + 1)).toString();
        // Missing and repeated entries are skipped, which closes gaps in the numbering.
        if (!strFile.isEmpty() && !m_files.contains(strFile))
            m_files.append(strFile);
    }
    settings.endGroup();
}

void CRecentFileList::WriteList(QSettings& settings) const
{
    settings.beginGroup(m_strSection);
    // Clears the whole group first; otherwise a list that became shorter would leave its old
    // higher-numbered entries behind.
    settings.remove(QString());
    for (int i = 0; i < m_files.size(); ++i)
        settings.setValue(m_strEntryFormat.arg(i + 1), m_files.at(i));
    settings.endGroup();
}
