#pragma once

#include "cmdtarget.h"
#include "createcontext.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <vector>

class CDocument;
class CMDIChildWnd;

// One document type: how its documents, frames and first views are made,
// and its texts. Each New or Open makes a fresh document in a frame of its
// own; a document is never reused for another file.
class CMultiDocTemplate : public CCmdTarget
{
    Q_DECLARE_TR_FUNCTIONS(CMultiDocTemplate)

public:
    // Fields of the document string, by position.
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName,
    };

    // strDocStrings: the newline-separated fields, e.g.
    // "\nSkyloo\nSkyloo\nSkyloom Files (*.slm)\n.slm\n\nSkyloom.Document\nSkyloo Document".
    CMultiDocTemplate(const QString& strDocStrings, DocumentFactory documentFactory,
        FrameFactory frameFactory, ViewFactory viewFactory);
    ~CMultiDocTemplate() override;

    // Empty for a field the string does not have.
    QString GetDocString(DocStringIndex index) const;

    // A new document (empty path) or the file read into a new document,
    // shown in a new frame. nullptr when it failed; the reason was shown and
    // nothing of the attempt is left.
    CDocument* OpenDocumentFile(const QString& strPathName, bool bMakeVisible = true);

    CDocument* CreateNewDocument();
    CMDIChildWnd* CreateNewFrame(CDocument* pDoc);
    void InitialUpdateFrame(CMDIChildWnd* pFrame, CDocument* pDoc, bool bMakeVisible = true);
    // The base name and the next running number: Skyloo1, Skyloo2, …
    void SetDefaultTitle(CDocument* pDoc);

    const std::vector<CDocument*>& GetDocuments() const { return m_docList; }
    // The open document of that file, if any.
    CDocument* FindDocument(const QString& strPathName) const;
    void AddDocument(CDocument* pDoc);
    void RemoveDocument(CDocument* pDoc);

    bool SaveAllModified();
    void CloseAllDocuments();

private:
    QStringList m_docStrings;
    DocumentFactory m_documentFactory;
    FrameFactory m_frameFactory;
    ViewFactory m_viewFactory;
    std::vector<CDocument*> m_docList;
    int m_nUntitledCount = 0;
};
