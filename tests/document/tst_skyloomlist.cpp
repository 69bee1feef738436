// The parameter list: its columns, when it fills and with what, the engine
// positions after a new engine count, when Modify is enabled, and columns
// that fit the list with every label seen whole.

#include "aircraftmodel.h"
#include "commandtesting.h"
#include "editresource.h"
#include "modaldriver.h"
#include "modelfixtures.h"
#include "paramvalue.h"
#include "prompt.h"
#include "resource.h"
#include "sectioncatalogue.h"
#include "tableplotwnd.h"
#include "viewsapp.h"

#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QToolTip>

#include <memory>

using namespace viewsapp;

namespace {

// Item views take their mouse events on the viewport, so the click goes there, at the centre of
// the row's first cell.
void DoubleClickLabel(CSkyloomList* pList, int nRow)
{
    QTest::mouseDClick(pList->viewport(), Qt::LeftButton, {}, pList->GetSubItemRect(nRow, 0).center());
}

// Looks a row up by its exact label, unit included, so the tests do not depend on row numbers. It
// returns the first match, or -1 if there is none.
int RowOf(const CSkyloomList* pList, const char* pszLabel)
{
    for (int i = 0; i < pList->GetItemCount(); ++i) {
        if (pList->GetItemText(i, 0) == QString::fromUtf8(pszLabel))
            return i;
    }
    return -1;
}

} // namespace

// Each test opens one new document in its own CViewsApp and works with that document's tree and
// list. Tests either set the document's section and mode fields directly and call FillList, which
// isolates the list, or go through SetCurrentSection with the tree as sender, which takes the
// notification path. Expected rows come from BuildSectionRows, the rest from fixed numbers and
// texts.
class TestSkyloomList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void threeColumnsOnce();
    void onlyANamedSenderFills();
    void rowsOfTheCurrentSection_data();
    void rowsOfTheCurrentSection();
    void addRow();
    void fillLeavesThePositionsAlone();
    void unchangedEditRefillsNothing_data();
    void unchangedEditRefillsNothing();
    void modifyIsEnabled_data();
    void modifyIsEnabled();
    void tableTipShowsAPlot_data();
    void tableTipShowsAPlot();
    void labelsSeenWhole_data();
    void labelsSeenWhole();

private:
    testapp::CPrivateProfile m_profile;
    std::unique_ptr<CViewsApp> m_pApp;
    // This pointer and the two views below are borrowed from the application: init sets them, and
    // they are not to be used once cleanup has destroyed it.
    CSkyloomDoc* m_pDoc = nullptr;
    CSkyloomView* m_pTree = nullptr;
    CSkyloomList* m_pList = nullptr;
};

void TestSkyloomList::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    CPromptSeam::SetStrict(true);
}

void TestSkyloomList::init()
{
    CPromptSeam::Reset();
    m_pApp = std::make_unique<CViewsApp>();
    QVERIFY(m_pApp->InitInstance());
    m_pDoc = m_pApp->NewDocument();
    QVERIFY(m_pDoc);
    m_pTree = FrameOf(m_pDoc)->Tree();
    m_pList = FrameOf(m_pDoc)->List();
    QVERIFY(m_pTree && m_pList);
}

void TestSkyloomList::cleanup()
{
    // Destroyed before the check, so prompts raised during shutdown count as well.
    m_pApp.reset();
    QVERIFY(CPromptSeam::TakePrompts().empty());
}

void TestSkyloomList::threeColumnsOnce()
{
    for (int i = 0; i < 3; ++i)
        m_pList->OnInitialUpdate();
    QCOMPARE(m_pList->GetColumnCount(), 3);
    // The widths of Key and Explanation are lower limits, since those columns may grow; the width
    // of Data must match exactly.
    const struct
    {
        const char* pszHeading;
        int nWidth;
    } columns[] = { { "Key", 150 }, { "Data", 200 }, { "Explanation", 200 } };
    for (int c = 0; c < 3; ++c) {
        QCOMPARE(m_pList->GetColumnHeading(c), QString::fromUtf8(columns[c].pszHeading));
        // The key is as wide as its longest label at least; the explanation,
        // last, takes whatever room the list has left.
        if (c != 1)
            QVERIFY(m_pList->columnWidth(c) >= columns[c].nWidth);
        else
            QCOMPARE(m_pList->columnWidth(c), columns[c].nWidth);
        // The alignment is a set of flags, so only the left bit is tested and any vertical flag is
        // ignored.
        QVERIFY(m_pList->headerItem()->textAlignment(c) & Qt::AlignLeft);
    }
    QVERIFY(!m_pList->header()->isHidden());
    QVERIFY(!m_pList->rootIsDecorated());
}

void TestSkyloomList::onlyANamedSenderFills()
{
    // Written to the field and not through SetCurrentSection, so no view is told and the list can
    // fill only through the calls below.
    m_pDoc->m_nCurrentSection = SECTION_PERFORMANCE;
    // An update with no sender must leave the list empty even though a section is current; the
    // same hint sent in the tree's name fills it with 18 rows.
    m_pList->OnUpdate(nullptr, {});
    QCOMPARE(m_pList->GetItemCount(), 0);
    m_pList->OnInitialUpdate();
    QCOMPARE(m_pList->GetItemCount(), 0);
    m_pList->OnUpdate(m_pTree, {});
    QCOMPARE(m_pList->GetItemCount(), 18);
}

void TestSkyloomList::rowsOfTheCurrentSection_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<bool>("advance");
    QTest::addColumn<int>("engineType");

    QTest::newRow("none") << int(SECTION_NONE) << false << 0;
    // 13 and -1 lie just outside the valid sections 1 to 12, one on each side.
    QTest::newRow("13") << 13 << true << 0;
    QTest::newRow("-1") << -1 << true << 0;
    // Twelve sections, two modes and two engine types give 48 rows, in addition to the three
    // above.
    for (int section = 1; section <= 12; ++section) {
        for (bool advance : { false, true }) {
            for (int engineType : { 1, 3 }) {
                QTest::addRow("%s, %s, engine %d", GetSectionName(ModelSection(section)),
                    advance ? "advance" : "normal", engineType)
                    << section << advance << engineType;
            }
        }
    }
}

void TestSkyloomList::rowsOfTheCurrentSection()
{
    QFETCH(int, section);
    QFETCH(bool, advance);
    QFETCH(int, engineType);

    CAircraftModel& model = *m_pDoc->m_pModel;
    // The sum is unsigned, so section -1 wraps round to seed 6, and each section gets different
    // values.
    fixtures::FillArbitrary(model, 7u + unsigned(section), 2, fixtures::Bits::Textual);
    // Set after the fill, so the arbitrary values cannot replace the engine type under test.
    model.engineType.SetValue(engineType);
    m_pDoc->m_bAdvanceMode = advance;
    m_pDoc->m_nCurrentSection = ModelSection(section);
    m_pList->FillList();

    // The same function the expected rows come from is given the same model and mode, so this test
    // checks how rows reach the list, not which rows a section should have.
    const std::vector<SectionRow> rows = BuildSectionRows(ModelSection(section), model, advance);
    QCOMPARE(m_pList->GetItemCount(), int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const SectionRow& row = rows[std::size_t(i)];
        QCOMPARE(m_pList->GetItemText(i, 0), QString::fromUtf8(row.label));
        QCOMPARE(m_pList->GetItemText(i, 1), QString::fromStdString(FormatValueText(*row.value)));
        // Tests the pointer before the first character, so a null explanation fails the check like
        // an empty one and is not read.
        QVERIFY(row.explanation && *row.explanation);
        QCOMPARE(m_pList->GetItemText(i, 2), QString::fromUtf8(row.explanation));
        QVERIFY(m_pList->GetItemMember(i) == row.member);
    }
    QCOMPARE(m_pList->GetColumnCount(), 3);
}

void TestSkyloomList::addRow()
{
    CFloatParam value;
    // A fraction that a float holds exactly, so the expected text needs no rounding.
    value.SetValue(-0.25f);
    m_pList->AddRow(0, { "first", &value, MemberId::maxG, "why" });
    m_pList->AddRow(1, { "second", &value, MemberId::cd0, "" });
    QCOMPARE(m_pList->GetItemCount(), 2);
    QCOMPARE(m_pList->GetItemText(0, 0), QStringLiteral("first"));
    QCOMPARE(m_pList->GetItemText(0, 1), QStringLiteral("-0.25"));
    QCOMPARE(m_pList->GetItemText(0, 2), QStringLiteral("why"));
    QVERIFY(m_pList->GetItemMember(0) == MemberId::maxG);
    QVERIFY(m_pList->GetItemMember(1) == MemberId::cd0);
    QCOMPARE(m_pList->FindMemberRow(MemberId::cd0), 1);
    // Rows 0 and 1 exist, so row 2 is one past the end and must report no member. Likewise a
    // member that has no row is reported as -1.
    QVERIFY(!m_pList->GetItemMember(2));
    QCOMPARE(m_pList->FindMemberRow(MemberId::wingSpan), -1);
    // The rows were built from a local value, so they are removed before it goes out of scope.
    m_pList->DeleteAllItems();
}

void TestSkyloomList::fillLeavesThePositionsAlone()
{
    // Only a change of the engine count through the document reshapes the
    // positions; showing a section never touches the data.
    CAircraftModel& model = *m_pDoc->m_pModel;
    // Set on the model itself, not through the document, so the count says three engines while the
    // positions keep their single column. Filling the list must not reconcile the two.
    model.numberOfEngines.SetValue(3);
    model.enginePositions.SetCell(2, 0, 8.5f);
    for (ModelSection section : { SECTION_GEOMETRIC, SECTION_ENGINE }) {
        m_pDoc->m_nCurrentSection = ModelSection(section);
        m_pList->FillList();
        QCOMPARE(model.enginePositions.GetDimension(1), 1);
        QCOMPARE(model.enginePositions.GetCell(2, 0), 8.5f);
    }
    // SECTION_ENGINE was filled last, so its rows are still shown. The three cells of the one
    // column appear in row order, with 8.5 from cell (2, 0) in third place.
    QCOMPARE(m_pList->GetItemText(RowOf(m_pList, "Engine Positions [m]"), 1), QStringLiteral("{0,0,8.5}"));
}

void TestSkyloomList::unchangedEditRefillsNothing_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("Cancel") << true;
    QTest::newRow("the held value again") << false;
}

void TestSkyloomList::unchangedEditRefillsNothing()
{
    QFETCH(bool, cancel);

    CAircraftModel& model = *m_pDoc->m_pModel;
    // A recognisable value in the positions, so that a reshape or reset caused by the dialog would
    // show afterwards.
    model.enginePositions.SetCell(1, 0, 2.5f);
    m_pDoc->SetCurrentSection(SECTION_ENGINE, m_pTree);
    const int nRow = RowOf(m_pList, "Number of Engines");
    QVERIFY(nRow >= 0);
    // Kept to compare by address later: a refill builds new items, so the same pointer shows that
    // the rows were left in place.
    auto* pFirstItem = m_pList->topLevelItem(0);

    bool bDone = false;
    // Set up before the double click, because the dialog is modal and the click may not return
    // until it closes. A failed check inside the lambda leaves only the lambda, with bDone still
    // false, so the QTRY_VERIFY after the click is what fails the test itself.
    modal::Drive([&](QDialog* pDialog) {
        auto* pCombo = modal::Control<QComboBox>(pDialog, IDC_VALUE_CHOICE);
        QVERIFY(pCombo);
        QCOMPARE(pCombo->currentText(), QStringLiteral("Single Engine"));
        // For Cancel the choice is really moved to another value first, so the test shows a change
        // being dropped. The other row presses OK on the value already held.
        if (cancel) {
            pCombo->setFocus();
            QTest::keyClick(pCombo, Qt::Key_Down);
            QCOMPARE(pCombo->currentText(), QStringLiteral("Twin Engine"));
        }
        auto* pButton = modal::Control<QPushButton>(pDialog, cancel ? IDCANCEL : IDOK);
        QVERIFY(pButton);
        QTest::mouseClick(pButton, Qt::LeftButton);
        bDone = true;
    });
    DoubleClickLabel(m_pList, nRow);
    QTRY_VERIFY(bDone);

    QCOMPARE(model.numberOfEngines.GetValue(), 1);
    QCOMPARE(model.enginePositions.GetDimension(1), 1);
    QCOMPARE(model.enginePositions.GetCell(1, 0), 2.5f);
    // Even OK must not push an undo step when the value is the one already held.
    QCOMPARE(m_pDoc->GetUndoStack()->count(), 0);
    // The same rows, not new ones, with the row still selected.
    QCOMPARE(m_pList->topLevelItem(0), pFirstItem);
    QCOMPARE(m_pList->GetSelectionMark(), nRow);
    QVERIFY(!m_pDoc->IsModified());
}

void TestSkyloomList::modifyIsEnabled_data()
{
    QTest::addColumn<bool>("advance");
    QTest::addColumn<int>("section");
    QTest::addColumn<bool>("rowSelected");
    QTest::addColumn<bool>("enabled");

    // Modify needs a selected row in both modes. In normal mode the flight conditions stay closed
    // to editing even with a row selected; advance mode opens them.
    QTest::newRow("normal, flight conditions, row")
        << false << int(SECTION_FLIGHT_CONDITIONS) << true << false;
    QTest::newRow("normal, flight conditions, none")
        << false << int(SECTION_FLIGHT_CONDITIONS) << false << false;
    QTest::newRow("normal, geometric, row") << false << int(SECTION_GEOMETRIC) << true << true;
    QTest::newRow("normal, geometric, none") << false << int(SECTION_GEOMETRIC) << false << false;
    QTest::newRow("advance, flight conditions, row")
        << true << int(SECTION_FLIGHT_CONDITIONS) << true << true;
    QTest::newRow("advance, pitch moment, none") << true << int(SECTION_PITCH_MOMENT) << false << false;
}

void TestSkyloomList::modifyIsEnabled()
{
    QFETCH(bool, advance);
    QFETCH(int, section);
    QFETCH(bool, rowSelected);
    QFETCH(bool, enabled);

    m_pDoc->m_bAdvanceMode = advance;
    m_pDoc->SetCurrentSection(ModelSection(section), m_pTree);
    QVERIFY(m_pList->GetItemCount() > 0);
    // -1 stands for no selected row.
    m_pList->SetSelectionMark(rowSelected ? 1 : -1);

    CCmdUI cmdUI(ID_VIEW_MODIFY);
    m_pList->OnUpdateModify(&cmdUI);
    // Shows that the handler really gave an answer, so a disabled result is not just an untouched
    // default.
    QVERIFY(cmdUI.m_bEnableChanged);
    QCOMPARE(cmdUI.m_bEnabled, enabled);
    // The same state through the frame's route, with the list the active view.
    QCOMPARE(m_pApp->MainFrame()->QueryCommandUI(ID_VIEW_MODIFY).m_bEnabled, enabled);
}

// The slots defined below this line run too: the class declares them, and the meta-object lists
// declarations.
QTEST_MAIN(TestSkyloomList)
#include "tst_skyloomlist.moc"

void TestSkyloomList::tableTipShowsAPlot_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("label");
    // The width in pixels forced on the Data column: 20 and 60 cut the text short, 600 shows it in
    // full.
    QTest::addColumn<int>("dataWidth");
    QTest::addColumn<bool>("tableTip");
    QTest::addColumn<bool>("plot");
    QTest::addColumn<bool>("textTip");

    QTest::newRow("table cut short") << int(SECTION_PERFORMANCE) << "wingEfficiency [lb]" << 60 << true
                                     << true << false;
    QTest::newRow("table in full") << int(SECTION_PERFORMANCE) << "wingEfficiency [lb]" << 600 << false
                                   << false << false;
    // Points in space: the text in full, no lines through them.
    QTest::newRow("positions cut short")
        << int(SECTION_ENGINE) << "Engine Positions [m]" << 60 << true << false << false;
    QTest::newRow("number cut short")
        << int(SECTION_ENGINE) << "Engine Install Angle [rad]" << 20 << false << false << true;
}

// A table whose Data text is cut short shows its whole text with a plot of
// the table, a position table its text alone; any other cut-short text
// keeps the plain tip.
void TestSkyloomList::tableTipShowsAPlot()
{
    QFETCH(int, section);
    QFETCH(QString, label);
    QFETCH(int, dataWidth);
    QFETCH(bool, tableTip);
    QFETCH(bool, plot);
    QFETCH(bool, textTip);

    CAircraftModel& model = *m_pDoc->m_pModel;
    model.numberOfEngines.SetValue(2);
    // The count was set directly on the model, so the positions have to be shaped here to have a
    // second column before the loop writes to it.
    model.ShapeEnginePositions();
    model.wingEfficiency.Resize(3, 2);
    // The six values are -1, -0.5, 0, 0.5, 1 and 1.5. With i % 3 as the first index and i / 3 as
    // the second, the first three have second index 0 and the last three have 1, which gives the
    // 0.5, 1.0, 1.5 expected of the second series.
    for (int i = 0; i < 6; ++i) {
        model.enginePositions.SetCell(i % 3, i / 3, 0.5f * float(i) - 1.0f);
        model.wingEfficiency.SetCell(i % 3, i / 3, 0.5f * float(i) - 1.0f);
    }
    model.engineInstallAngle.SetValue(0.0123456f);
    m_pDoc->m_nCurrentSection = ModelSection(section);
    m_pList->FillList();
    // Narrowed after the fill, because filling may fit the columns to the list again.
    m_pList->setColumnWidth(1, dataWidth);
    m_pList->window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pList->window()));

    const int nRow = RowOf(m_pList, label.toUtf8().constData());
    QVERIFY(nRow >= 0);
    const QRect cell = m_pList->GetSubItemRect(nRow, 1);
    // The event carries the same point twice, in viewport and in screen coordinates. Sending it
    // directly avoids waiting for the hover delay.
    QHelpEvent help(QEvent::ToolTip, cell.center(), m_pList->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(m_pList->viewport(), &help);

    auto* pTip = m_pList->findChild<CTablePlotTip*>();
    // The tip may not exist at all when none was due, so a null pointer counts as not visible.
    QCOMPARE(pTip && pTip->isVisible(), tableTip);
    QCOMPARE(QToolTip::isVisible(), textTip);
    if (tableTip) {
        QCOMPARE(pTip->GetText(), m_pList->GetItemText(nRow, 1));
        QCOMPARE(pTip->GetPlot().isVisible(), plot);
        if (plot) {
            const std::vector<TablePlotSeries> series = pTip->GetPlot().GetSeries();
            QCOMPARE(series.size(), std::size_t(2));
            QCOMPARE(series[1].strName, QStringLiteral("Row 2"));
            QCOMPARE(series[1].values, (std::vector<double> { 0.5, 1.0, 1.5 }));
            // The axis title is the unit in the brackets of the label, here wingEfficiency [lb].
            QCOMPARE(pTip->GetPlot().GetOptions().strYTitle, QStringLiteral("lb"));
        }
        modal::Screenshot(pTip, QStringLiteral("skyloomlist-table-tip-%1").arg(QTest::currentDataTag()));

        // It goes as the pointer leaves the cell.
        QTest::mouseMove(m_pList->viewport(), cell.bottomRight() + QPoint(5, 30));
        QTRY_VERIFY(!pTip->isVisible());
    }
    // The plain tooltip is shared by the whole application, so it is put away here to keep the
    // next data row from finding it visible.
    QToolTip::hideText();
}

void TestSkyloomList::labelsSeenWhole_data()
{
    QTest::addColumn<int>("windowWidth");
    // Zero leaves the window at the size it opens with.
    QTest::newRow("default size") << 0;
    QTest::newRow("narrow") << 620;
    QTest::newRow("wide") << 1500;
}

// In every section the key column holds its longest label whole, and the
// columns end where the list does, at its first size and after a resize.
void TestSkyloomList::labelsSeenWhole()
{
    QFETCH(int, windowWidth);

    QWidget* pWindow = m_pList->window();
    pWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(pWindow));
    if (windowWidth > 0) {
        pWindow->resize(windowWidth, pWindow->height());
        // The window system may apply a resize later, so the test waits for the width before it
        // measures columns.
        QTRY_COMPARE(pWindow->width(), windowWidth);
    }
    for (int section = SECTION_FLIGHT_CONDITIONS; section <= SECTION_YAW_MOMENT; ++section) {
        // Advance mode offers all twelve sections, so every label the list can show in this mode
        // is measured.
        m_pDoc->m_bAdvanceMode = true;
        m_pDoc->m_nCurrentSection = ModelSection(section);
        m_pList->FillList();
        const QString strSection = QString::fromUtf8(GetSectionName(ModelSection(section)));
        QVERIFY(m_pList->GetItemCount() > 0);
        for (int i = 0; i < m_pList->GetItemCount(); ++i) {
            // The width the cell asks for with its present text; a column narrower than this would
            // cut the label.
            const int nLabel = m_pList->sizeHintForIndex(m_pList->model()->index(i, 0)).width();
            QVERIFY2(nLabel <= m_pList->columnWidth(0),
                qPrintable(QStringLiteral("%1: %2 needs %3 of %4")
                               .arg(strSection, m_pList->GetItemText(i, 0))
                               .arg(nLabel)
                               .arg(m_pList->columnWidth(0))));
        }
        QHeaderView* pHeader = m_pList->header();
        // Turns the last place on screen into a column number, so the check holds even if the
        // columns are not in their original order.
        const int nLast = pHeader->logicalIndex(pHeader->count() - 1);
        // The right edge of the last column must meet the viewport's edge exactly: less would
        // leave a gap, more would need scrolling sideways.
        QCOMPARE(pHeader->sectionViewportPosition(nLast) + pHeader->sectionSize(nLast),
            m_pList->viewport()->width());
        // Fitting the other two columns must not squeeze the data column below 40 pixels.
        QVERIFY2(m_pList->columnWidth(1) >= 40, qPrintable(strSection));
    }
}
