#include "listview.h"

CListView::CListView(QWidget* pParent)
    : CListCtrl(pParent)
    , CView(this)
{
}

CListView::~CListView() = default;
