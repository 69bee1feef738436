// The application's style: the standard icons it makes when first drawn are
// the platform style's own, and building the main frame and a document
// window reads no image through Qt's format plugins.

#include "aircraftmodel.h"
#include "applicationstyle.h"
#include "mainframe.h"
#include "modelfixtures.h"
#include "skyloomapp.h"
#include "testapp.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QMdiArea>
#include <QStandardPaths>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(QStyle::StandardPixmap)

namespace {

// Whether an image format plugin is loaded in this process.
bool ImagePluginLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

bool ImagePluginsInstalled()
{
    const QDir dir(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/imageformats"));
    return !dir.entryList(QDir::Files).isEmpty();
}

} // namespace

class TestApplicationStyle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // First: any test after it may have loaded the plugins.
    void startsAndOpensWithoutImagePlugins();
    void drawsTheBaseStylesIcons_data();
    void drawsTheBaseStylesIcons();
};

void TestApplicationStyle::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    testapp::ClearProfile();
}

void TestApplicationStyle::startsAndOpensWithoutImagePlugins()
{
    if (!ImagePluginsInstalled())
        QSKIP("no image format plugin is installed here");
    QVERIFY(!ImagePluginLoaded());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strModel = dir.filePath(QStringLiteral("a.slm"));
    CAircraftModel model;
    QVERIFY(fixtures::WriteModelFile(strModel.toStdString(), model));

    auto pApp = std::make_unique<CSkyloomApp>();
    pApp->m_filesToOpen = { strModel };
    QVERIFY(pApp->InitInstance());
    auto* pFrame = qobject_cast<CMainFrame*>(AfxGetMainWnd());
    QVERIFY(pFrame);
    QVERIFY(QTest::qWaitForWindowExposed(pFrame));
    QCOMPARE(pFrame->GetMDIClient()->subWindowList().size(), 1);
    // Painted as the window system paints it (a grab would lay out the
    // hidden system menus too).
    pFrame->repaint();
    QCoreApplication::processEvents();
    QVERIFY(!ImagePluginLoaded());

    // The check sees a load: a deferred icon, once drawn, loads them.
    const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_TitleBarMaxButton, nullptr, nullptr);
    QVERIFY(!ImagePluginLoaded());
    QVERIFY(!icon.pixmap(16).isNull());
    QVERIFY(ImagePluginLoaded());
    pApp->ExitInstance();
}

void TestApplicationStyle::drawsTheBaseStylesIcons_data()
{
    QTest::addColumn<QStyle::StandardPixmap>("standardIcon");
    QTest::addColumn<bool>("bWithOption");

    const std::pair<QStyle::StandardPixmap, const char*> icons[] = {
        { QStyle::SP_ToolBarHorizontalExtensionButton, "horizontal extension" },
        { QStyle::SP_ToolBarVerticalExtensionButton, "vertical extension" },
        { QStyle::SP_TitleBarMenuButton, "system menu" },
        { QStyle::SP_TitleBarMinButton, "minimize" },
        { QStyle::SP_TitleBarMaxButton, "maximize" },
        { QStyle::SP_TitleBarCloseButton, "close" },
        { QStyle::SP_TitleBarNormalButton, "restore" },
        // Made at once, as the base style makes it.
        { QStyle::SP_MessageBoxWarning, "warning" },
    };
    for (const auto& [standardIcon, pszName] : icons) {
        QTest::addRow("%s", pszName) << standardIcon << false;
        QTest::addRow("%s, right to left", pszName) << standardIcon << true;
    }
}

void TestApplicationStyle::drawsTheBaseStylesIcons()
{
    QFETCH(QStyle::StandardPixmap, standardIcon);
    QFETCH(bool, bWithOption);

    CApplicationStyle style;
    auto pOption = std::make_unique<QStyleOption>();
    pOption->direction = Qt::RightToLeft;
    const QStyleOption* pGiven = bWithOption ? pOption.get() : nullptr;
    const QIcon expected = style.baseStyle()->standardIcon(standardIcon, pGiven, nullptr);
    const QIcon icon = style.standardIcon(standardIcon, pGiven, nullptr);
    // The icon keeps what it needs of an option that is gone.
    pOption.reset();
    QVERIFY(!expected.isNull());

    // A copy made before the first drawing draws the same.
    QIcon copy = icon;
    copy.detach();
    for (const QIcon& actual : { icon, copy }) {
        QCOMPARE(actual.isNull(), expected.isNull());
        QCOMPARE(actual.availableSizes(), expected.availableSizes());
        for (const int nSize : { 16, 32 }) {
            for (const QIcon::Mode mode : { QIcon::Normal, QIcon::Disabled }) {
                QCOMPARE(actual.actualSize(QSize(nSize, nSize), mode),
                    expected.actualSize(QSize(nSize, nSize), mode));
                QCOMPARE(actual.pixmap(nSize, mode).toImage(), expected.pixmap(nSize, mode).toImage());
            }
        }
    }
}

QTEST_MAIN(TestApplicationStyle)
#include "tst_applicationstyle.moc"
