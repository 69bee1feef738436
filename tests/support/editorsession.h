#pragma once

// One editor for each test function, as a user starts it: a first run's
// profile, the shown units as stored, strict prompts, and a folder of its
// own for the model files the test writes. Start it in init() and stop it in
// cleanup(); make the session a member of the test object, so that its
// profile is private before any QSettings.

#include "aircraftmodel.h"
#include "editordriver.h"
#include "modelfixtures.h"
#include "prompt.h"
#include "shownunits.h"
#include "skyloomapp.h"
#include "testapp.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace driver {

class CEditorSession
{
public:
    // The folder first, so that models can be written before the editor starts.
    bool Prepare()
    {
        QStandardPaths::setTestModeEnabled(true);
        CPromptSeam::Reset();
        CPromptSeam::SetStrict(true);
        testapp::ClearProfile();
        m_pDir = std::make_unique<QTemporaryDir>();
        return m_pDir->isValid();
    }

    // The editor, its main frame at the size given (the frame's own when empty), active.
    bool Start(QSize size = {})
    {
        if (!m_pDir && !Prepare())
            return false;
        CShownUnits::Instance().Load();
        m_pApp = std::make_unique<CSkyloomApp>();
        if (!m_pApp->InitInstance())
            return false;
        if (!size.isEmpty())
            MainFrame()->resize(size);
        MainFrame()->activateWindow();
        return QTest::qWaitForWindowActive(MainFrame());
    }

    void Stop()
    {
        CShownUnits::Instance().Set({});
        CloseMenus();
        if (m_pApp)
            m_pApp->ExitInstance();
        m_pApp.reset();
        CPromptSeam::Reset();
        m_pDir.reset();
    }

    // A model file in the session's folder: a new model as change leaves it.
    QString WriteModel(const QString& strName, const std::function<void(CAircraftModel&)>& change) const
    {
        CAircraftModel model;
        change(model);
        const QString strPath = m_pDir->filePath(strName);
        if (!fixtures::WriteModelFile(strPath.toStdString(), model))
            qFatal("cannot write %s", qPrintable(strPath));
        return strPath;
    }

    QString FilePath(const QString& strName) const { return m_pDir->filePath(strName); }
    QString Folder() const { return m_pDir->path(); }

private:
    testapp::CPrivateProfile m_profile;
    std::unique_ptr<CSkyloomApp> m_pApp;
    std::unique_ptr<QTemporaryDir> m_pDir;
};

} // namespace driver
