#include "splitterframe.h"

#include "skyloomlist.h"

#include <QIcon>

CSplitterFrame::CSplitterFrame(QWidget* pParent)
    : CMDIChildWnd(pParent)
{
    setWindowIcon(QIcon(QStringLiteral(":/icons/document.svg")));
}

CSplitterFrame::~CSplitterFrame() = default;

bool CSplitterFrame::OnCreateClient(CCreateContext* pContext)
{
    if (!pContext || !m_wndSplitter.CreateStatic(this, 1, 2))
        return false;
    if (!m_wndSplitter.CreateView(0, 0, pContext->m_pNewViewClass, QSize(150, 150), pContext))
        return false;
    if (!m_wndSplitter.CreateView(0, 1, RuntimeClass<CSkyloomList>(), QSize(400, 0), pContext))
        return false;
    SetActiveView(m_wndSplitter.GetPane(0, 1), true);
    return true;
}
