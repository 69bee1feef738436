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

QString CRecentFileList::GetDisplayName(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_files.size())
        return QString();
    // A '&' of the path is shown, not taken as the mnemonic.
    QString strPath = QDir::toNativeSeparators(m_files.at(nIndex));
    strPath.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QStringLiteral("&%1 %2").arg(nIndex + 1).arg(strPath);
}

void CRecentFileList::ReadList(QSettings& settings)
{
    m_files.clear();
    settings.beginGroup(m_strSection);
    for (int i = 0; i < m_nSize; ++i) {
        const QString strFile = settings.value(m_strEntryFormat.arg(i + 1)).toString();
        if (!strFile.isEmpty() && !m_files.contains(strFile))
            m_files.append(strFile);
    }
    settings.endGroup();
}

void CRecentFileList::WriteList(QSettings& settings) const
{
    settings.beginGroup(m_strSection);
    settings.remove(QString());
    for (int i = 0; i < m_files.size(); ++i)
        settings.setValue(m_strEntryFormat.arg(i + 1), m_files.at(i));
    settings.endGroup();
}
