#pragma once

#include <QDockWidget>

class CMainFrame;
class CSkyloomDoc;
class QTreeWidget;
class QTreeWidgetItem;

// The model check's findings for the active document, in a dock that
// View > Check Model shows and hides. Activating a finding (double-click or
// Enter) shows its member in the document's window: the tree selects the
// section and the list the row.
class CCheckPane : public QDockWidget
{
    Q_OBJECT

public:
    explicit CCheckPane(CMainFrame* pMainFrame);
    ~CCheckPane() override;

    // Checks the active document again; empty when there is none.
    void Recheck();
    QTreeWidget* GetFindingList() const { return m_pList; }

    enum Column { COLUMN_SEVERITY, COLUMN_SECTION, COLUMN_PARAMETER, COLUMN_MESSAGE };

private:
    CSkyloomDoc* GetActiveDocument() const;
    void OnFindingActivated(QTreeWidgetItem* pItem);

    CMainFrame* m_pMainFrame;
    QTreeWidget* m_pList;
};
