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

    // The menu text of an entry: "&1 /models/a.slm".
    QString GetDisplayName(int nIndex) const;

    void ReadList(QSettings& settings);
    void WriteList(QSettings& settings) const;

private:
    int m_nSize;
    QString m_strSection;
    QString m_strEntryFormat;
    QStringList m_files;
};
