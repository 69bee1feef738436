// The lists' and trees' cells: the delegate that lays a cell's text out once
// draws the same pixels as the style.

#include "itemtextdelegate.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

// A tree whose cell options a test can take, as the view gives them to its delegate.
class CCellTree : public QTreeWidget
{
public:
    // The view's initViewItemOption is protected, so only a subclass can offer it to a test. The
    // option carries the view's font, palette and widget but belongs to no cell yet: a caller that
    // paints sets the rectangle, and initStyleOption adds what depends on the index.
    QStyleOptionViewItem CellOption()
    {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        return option;
    }
};

// The delegate, with the option it fills for a cell open to the test.
class COpenDelegate : public CItemTextDelegate
{
public:
    using CItemTextDelegate::initStyleOption;
};

// Bits that a table row combines into one int. Inactive and Disabled are stored as exceptions, so
// Plain, which is 0, stands for an active, enabled cell without selection or focus.
enum CellState : int {
    Plain = 0,
    Selected = 1,
    Focused = 2,
    Inactive = 4,
    Disabled = 8,
};

} // namespace

// Two questions are asked of the delegate: whether LaysOutText claims a cell, and whether a
// claimed cell comes out pixel for pixel as a plain QStyledItemDelegate paints it. The expected
// images are painted during the run, so no reference pictures depend on the machine's fonts.
class TestItemTextDelegate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void drawsTheStylesPixels_data();
    void drawsTheStylesPixels();
    void aListLooksAsTheStyleDrawsIt();
    void leavesOtherCellsToTheStyle_data();
    void leavesOtherCellsToTheStyle();

private:
    QImage Draw(
        const QStyledItemDelegate& delegate, const QStyleOptionViewItem& option, const QModelIndex& index);

    // Shared by the data rows of both table-driven tests, so each row's item has to leave the tree
    // again when the row is done.
    CCellTree m_tree;
};

// Widgets without a style of their own use the application's, so m_tree.style() yields the proxy
// and not Fusion itself. The delegate therefore has to recognise Fusion through a proxy for these
// tests to pass.
void TestItemTextDelegate::initTestCase()
{
    // The application's style is a proxy over Fusion.
    QApplication::setStyle(new QProxyStyle(QStyleFactory::create(QStringLiteral("fusion"))));
    m_tree.setColumnCount(1);
    m_tree.resize(300, 200);
    m_tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_tree));
}

// Paints one cell into an image of just the cell's size. The option's rectangle must start at (0,
// 0), or the cell would fall partly outside the image.
QImage TestItemTextDelegate::Draw(
    const QStyledItemDelegate& delegate, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory; without the fill, two equal drawings could differ
    // wherever the delegate paints nothing.
    image.fill(Qt::white);
    QPainter painter(&image);
    delegate.paint(&painter, option, index);
    painter.end();
    return image;
}

// No expected result is listed, because the style's own drawing supplies it. Each row must be a
// cell that LaysOutText claims, even the one that is too narrow to show text.
void TestItemTextDelegate::drawsTheStylesPixels_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("elideMode");
    QTest::addColumn<QSize>("cell");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("rightToLeft");

    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    const int right = Qt::AlignRight | Qt::AlignVCenter;
    // Has to be wider than the 160 pixels of a row, or the elide modes below would have nothing to
    // cut.
    const QString strLong = QStringLiteral("Use Rudders for Speed Brakes in the approach, yaw damped");
    const QSize row(160, 18);
    QTest::newRow("fits") << "Rudder Limit [rad]" << left << int(Qt::ElideRight) << row << int(Plain) << false
                          << false;
    QTest::newRow("number") << "-0.000000" << left << int(Qt::ElideRight) << row << int(Plain) << false
                            << false;
    QTest::newRow("cut short") << strLong << left << int(Qt::ElideRight) << row << int(Plain) << false
                               << false;
    QTest::newRow("cut in the middle")
        << strLong << left << int(Qt::ElideMiddle) << row << int(Plain) << false << false;
    QTest::newRow("not cut, clipped")
        << strLong << left << int(Qt::ElideNone) << row << int(Plain) << false << false;
    QTest::newRow("right") << "4652824.000000" << right << int(Qt::ElideRight) << row << int(Plain) << false
                           << false;
    QTest::newRow("right, cut short") << "-649171321626938701311509123.0" << right << int(Qt::ElideRight)
                                      << row << int(Plain) << false << false;
    QTest::newRow("centred") << "true" << int(Qt::AlignCenter) << int(Qt::ElideRight) << row << int(Plain)
                             << false << false;
    QTest::newRow("top of a tall cell")
        << "Flaps Lift Factor" << int(Qt::AlignLeft | Qt::AlignTop) << int(Qt::ElideRight) << QSize(160, 41)
        << int(Plain) << false << false;
    QTest::newRow("middle of a tall cell") << "Flaps Lift Factor" << left << int(Qt::ElideRight)
                                           << QSize(160, 41) << int(Plain) << false << false;
    QTest::newRow("bold") << "Aileron Limit High [rad]" << left << int(Qt::ElideRight) << row << int(Plain)
                          << true << false;
    QTest::newRow("selected") << "Control Lag [s]" << left << int(Qt::ElideRight) << row << int(Selected)
                              << false << false;
    QTest::newRow("selected, focused, cut short")
        << strLong << left << int(Qt::ElideRight) << row << int(Selected | Focused) << true << false;
    QTest::newRow("focused") << "Control Lag [s]" << left << int(Qt::ElideRight) << row << int(Focused)
                             << false << false;
    QTest::newRow("selected, inactive") << "Control Lag [s]" << left << int(Qt::ElideRight) << row
                                        << int(Selected | Inactive) << false << false;
    QTest::newRow("focused, disabled") << "Control Lag [s]" << left << int(Qt::ElideRight) << row
                                       << int(Focused | Disabled) << false << false;
    // Selected | Focused | Inactive is 1 | 2 | 4 = 7: the test sets State_Selected and
    // State_HasFocus, clears State_Active and leaves the cell enabled.
    QTest::newRow("selected, focused, inactive") << "Control Lag [s]" << left << int(Qt::ElideRight) << row
                                                 << int(Selected | Focused | Inactive) << false << false;
    QTest::newRow("disabled") << "Control Lag [s]" << left << int(Qt::ElideRight) << row << int(Disabled)
                              << false << false;
    QTest::newRow("symbols") << QString::fromUtf8("α ≥ 0.5° · Cnβ") << left << int(Qt::ElideRight) << row
                             << int(Plain) << false << false;
    QTest::newRow("right to left") << "Rudder Limit [rad]" << left << int(Qt::ElideRight) << row << int(Plain)
                                   << false << true;
    QTest::newRow("right to left, cut short")
        << strLong << left << int(Qt::ElideRight) << row << int(Selected) << false << true;
    // With 4 pixels across, no width is left for the text once the margins are taken off; the
    // delegate must cope with that as the style does.
    QTest::newRow("narrower than its margins")
        << "Yaw" << left << int(Qt::ElideRight) << QSize(4, 18) << int(Plain) << false << false;
}

void TestItemTextDelegate::drawsTheStylesPixels()
{
    QFETCH(QString, text);
    QFETCH(int, alignment);
    QFETCH(int, elideMode);
    QFETCH(QSize, cell);
    QFETCH(int, state);
    QFETCH(bool, bold);
    QFETCH(bool, rightToLeft);

    auto* pItem = new QTreeWidgetItem(&m_tree, { text });
    pItem->setTextAlignment(0, Qt::Alignment::fromInt(alignment));
    // The bold font goes on the item and not into the option, so both delegates get it the way a
    // real view's do, through the model's font role.
    if (bold) {
        QFont font = m_tree.font();
        font.setBold(true);
        pItem->setFont(0, font);
    }
    const QModelIndex index = m_tree.indexFromItem(pItem);

    QStyleOptionViewItem option = m_tree.CellOption();
    option.rect = QRect(QPoint(0, 0), cell);
    option.textElideMode = Qt::TextElideMode(elideMode);
    option.direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    // setFlag clears as well as sets, so these four lines replace whatever the tree reported. The
    // result then doesn't depend on whether the test's window happens to be active or focused.
    option.state.setFlag(QStyle::State_Selected, state & Selected);
    option.state.setFlag(QStyle::State_HasFocus, state & Focused);
    option.state.setFlag(QStyle::State_Active, !(state & Inactive));
    option.state.setFlag(QStyle::State_Enabled, !(state & Disabled));

    const COpenDelegate delegate;
    QStyleOptionViewItem filled = option;
    delegate.initStyleOption(&filled, index);
    // Guards the comparison below: a delegate that merely handed the cell to the style would match
    // its pixels without testing anything. The filled copy serves this check alone; Draw gets the
    // unfilled option, as a view passes it to paint.
    QVERIFY(CItemTextDelegate::LaysOutText(filled, m_tree.style()));

    const QImage drawn = Draw(delegate, option, index);
    // Same option, same index and same style, so a differing pixel can only come from the
    // delegate's own drawing.
    const QImage expected = Draw(QStyledItemDelegate(), option, index);
    if (drawn != expected) {
        drawn.save(QStringLiteral("itemtext-drawn.png"));
        expected.save(QStringLiteral("itemtext-expected.png"));
    }
    QVERIFY2(drawn == expected, "the cell differs from the style's; see itemtext-*.png");
    // Deleting an item also takes it out of its tree.
    delete pItem;
}

void TestItemTextDelegate::aListLooksAsTheStyleDrawsIt()
{
    // A list as the editor shows one: columns aligned each their way, more
    // rows than it shows, a selected and a current row, bold rows and rows
    // too long for their column, with the options the view itself gives.
    QTreeWidget list;
    list.setColumnCount(3);
    list.setHeaderLabels({ QStringLiteral("Key"), QStringLiteral("Data"), QStringLiteral("Explanation") });
    list.setRootIsDecorated(false);
    list.setUniformRowHeights(true);
    list.setAllColumnsShowFocus(true);
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    QFont bold = list.font();
    bold.setBold(true);
    for (int i = 0; i < 40; ++i) {
        // The second column starts at -100000000000000000000.000000 for row 0, far too wide for
        // its 110 pixels, and shrinks as i grows, so numbers of different lengths are drawn
        // right-aligned.
        auto* pItem = new QTreeWidgetItem(&list,
            { QStringLiteral("Pitch Rate Gain %1 [s]").arg(i), QString::number(-1.0e20 / (i + 1), 'f', 6),
                QStringLiteral("How much the pitch rate feeds the elevator, per second of lag") });
        pItem->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        // Rows 3, 10, 17, 24, 31 and 38 get a bold number, while the other columns of the same row
        // stay regular.
        if (i % 7 == 3)
            pItem->setFont(1, bold);
    }
    list.setColumnWidth(0, 120);
    list.setColumnWidth(1, 110);
    list.resize(380, 300);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.setFocus();
    // The order matters: in extended selection, making row 2 current also selects it and drops any
    // earlier selection, so row 5 is added afterwards.
    list.setCurrentItem(list.topLevelItem(2));
    list.topLevelItem(5)->setSelected(true);

    // A view doesn't own its item delegate. With the list as parent, both delegates live until the
    // list is destroyed, even after the first is replaced.
    auto* pDelegate = new CItemTextDelegate(&list);
    list.setItemDelegate(pDelegate);
    const QImage drawn = list.grab().toImage();
    // Only the delegate changes between the two grabs; scroll position, selection and focus stay
    // as they were, so the images can be compared directly.
    list.setItemDelegate(new QStyledItemDelegate(&list));
    const QImage expected = list.grab().toImage();
    if (drawn != expected) {
        drawn.save(QStringLiteral("itemtext-list-drawn.png"));
        expected.save(QStringLiteral("itemtext-list-expected.png"));
    }
    QVERIFY2(drawn == expected, "the list differs from the style's; see itemtext-list-*.png");
}

// The first row is the one cell the delegate takes on itself. Each later row departs from it in
// one respect that must make LaysOutText refuse: an icon, a check box, a line break, empty text or
// a style other than Fusion.
void TestItemTextDelegate::leavesOtherCellsToTheStyle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<bool>("check");
    QTest::addColumn<bool>("fusion");
    QTest::addColumn<bool>("laidOutHere");

    QTest::newRow("text") << "Flaps Limit" << false << false << true << true;
    QTest::newRow("icon") << "Geometric data" << true << false << true << false;
    QTest::newRow("check box") << "Has Spoiler ?" << false << true << true << false;
    QTest::newRow("two lines") << "Pitch\nYaw" << false << false << true << false;
    QTest::newRow("no text") << "" << false << false << true << false;
    QTest::newRow("another style") << "Flaps Limit" << false << false << false << false;
}

void TestItemTextDelegate::leavesOtherCellsToTheStyle()
{
    QFETCH(QString, text);
    QFETCH(bool, icon);
    QFETCH(bool, check);
    QFETCH(bool, fusion);
    QFETCH(bool, laidOutHere);

    QTreeWidgetItem item(&m_tree, { text });
    // Lives on the stack: its destructor removes it from m_tree at the end of the row, also when a
    // check fails.
    if (icon) {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        item.setIcon(0, QIcon(pixmap));
    }
    if (check)
        item.setCheckState(0, Qt::Checked);
    QStyleOptionViewItem option = m_tree.CellOption();
    const COpenDelegate delegate;
    // LaysOutText is given no index, so the item's text, icon and check state must be in the
    // option before it is asked.
    delegate.initStyleOption(&option, m_tree.indexFromItem(&item));
    // The factory hands ownership to the caller. This style is never installed on a widget; it is
    // only passed to LaysOutText in place of the tree's.
    std::unique_ptr<QStyle> pWindows(QStyleFactory::create(QStringLiteral("windows")));
    QCOMPARE(CItemTextDelegate::LaysOutText(option, fusion ? m_tree.style() : pWindows.get()), laidOutHere);
}

// Creates the QApplication before the test object, which the m_tree member needs, as no widget may
// be built without one.
QTEST_MAIN(TestItemTextDelegate)
#include "tst_itemtextdelegate.moc"
