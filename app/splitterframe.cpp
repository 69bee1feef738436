#include "splitterframe.h"

#include "appresource.h"
#include "imagefileicon.h"
#include "mdiframewnd.h"
#include "resource.h"
#include "skyloomlist.h"
#include "skyloomview.h"
#include "stringtable.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>

#include <QIcon>

#include <algorithm>

namespace {

// The system menu's items as Qt names them, and their prompts.
struct SystemItemPrompt
{
    const char* pszText;
    int nPromptID;
};

constexpr SystemItemPrompt kSystemItemPrompts[] = {
    { "&Restore", AFX_IDS_SCRESTORE },
    { "&Move", AFX_IDS_SCMOVE },
    { "&Size", AFX_IDS_SCSIZE },
    { "Mi&nimize", AFX_IDS_SCMINIMIZE },
    { "Ma&ximize", AFX_IDS_SCMAXIMIZE },
    { "&Close", AFX_IDS_SCCLOSE },
};

// Qt's own translations rename the items; Qt has kept their texts under
// either context.
bool IsSystemItem(const QAction* pAction, const char* pszText)
{
    const QString strText = pAction->text();
    return strText == QCoreApplication::translate("QMdiSubWindow", pszText)
        || strText == QCoreApplication::translate("QObject", pszText);
}

// One icon for every document window: a new one each time would read the
// images again and leave its own pixmaps in Qt's cache after the window
// closes. Drawn from document.svg at the build, at the small and large icon
// sizes; it goes with the application, before Qt's pixmaps do.
const QIcon& DocumentIcon()
{
    static QIcon* s_pIcon = nullptr;
    if (!s_pIcon) {
        s_pIcon = new QIcon(RenderedIcon(QStringLiteral("document"), { 16, 32, 64 }));
        qAddPostRoutine([] {
            delete s_pIcon;
            s_pIcon = nullptr;
        });
    }
    return *s_pIcon;
}

} // namespace

CSplitterFrame::CSplitterFrame(QWidget* pParent)
    : CMDIChildWnd(pParent)
{
    setWindowIcon(DocumentIcon());
    if (QMenu* pMenu = systemMenu()) {
        for (QAction* pAction : pMenu->actions()) {
            for (const SystemItemPrompt& item : kSystemItemPrompts) {
                if (IsSystemItem(pAction, item.pszText))
                    pAction->setStatusTip(LoadString(item.nPromptID));
            }
        }
        // The menu is a window of its own, where Qt stops a prompt on its way up.
        pMenu->installEventFilter(this);
    }
}

bool CSplitterFrame::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() == QEvent::StatusTip && pWatched == systemMenu()) {
        if (CMDIFrameWnd* pMainFrame = GetMDIFrame())
            return QCoreApplication::sendEvent(pMainFrame, pEvent);
    }
    return CMDIChildWnd::eventFilter(pWatched, pEvent);
}

CSplitterFrame::~CSplitterFrame() = default;

bool CSplitterFrame::OnCmdMsg(int nID, CCmdUI* pCmdUI)
{
    if (CMDIChildWnd::OnCmdMsg(nID, pCmdUI))
        return true;
    if (nID < ID_VIEW_NEXT_DIFFERENCE || nID > ID_VIEW_TAKE_OTHER_SECTION)
        return false;
    auto* pList = dynamic_cast<CSkyloomList*>(m_wndSplitter.GetPane(0, 1));
    return pList && pList != GetActiveView() && pList->OnCmdMsg(nID, pCmdUI);
}

bool CSplitterFrame::OnCreateClient(CCreateContext* pContext)
{
    if (!pContext || !m_wndSplitter.CreateStatic(this, 1, 2))
        return false;
    if (!m_wndSplitter.CreateView(0, 0, pContext->m_pNewViewClass, QSize(150, 150), pContext))
        return false;
    if (!m_wndSplitter.CreateView(0, 1, RuntimeClass<CSkyloomList>(), QSize(400, 0), pContext))
        return false;
    m_wndSplitter.setAccessibleName(tr("Sections and parameters"));
    // The tree shows every section name with its count uncut.
    if (auto* pTree = dynamic_cast<CSkyloomView*>(m_wndSplitter.GetPane(0, 0)))
        m_wndSplitter.setSizes({ std::max(150, pTree->FittingWidth()), 400 });
    // The tree first: it tells where the differences and errors lie.
    SetActiveView(m_wndSplitter.GetPane(0, 0), true);
    return true;
}
