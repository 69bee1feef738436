#include "listview.h"

CListView::CListView(QWidget* pParent)
    : CListCtrl(pParent)
    , CView(this)
{
    // Commands such as Modify read the selection: their menu items and
    // toolbar buttons follow it, not only when a menu opens.
    connect(this, &QTreeWidget::itemSelectionChanged, GetCmdUINotifier(), &CCmdUINotifier::changed);
    connect(this, &QTreeWidget::currentItemChanged, GetCmdUINotifier(), &CCmdUINotifier::changed);
}

CListView::~CListView() = default;
