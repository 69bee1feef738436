/*
 * Ties a widget to its document and frame, and supplies default behaviour for updating, printing
 * and switching panes. The frame, the splitter and the view around a widget are found by walking
 * the widget parents at each call, so they follow a widget that is moved. OnFilePrint drives a
 * print job through the virtual steps, which share one CPrintInfo that lasts for the job.
 */
#include "view.h"

#include "commandids.h"
#include "document.h"
#include "mdichildwnd.h"
#include "mdiframewnd.h"
#include "prompt.h"
#include "splitterwnd.h"
#include "winapp.h"

#include <QPageRanges>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

#include <optional>

CView::CView(QWidget* pWidget)
    : m_pWidget(pWidget)
{
}

CView::~CView()
{
    // Unregisters here so that the document keeps no pointer to a destroyed view.
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

const CCommandMap* CView::GetCommandMap() const
{
    static const CCommandMap map(CCmdTarget::GetCommandMap(),
        {
            OnCommandRange(ID_NEXT_PANE, ID_PREV_PANE, &CView::OnNextPaneCmd, &CView::OnUpdateNextPaneMenu),
        });
    return &map;
}

CView* CView::FromWidget(QWidget* pWidget)
{
    for (; pWidget; pWidget = pWidget->parentWidget()) {
        if (auto* pView = dynamic_cast<CView*>(pWidget))
            return pView;
    }
    return nullptr;
}

CMDIChildWnd* CView::GetParentFrame() const
{
    for (QWidget* pParent = m_pWidget->parentWidget(); pParent; pParent = pParent->parentWidget()) {
        if (auto* pFrame = qobject_cast<CMDIChildWnd*>(pParent))
            return pFrame;
    }
    return nullptr;
}

QString CView::GetMessageText() const
{
    return {};
}

void CView::MessageTextChanged() const
{
    CMDIChildWnd* pFrame = GetParentFrame();
    if (CMDIFrameWnd* pMainFrame = pFrame ? pFrame->GetMDIFrame() : nullptr)
        pMainFrame->OnMessageTextChanged();
}

CSplitterWnd* CView::GetParentSplitter() const
{
    // Looks at the direct parent only: a view nested deeper inside a pane has no splitter by this
    // test.
    return qobject_cast<CSplitterWnd*>(m_pWidget->parentWidget());
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, {});
}

void CView::OnUpdate(CView*, const ViewUpdate&)
{
    m_pWidget->update();
}

void CView::OnDraw(QPainter*)
{
}

void CView::OnFilePrint()
{
    CWinApp* pApp = AfxGetApp();
    // Declared before the painter, so it is destroyed after it; a printer has to outlive the
    // painter working on it.
    std::optional<QPrinter> ownPrinter; // for a view used without an application object
    CPrintInfo info;
    info.m_pPrinter = pApp ? &pApp->GetPrinter() : &ownPrinter.emplace();
    if (!OnPreparePrinting(&info))
        return;

    QPainter painter;
    if (!painter.begin(info.m_pPrinter)) {
        AfxMessageBox(tr("The printer could not be started."), MB_OK | MB_ICONERROR);
        return;
    }
    // Comes before the loop, which reads the page limits and m_bContinuePrinting anew on each
    // turn, so an override can still set the last page here, and OnPrint can end the job early.
    OnBeginPrinting(&painter, &info);
    // The pages the dialog chose, every page when it chose none.
    const QPageRanges ranges = info.m_pPrinter->pageRanges();
    bool bFirst = true;
    for (int nPage = info.m_nMinPage; nPage <= info.m_nMaxPage && info.m_bContinuePrinting; ++nPage) {
        if (!ranges.isEmpty() && !ranges.contains(nPage))
            continue;
        // A started painter is already on its first page. With pages 2 and 4 chosen out of 1 to 5,
        // this runs once, before page 4; a call before page 2 would put out a blank sheet.
        if (!bFirst)
            info.m_pPrinter->newPage();
        bFirst = false;
        info.m_nCurPage = nPage;
        info.m_rectDraw = painter.window();
        OnPrint(&painter, &info);
    }
    OnEndPrinting(&painter, &info);
    painter.end();
}

// An override that knows its page count sets the limits in pInfo before it calls
// DoPreparePrinting, which hands them to the dialog. Left alone, they give the single page 1.
bool CView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

bool CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    QPrintDialog dialog(pInfo->m_pPrinter, AfxGetMainWnd());
    dialog.setMinMax(pInfo->m_nMinPage, pInfo->m_nMaxPage);
    return dialog.exec() == QDialog::Accepted;
}

void CView::OnBeginPrinting(QPainter*, CPrintInfo*)
{
}

// Draws the same content for whatever page is asked; a view with several pages overrides this and
// reads m_nCurPage.
void CView::OnPrint(QPainter* pDC, CPrintInfo*)
{
    OnDraw(pDC);
}

void CView::OnEndPrinting(QPainter*, CPrintInfo*)
{
}

void CView::OnNextPaneCmd(int nID)
{
    if (CSplitterWnd* pSplitter = GetParentSplitter())
        pSplitter->ActivateNext(nID == ID_PREV_PANE);
}

void CView::OnUpdateNextPaneMenu(CCmdUI* pCmdUI)
{
    const CSplitterWnd* pSplitter = GetParentSplitter();
    pCmdUI->Enable(pSplitter && pSplitter->GetPaneCount() > 1);
}

// Returns nullptr when there is no factory or it makes nothing. Without a context or a current
// document the view is still returned, attached to no document.
CView* CreateView(const ViewFactory& factory, QWidget* pParent, CCreateContext* pContext)
{
    if (!factory)
        return nullptr;
    CView* pView = factory(pParent);
    if (pView && pContext && pContext->m_pCurrentDoc)
        pContext->m_pCurrentDoc->AddView(pView);
    return pView;
}
