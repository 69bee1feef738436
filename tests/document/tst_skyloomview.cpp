// The section tree: its items for each mode, the selection that makes a
// section current, the rebuild at every initial update, printing.

#include "commandtesting.h"
#include "prompt.h"
#include "resource.h"
#include "sectioncatalogue.h"
#include "viewsapp.h"

#include <QImage>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using namespace viewsapp;

namespace {

// Each item keeps its section number under Qt::UserRole. Only direct children are read, in the
// order shown, so a wrong order fails a comparison as much as a missing section.
std::vector<int> ChildSections(const QTreeWidgetItem* pRoot)
{
    std::vector<int> sections;
    for (int i = 0; i < pRoot->childCount(); ++i)
        sections.push_back(pRoot->child(i)->data(0, Qt::UserRole).toInt());
    return sections;
}

// Pixels darker than the tree's background inside a rectangle of its viewport.
int DarkPixels(QWidget* pViewport, const QRect& rect)
{
    // The size is taken from the grabbed image and not from the rectangle, since on a scaled
    // display the image can have more pixels.
    const QImage image = pViewport->grab(rect).toImage();
    // The margin of 40 grey levels keeps faint shading out of the count: on a white background of
    // 255 only pixels below 215 count. It also means that the background has to be a light one.
    const int nBackground = qGray(pViewport->palette().color(QPalette::Base).rgb());
    int nDark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < nBackground - 40)
                ++nDark;
        }
    }
    return nDark;
}

} // namespace

// Each test opens a document in its own CViewsApp and drives the tree by keys, clicks or direct
// calls. The effect is read at the other end of the path: selecting an item sets the document's
// current section, and the document's notification then fills the list beside the tree.
class TestSkyloomView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void itemsOfEachMode_data();
    void itemsOfEachMode();
    void selectionMakesTheSectionCurrent();
    void initialUpdateStartsAgain();
    void buttonsAndLines();
    void printFromEitherPane();

private:
    testapp::CPrivateProfile m_profile;
    std::unique_ptr<CViewsApp> m_pApp;
};

void TestSkyloomView::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    CPromptSeam::SetStrict(true);
}

void TestSkyloomView::init()
{
    CPromptSeam::Reset();
    m_pApp = std::make_unique<CViewsApp>();
    QVERIFY(m_pApp->InitInstance());
}

void TestSkyloomView::cleanup()
{
    // Shutdown comes before the check, so a prompt it raises is not missed.
    m_pApp.reset();
    QVERIFY(CPromptSeam::TakePrompts().empty());
}

void TestSkyloomView::itemsOfEachMode_data()
{
    QTest::addColumn<bool>("advance");
    QTest::addColumn<std::vector<int>>("sections");
    // Normal mode leaves out 7, 9, 10 and 12, so an item's position does not give its section: the
    // seventh child is section 8. Code has to read the number stored in the item.
    QTest::newRow("normal") << false << std::vector<int> { 1, 2, 3, 4, 5, 6, 8, 11 };
    QTest::newRow("advance") << true << std::vector<int> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 };
}

void TestSkyloomView::itemsOfEachMode()
{
    QFETCH(bool, advance);
    QFETCH(std::vector<int>, sections);

    CSkyloomDoc* pDoc = m_pApp->NewDocument();
    QVERIFY(pDoc);
    // Toggling runs the initial update again, so the items are looked up only afterwards.
    if (advance)
        TRIGGER_COMMAND(m_pApp->MainFrame(), ID_VIEW_ADVANCE_MODE);
    CSkyloomView* pTree = FrameOf(pDoc)->Tree();

    QCOMPARE(pTree->topLevelItemCount(), 1);
    QTreeWidgetItem* pRoot = pTree->topLevelItem(0);
    QCOMPARE(pRoot->text(0), pDoc->GetTitle());
    QCOMPARE(pRoot->data(0, Qt::UserRole).toInt(), int(SECTION_NONE));
    QCOMPARE(ChildSections(pRoot), sections);
    for (int i = 0; i < pRoot->childCount(); ++i) {
        QCOMPARE(pRoot->child(i)->text(0),
            QString::fromUtf8(GetSectionName(ModelSection(sections[std::size_t(i)]))));
        QCOMPARE(pRoot->child(i)->childCount(), 0);
    }
    QVERIFY(!pRoot->isExpanded());
    QCOMPARE(pTree->currentItem(), pRoot);
    QCOMPARE(pTree->selectedItems(), QList<QTreeWidgetItem*>({ pRoot }));
    // No label editing.
    QCOMPARE(pTree->editTriggers(), QAbstractItemView::NoEditTriggers);
}

void TestSkyloomView::selectionMakesTheSectionCurrent()
{
    CSkyloomDoc* pDoc = m_pApp->NewDocument();
    QVERIFY(pDoc);
    CSkyloomView* pTree = FrameOf(pDoc)->Tree();
    CSkyloomList* pList = FrameOf(pDoc)->List();
    QTreeWidgetItem* pRoot = pTree->topLevelItem(0);

    pTree->setFocus();
    // The root is the current item after the initial update, so the Right key opens it and the
    // first Down in the loop lands on its first child.
    QTest::keyClick(pTree, Qt::Key_Right);
    QVERIFY(pRoot->isExpanded());
    for (int i = 0; i < pRoot->childCount(); ++i) {
        QTest::keyClick(pTree, Qt::Key_Down);
        const int section = pRoot->child(i)->data(0, Qt::UserRole).toInt();
        QCOMPARE(int(pDoc->GetCurrentSection()), section);
        // The document stays in normal mode, hence false. The count is compared straight after the
        // key press, so the list has to be filled before the press returns.
        QCOMPARE(pList->GetItemCount(),
            int(BuildSectionRows(ModelSection(section), *pDoc->m_pModel, false).size()));
    }
    // The root carries SECTION_NONE, so going back to it must empty the list.
    QTest::mouseClick(pTree->viewport(), Qt::LeftButton, {}, pTree->visualItemRect(pRoot).center());
    QCOMPARE(int(pDoc->GetCurrentSection()), int(SECTION_NONE));
    QCOMPARE(pList->GetItemCount(), 0);
    QVERIFY(!pDoc->IsModified());
}

void TestSkyloomView::initialUpdateStartsAgain()
{
    CSkyloomDoc* pDoc = m_pApp->NewDocument();
    QVERIFY(pDoc);
    CViewsFrame* pFrame = FrameOf(pDoc);
    CSkyloomView* pTree = pFrame->Tree();
    pTree->expandAll();
    // Child 3 is the fourth item, section 4 in normal mode, which the next check confirms to be
    // SECTION_ENGINE.
    pTree->setCurrentItem(pTree->topLevelItem(0)->child(3));
    QCOMPARE(int(pDoc->GetCurrentSection()), int(SECTION_ENGINE));
    QCOMPARE(pFrame->List()->GetItemCount(), 12);

    // A new title shows at once, and renaming moves nothing.
    pDoc->SetTitle(QStringLiteral("renamed.slm"));
    QCOMPARE(pTree->topLevelItem(0)->text(0), QStringLiteral("renamed.slm"));
    QCOMPARE(int(pDoc->GetCurrentSection()), int(SECTION_ENGINE));
    QCOMPARE(pFrame->List()->GetItemCount(), 12);
    // Unlike the renaming above, this starts the tree over: root closed and current, no section,
    // list empty.
    pFrame->InitialUpdateFrame(pDoc, true);
    QCOMPARE(pTree->topLevelItemCount(), 1);
    // Looked up afresh, since the rebuild may have replaced the items an earlier pointer referred
    // to.
    QTreeWidgetItem* pRoot = pTree->topLevelItem(0);
    QCOMPARE(pRoot->text(0), QStringLiteral("renamed.slm"));
    QCOMPARE(pRoot->childCount(), 8);
    QVERIFY(!pRoot->isExpanded());
    QCOMPARE(pTree->currentItem(), pRoot);
    QCOMPARE(int(pDoc->GetCurrentSection()), int(SECTION_NONE));
    QCOMPARE(pFrame->List()->GetItemCount(), 0);
}

void TestSkyloomView::buttonsAndLines()
{
    CSkyloomDoc* pDoc = m_pApp->NewDocument();
    QVERIFY(pDoc);
    CSkyloomView* pTree = FrameOf(pDoc)->Tree();
    // The tests below count painted pixels, so the tree has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(pTree));
    QVERIFY(pTree->rootIsDecorated());
    QTreeWidgetItem* pRoot = pTree->topLevelItem(0);

    // The root's button, left of its text.
    const QRect rootRow = pTree->visualItemRect(pRoot);
    // The strip from the left edge to one indentation in, where Qt draws the button of a top-level
    // item.
    const QRect rootButton(0, rootRow.top(), pTree->indentation(), rootRow.height());
    QVERIFY(DarkPixels(pTree->viewport(), rootButton) > 0);

    // Open, the children hang on a line: the branch left of a child without children is drawn.
    pTree->expandItem(pRoot);
    const QRect childRow = pTree->visualItemRect(pRoot->child(0));
    // Children sit one level deeper, so their branch fills the second strip, from one indentation
    // to two. This child has no button, so the dark pixels must come from the line.
    const QRect childBranch(pTree->indentation(), childRow.top(), pTree->indentation(), childRow.height());
    QVERIFY(DarkPixels(pTree->viewport(), childBranch) > 0);
}

void TestSkyloomView::printFromEitherPane()
{
    CSkyloomDoc* pDoc = m_pApp->NewDocument();
    QVERIFY(pDoc);
    CViewsFrame* pFrame = FrameOf(pDoc);
    CMDIFrameWnd* pMainFrame = m_pApp->MainFrame();

    // The tree prints the document whichever pane is active.
    QCOMPARE(pFrame->GetActiveView(), static_cast<CView*>(pFrame->List()));
    QVERIFY(pMainFrame->QueryCommandUI(ID_FILE_PRINT).m_bEnabled);
    pFrame->SetActiveView(pFrame->Tree());
    QVERIFY(pMainFrame->QueryCommandUI(ID_FILE_PRINT).m_bEnabled);
    // Modify is the list's, so the tree's pane has none.
    QVERIFY(!pMainFrame->QueryCommandUI(ID_VIEW_MODIFY).m_bEnabled);
}

QTEST_MAIN(TestSkyloomView)
#include "tst_skyloomview.moc"
