#pragma once

#include <QDockWidget>

class CMainFrame;
class CSkyloomDoc;
class QAction;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

// The model check's findings for the active document, in a dock that
// View > Check Model shows and hides. Activating a finding (double-click or
// Enter) shows its member in the document's window: the tree selects the
// section and the list the row. Each finding's tip explains its rule; a
// finding accepted for the model ("Accept this finding") is not listed.
class CCheckPane : public QDockWidget
{
    Q_OBJECT

public:
    explicit CCheckPane(CMainFrame* pMainFrame);
    ~CCheckPane() override;

    // Checks the active document again; empty when there is none.
    void Recheck();
    QTreeWidget* GetFindingList() const { return m_pList; }
    QAction* GetAcceptAction() const { return m_pAcceptAction; }
    // Says why the model's accepted findings could not be read; hidden when they could.
    QLabel* GetProblemLabel() const { return m_pProblem; }

    enum Column { COLUMN_SEVERITY, COLUMN_SECTION, COLUMN_PARAMETER, COLUMN_MESSAGE };

private:
    void OnFindingActivated(QTreeWidgetItem* pItem);
    void OnAcceptFinding();

    CMainFrame* m_pMainFrame;
    QLabel* m_pProblem;
    QTreeWidget* m_pList;
    QAction* m_pAcceptAction;
};
