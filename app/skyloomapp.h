#pragma once

#include "winapp.h"

#include <QStringList>

#include <memory>

class CDataRecoveryHandler;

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

    // Files to open at start-up, each as File > Open opens it.
    QStringList m_filesToOpen;
    // With --compare, the one file of m_filesToOpen is compared with this.
    QString m_strCompareWith;

    // Copies of the modified documents, kept against a crash.
    std::unique_ptr<CDataRecoveryHandler> m_pDataRecoveryHandler;

protected:
    const CCommandMap* GetCommandMap() const override;
};
