#pragma once

#include "mdichildwnd.h"
#include "splitterwnd.h"

// The window of one document: the section tree on the left, 150 pixels
// wide, and the parameter list on the right, which starts as the active view.
// Its system menu's items have their prompts in the status bar.
class CSplitterFrame : public CMDIChildWnd
{
    Q_OBJECT

public:
    explicit CSplitterFrame(QWidget* pParent = nullptr);
    ~CSplitterFrame() override;

    CSplitterWnd m_wndSplitter;

    // The compare commands work from the tree as well: they act on the list.
    bool OnCmdMsg(int nID, CCmdUI* pCmdUI) override;

protected:
    bool OnCreateClient(CCreateContext* pContext) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
};
