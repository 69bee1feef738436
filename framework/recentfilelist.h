#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class QSettings;

// The most recently opened or saved files, most recent first, as the File
// menu lists them and the profile keeps them.
class CRecentFileList
{
    Q_DECLARE_TR_FUNCTIONS(CRecentFileList)

public:
    explicit CRecentFileList(int nSize, QString strSection = QStringLiteral("Recent File List"),
        QString strEntryFormat = QStringLiteral("File%1"));

    // How many entries the list keeps, and how many it holds.
    int GetSize() const { return m_nSize; }
    int GetCount() const { return static_cast<int>(m_files.size()); }
    const QString& operator[](int nIndex) const { return m_files.at(nIndex); }

    // Puts the file first, dropping an older entry of it and the oldest
    // entry beyond the size. True when the list changed.
    bool Add(const QString& strPathName);
    void Remove(int nIndex);

    // The menu text of an entry, "&1 " and the path as short as a desktop's
    // recent list shows it: the name alone for a file in strCurDir, "~" for
    // strHome, and the folders shortened in the middle beyond
    // GetMaxDisplayLength() characters. The file name always stays whole, and
    // a '&' in the path shows as itself.
    QString GetDisplayName(int nIndex, const QString& strCurDir, const QString& strHome) const;
    // The same, from the current folder and the user's home.
    QString GetDisplayName(int nIndex) const;
    int GetMaxDisplayLength() const { return m_nMaxDisplayLength; }
    void SetMaxDisplayLength(int nLength) { m_nMaxDisplayLength = nLength; }

    void ReadList(QSettings& settings);
    void WriteList(QSettings& settings) const;

private:
    int m_nSize;
    int m_nMaxDisplayLength = 40;
    QString m_strSection;
    QString m_strEntryFormat;
    QStringList m_files;
};
