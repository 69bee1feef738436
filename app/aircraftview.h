#pragma once

#include "modelmembers.h"

#include <QDockWidget>
#include <QWidget>

#include <memory>

class CAircraftDrawing;
struct AircraftPoint;
class CMainFrame;
class CSkyloomDoc;

// The active model from the top, the side and the front. Pointing at a
// point names it and its value; clicking it shows its row in the list, the
// tree selecting its section as the Check pane's jump does. From the
// keyboard the arrows step from point to point and Enter shows its row.
// Follows every step of the history, comparing and View > Units.
class CAircraftView : public QWidget
{
    Q_OBJECT

public:
    explicit CAircraftView(CMainFrame* pMainFrame, QWidget* pParent = nullptr);
    ~CAircraftView() override;

    // Draws the active document again; nothing when there is none.
    void Refresh();
    // As last laid out; nullptr while there is no document.
    const CAircraftDrawing* GetDrawing() const { return m_pDrawing.get(); }
    // The point the keyboard is on, an index into the drawing's points; -1 for none.
    int GetCurrentPoint() const { return m_nCurrent; }

    QSize sizeHint() const override;

protected:
    bool event(QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    void LayoutDrawing();
    // The list shows the member's row, its section selected in the tree.
    void ShowRow(MemberId member);
    // nullptr while the keyboard is on no point.
    const AircraftPoint* CurrentPoint() const;
    // Moves the keyboard's point by nStep among the drawn ones, and says which it is.
    void StepCurrentPoint(int nStep);
    // What a screen reader hears: the point the keyboard is on, then what the drawing assumes.
    void Describe();

    CMainFrame* m_pMainFrame;
    std::unique_ptr<CAircraftDrawing> m_pDrawing;
    int m_nCurrent = -1;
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
