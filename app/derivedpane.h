#pragma once

#include <QDockWidget>

class CMainFrame;
class CSkyloomDoc;
class QTreeWidget;

// The figures the active model implies (wing loading, CLmax, the stall
// speed it gives, the static margin...) beside what it states, in a dock
// that View > Derived Figures shows and hides. Each row's tip is its
// formula; a figure that disagrees is marked. While the model is compared,
// a column shows the other model's figures.
class CDerivedPane : public QDockWidget
{
    Q_OBJECT

public:
    explicit CDerivedPane(CMainFrame* pMainFrame);
    ~CDerivedPane() override;

    // Works the figures out again for the active document; empty when there is none.
    void Refresh();
    QTreeWidget* GetFigureList() const { return m_pList; }

    enum Column { COLUMN_FIGURE, COLUMN_VALUE, COLUMN_STATED, COLUMN_OTHER };

private:
    CMainFrame* m_pMainFrame;
    QTreeWidget* m_pList;
};
