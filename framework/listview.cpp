#include "listview.h"

#include "mdichildwnd.h"
#include "mdiframewnd.h"

CListView::CListView(QWidget* pParent)
    : CListCtrl(pParent)
    , CView(this)
{
    // Commands such as Modify read the selection: their menu items and
    // toolbar buttons follow it at once, not only when a menu opens.
    const auto updateCommands = [this] {
        CMDIChildWnd* pFrame = GetParentFrame();
        if (CMDIFrameWnd* pMainFrame = pFrame ? pFrame->GetMDIFrame() : nullptr)
            pMainFrame->UpdateCommandUI();
    };
    connect(this, &QTreeWidget::itemSelectionChanged, this, updateCommands);
    connect(this, &QTreeWidget::currentItemChanged, this, updateCommands);
}

CListView::~CListView() = default;
