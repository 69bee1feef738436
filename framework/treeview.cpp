#include "treeview.h"

#include <QHeaderView>

CTreeView::CTreeView(QWidget* pParent)
    : QTreeWidget(pParent)
    , CView(this)
{
    setColumnCount(1);
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

CTreeView::~CTreeView() = default;
