#pragma once

#include "winapp.h"

#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <memory>

class CDataRecoveryHandler;
class CHelpWindow;

// The application: one document type (a model in a split window), the
// main frame, the recent files and the About box.
class CSkyloomApp : public CWinApp
{
    Q_DECLARE_TR_FUNCTIONS(CSkyloomApp)

public:
    CSkyloomApp();
    ~CSkyloomApp() override;

    // The grid kit, the profile, the template, then the main frame, shown,
    // with the files of the command line opened in it.
    bool InitInstance() override;
    void OnAppAbout();
    // Shows the user guide, or brings it forward when it is open.
    void OnHelpFinder();

    // Files another start of the editor handed over: each opens as File >
    // Open opens it, once no dialog is in the way, and the main window comes
    // forward. An empty list only brings the window forward.
    void OnFilesHandedOver(const QStringList& files);
    // Files handed over and still waiting, under the questions of the quit
    // among others, call the quit off: their start was told they open.
    bool SaveAllModified() override;

    // Files to open at start-up, each as File > Open opens it.
    QStringList m_filesToOpen;
    // With --compare, the one file of m_filesToOpen is compared with this.
    QString m_strCompareWith;

    // Copies of the modified documents, kept against a crash.
    std::unique_ptr<CDataRecoveryHandler> m_pDataRecoveryHandler;

protected:
    const CCommandMap* GetCommandMap() const override;

private:
    void OpenFilesHandedOver();
    void BringMainWindowForward();

    QStringList m_filesHandedOver;
    // Owned by the main frame, with which it goes.
    QPointer<CHelpWindow> m_pHelpWindow;
    // Opens them from the event loop, not inside the socket's handler.
    QTimer m_handOverTimer;
};
