#pragma once

#include "document.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class CMultiDocTemplate;
class QLockFile;

// Copies of modified documents under the user's state folder, so that a
// crash or a kill loses no more than the last few seconds of work, and the
// offer at the next start to recover what an editor left behind. Each copy
// is the model's bytes and, beside it, the path of the file it belongs to
// and that file's bytes as the editor had read or written them;
// a lock file per editor tells the copies of a running editor from those of
// one that is gone.
class CDataRecoveryHandler : public CDocumentRecovery
{
    Q_DECLARE_TR_FUNCTIONS(CDataRecoveryHandler)

public:
    // A copy left by an editor that is no longer running.
    struct CLeftCopy
    {
        QString strCopyPath;
        QString strPathPath;
        // The file the copy belongs to; empty for an untitled document.
        QString strPathName;
        QDateTime lastModified;
        QString strReadPath;
        // The file as the editor had read or written it, where known.
        std::optional<std::vector<std::uint8_t>> readBytes;
    };

    // strFolder is made, owner-only, when the first copy is written.
    explicit CDataRecoveryHandler(const QString& strFolder = DefaultFolder());
    // Removes this editor's copies and its lock: what is still open now is
    // closed by the user's choice.
    ~CDataRecoveryHandler() override;

    // skyloom under $XDG_STATE_HOME, or else under ~/.local/state
    // (~/.qttest/state in the test mode of QStandardPaths).
    static QString DefaultFolder();
    const QString& GetFolder() const { return m_strFolder; }

    int GetAutosaveDelay() const override { return m_nAutosaveDelay; }
    void SetAutosaveDelay(int nMilliseconds) { m_nAutosaveDelay = nMilliseconds; }
    void SaveRecoveryData(const CDocument* pDoc, std::span<const std::uint8_t> bytes) override;
    void RemoveRecoveryData(const CDocument* pDoc) override;
    // The copy kept of the document, or "" when there is none.
    QString GetCopyPath(const CDocument* pDoc) const;

    // The copies of editors that are gone, oldest first.
    std::vector<CLeftCopy> FindLeftCopies() const;
    // Asks of each copy left behind whether to recover it. A recovered one
    // opens as a modified document of its file, and this editor keeps the
    // copy from then on; a declined one is deleted.
    void OfferRecovery(CMultiDocTemplate* pTemplate);

private:
    // The folder and this editor's lock, before its first copy.
    bool Prepare();
    // pHeld keeps the locks of the editors that are gone.
    std::vector<CLeftCopy> FindLeftCopies(std::vector<std::unique_ptr<QLockFile>>* pHeld) const;
    void Warn(const QString& strCause);

    struct CCopy
    {
        QString strBase;
        QString strPathName;
        bool bPathWritten = false;
        std::optional<std::vector<std::uint8_t>> readBytes;
        bool bReadWritten = false;
    };

    QString m_strFolder;
    QString m_strId;
    std::unique_ptr<QLockFile> m_pLock;
    std::map<const CDocument*, CCopy> m_copies;
    int m_nNextCopy = 1;
    int m_nAutosaveDelay = 3000;
    bool m_bWarned = false;
};
