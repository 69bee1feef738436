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
    // A tree control shows its items whole and scrolls sideways when the
    // pane is narrower than they are, rather than cutting their names short.
    setTextElideMode(Qt::ElideNone);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

CTreeView::~CTreeView() = default;
