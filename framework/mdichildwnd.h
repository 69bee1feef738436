#pragma once

#include "cmdtarget.h"
#include "createcontext.h"

#include <QMdiSubWindow>
#include <QPointer>

#include <vector>

class CDocument;
class CMDIFrameWnd;
class CView;
class QMdiArea;

// The window of one document inside the main frame's MDI area. It holds the
// document's views and knows which of them is active; closing it closes the
// document, after asking to save a modified one.
class CMDIChildWnd : public QMdiSubWindow, public CCmdTarget
{
    Q_OBJECT

public:
    explicit CMDIChildWnd(QWidget* pParent = nullptr);
    ~CMDIChildWnd() override;

    // Builds the client area; the template calls it once, right after
    // construction. False when the views could not be made.
    bool LoadFrame(CCreateContext* pContext);

    CView* GetActiveView() const;
    // bNotify also gives the view the keyboard focus.
    void SetActiveView(CView* pView, bool bNotify = true);
    CDocument* GetActiveDocument() const;
    // Every view inside the frame, in the order of the widget tree.
    std::vector<CView*> GetViews() const;
    CMDIFrameWnd* GetMDIFrame() const;

    // Gives every view of the frame its initial update; with bMakeVisible
    // the frame is shown and activated.
    void InitialUpdateFrame(CDocument* pDoc, bool bMakeVisible);
    void ActivateFrame();
    // Title of the document, with the modified mark.
    virtual void OnUpdateFrameTitle();

    // Closes as the user's close button does: asks, then closes the document
    // or, while another frame still shows it, only this frame.
    void OnClose();
    // Destroys the frame and its views at once.
    void DestroyWindow();

    // Print is the document's, whichever pane is active: the frame hands it
    // to the one of its views that prints, and enables it while there is one.
    void OnFilePrint();
    void OnUpdateFilePrint(CCmdUI* pCmdUI);

protected:
    const CCommandMap* GetCommandMap() const override;
    // The default makes one view of the context's class and fills the frame with it.
    virtual bool OnCreateClient(CCreateContext* pContext);
    void closeEvent(QCloseEvent* pEvent) override;

private:
    QPoint CascadePosition(const QMdiArea& area) const;
    CView* PrintingView() const;

    QPointer<QWidget> m_pActiveView;
    bool m_bShownBefore = false;
};
