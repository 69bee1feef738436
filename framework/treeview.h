#pragma once

#include "view.h"

#include <QTreeWidget>

// A view that is a tree control: one column, no header, no editing.
class CTreeView : public QTreeWidget, public CView
{
    Q_OBJECT

public:
    explicit CTreeView(QWidget* pParent = nullptr);
    ~CTreeView() override;

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;
};
