#include "treeview.h"

#include "itemtextdelegate.h"

#include <QHeaderView>
#include <QKeyEvent>

CTreeView::CTreeView(QWidget* pParent)
    : QTreeWidget(pParent)
    , CView(this)
{
    setColumnCount(1);
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new CItemTextDelegate(this));
    // A tree control shows its items whole and scrolls sideways when the
    // pane is narrower than they are, rather than cutting their names short.
    setTextElideMode(Qt::ElideNone);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The commands of the current item follow it.
    connect(this, &QTreeWidget::currentItemChanged, GetCmdUINotifier(), &CCmdUINotifier::changed);
}

CTreeView::~CTreeView() = default;

void CTreeView::keyPressEvent(QKeyEvent* pEvent)
{
    // Copying belongs to the Copy command on the route; the item view's own
    // copy of the current text would go round it.
    if (pEvent->matches(QKeySequence::Copy)) {
        pEvent->ignore();
        return;
    }
    QTreeWidget::keyPressEvent(pEvent);
}
