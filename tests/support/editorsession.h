#pragma once

// One editor for each test function, as a user starts it: a first run's
// profile, the shown units as stored, strict prompts, and a folder of its
// own for the model files the test writes. Prepare or start it in init() and
// stop it in cleanup(); make the session a member of the test object, so that
// its profile is private before any QSettings.

#include "aircraftmodel.h"
#include "editordriver.h"
#include "modelfixtures.h"
#include "prompt.h"
#include "shownunits.h"
#include "skyloomapp.h"
#include "testapp.h"

#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

namespace driver {

// What a start finds on its command line: the model files to open, and the
// file the first of them is compared with.
struct CommandLineFiles
{
    QStringList files {};
    QString strCompareWith {};
};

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

    // The editor as started with the command line given, its main frame at the
    // size given (the frame's own when empty), active.
    bool Start(QSize size = {}, const CommandLineFiles& commandLine = {})
    {
        return Start(std::make_unique<CSkyloomApp>(), size, commandLine);
    }

    // The same with the editor the test made, of a class of its own.
    bool Start(std::unique_ptr<CSkyloomApp> pApp, QSize size = {}, const CommandLineFiles& commandLine = {})
    {
        if (!m_pDir && !Prepare())
            return false;
        m_pApp = std::move(pApp);
        m_pApp->m_filesToOpen = commandLine.files;
        m_pApp->m_strCompareWith = commandLine.strCompareWith;
        if (!m_pApp->InitInstance() || !MainFrame())
            return false;
        // The units outlive the editor in a test program; read them again
        // from the profile the editor has just named.
        CShownUnits::Instance().Load();
        if (!size.isEmpty())
            MainFrame()->resize(size);
        MainFrame()->activateWindow();
        return QTest::qWaitForWindowActive(MainFrame());
    }

    // The editor closed as a user closes it; the profile and the folder stay
    // for the next start.
    void Exit()
    {
        CloseMenus();
        if (m_pApp)
            m_pApp->ExitInstance();
        m_pApp.reset();
    }

    // All of it undone. Returns the prompts the test did not take, those the
    // editor showed while it closed among them.
    std::vector<CPromptSeam::Prompt> Stop()
    {
        CShownUnits::Instance().Set({});
        Exit();
        std::vector<CPromptSeam::Prompt> left = CPromptSeam::TakePrompts();
        CPromptSeam::Reset();
        m_pDir.reset();
        return left;
    }

    CSkyloomApp& App() const { return *m_pApp; }

    // A model file in the session's folder: a new model as change leaves it.
    QString WriteModel(const QString& strName, const std::function<void(CAircraftModel&)>& change) const
    {
        CAircraftModel model;
        change(model);
        QString strPath = m_pDir->filePath(strName);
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
