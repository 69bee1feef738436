/*
 * Runs the editor with its aircraft pane open and checks what the pane draws, names and selects,
 * both from the drawing's geometry and from grabbed pixels. A session is started before each test
 * and stopped after it. All tests but the first open a model file through OpenWithView, which
 * waits until there is a drawing with a positive scale. Points are then looked up by member and
 * row, mapped to places in the view, and compared or hit with mouse, tooltip and key events. The
 * helpers reach the pane through the main frame on each call, so the pane has to have been shown
 * before they are used.
 */
#include "editordriver.h"
#include "editorsession.h"

#include "aircraftdrawing.h"
#include "aircraftmodel.h"
#include "aircraftview.h"
#include "appresource.h"
#include "gridwnd.h"
#include "modelfixtures.h"
#include "prompt.h"
#include "shownunits.h"
#include "skyloomapp.h"
#include "skyloomdoc.h"
#include "skyloomlist.h"
#include "testapp.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QMdiArea>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolTip>

#include <cmath>
#include <limits>
#include <memory>

using namespace driver;
using namespace modal;

namespace {

// Pixels are compared with these for exact equality, so they have to equal the colours the view
// paints with.
const QColor kEngine(200, 40, 40);
const QColor kWheel(30, 90, 200);

// Usable only once the pane has been shown. In a new session GetAircraftPane is null, and it is
// dereferenced here.
CAircraftView* View()
{
    return MainFrame()->GetAircraftPane()->GetView();
}

// Null while no document is open, and replaced content shows up on the next call, so ask again
// after an edit.
const CAircraftDrawing* Drawing()
{
    return View()->GetDrawing();
}

// Four engines under a 30 m wing, a tricycle gear and the CG 1 m ahead of
// the origin.
void FourEngineJet(CAircraftModel& m)
{
    m.engineType.SetValue(1);
    m.numberOfEngines.SetValue(4);
    // The engine count is set before this call, which takes no argument and has to leave room for
    // the four rows filled below.
    m.ShapeEnginePositions();
    // The arguments after the table are the row, then x, y and z in metres. Rows count from 0 but
    // names from 1, so row 3 below is shown as "Engine 4: x 2, y 9, z 1 m".
    fixtures::SetPosition(m.enginePositions, 0, 2, -9, 1);
    fixtures::SetPosition(m.enginePositions, 1, 4, -4.5f, 1.2f);
    fixtures::SetPosition(m.enginePositions, 2, 4, 4.5f, 1.2f);
    fixtures::SetPosition(m.enginePositions, 3, 2, 9, 1);
    // Columns come first: three for x, y and z, by one row for the single wheel position.
    m.fwdWheelPos.Resize(3, 1);
    fixtures::SetPosition(m.fwdWheelPos, 0, 14, 0, 3);
    m.rgtWheelPos.Resize(3, 1);
    fixtures::SetPosition(m.rgtWheelPos, 0, -1, 3, 3);
    m.lftWheelPos.Resize(3, 1);
    fixtures::SetPosition(m.lftWheelPos, 0, -1, -3, 3);
    m.xCG.SetValue(1);
    m.xCGAtMach0.SetValue(0.8f);
    m.xCGAtMach2.SetValue(1.3f);
    // The span is in feet although the positions are in metres: 98.4 * 0.3048 gives the 30 m of
    // the wing.
    m.wingSpan.SetValue(98.4f);
    m.wingArea.SetValue(1200);
    m.wingMeanChord.SetValue(13.5f);
}

// One engine in the nose, a tail-dragger's wheels ahead of the CG.
void Propeller(CAircraftModel& m)
{
    m.engineType.SetValue(2);
    m.numberOfEngines.SetValue(1);
    m.ShapeEnginePositions();
    fixtures::SetPosition(m.enginePositions, 0, 2.2f, 0, 0.1f);
    m.fwdWheelPos.Resize(3, 1);
    fixtures::SetPosition(m.fwdWheelPos, 0, 1.6f, 0, 1.2f);
    m.rgtWheelPos.Resize(3, 1);
    fixtures::SetPosition(m.rgtWheelPos, 0, 0.9f, 1.1f, 1.3f);
    m.lftWheelPos.Resize(3, 1);
    fixtures::SetPosition(m.lftWheelPos, 0, 0.9f, -1.1f, 1.3f);
    // x grows forward, so the main wheels at 0.9 and the one at 1.6 are all ahead of the CG at
    // 0.4.
    m.xCG.SetValue(0.4f);
    m.wingSpan.SetValue(36);
    m.wingArea.SetValue(174);
    m.wingMeanChord.SetValue(4.9f);
}

// What the view shows at a place of its own, as a user sees it.
QColor PixelAt(const QPointF& pos)
{
    // grab() renders the view anew, so the result does not wait for a screen update. The place is
    // used directly as an image pixel, which holds at a device pixel ratio of 1.
    return View()->grab().toImage().pixelColor(pos.toPoint());
}

// Whether a pixel of the colour lies within reach of pos.
bool ColorNear(const QImage& image, const QPointF& pos, const QColor& color, int nReach)
{
    // Searches a square of 2 * nReach + 1 pixels a side around the rounded place; a reach of 2
    // looks at up to 25 pixels.
    for (int dy = -nReach; dy <= nReach; ++dy) {
        for (int dx = -nReach; dx <= nReach; ++dx) {
            const QPoint at = pos.toPoint() + QPoint(dx, dy);
            // The bounds are tested first because a place near the border puts part of the square
            // outside the image, where there is no pixel to read.
            if (image.rect().contains(at) && image.pixelColor(at) == color)
                return true;
        }
    }
    return false;
}

// Returns the first match, or null. The pointer leads into the given vector, so it must not be
// used after the drawing has rebuilt its points. Row 0 suits members that have a single point,
// such as a wheel or the CG.
const AircraftPoint* FindPoint(const std::vector<AircraftPoint>& points, MemberId member, int nRow = 0)
{
    for (const AircraftPoint& point : points) {
        if (point.member == member && point.nRow == nRow)
            return &point;
    }
    return nullptr;
}

// Uses the mapping of the moment: the same point lands elsewhere after a change of scale or size.
// Points of the compared model go through the same mapping.
QPointF Place(const AircraftPoint& point, CAircraftDrawing::Projection projection)
{
    return Drawing()->Map(projection, point.x, point.y, point.z);
}

} // namespace

class TestAircraftView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void commandShowsAndHidesThePane();
    void clickingAPointSelectsItsRow_data();
    void clickingAPointSelectsItsRow();
    void keyboardStepsThroughThePoints();
    void followsAnEditAndItsUndo();
    void comparingDrawsTheOtherModelHollow();
    void followsTheShownUnits();
    void modelWithoutFiniteNumbersDraws_data();
    void modelWithoutFiniteNumbersDraws();
    void partsStayApart_data();
    void partsStayApart();

private:
    CSkyloomDoc* OpenWithView(const QString& strPath);

    // Also writes the model files that the tests open.
    CEditorSession m_session;
};

// The scale and all pixel places depend on the window's size, so it starts out the same for every
// test; partsStayApart resizes it later.
void TestAircraftView::init()
{
    QVERIFY(m_session.Start(QSize(1200, 760)));
}

void TestAircraftView::cleanup()
{
    m_session.Stop();
}

// Shows the pane, opens the file and waits for a usable drawing. Returns null if the file does not
// open or no drawing appears in time. The menu command is a toggle, so a second call in the same
// session would hide the pane again.
CSkyloomDoc* TestAircraftView::OpenWithView(const QString& strPath)
{
    ChooseMenuItem(ID_VIEW_AIRCRAFT_VIEW);
    CSkyloomDoc* pDoc = OpenFromMenu(strPath);
    if (!pDoc)
        return nullptr;
    // Visibility and a drawing alone are not enough: places are multiples of the scale, so it has
    // to be above 0 before a test maps a point.
    const bool bDrawn
        = QTest::qWaitFor([] { return View()->isVisible() && Drawing() && Drawing()->GetScale() > 0; });
    return bDrawn ? pDoc : nullptr;
}

void TestAircraftView::commandShowsAndHidesThePane()
{
    QVERIFY(!MainFrame()->GetAircraftPane());
    // Starts as the opposite of what is expected, so a MenuItemEnabled that left it untouched
    // would fail the check.
    bool bChecked = true;
    QVERIFY(MenuItemEnabled(ID_VIEW_AIRCRAFT_VIEW, &bChecked));
    QVERIFY(!bChecked);
    DRIVE(ChooseMenuItem(ID_VIEW_AIRCRAFT_VIEW));
    QVERIFY(MainFrame()->GetAircraftPane());
    QTRY_VERIFY(View()->isVisible());
    QCOMPARE(MainFrame()->GetAircraftPane()->windowTitle(), QStringLiteral("Aircraft View"));
    QVERIFY(MenuItemEnabled(ID_VIEW_AIRCRAFT_VIEW, &bChecked));
    QVERIFY(bChecked);
    // No document: nothing to draw, and a screen reader is told so.
    QVERIFY(!Drawing());
    QCOMPARE(QAccessible::queryAccessibleInterface(View())->text(QAccessible::Name),
        QStringLiteral("Aircraft view"));
    QVERIFY(!View()->accessibleDescription().isEmpty());

    QVERIFY(OpenFromMenu(m_session.WriteModel("jet.slm", FourEngineJet)));
    QTRY_VERIFY(Drawing());
    QVERIFY(QAccessible::queryAccessibleInterface(View())
                ->text(QAccessible::Description)
                .contains(QStringLiteral("x forward, y right, z down, in the table's column order")));
    // The view goes with its document.
    MainFrame()->GetMDIClient()->closeAllSubWindows();
    QTRY_VERIFY(!Drawing());

    DRIVE(ChooseMenuItem(ID_VIEW_AIRCRAFT_VIEW));
    // The pane is hidden but kept, unlike at the start of the test, where there was none.
    QTRY_VERIFY(MainFrame()->GetAircraftPane()->isHidden());
    QVERIFY(MenuItemEnabled(ID_VIEW_AIRCRAFT_VIEW, &bChecked));
    QVERIFY(!bChecked);
}

void TestAircraftView::clickingAPointSelectsItsRow_data()
{
    // Enumerations travel as int and are cast back in the test. The row counts from 0 while the
    // tip counts from 1, and the data rows together cover all three projections.
    QTest::addColumn<int>("member");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("projection");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("tip");
    QTest::newRow("outer engine from the top")
        << int(MemberId::enginePositions) << 3 << int(CAircraftDrawing::Top) << kEngine << "Engine data"
        << "Engine Positions [m]"
        << "Engine 4: x 2, y 9, z 1 m";
    QTest::newRow("inner engine from the front")
        << int(MemberId::enginePositions) << 1 << int(CAircraftDrawing::Front) << kEngine << "Engine data"
        << "Engine Positions [m]"
        << "Engine 2: x 4, y -4.5, z 1.2 m";
    QTest::newRow("nose wheel from the side")
        << int(MemberId::fwdWheelPos) << 0 << int(CAircraftDrawing::Side) << kWheel << "Gears mechanism data"
        << "Fwd Wheel Pos [m]"
        << "Nose wheel: x 14, y 0, z 3 m";
    QTest::newRow("right wheel from the top")
        << int(MemberId::rgtWheelPos) << 0 << int(CAircraftDrawing::Top) << kWheel << "Gears mechanism data"
        << "Rgt Wheel Pos [m]"
        << "Right main wheel: x -1, y 3, z 3 m";
}

void TestAircraftView::clickingAPointSelectsItsRow()
{
    QFETCH(int, member);
    QFETCH(int, row);
    QFETCH(int, projection);
    QFETCH(QColor, color);
    QFETCH(QString, section);
    QFETCH(QString, label);
    QFETCH(QString, tip);
    QVERIFY(OpenWithView(m_session.WriteModel("jet.slm", FourEngineJet)));
    const AircraftPoint* pPoint = FindPoint(Drawing()->GetPoints(), static_cast<MemberId>(member), row);
    QVERIFY(pPoint);
    const auto view = static_cast<CAircraftDrawing::Projection>(projection);
    const QPointF at = Place(*pPoint, view);
    QVERIFY(Drawing()->GetViewRect(view).contains(at));
    // The mapping keeps the model's proportions: engine 1 lies 18 m left of
    // engine 4 and 2 m behind engine 2, whatever the view's size.
    const double rScale = Drawing()->GetScale();
    const AircraftPoint* pFirst = FindPoint(Drawing()->GetPoints(), MemberId::enginePositions, 0);
    const AircraftPoint* pFourth = FindPoint(Drawing()->GetPoints(), MemberId::enginePositions, 3);
    const AircraftPoint* pSecond = FindPoint(Drawing()->GetPoints(), MemberId::enginePositions, 1);
    QVERIFY(pFirst && pSecond && pFourth);
    // In the top view y runs down the screen, so 9 - (-9) = 18 m comes out as a positive vertical
    // distance.
    QCOMPARE(qRound(Place(*pFourth, CAircraftDrawing::Top).y() - Place(*pFirst, CAircraftDrawing::Top).y()),
        qRound(18 * rScale));
    // In the side view x runs to the right, so 4 - 2 = 2 m is a positive horizontal distance.
    QCOMPARE(qRound(Place(*pSecond, CAircraftDrawing::Side).x() - Place(*pFirst, CAircraftDrawing::Side).x()),
        qRound(2 * rScale));
    // Seen from the front, the right wing's engine is on the left.
    QVERIFY(Place(*pFourth, CAircraftDrawing::Front).x() < Place(*pFirst, CAircraftDrawing::Front).x());
    // And the view paints the point there.
    QCOMPARE(PixelAt(at), color);

    // Pointing names it; a click shows its row.
    QHelpEvent help(QEvent::ToolTip, at.toPoint(), View()->mapToGlobal(at.toPoint()));
    // Sent straight to the view, so no hover delay has to pass before the tip is asked for.
    QApplication::sendEvent(View(), &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), tip);
    QTest::mouseClick(View(), Qt::LeftButton, {}, at.toPoint());
    QTRY_VERIFY(Tree()->currentItem() && Tree()->currentItem()->text(0).startsWith(section));
    QTRY_COMPARE(List()->GetSelectionMark(), RowOf(List(), label));
    // If the label were missing from the list, a mark and a row of -1 would agree above; this
    // rules that out.
    QVERIFY(List()->GetSelectionMark() >= 0);

    // Clicking where no point is changes nothing.
    const QPointF empty = Drawing()->GetViewRect(CAircraftDrawing::Top).bottomLeft() + QPointF(3, -3);
    // The place is three pixels in from the corner. Without this check the click below might hit a
    // point and prove nothing.
    QVERIFY(!Drawing()->PointAt(empty));
    DRIVE(SelectSection(Tree(), QStringLiteral("Geometric data")));
    QTest::mouseClick(View(), Qt::LeftButton, {}, empty.toPoint());
    // That nothing happens cannot be polled for, so a wrong selection is given time to arrive
    // before the tree is looked at.
    QTest::qWait(50);
    QVERIFY(Tree()->currentItem()->text(0).startsWith(QStringLiteral("Geometric data")));
}

void TestAircraftView::keyboardStepsThroughThePoints()
{
    QVERIFY(OpenWithView(m_session.WriteModel("jet.slm", [](CAircraftModel& m) {
        FourEngineJet(m);
        // Column 0, row 1 is the x of engine 2. One coordinate that is not finite is enough to
        // leave the whole point out.
        m.enginePositions.SetCell(0, 1, std::numeric_limits<float>::quiet_NaN());
    })));
    // A click where no point is gives the view the keyboard.
    const QPointF empty = Drawing()->GetViewRect(CAircraftDrawing::Top).bottomLeft() + QPointF(3, -3);
    QVERIFY(!Drawing()->PointAt(empty));
    QTest::mouseClick(View(), Qt::LeftButton, {}, empty.toPoint());
    QTRY_VERIFY(View()->hasFocus());
    // -1 means no current point: the click gave focus without choosing one, so the first step to
    // the right starts at the first point.
    QCOMPARE(View()->GetCurrentPoint(), -1);
    // Takes the description up to the first full stop followed by a space. The decimal points in
    // "y 4.5, z 1.2 m" have no space after them and do not cut it short.
    const auto described = [] { return View()->accessibleDescription().section(QStringLiteral(". "), 0, 0); };
    QTest::keyClick(View(), Qt::Key_Right);
    QCOMPARE(described(), QStringLiteral("Engine 1: x 2, y -9, z 1 m"));
    // Engine 2 is not drawn, so not stepped on.
    QTest::keyClick(View(), Qt::Key_Right);
    QCOMPARE(described(), QStringLiteral("Engine 3: x 4, y 4.5, z 1.2 m"));
    // The first step goes back over engine 2 to engine 1, the second wraps from the start of the
    // list to its last point.
    QTest::keyClick(View(), Qt::Key_Left);
    QTest::keyClick(View(), Qt::Key_Left);
    QCOMPARE(described(), QStringLiteral("xCG at Mach 2: 1.3 m"));
    // Four steps: wrapping round to engine 1, then engine 3, engine 4 and the nose wheel.
    QTest::keyClick(View(), Qt::Key_Right);
    QTest::keyClick(View(), Qt::Key_Right);
    QTest::keyClick(View(), Qt::Key_Right);
    QTest::keyClick(View(), Qt::Key_Right);
    QCOMPARE(described(), QStringLiteral("Nose wheel: x 14, y 0, z 3 m"));
    DRIVE(Screenshot(View(), QStringLiteral("aircraft-view-keyboard")));
    // Return does for the current point what a click does for the one under the mouse.
    QTest::keyClick(View(), Qt::Key_Return);
    QTRY_VERIFY(Tree()->currentItem() && Tree()->currentItem()->text(0).startsWith("Gears mechanism data"));
    QTRY_COMPARE(List()->GetSelectionMark(), RowOf(List(), QStringLiteral("Fwd Wheel Pos [m]")));
}

void TestAircraftView::followsAnEditAndItsUndo()
{
    CSkyloomDoc* pDoc = OpenWithView(m_session.WriteModel("jet.slm", FourEngineJet));
    QVERIFY(pDoc);
    // Looks the point up on each call, since an edit or its undo can replace the points and leave
    // an older pointer dangling.
    const auto engine = [] { return FindPoint(Drawing()->GetPoints(), MemberId::enginePositions, 0); };
    QCOMPARE(engine()->x, 2.0);
    const QPointF before = Place(*engine(), CAircraftDrawing::Side);

    // Engine 1 moved 6 m forward in the table dialog.
    DRIVE(SelectSection(Tree(), QStringLiteral("Engine data")));
    bool bDone = false;
    // Set up before the double click that opens the dialog. A QVERIFY that fails in here leaves
    // only the lambda, so bDone is set last and tells the test that the edit went through to OK.
    Drive([&](QDialog* pDialog) {
        auto* pGrid = pDialog->findChild<CGXGridWnd*>();
        QVERIFY(pGrid && pGrid->isVisible());
        // Row 0, column 0 holds the x of engine 1. Typing over the selected cell replaces its 2
        // with 8.
        const QRect cell = pGrid->visualRect(pGrid->model()->index(0, 0));
        QTest::mouseClick(pGrid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_8);
        ClickButton(pDialog, IDOK);
        bDone = true;
    });
    DoubleClickCell(List(), RowOf(List(), QStringLiteral("Engine Positions [m]")), 0);
    QTRY_VERIFY(bDone);
    QTRY_COMPARE(engine()->x, 8.0);
    const QPointF after = Place(*engine(), CAircraftDrawing::Side);
    // Comparing a place from before the edit with one from after needs an unchanged mapping. The
    // new x of 8 still lies between the wheels at -1 and 14, so the model spans the same length as
    // before.
    QCOMPARE(qRound(after.x() - before.x()), qRound(6 * Drawing()->GetScale()));
    QCOMPARE(PixelAt(after), kEngine);

    DRIVE(ChooseMenuItem(ID_EDIT_UNDO));
    QTRY_COMPARE(engine()->x, 2.0);
    // The pixel is checked as well as the number, so an undo that reached the points but not the
    // painting would fail.
    QCOMPARE(PixelAt(Place(*engine(), CAircraftDrawing::Side)), kEngine);
    DRIVE(ChooseMenuItem(ID_EDIT_REDO));
    QTRY_COMPARE(engine()->x, 8.0);
}

void TestAircraftView::comparingDrawsTheOtherModelHollow()
{
    CSkyloomDoc* pDoc = OpenWithView(m_session.WriteModel("jet.slm", FourEngineJet));
    QVERIFY(pDoc);
    // The other model's engine 3 sits 3 m further out; the rest agree.
    QVERIFY(pDoc->CompareWith(m_session.WriteModel("jet-v2.slm", [](CAircraftModel& m) {
        FourEngineJet(m);
        fixtures::SetPosition(m.enginePositions, 2, 4, 7.5f, 1.2f);
    })));
    // The other points are looked up only after this wait, as the comparison need not have reached
    // the drawing when CompareWith returns.
    QTRY_VERIFY(!Drawing()->GetOtherPoints().empty());
    const AircraftPoint* pOther = FindPoint(Drawing()->GetOtherPoints(), MemberId::enginePositions, 2);
    const AircraftPoint* pOurs = FindPoint(Drawing()->GetPoints(), MemberId::enginePositions, 2);
    QVERIFY(pOther && pOurs);
    const QPointF other = Place(*pOther, CAircraftDrawing::Top);
    const QPointF ours = Place(*pOurs, CAircraftDrawing::Top);
    // Row 2 has y 7.5 in the other model and 4.5 in ours, 3 m apart.
    QCOMPARE(qRound(other.y() - ours.y()), qRound(3 * Drawing()->GetScale()));
    const QImage image = View()->grab().toImage();
    // Hollow: the base shows in its middle, the engine's colour around it.
    QCOMPARE(image.pixelColor(other.toPoint()), View()->palette().color(QPalette::Base));
    // The scale is pixels per metre, so the search reaches about one metre to each side, short of
    // our own engine 3 m away.
    QVERIFY(ColorNear(image, other, kEngine, qCeil(Drawing()->GetScale())));
    QCOMPARE(image.pixelColor(ours.toPoint()), kEngine);
    // Joined: the line between them is drawn halfway.
    const QPointF halfway = (ours + other) / 2;
    // Only y differs between the two points, so the line runs vertically here and the second pixel
    // is the next one along it. Either may carry the line.
    QVERIFY(image.pixelColor(halfway.toPoint()) != View()->palette().color(QPalette::Base)
        || image.pixelColor(halfway.toPoint() + QPoint(0, 1)) != View()->palette().color(QPalette::Base));
    // Pointing at it says whose it is.
    bool bOther = false;
    // Compares addresses: the hit has to be the very point of the other list, not one of ours with
    // the same name.
    QCOMPARE(Drawing()->PointAt(other, &bOther), pOther);
    QVERIFY(bOther);
    DRIVE(Screenshot(MainFrame(), QStringLiteral("aircraft-view-compared")));

    pDoc->StopComparing();
    QTRY_VERIFY(Drawing()->GetOtherPoints().empty());
    QCOMPARE(View()->grab().toImage().pixelColor(other.toPoint()), View()->palette().color(QPalette::Base));
}

void TestAircraftView::followsTheShownUnits()
{
    QVERIFY(OpenWithView(m_session.WriteModel("jet.slm", [](CAircraftModel& m) {
        FourEngineJet(m);
        // These are 10, -2 and 1 ft in metres, so the imperial tip further down has whole numbers
        // to show.
        fixtures::SetPosition(m.enginePositions, 0, 3.048f, -0.6096f, 0.3048f);
    })));
    const AircraftPoint* pEngine = FindPoint(Drawing()->GetPoints(), MemberId::enginePositions, 0);
    QVERIFY(pEngine);
    QCOMPARE(AircraftPointText(*pEngine, CShownUnits::Instance().Get()),
        QStringLiteral("Engine 1: x 3.048, y -0.6096, z 0.3048 m"));
    const double rScale = Drawing()->GetScale();
    // The scale bar's label read back: a round length whose bar is as long as it says.
    const auto barMetres = [](const QString& strUnit, double rMetresPerUnit) {
        // Returns the labelled length in metres, or -1 unless the label is a number and the
        // expected unit with a leading digit of 1, 2 or 5. A label of "20 ft" gives 20 * 0.3048 =
        // 6.096.
        const QStringList parts = Drawing()->GetScaleBarText().split(QLatin1Char(' '));
        if (parts.size() != 2 || parts[1] != strUnit || !QStringLiteral("125").contains(parts[0].front()))
            return -1.0;
        return parts[0].toDouble() * rMetresPerUnit;
    };
    QVERIFY2(barMetres("m", 1) > 0, qPrintable(Drawing()->GetScaleBarText()));
    QCOMPARE(qRound(barMetres("m", 1) * rScale), qRound(Drawing()->GetScaleBarLength()));
    DRIVE(ChooseSubmenuItem(ID_VIEW_UNITS, ID_VIEW_UNITS_IMPERIAL));
    // Until the drawing has taken up the new unit the label still ends in "m", which gives -1 and
    // another try.
    QTRY_VERIFY2(barMetres("ft", 0.3048) > 0, qPrintable(Drawing()->GetScaleBarText()));
    QCOMPARE(qRound(barMetres("ft", 0.3048) * rScale), qRound(Drawing()->GetScaleBarLength()));
    // A round length has to be chosen so that the bar takes up no more than a fifth of the view's
    // width.
    QVERIFY(Drawing()->GetScaleBarLength() <= View()->width() / 5.0);
    // Looked up again rather than through pEngine, since the change of unit may have rebuilt the
    // points.
    const QPointF at
        = Place(*FindPoint(Drawing()->GetPoints(), MemberId::enginePositions, 0), CAircraftDrawing::Top);
    QHelpEvent help(QEvent::ToolTip, at.toPoint(), View()->mapToGlobal(at.toPoint()));
    QApplication::sendEvent(View(), &help);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Engine 1: x 10, y -2, z 1 ft"));
    // The drawing's size does not change with the unit of its numbers.
    QCOMPARE(Drawing()->GetScale(), rScale);
}

void TestAircraftView::modelWithoutFiniteNumbersDraws_data()
{
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    const float fInf = std::numeric_limits<float>::infinity();
    const float fHuge = std::numeric_limits<float>::max();
    QTest::addColumn<std::function<void(CAircraftModel&)>>("change");
    QTest::addColumn<QStringList>("leftOut");
    // The lambda is wrapped explicitly because the test data keep the type they are given, which
    // has to be the column's own.
    QTest::newRow("new model") << std::function<void(CAircraftModel&)>([](CAircraftModel&) {})
                               << QStringList {};
    QTest::newRow("NaN engine and CG") << std::function<void(CAircraftModel&)>([=](CAircraftModel& m) {
        FourEngineJet(m);
        // Column 1, row 1: the y of engine 2.
        m.enginePositions.SetCell(1, 1, fNaN);
        m.xCGAtMach2.SetValue(fNaN);
    }) << QStringList { "Engine 2", "xCG at Mach 2" };
    // The wing's numbers are bad too, but leftOut lists points only, so the wheel is the one name
    // expected.
    QTest::newRow("infinite wheel and wing") << std::function<void(CAircraftModel&)>([=](CAircraftModel& m) {
        FourEngineJet(m);
        m.rgtWheelPos.SetCell(2, 0, -fInf);
        m.wingSpan.SetValue(fInf);
        m.wingArea.SetValue(fNaN);
    }) << QStringList { "Right main wheel" };
    // The largest float is still finite, so nothing may be left out. The span from -fHuge to fHuge
    // overflows a float but fits in a double.
    QTest::newRow("huge numbers") << std::function<void(CAircraftModel&)>([=](CAircraftModel& m) {
        FourEngineJet(m);
        fixtures::SetPosition(m.enginePositions, 0, fHuge, -fHuge, fHuge);
        m.xCG.SetValue(-fHuge);
        m.wingSpan.SetValue(fHuge);
        m.wingArea.SetValue(fHuge);
        m.wingMeanChord.SetValue(1e-30f);
    }) << QStringList {};
}

void TestAircraftView::modelWithoutFiniteNumbersDraws()
{
    QFETCH(std::function<void(CAircraftModel&)>, change);
    QFETCH(QStringList, leftOut);
    QVERIFY(OpenWithView(m_session.WriteModel("odd.slm", change)));
    QVERIFY(std::isfinite(Drawing()->GetScale()));
    // Every finite point lands inside its views; the others are named in the caption.
    for (const AircraftPoint& point : Drawing()->GetPoints()) {
        // A point that is not finite has no place to check, but it has to be one the data row
        // expects. The loop over leftOut below covers the other direction, that each expected name
        // is reported.
        if (!point.bFinite) {
            QVERIFY2(leftOut.contains(AircraftPointName(point)), qPrintable(AircraftPointName(point)));
            continue;
        }
        for (auto view : { CAircraftDrawing::Top, CAircraftDrawing::Side, CAircraftDrawing::Front })
            QVERIFY2(Drawing()->GetViewRect(view).contains(Place(point, view)),
                qPrintable(AircraftPointName(point)));
    }
    for (const QString& strName : leftOut)
        QVERIFY2(Drawing()->GetCaption().contains(strName), qPrintable(Drawing()->GetCaption()));
    // The notice has to be there exactly when something is left out, so it must not show for the
    // new model or the huge numbers.
    QCOMPARE(Drawing()->GetCaption().contains(QStringLiteral("Not drawn")), !leftOut.isEmpty());
    QVERIFY(!View()->grab().isNull());
    // The pane squeezed to almost nothing still draws.
    View()->resize(12, 12);
    QVERIFY(!View()->grab().isNull());
    // Nothing is compared after this: it only has to get through pointing at a view this small.
    QTest::mouseMove(View(), QPoint(6, 6));
}

void TestAircraftView::partsStayApart_data()
{
    QTest::addColumn<std::function<void(CAircraftModel&)>>("model");
    QTest::addColumn<QSize>("size");
    QTest::newRow("jet") << std::function<void(CAircraftModel&)>(FourEngineJet) << QSize(1200, 760);
    QTest::newRow("propeller") << std::function<void(CAircraftModel&)>(Propeller) << QSize(1200, 760);
    QTest::newRow("jet, small window")
        << std::function<void(CAircraftModel&)>(FourEngineJet) << QSize(800, 500);
}

// The views, their titles, the legend and the caption overlap nowhere and
// stay in the pane; pictures are kept to look at.
void TestAircraftView::partsStayApart()
{
    QFETCH(std::function<void(CAircraftModel&)>, model);
    QFETCH(QSize, size);
    // Resized before the file is opened, so the drawing is first laid out in a window of the
    // tested size.
    MainFrame()->resize(size);
    QVERIFY(OpenWithView(m_session.WriteModel(QStringLiteral("model.slm"), model)));
    QTRY_VERIFY(View()->width() > 200);
    // Lets layout still under way finish, so that the rectangles read below belong to one and the
    // same size.
    QTest::qWait(20);
    const QRectF pane = View()->rect();
    std::vector<QRectF> parts;
    for (auto view : { CAircraftDrawing::Top, CAircraftDrawing::Side, CAircraftDrawing::Front }) {
        const QRectF rect = Drawing()->GetViewRect(view);
        QVERIFY(!rect.isEmpty());
        parts.push_back(rect);
        for (const AircraftPoint& point : Drawing()->GetPoints())
            QVERIFY2(rect.contains(Place(point, view)), qPrintable(AircraftPointName(point)));
    }
    // Each pair is compared once: 0 with 1, 0 with 2 and 1 with 2. Rectangles that merely share an
    // edge do not count as intersecting.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        QVERIFY(pane.contains(parts[i]));
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            QVERIFY2(
                !parts[i].intersects(parts[j]), qPrintable(QStringLiteral("views %1 and %2").arg(i).arg(j)));
    }
    // Makes a file name of the row's tag. The comma with its space goes first, so "jet, small
    // window" becomes "jet-small-window"; the other way round the comma would stay.
    const QString strTag = QString::fromLatin1(QTest::currentDataTag())
                               .replace(QStringLiteral(", "), QStringLiteral("-"))
                               .replace(QLatin1Char(' '), QLatin1Char('-'));
    DRIVE(Screenshot(MainFrame(), QStringLiteral("aircraft-view-%1").arg(strTag)));
}

// Supplies main(). The moc output is included after it because the Q_OBJECT class is defined in a
// source file, not in a header.
QTEST_MAIN(TestAircraftView)
#include "tst_aircraftview.moc"
