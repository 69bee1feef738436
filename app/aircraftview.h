#pragma once

#include <QDockWidget>
#include <QMetaObject>
#include <QWidget>

#include <memory>

class CAircraftDrawing;
class CMainFrame;
class CSkyloomDoc;

// The active model from the top, the side and the front. Pointing at a
// point names it and its value; clicking it shows its row in the list, the
// tree selecting its section as the Check pane's jump does. Follows every
// step of the history, comparing and View > Units.
class CAircraftView : public QWidget
{
    Q_OBJECT

public:
    explicit CAircraftView(CMainFrame* pMainFrame, QWidget* pParent = nullptr);
    ~CAircraftView() override;

    // Draws the active document again; nothing when there is none.
    void Refresh();
    // Follows the active document's changes from now on.
    void OnActiveDocumentChanged();
    // As last laid out; nullptr while there is no document.
    const CAircraftDrawing* GetDrawing() const { return m_pDrawing.get(); }

    QSize sizeHint() const override;

protected:
    bool event(QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;

private:
    CSkyloomDoc* GetActiveDocument() const;
    void LayoutDrawing();

    CMainFrame* m_pMainFrame;
    std::unique_ptr<CAircraftDrawing> m_pDrawing;
    QMetaObject::Connection m_documentConnection;
};

// The aircraft view in a dock that View > Aircraft View shows and hides.
class CAircraftPane : public QDockWidget
{
    Q_OBJECT

public:
    explicit CAircraftPane(CMainFrame* pMainFrame);
    ~CAircraftPane() override;

    CAircraftView* GetView() const { return m_pView; }

private:
    CAircraftView* m_pView;
};
