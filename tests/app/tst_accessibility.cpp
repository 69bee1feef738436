// What a screen reader finds: every control of the main window and of each
// dialog has a name, combo boxes by their label, column headers by what
// they hold, and the status bar's notes reach the accessibility bus.

#include "editordriver.h"
#include "editorsession.h"

#include "appresource.h"
#include "commandids.h"
#include "editresource.h"
#include "modaldriver.h"
#include "prompt.h"
#include "resource.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <QTreeView>

using namespace driver;
using namespace modal;

namespace {

// Roles a user moves to or reads as a whole, which a screen reader can only
// announce by their name.
bool NeedsName(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::Table:
    case QAccessible::ToolBar:
    case QAccessible::MenuBar:
    case QAccessible::StatusBar:
    case QAccessible::PageTabList:
    case QAccessible::Splitter:
    case QAccessible::Graphic:
    case QAccessible::Chart:
        return true;
    default:
        return false;
    }
}

QString Describe(QWidget* pWidget)
{
    return QStringLiteral("%1 \"%2\"")
        .arg(QString::fromLatin1(pWidget->metaObject()->className()), pWidget->objectName());
}

// The widgets of the window that a screen reader cannot name.
QStringList Unnamed(QWidget* pWindow)
{
    QStringList offenders;
    QList<QWidget*> widgets = pWindow->findChildren<QWidget*>();
    widgets.prepend(pWindow);
    for (QWidget* pWidget : widgets) {
        if (!pWidget->isVisible())
            continue;
        QAccessibleInterface* pInterface = QAccessible::queryAccessibleInterface(pWidget);
        if (!pInterface)
            continue;
        const QAccessible::Role role = pInterface->role();
        const bool bFocusable = pWidget->focusPolicy() != Qt::NoFocus && pWidget->isEnabled()
            && role != QAccessible::Client && role != QAccessible::ScrollBar;
        if (!bFocusable && !NeedsName(role))
            continue;
        const QString strName = pInterface->text(QAccessible::Name).trimmed();
        if (strName.isEmpty())
            offenders << Describe(pWidget) + QStringLiteral(" has no name");
        // A combo box that tells its value as its name leaves the user guessing what it sets.
        if (auto* pCombo = qobject_cast<QComboBox*>(pWidget); pCombo && pWidget->accessibleName().isEmpty())
            offenders << Describe(pWidget) + QStringLiteral(" is named by its value \"%1\"").arg(strName);
        // A column header of Qt's own numbering names nothing.
        if (auto* pView = qobject_cast<QTreeView*>(pWidget)) {
            for (int nColumn = 0; nColumn < pView->model()->columnCount(); ++nColumn) {
                if (pView->isColumnHidden(nColumn))
                    continue;
                const QString strHeader = pView->model()->headerData(nColumn, Qt::Horizontal).toString();
                if (strHeader.isEmpty() || strHeader == QString::number(nColumn + 1))
                    offenders << Describe(pWidget)
                            + QStringLiteral(" heads column %1 \"%2\"").arg(nColumn).arg(strHeader);
            }
        }
    }
    return offenders;
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void mainWindowIsNamed();
    void dialogsAreNamed_data();
    void dialogsAreNamed();
    void statusNotesReachTheBus();

private:
    CEditorSession m_session;
};

void TestAccessibility::init()
{
    QVERIFY(m_session.Start());
    DRIVE(ChooseMenuItem(ID_FILE_NEW));
}

void TestAccessibility::cleanup()
{
    m_session.Stop();
}

void TestAccessibility::mainWindowIsNamed()
{
    DRIVE(SelectSection(Tree(), QStringLiteral("Engine data")));
    DRIVE(ChooseMenuItem(ID_VIEW_CHECK_MODEL));
    DRIVE(ChooseMenuItem(ID_VIEW_DERIVED_FIGURES));
    DRIVE(ChooseMenuItem(ID_VIEW_AIRCRAFT_VIEW));
    QCOMPARE(Tree()->headerItem()->text(0), QStringLiteral("Sections"));
    QStringList offenders = Unnamed(MainFrame());
    QVERIFY2(offenders.isEmpty(), qPrintable(offenders.join(QLatin1Char('\n'))));
    // The tabs too, when the documents are shown so.
    DRIVE(ChooseMenuItem(ID_WINDOW_TABBED));
    DRIVE(ChooseMenuItem(ID_FILE_NEW));
    offenders = Unnamed(MainFrame());
    QVERIFY2(offenders.isEmpty(), qPrintable(offenders.join(QLatin1Char('\n'))));
}

void TestAccessibility::dialogsAreNamed_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("row");

    QTest::newRow("About") << int(ID_APP_ABOUT) << QString() << QString();
    QTest::newRow("Print Setup") << int(ID_FILE_PRINT_SETUP) << QString() << QString();
    QTest::newRow("float") << int(ID_VIEW_MODIFY) << "Geometric data" << QString();
    QTest::newRow("boolean") << int(ID_VIEW_MODIFY) << "Performance data"
                             << "Are Forces In Body Frame ?";
    QTest::newRow("enumeration") << int(ID_VIEW_MODIFY) << "Engine data"
                                 << "Engine Type";
    QTest::newRow("integer") << int(ID_VIEW_MODIFY) << "Engine data"
                             << "Number of Engines";
    QTest::newRow("table") << int(ID_VIEW_MODIFY) << "Drag coefficients data" << QString();
}

void TestAccessibility::dialogsAreNamed()
{
    QFETCH(int, command);
    QFETCH(QString, section);
    QFETCH(QString, row);

    if (!section.isEmpty()) {
        DRIVE(SelectSection(Tree(), section));
        const int nRow = row.isEmpty() ? 0 : RowOf(List(), row);
        QVERIFY2(nRow >= 0, qPrintable(row));
        ClickCell(List(), nRow, 0);
    }
    QStringList offenders;
    bool bSeen = false;
    bool bPlot = false;
    Drive([&](QDialog* pDialog) {
        QVERIFY(QTest::qWaitForWindowExposed(pDialog));
        offenders = Unnamed(pDialog);
        // A picture is described by what it shows: a new model's table is all zeros.
        for (QWidget* pWidget : pDialog->findChildren<QWidget*>()) {
            if (pWidget->accessibleName() != QStringLiteral("Plot of the table"))
                continue;
            bPlot = true;
            static const QRegularExpression kDescription(
                QStringLiteral("^[1-9][0-9]* series, (rows 1|columns A) to [0-9A-Z]+, values 0 to 0$"));
            if (!kDescription.match(pWidget->accessibleDescription()).hasMatch())
                offenders << QStringLiteral("the plot is described as \"%1\"")
                                 .arg(pWidget->accessibleDescription());
        }
        bSeen = true;
        pDialog->reject();
    });
    DRIVE(ChooseMenuItem(command));
    QTRY_VERIFY(bSeen);
    QVERIFY2(offenders.isEmpty(), qPrintable(offenders.join(QLatin1Char('\n'))));
    QCOMPARE(bPlot, QTest::currentDataTag() == QByteArray("table"));
}

// A note the status bar paints for a while is no widget of its own: the bar
// tells it as its description, which a screen reader reads on the change.
void TestAccessibility::statusNotesReachTheBus()
{
    QStatusBar* pBar = MainFrame()->statusBar();
    QAccessibleInterface* pInterface = QAccessible::queryAccessibleInterface(pBar);
    QVERIFY(pInterface);
    QCOMPARE(pInterface->text(QAccessible::Name), QStringLiteral("Status bar"));
    pBar->showMessage(QStringLiteral("Passed the last difference; went on from the first."), 5000);
    QCOMPARE(pInterface->text(QAccessible::Description),
        QStringLiteral("Passed the last difference; went on from the first."));
    pBar->clearMessage();
    QCOMPARE(pInterface->text(QAccessible::Description), QString());
    // The indicators are named for their keys, whether on or off.
    for (const char* pszKey : { "Caps Lock", "Num Lock", "Scroll Lock" }) {
        bool bFound = false;
        for (QLabel* pPane : pBar->findChildren<QLabel*>())
            bFound = bFound
                || QAccessible::queryAccessibleInterface(pPane)->text(QAccessible::Name)
                    == QLatin1String(pszKey);
        QVERIFY2(bFound, pszKey);
    }

    PressKey(Qt::Key_F1);
    QTextBrowser* pGuide = nullptr;
    QTRY_VERIFY((pGuide = MainFrame()->findChild<QTextBrowser*>()));
    QTRY_VERIFY(pGuide->window()->isVisible());
    const QStringList offenders = Unnamed(pGuide->window());
    QVERIFY2(offenders.isEmpty(), qPrintable(offenders.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
