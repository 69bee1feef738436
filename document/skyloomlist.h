#pragma once

#include "listview.h"

#include <cstdint>

class CParamValue;
class CSkyloomDoc;

// The right pane of a document's window: the parameters of the current
// section with their values. A double-click on a label, or Modify, edits
// the row's parameter.
class CSkyloomList : public CListView
{
    Q_OBJECT

public:
    explicit CSkyloomList(QWidget* pParent = nullptr);
    ~CSkyloomList() override;

    CSkyloomDoc* GetDocument() const;

    // The columns "Key", "Data" and "Explanation", once however often it runs.
    void OnInitialUpdate() override;
    // Refills only for a notification that names its sender.
    void OnUpdate(CView* pSender, long lHint, CObject* pHint) override;

    void FillList();
    void AddRow(int nIndex, const char* pszLabel, CParamValue* pValue, const char* pszExplanation);

    // point is in the viewport, where the list reports its mouse events.
    void OnLButtonDblClk(Qt::KeyboardModifiers nFlags, const QPoint& point);
    void OnModify();
    void OnUpdateModify(CCmdUI* pCmdUI);

    // Set by an edit that changed the number of engines; the next fill of
    // "Engine data" resizes the engine positions and clears it.
    std::uint8_t m_bEngineCountChanged = 0;

protected:
    const CCommandMap* GetCommandMap() const override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;

private:
    // The edit of one row, and what follows it, for a double-click and Modify alike.
    void EditRow(int nItem);
};
