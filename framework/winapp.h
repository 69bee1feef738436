#pragma once

#include "cmdtarget.h"
#include "mdiframewnd.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class CDocument;
class CMultiDocTemplate;
class CRecentFileList;
class QPrinter;
class QTimer;

// The application object: its document templates, its main window, the
// profile with the recent files, and the commands that need no document.
// One exists at a time, made after the QApplication; AfxGetApp finds it.
// A derived class maps ID_FILE_NEW, ID_FILE_OPEN and ID_FILE_PRINT_SETUP to
// OnFileNew, OnFileOpen and OnFilePrintSetup in its own table; Exit and the
// recent files are handled here.
class CWinApp : public CCmdTarget
{
    Q_DECLARE_TR_FUNCTIONS(CWinApp)

public:
    explicit CWinApp(const QString& strAppName = QString());
    ~CWinApp() override;

    // Start-up; false ends the program.
    virtual bool InitInstance();
    // Writes the profile if it changed; the result is the program's exit code.
    virtual int ExitInstance();
    // InitInstance, the event loop, ExitInstance.
    int Run();

    // The profile lives under this organisation and strProfileName (the
    // application's name when empty).
    void SetRegistryKey(const QString& strRegistryKey, const QString& strProfileName = QString());
    // On the first start under the present profile, reads the one an earlier
    // version kept under strOldKey and strOldName once and copies it over; the
    // old one is left as it was. Call before LoadStdProfileSettings.
    void CarryOverProfile(const QString& strOldKey, const QString& strOldName);
    // One value of the profile; the profile is read and written at each call.
    int GetProfileInt(const QString& strSection, const QString& strEntry, int nDefault) const;
    void WriteProfileInt(const QString& strSection, const QString& strEntry, int nValue);
    // Where the profile lives, for settings kept beside the recent files.
    QString ProfileOrganization() const;
    QString ProfileName() const;
    // Reads the recent-file list of nMaxMRU entries from the profile.
    void LoadStdProfileSettings(int nMaxMRU = 4);
    void SaveStdProfileSettings();

    // Takes ownership.
    void AddDocTemplate(CMultiDocTemplate* pTemplate);
    std::vector<CMultiDocTemplate*> GetDocTemplates() const;

    // Opens the file in a new document, or activates the window of the
    // document that already has it open. nullptr when it failed.
    virtual CDocument* OpenDocumentFile(const QString& strFileName);
    void AddToRecentFileList(const QString& strPathName);
    const CRecentFileList* GetRecentFileList() const { return m_pRecentFileList.get(); }

    // Asks to save each modified document before the application ends; false
    // calls the end off.
    virtual bool SaveAllModified();
    void CloseAllDocuments();

    // The printer every print job and the print setup share.
    QPrinter& GetPrinter();

    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnAppExit();
    void OnOpenRecentFile(int nID);
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);

    // An exception escaped the handler of one event and ended it: tells the
    // user what failed (strWhat, empty when it is not known) and why. The
    // documents are left as they are, and the event loop goes on.
    virtual void ProcessWndProcException(const QString& strWhat, const QString& strCause);

    // Message box captions and the profile's name.
    QString m_strAppName;
    // Owned: deleted with the application object.
    QPointer<CMDIFrameWnd> m_pMainWnd;

protected:
    const CCommandMap* GetCommandMap() const override;

private:
    QString m_strRegistryKey;
    QString m_strProfileName;
    std::vector<std::unique_ptr<CMultiDocTemplate>> m_templates;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;
    // A changed recent-file list is written from the event loop, once for a
    // burst of changes, and at the latest at exit.
    void SaveRecentFilesLater();
    std::unique_ptr<QTimer> m_pProfileTimer;
    bool m_bProfileChanged = false;
    std::unique_ptr<QPrinter> m_pPrinter;
    // A failure while its message is up is not told again in a second box.
    bool m_bReportingFailure = false;
};

// The QApplication of a program with a CWinApp. Every event is dispatched
// through it, so an exception escaping a handler (bad_alloc among them) ends
// that event alone, and the CWinApp reports it.
class CWinApplication : public QApplication
{
public:
    CWinApplication(int& argc, char** argv);
    bool notify(QObject* pReceiver, QEvent* pEvent) override;
};

CWinApp* AfxGetApp();
// The application's main window; nullptr before there is one.
CMDIFrameWnd* AfxGetMainWnd();
