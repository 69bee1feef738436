#pragma once

#include "winapp.h"

// The application: one document type (a model in a split window), the
// main frame, the recent files and the About box.
class CSkyloomApp : public CWinApp
{
    Q_DECLARE_TR_FUNCTIONS(CSkyloomApp)

public:
    CSkyloomApp();
    ~CSkyloomApp() override;

    // The grid kit, the profile, the template, then the main frame, shown.
    bool InitInstance() override;
    void OnAppAbout();

protected:
    const CCommandMap* GetCommandMap() const override;
};
