#pragma once

#include "createcontext.h"

#include <QPointer>
#include <QSize>
#include <QSplitter>

#include <vector>

class CView;

// A static splitter: a fixed row or column of panes, each a view, with bars
// the user drags. Every pane but the last keeps the size it was created
// with; the last takes the rest.
class CSplitterWnd : public QSplitter
{
    Q_OBJECT

public:
    explicit CSplitterWnd(QWidget* pParent = nullptr);
    ~CSplitterWnd() override;

    // One row of nCols panes side by side, or one column of nRows panes;
    // a grid of both is not offered. Fills pParentWnd (a child frame's client
    // area when it is one).
    bool CreateStatic(QWidget* pParentWnd, int nRows, int nCols);
    // Makes the pane at row, col from the factory, attached to the context's
    // document. sizeInit gives its width in a row, its height in a column.
    bool CreateView(int row, int col, const ViewFactory& factory, QSize sizeInit, CCreateContext* pContext);

    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    int GetPaneCount() const;
    CView* GetPane(int row, int col) const;

    // Makes the next (or previous) pane the frame's active view, wrapping around.
    void ActivateNext(bool bPrev = false);

private:
    int IndexOf(int row, int col) const;

    int m_nRows = 0;
    int m_nCols = 0;
    std::vector<QPointer<QWidget>> m_panes;
    std::vector<int> m_initialSizes;
};
