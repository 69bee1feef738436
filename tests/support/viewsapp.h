#pragma once

// The test application with the document's real views: the section tree on
// the left and the parameter list on the right, in the test's split frame.

#include "resource.h"
#include "skyloomdoc.h"
#include "skyloomlist.h"
#include "skyloomview.h"
#include "testapp.h"

namespace viewsapp {

class CViewsFrame : public testapp::CTestSplitFrame
{
public:
    CViewsFrame() { m_listViewClass = RuntimeClass<CSkyloomList>(); }

    CSkyloomView* Tree() const { return dynamic_cast<CSkyloomView*>(m_wndSplitter.GetPane(0, 0)); }
    CSkyloomList* List() const { return dynamic_cast<CSkyloomList*>(m_wndSplitter.GetPane(0, 1)); }
};

class CViewsApp : public testapp::CTestApp
{
public:
    CViewsApp()
        : CTestApp(RuntimeClass<CSkyloomDoc>(), RuntimeClass<CViewsFrame>(), RuntimeClass<CSkyloomView>())
    {
    }

    bool InitInstance() override
    {
        if (!CTestApp::InitInstance())
            return false;
        MainFrame()->CommandAction(ID_VIEW_MODIFY);
        MainFrame()->CommandAction(ID_VIEW_ADVANCE_MODE);
        return true;
    }

    CSkyloomDoc* NewDocument()
    {
        MainFrame()->ExecuteCommand(ID_FILE_NEW);
        return dynamic_cast<CSkyloomDoc*>(MainFrame()->GetActiveDocument());
    }
};

inline CViewsFrame* FrameOf(CDocument* pDoc)
{
    const std::vector<CMDIChildWnd*> frames = pDoc->GetFrames();
    return frames.empty() ? nullptr : dynamic_cast<CViewsFrame*>(frames.front());
}

} // namespace viewsapp
