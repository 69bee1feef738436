#pragma once

#include "cmdtarget.h"
#include "createcontext.h"
#include "modelmembers.h"

#include <QCoreApplication>
#include <QRect>
#include <QString>

#include <optional>

class CDocument;
class CMDIChildWnd;
class CSplitterWnd;
class QPainter;
class QPrinter;
class QWidget;

// What a document tells its views changed. The document class names the
// kinds (CSkyloomDoc, in skyloomdoc.h), so that the framework holds none of
// its own; 0 asks a view to show the document afresh, as the initial update
// does.
enum class UpdateHint : int;

struct ViewUpdate
{
    UpdateHint kind {};
    // The member the change is about, when it is about one.
    std::optional<MemberId> member;
};

// The state of one print job, handed to the printing steps of a view.
struct CPrintInfo
{
    QPrinter* m_pPrinter = nullptr;
    int m_nMinPage = 1;
    int m_nMaxPage = 1;
    int m_nCurPage = 1;
    // The printable area of the page, in the painter's coordinates.
    QRect m_rectDraw;
    bool m_bContinuePrinting = true;
};

// A window that shows a document. A view is a widget too: a class derives
// from a Qt widget first and from CView second, and hands itself to the
// CView constructor (see CTreeView).
class CView : public CCmdTarget
{
    Q_DECLARE_TR_FUNCTIONS(CView)

public:
    explicit CView(QWidget* pWidget);
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    QWidget* GetWidget() const { return m_pWidget; }
    // The child frame the view sits in, and the splitter when it is a pane.
    CMDIChildWnd* GetParentFrame() const;
    CSplitterWnd* GetParentSplitter() const;

    // The view that is this widget or holds it; nullptr for none.
    static CView* FromWidget(QWidget* pWidget);

    // Runs when the frame is first shown and whenever the frame's views are
    // built again; the default tells OnUpdate with no sender.
    virtual void OnInitialUpdate();
    // The document changed; the default repaints.
    virtual void OnUpdate(CView* pSender, const ViewUpdate& update);
    // Paints the view's content for printing; the default paints nothing.
    virtual void OnDraw(QPainter* pDC);

    // What the status bar's message pane shows while this is the active view
    // and no prompt is up; empty leaves the idle message.
    virtual QString GetMessageText() const;

    // Printing: the print dialog (OnPreparePrinting), then one OnPrint per page
    // between OnBeginPrinting and OnEndPrinting.
    void OnFilePrint();
    virtual bool OnPreparePrinting(CPrintInfo* pInfo);
    // Shows the standard print dialog; false when the user cancels.
    bool DoPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(QPainter* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(QPainter* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(QPainter* pDC, CPrintInfo* pInfo);

    // F6 and Shift+F6: the next or previous pane of the view's splitter.
    void OnNextPaneCmd(int nID);
    void OnUpdateNextPaneMenu(CCmdUI* pCmdUI);

protected:
    const CCommandMap* GetCommandMap() const override;
    // Tells the main frame that GetMessageText has changed.
    void MessageTextChanged() const;

private:
    friend class CDocument;

    QWidget* const m_pWidget;
    CDocument* m_pDocument = nullptr;
};

// Makes a view from a factory under pParent and attaches it to the document
// of the context, as frames and splitters build their panes.
CView* CreateView(const ViewFactory& factory, QWidget* pParent, CCreateContext* pContext);
