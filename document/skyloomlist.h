#pragma once

#include "listview.h"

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
    // Refills for a notification that names its sender; for a changed value,
    // shows it and selects its row.
    void OnUpdate(CView* pSender, long lHint, CObject* pHint) override;

    // The selected row's explanation, for the status bar.
    QString GetMessageText() const override;

    void FillList();
    void AddRow(int nIndex, const char* pszLabel, CParamValue* pValue, const char* pszExplanation);

    // point is in the viewport, where the list reports its mouse events.
    void OnLButtonDblClk(Qt::KeyboardModifiers nFlags, const QPoint& point);
    void OnModify();
    void OnUpdateModify(CCmdUI* pCmdUI);

protected:
    const CCommandMap* GetCommandMap() const override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    // Enter on a row edits it, as a double-click on its label does.
    void keyPressEvent(QKeyEvent* pEvent) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    // The edit of one row, for a double-click, Enter and Modify alike.
    void EditRow(int nItem);
    // The current section's rows cannot be edited in this mode.
    bool RowsAreReadOnly() const;
    // A changed value: new texts, or new rows when the section lists others.
    void ShowChangedValue(CParamValue* pValue);
};
