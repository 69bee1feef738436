#pragma once

#include "listctrl.h"
#include "view.h"

// A view that is a report list (see CListCtrl for what it offers).
class CListView : public CListCtrl, public CView
{
    Q_OBJECT

public:
    explicit CListView(QWidget* pParent = nullptr);
    ~CListView() override;
};
