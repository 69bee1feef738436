#pragma once

#include "cmdtarget.h"
#include "view.h"

#include <QCoreApplication>
#include <QString>
#include <QUndoStack>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class CArchive;
class CDocument;
class CMDIChildWnd;
class CMultiDocTemplate;
class CView;
class QTimer;

// Keeps a copy of every modified document where it outlives a crash of the
// editor. The application installs one with CDocument::SetRecovery.
class CDocumentRecovery
{
public:
    virtual ~CDocumentRecovery() = default;
    // How long after its last change a modified document is copied.
    virtual int GetAutosaveDelay() const = 0;
    virtual void SaveRecoveryData(const CDocument* pDoc, std::span<const std::uint8_t> bytes) = 0;
    // The document was saved, closed, or taken back to its saved state.
    virtual void RemoveRecoveryData(const CDocument* pDoc) = 0;
};

// The data of one file and the views that show it. New, Open, Save, Save As
// and Close behave the same for every kind of document; a document class
// adds its data and overrides Serialize. The file is watched while open: a
// change by another program is told, and a save over one asks first.
class CDocument : public CCmdTarget
{
    Q_DECLARE_TR_FUNCTIONS(CDocument)

public:
    CDocument();
    ~CDocument() override;

    const QString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const QString& strTitle);
    // What the document's windows are titled: the title, unless a document
    // says more about what it shows.
    virtual QString GetWindowTitle() const { return m_strTitle; }
    // Empty until the document is opened or saved.
    const QString& GetPathName() const { return m_strPathName; }
    // Also titles the document with the file's name; bAddToMRU puts the file
    // at the top of the application's recent files.
    virtual void SetPathName(const QString& strPathName, bool bAddToMRU = true);

    // Modified while the history stands away from its clean state (the last
    // save, open or new).
    bool IsModified() const { return !m_undoStack.isClean(); }
    // False marks the current state of the history clean; true leaves no
    // state clean until the next save.
    virtual void SetModifiedFlag(bool bModified = true);

    // The document's history of changes. New and Open start it empty.
    QUndoStack* GetUndoStack() { return &m_undoStack; }

    // The template that made the document; nullptr for one made on its own.
    CMultiDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    void AddView(CView* pView);
    void RemoveView(CView* pView);
    const std::vector<CView*>& GetViews() const { return m_viewList; }
    // The frames that show the document, each once.
    std::vector<CMDIChildWnd*> GetFrames() const;
    // Tells every view but the sender.
    void UpdateAllViews(CView* pSender, const ViewUpdate& update = {});

    // A fresh document: no path, not modified.
    virtual bool OnNewDocument();
    // Reads the file through Serialize; on failure says why, once, and returns
    // false: the caller discards the document.
    virtual bool OnOpenDocument(const QString& strPathName);
    // Writes through Serialize into a new file that replaces the old one only
    // once it is complete. On failure says why, leaves the old file as it
    // was and keeps the modified flag. Over the document's own file changed
    // by another program since it was read or saved here, asks first.
    virtual bool OnSaveDocument(const QString& strPathName);
    // Destroys the frames, then the document itself if m_bAutoDelete is set.
    virtual void OnCloseDocument();
    virtual void DeleteContents() { }
    // Takes the data of a copy an editor left behind when it ended without
    // closing the document: the document becomes strPathName's (none for an
    // untitled one), modified, with an empty history. pReadBytes is the file
    // as that editor last read or wrote it, where known: a later save asks
    // if the file no longer holds them. Unknown, what the file holds now
    // counts. On failure says why and leaves the document as it was.
    bool OnRecoverDocument(const QString& strCopyPath, const QString& strPathName,
        const std::vector<std::uint8_t>* pReadBytes = nullptr);
    // The file's bytes as the document last read or wrote them under its
    // name; nullptr when it has done neither.
    const std::vector<std::uint8_t>* GetReadBytes() const { return m_disk ? &m_disk->bytes : nullptr; }
    // After the data was read again from a file: every frame shows it anew.
    virtual void OnReloaded();

    // Asks whether to save a modified document. False when the user cancels
    // or the save fails: whatever was about to close stays open.
    virtual bool SaveModified();
    virtual bool CanCloseFrame(CMDIChildWnd* pFrame);
    // Saves under strPathName, or under a name asked for when it is empty;
    // bReplace makes the new name the document's.
    bool DoSave(const QString& strPathName, bool bReplace = true);
    // Save, or Save As for a document that has no file yet.
    bool DoFileSave();

    void OnFileClose();
    void OnFileSave();
    void OnFileSaveAs();

    // A document made by a template closes when its last view goes; a command
    // that rebuilds views switches this off meanwhile.
    bool m_bAutoDelete = true;

    // Reads a model file and hands it to read as an archive; the cause of a
    // failure, or "" on success. What is no regular file, or longer than any
    // model, is refused unread.
    static QString ReadFile(const QString& strPathName, const std::function<void(CArchive&)>& read);

    // nullptr: no copies are kept. The caller keeps ownership.
    static void SetRecovery(CDocumentRecovery* pRecovery);
    static CDocumentRecovery* GetRecovery();
    // Copies a modified document now rather than after the delay.
    void AutoSave();

protected:
    const CCommandMap* GetCommandMap() const override;
    virtual void ReportSaveLoadException(const QString& strPathName, const QString& strCause, bool bSaving);
    void UpdateFrameTitles();

private:
    friend class CMultiDocTemplate;
    struct FileWatch;

    // What a file holds: its bytes, or why it cannot be read (missing or
    // otherwise).
    struct DiskContent
    {
        std::vector<std::uint8_t> bytes;
        bool bReadable = true;
        bool bMissing = false;
        QString strCause;
        bool operator==(const DiskContent& other) const
        {
            return bReadable == other.bReadable && bMissing == other.bMissing && bytes == other.bytes;
        }
    };
    static DiskContent ReadDiskContent(const QString& strPathName);
    void RecordDiskIo(const QString& strPathName, std::vector<std::uint8_t> bytes);
    // Reads a model file over the document's data, which is put back should
    // the read fail; the failure is reported.
    bool LoadKeeping(const QString& strPathName, std::vector<std::uint8_t>& bytes);
    // False when the file changed since it was read or saved here and the
    // user would rather not write over it.
    bool ConfirmOverwrite(const QString& strPathName);
    void ScheduleDiskCheck();
    void CheckDisk();
    bool ReloadFromDisk();
    void OnHistoryChanged();

    QString m_strTitle;
    QString m_strPathName;
    QUndoStack m_undoStack;
    CMultiDocTemplate* m_pDocTemplate = nullptr;
    std::vector<CView*> m_viewList;

    // The file as the document last read or wrote it: the baseline of a
    // save over it. m_lastIo is the last read or write under any name; it
    // becomes the baseline when the document takes that name.
    std::optional<DiskContent> m_disk;
    QString m_strLastIoPath;
    std::optional<DiskContent> m_lastIo;
    // What the user last knew the file to hold, so that a change is told
    // once, however many times it is seen.
    std::optional<DiskContent> m_seen;
    bool m_bCheckingDisk = false;
    // A burst of changes to the file is looked at once, when it settles.
    std::unique_ptr<QTimer> m_pDiskTimer;
    std::unique_ptr<QTimer> m_pAutosaveTimer;
    // Since when changes wait for their copy: a steady stream of them must
    // not put it off for ever.
    std::chrono::steady_clock::time_point m_autosaveWaitingSince;
};
