// A click on a section in the tree fills the list and paints it once, from
// wherever the focus was: the list is where an open leaves it, and where it
// is while the user works through a section's rows.

#include "editordriver.h"
#include "editorsession.h"
#include "paintcount.h"

#include "modelfixtures.h"
#include "sectioncatalogue.h"

#include <QPointer>

using namespace driver;

namespace {

QTreeWidgetItem* SectionItem(CSkyloomView* pTree, int section)
{
    QTreeWidgetItem* pRoot = pTree->topLevelItem(0);
    for (int i = 0; pRoot && i < pRoot->childCount(); ++i) {
        if (pRoot->child(i)->data(0, Qt::UserRole).toInt() == section)
            return pRoot->child(i);
    }
    return nullptr;
}

} // namespace

class TestSectionClick : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void clickPaintsTheListOnce_data();
    void clickPaintsTheListOnce();

private:
    CEditorSession m_session;
    QString m_strModel;
};

void TestSectionClick::init()
{
    QVERIFY(m_session.Prepare());
    m_strModel = m_session.FilePath(QStringLiteral("a.slm"));
    QVERIFY(fixtures::WriteArbitraryModelFile(m_strModel.toStdString()));
}

void TestSectionClick::cleanup()
{
    m_session.Stop();
}

void TestSectionClick::clickPaintsTheListOnce_data()
{
    QTest::addColumn<bool>("bTreeFocused");
    QTest::newRow("focus in the list") << false;
    QTest::newRow("focus in the tree, as an open leaves it") << true;
}

void TestSectionClick::clickPaintsTheListOnce()
{
    QFETCH(bool, bTreeFocused);

    QVERIFY(m_session.Start({}, { .files = { m_strModel } }));
    QVERIFY(QTest::qWaitForWindowExposed(MainFrame()));
    CSkyloomView* pTree = Tree();
    CSkyloomList* pList = List();
    QVERIFY(pTree && pList);
    QCOMPARE(QApplication::focusWidget(), pTree);
    // Opened without a click, which would move the focus.
    pTree->topLevelItem(0)->setExpanded(true);
    if (!bTreeFocused)
        pList->setFocus(Qt::MouseFocusReason);
    QTreeWidgetItem* pItem = SectionItem(pTree, SECTION_CONTROL_SURFACES);
    QVERIFY(pItem);
    // Whatever the open and the steps above left to paint is painted first.
    QTest::qWait(50);

    CPaintCount painted(pList->viewport());
    QTest::mouseClick(pTree->viewport(), Qt::LeftButton, {}, pTree->visualItemRect(pItem).center());
    QCOMPARE(QApplication::focusWidget(), pTree);
    QCOMPARE(pList->GetItemCount(), 27);
    QTRY_VERIFY(painted.Count() > 0);
    // Time for a second paint to come, as it did from a layout left for the paint to do.
    QTest::qWait(50);
    QCOMPARE(painted.Count(), 1);
}

QTEST_MAIN(TestSectionClick)
#include "tst_sectionclick.moc"
