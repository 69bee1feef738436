/*
 * Drives the running application through its menus, keys and dialogs and reads the derived figures
 * pane cell by cell, comparing the shown text with figures worked out by hand. Two model fillers
 * supply known input: one propeller aircraft as the active model and one jet to compare it with. A
 * test shows the pane first, then opens a model file written for it, since the row helpers reach
 * the list through the pane. The pane catches up with a change after a delay, so the first check
 * after a change polls and those after it compare at once.
 */
#include "editordriver.h"
#include "editorsession.h"

#include "aircraftmodel.h"
#include "appresource.h"
#include "derivedpane.h"
#include "editresource.h"
#include "modelfixtures.h"
#include "prompt.h"
#include "shownunits.h"
#include "skyloomapp.h"
#include "skyloomdoc.h"
#include "testapp.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

using namespace driver;
using namespace modal;

namespace {

// Needs the pane to exist: the pointer is null until the view command has been chosen once, and it
// is not tested here.
QTreeWidget* Figures()
{
    return MainFrame()->GetDerivedPane()->GetFigureList();
}

// Goes through the top-level rows for an exact match of the label, units and brackets included.
// The first match wins; null means the figure has no row.
QTreeWidgetItem* FigureItem(const QString& strName)
{
    for (int i = 0; i < Figures()->topLevelItemCount(); ++i) {
        if (Figures()->topLevelItem(i)->text(CDerivedPane::COLUMN_FIGURE) == strName)
            return Figures()->topLevelItem(i);
    }
    return nullptr;
}

// The text "<no row>" keeps a missing row apart from a row with an empty cell, and lets a polling
// check call this before the pane has been filled.
QString ValueOf(const QString& strName, int nColumn = CDerivedPane::COLUMN_VALUE)
{
    const QTreeWidgetItem* pItem = FigureItem(strName);
    return pItem ? pItem->text(nColumn) : QStringLiteral("<no row>");
}

// The mark is an icon in the label's column. A missing row also gives false, so a negated check
// needs another one that proves the row is there.
bool Disagrees(const QString& strName)
{
    const QTreeWidgetItem* pItem = FigureItem(strName);
    return pItem && !pItem->icon(CDerivedPane::COLUMN_FIGURE).isNull();
}

// 2400 lb on 174 ft² and 36 ft, though the aspect ratio says 9; one 160 hp
// engine; CLmax 0.3 + 5 × 0.28 = 1.7.
void Propeller(CAircraftModel& m)
{
    m.weightEmpty.SetValue(2400);
    m.wingArea.SetValue(174);
    m.wingSpan.SetValue(36);
    m.aspectRatio.SetValue(9);
    m.engineType.SetValue(2);
    m.maxEnginePower.SetValue(160);
    // Slightly below the worked speed: 2400 lb on 174 ft² with CLmax 1.7 at sea-level density
    // gives about 82.6 ft/s, or 48.95 knots, which is shown as 49.
    m.stallSpeed.SetValue(48);
    fixtures::FillTable(m.cl0, 0.3f);
    fixtures::FillTable(m.clAlpha, 5);
    fixtures::FillTable(m.alphaStall, 0.28f);
    // With the lift slope of 5 this gives the static margin: 0.89 / 5 = 0.178 chords.
    fixtures::FillTable(m.cmAlpha, -0.89f);
}

// 18900 lb on 300 ft² and 32.8 ft; two engines of 17000 lbf.
void Jet(CAircraftModel& m)
{
    m.weightEmpty.SetValue(18900);
    m.wingArea.SetValue(300);
    m.wingSpan.SetValue(32.8f);
    m.engineType.SetValue(1);
    m.numberOfEngines.SetValue(2);
    // Comes after the count, as the positions table has a row for each engine.
    m.ShapeEnginePositions();
    fixtures::FillTable(m.milThrustLookUpTable, 17000);
}

// Opens View, then Units from it with the right arrow, and clicks the item.
void ChooseUnitsItem(int nID)
{
    ChooseSubmenuItem(ID_VIEW_UNITS, nID);
}

} // namespace

// Each test function gets a session of its own from init and cleanup, so no pane, window or prompt
// setting is meant to pass from one test to the next.
class TestDerivedPane : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void commandShowsAndHidesThePane();
    void showsTheActiveModelsFigures();
    void followsEditsAndUndo();
    void followsTheModelReadAgain();
    void comparingAddsTheOtherModelsColumn();
    void figuresFollowTheShownUnits_data();
    void figuresFollowTheShownUnits();

private:
    CSkyloomDoc* Open(const QString& strPath);

    CEditorSession m_session;
};

void TestDerivedPane::init()
{
    QVERIFY(m_session.Start());
}

void TestDerivedPane::cleanup()
{
    m_session.Stop();
}

CSkyloomDoc* TestDerivedPane::Open(const QString& strPath)
{
    return OpenFromMenu(strPath);
}

void TestDerivedPane::commandShowsAndHidesThePane()
{
    // The pane is made by the first use of the command, not with the main window.
    QVERIFY(!MainFrame()->GetDerivedPane());
    bool bChecked = true;
    QVERIFY(MenuItemEnabled(ID_VIEW_DERIVED_FIGURES, &bChecked));
    QVERIFY(!bChecked);
    DRIVE(ChooseMenuItem(ID_VIEW_DERIVED_FIGURES));
    CDerivedPane* pPane = MainFrame()->GetDerivedPane();
    QVERIFY(pPane);
    QTRY_VERIFY(pPane->isVisible());
    QCOMPARE(pPane->windowTitle(), QStringLiteral("Derived Figures"));
    QVERIFY(MenuItemEnabled(ID_VIEW_DERIVED_FIGURES, &bChecked));
    QVERIFY(bChecked);
    // No document, no figures.
    QCOMPARE(Figures()->topLevelItemCount(), 0);
    // The second choice hides the pane and does not destroy it, which is why the pointer taken
    // above can still be asked.
    DRIVE(ChooseMenuItem(ID_VIEW_DERIVED_FIGURES));
    QTRY_VERIFY(pPane->isHidden());
    QVERIFY(MenuItemEnabled(ID_VIEW_DERIVED_FIGURES, &bChecked));
    QVERIFY(!bChecked);
}

void TestDerivedPane::showsTheActiveModelsFigures()
{
    DRIVE(ChooseMenuItem(ID_VIEW_DERIVED_FIGURES));
    QVERIFY(Open(m_session.WriteModel("single.slm", Propeller)));
    // Once this row has come up the pane is filled, and the figures below can be compared without
    // polling.
    QTRY_VERIFY(FigureItem("Wing loading W/S"));
    QCOMPARE(ValueOf("Wing loading W/S"), QStringLiteral("13.8 lb/ft²"));
    QCOMPARE(FigureItem("Wing loading W/S")->toolTip(CDerivedPane::COLUMN_VALUE),
        QStringLiteral("weightEmpty / wingArea"));
    // 36² / 174 = 7.45 beside the stated 9.
    QCOMPARE(ValueOf("Aspect ratio b²/S"), QStringLiteral("7.45"));
    QCOMPARE(ValueOf("Aspect ratio b²/S", CDerivedPane::COLUMN_STATED), QStringLiteral("9"));
    QVERIFY(Disagrees("Aspect ratio b²/S"));
    QVERIFY(FigureItem("Aspect ratio b²/S")->toolTip(CDerivedPane::COLUMN_FIGURE).contains("Disagrees"));
    QCOMPARE(ValueOf("CLmax at alphaStall (row 1, column 1)"), QStringLiteral("1.7"));
    QCOMPARE(ValueOf("Stall speed from CLmax (row 2, column 2)"), QStringLiteral("49 knots"));
    QCOMPARE(ValueOf("Stall speed from CLmax (row 2, column 2)", CDerivedPane::COLUMN_STATED),
        QStringLiteral("48 knots"));
    // One knot in 48, about 2 percent, is let pass, while 7.45 against a stated 9, about 17
    // percent, is marked above.
    QVERIFY(!Disagrees("Stall speed from CLmax (row 2, column 2)"));
    QCOMPARE(ValueOf("Static margin (row 3, column 3)"), QStringLiteral("0.178 chords"));
    QCOMPARE(ValueOf("Power loading W/P"), QStringLiteral("15 lb/hp"));
    // A thrust figure would need a jet; for a propeller the row is left out, not shown empty.
    QVERIFY(!FigureItem("Thrust loading T/W"));
    QCOMPARE(ValueOf("Span loading W/b"), QStringLiteral("66.7 lb/ft"));
    QVERIFY(Figures()->isColumnHidden(CDerivedPane::COLUMN_OTHER));
    MainFrame()->resize(1200, 700);
    DRIVE(Screenshot(MainFrame(), QStringLiteral("derived-figures")));

    // The figures follow the active window; a new model has little to work out.
    DRIVE(PressKey(Qt::Key_N, Qt::ControlModifier));
    // A new model has no weight and area to divide, so the row stays and holds a dash. An empty
    // list is for no document at all.
    QTRY_COMPARE(ValueOf("Wing loading W/S"), QStringLiteral("-"));
    MainFrame()->GetMDIClient()->closeAllSubWindows();
    QTRY_COMPARE(Figures()->topLevelItemCount(), 0);
}

void TestDerivedPane::followsEditsAndUndo()
{
    DRIVE(ChooseMenuItem(ID_VIEW_DERIVED_FIGURES));
    QVERIFY(Open(m_session.WriteModel("single.slm", Propeller)));
    QTRY_COMPARE(ValueOf("Wing loading W/S"), QStringLiteral("13.8 lb/ft²"));
    DRIVE(SelectSection(Tree(), QStringLiteral("Geometric data")));
    bool bDone = false;
    // Set up before the double-click, because a modal dialog runs an event loop of its own and the
    // handler has to be waiting by then. The flag shows later that the handler ran to its end.
    Drive([&](QDialog* pDialog) {
        auto* pEdit = Control<QLineEdit>(pDialog, IDC_VALUE_FLOAT);
        QVERIFY(pEdit);
        QTest::keyClick(pEdit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(pEdit, QStringLiteral("160"));
        ClickButton(pDialog, IDOK);
        bDone = true;
    });
    // Choosing a section changes nothing the panes show; a step refreshes
    // them once.
    QSignalSpy refreshes(MainFrame(), &CMainFrame::activeModelChanged);
    DRIVE(SelectSection(Tree(), QStringLiteral("Performance data")));
    DRIVE(SelectSection(Tree(), QStringLiteral("Geometric data")));
    // Gives a late refresh the time to arrive; without the wait a count of 0 would prove nothing.
    QTest::qWait(50);
    QCOMPARE(refreshes.count(), 0);
    DoubleClickCell(List(), RowOf(List(), QStringLiteral("wingArea [ft^2]")), 0);
    QTRY_VERIFY(bDone);
    // 2400 / 160, and 36² / 160 = 8.1.
    QTRY_COMPARE(ValueOf("Wing loading W/S"), QStringLiteral("15 lb/ft²"));
    QCOMPARE(ValueOf("Aspect ratio b²/S"), QStringLiteral("8.1"));
    // The figures are right already; the wait is to catch a second, needless refresh.
    QTest::qWait(50);
    QCOMPARE(refreshes.count(), 1);
    DRIVE(PressKey(Qt::Key_Z, Qt::ControlModifier));
    QTRY_COMPARE(ValueOf("Wing loading W/S"), QStringLiteral("13.8 lb/ft²"));
    QTest::qWait(50);
    QCOMPARE(refreshes.count(), 2);
}

void TestDerivedPane::followsTheModelReadAgain()
{
    DRIVE(ChooseMenuItem(ID_VIEW_DERIVED_FIGURES));
    QVERIFY(Open(m_session.WriteModel("single.slm", Propeller)));
    QTRY_COMPARE(ValueOf("Wing loading W/S"), QStringLiteral("13.8 lb/ft²"));
    // The file dialog's.
    CPromptSeam::TakePrompts();
    // Another program changes the file; the user reloads it.
    CPromptSeam::QueueAnswer(IDYES);
    // Writes over the file that is open, under the same name. The answer is queued beforehand,
    // since the question comes whenever the change is noticed.
    m_session.WriteModel("single.slm", [](CAircraftModel& m) {
        Propeller(m);
        m.weightEmpty.SetValue(3480);
    });
    // 3480 / 174.
    QTRY_COMPARE(ValueOf("Wing loading W/S"), QStringLiteral("20 lb/ft²"));
    const std::vector<CPromptSeam::Prompt> prompts = CPromptSeam::TakePrompts();
    // The file dialog's own prompt was taken out above, so the one left is the question about
    // reloading.
    QCOMPARE(prompts.size(), std::size_t(1));
    QVERIFY2(
        prompts.front().strText.contains(QStringLiteral("Reload it?")), qPrintable(prompts.front().strText));
}

void TestDerivedPane::comparingAddsTheOtherModelsColumn()
{
    DRIVE(ChooseMenuItem(ID_VIEW_DERIVED_FIGURES));
    CSkyloomDoc* pDoc = Open(m_session.WriteModel("single.slm", Propeller));
    QVERIFY(pDoc);
    QTRY_VERIFY(FigureItem("Wing loading W/S"));
    QVERIFY(pDoc->CompareWith(m_session.WriteModel("jet.slm", Jet)));
    QTRY_VERIFY(!Figures()->isColumnHidden(CDerivedPane::COLUMN_OTHER));
    QCOMPARE(Figures()->headerItem()->text(CDerivedPane::COLUMN_OTHER), QStringLiteral("jet.slm"));
    // 18900 / 300 and 18900 / 32.8
    QCOMPARE(ValueOf("Wing loading W/S", CDerivedPane::COLUMN_OTHER), QStringLiteral("63 lb/ft²"));
    QCOMPARE(ValueOf("Span loading W/b", CDerivedPane::COLUMN_OTHER), QStringLiteral("576 lb/ft"));
    // A jet has no power loading to stand beside the propeller's.
    QCOMPARE(ValueOf("Power loading W/P", CDerivedPane::COLUMN_OTHER), QString());
    DRIVE(Screenshot(MainFrame(), QStringLiteral("derived-figures-compared")));
    pDoc->StopComparing();
    QTRY_VERIFY(Figures()->isColumnHidden(CDerivedPane::COLUMN_OTHER));
}

// Worked by hand from 1 lb = 0.45359237 kg, 1 ft = 0.3048 m, 1 hp = 550
// ft·lbf/s = 745.7 W, 1 kt = 1852/3600 m/s, 1 slug = 14.5939 kg. The weight
// is a mass, so the loadings are masses over the size: kg/m² under SI.
void TestDerivedPane::figuresFollowTheShownUnits_data()
{
    QTest::addColumn<QList<int>>("commands");
    // The order of the texts is that of the list built by the values lambda in the test; the two
    // must be changed together.
    QTest::addColumn<QStringList>("shown");
    // Wing loading, the other model's, the stall speed and the stated one,
    // the power loading, the span loading; the aspect ratio and the static
    // margin are in no unit of the model's and never change.
    QTest::newRow("as stored") << QList<int> { ID_VIEW_UNITS_SI, ID_VIEW_UNITS_STORED }
                               << QStringList { "13.8 lb/ft²", "63 lb/ft²", "49 knots", "48 knots",
                                      "15 lb/hp", "66.7 lb/ft" };
    // 1088.62 kg / 16.1651 m², 8573 kg / 27.871 m²; 48.95 kt and 48 kt;
    // 1088.62 kg / 119312 W; 1088.62 kg / 10.9728 m.
    QTest::newRow("SI") << QList<int> { ID_VIEW_UNITS_SI }
                        << QStringList { "67.3 kg/m²", "308 kg/m²", "25.2 m/s", "24.7 m/s", "0.00912 kg/W",
                               "99.2 kg/m" };
    // 74.5965 slug over 174 ft², 160 hp and 36 ft; 587.43 slug over 300 ft².
    QTest::newRow("imperial") << QList<int> { ID_VIEW_UNITS_IMPERIAL }
                              << QStringList { "0.429 slug/ft²", "1.96 slug/ft²", "49 knots", "48 knots",
                                     "0.466 slug/hp", "2.07 slug/ft" };
    // This choice concerns angles, and none of the six figures is one, so they read as stored.
    QTest::newRow("degrees") << QList<int> { ID_VIEW_UNITS_DEGREES }
                             << QStringList { "13.8 lb/ft²", "63 lb/ft²", "49 knots", "48 knots", "15 lb/hp",
                                    "66.7 lb/ft" };
}

void TestDerivedPane::figuresFollowTheShownUnits()
{
    QFETCH(QList<int>, commands);
    QFETCH(QStringList, shown);
    DRIVE(ChooseMenuItem(ID_VIEW_DERIVED_FIGURES));
    CSkyloomDoc* pDoc = Open(m_session.WriteModel("single.slm", Propeller));
    QVERIFY(pDoc);
    QVERIFY(pDoc->CompareWith(m_session.WriteModel("jet.slm", Jet)));
    QTRY_VERIFY(!Figures()->isColumnHidden(CDerivedPane::COLUMN_OTHER));
    // Commands run in order, so "as stored" first goes to SI and then has to find its way back.
    for (int nID : commands)
        DRIVE(ChooseUnitsItem(nID));
    const QString strStall = QStringLiteral("Stall speed from CLmax (row 2, column 2)");
    // Reads the cells afresh on each call, so the polling comparison below sees the pane change.
    // Both stall speeds come from one row, the worked one and the stated one.
    const auto values = [&] {
        return QStringList { ValueOf("Wing loading W/S"),
            ValueOf("Wing loading W/S", CDerivedPane::COLUMN_OTHER), ValueOf(strStall),
            ValueOf(strStall, CDerivedPane::COLUMN_STATED), ValueOf("Power loading W/P"),
            ValueOf("Span loading W/b") };
    };
    // The pane follows the choice without an edit.
    QTRY_COMPARE(values(), shown);
    QCOMPARE(ValueOf("Aspect ratio b²/S"), QStringLiteral("7.45"));
    QCOMPARE(ValueOf("Static margin (row 3, column 3)"), QStringLiteral("0.178 chords"));
    pDoc->StopComparing();
}

// Supplies main with a QApplication. The moc file is included below because the Q_OBJECT class is
// declared in this source file.
QTEST_MAIN(TestDerivedPane)
#include "tst_derivedpane.moc"
