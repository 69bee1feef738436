/*
 * Builds icons from image files and tells from the drawn pixels which file was used, because each
 * file is filled with one colour of its own. initTestCase writes red, green and blue pictures of
 * 16, 24 and 32 pixels into a temporary directory once, and ThreeSizes makes a new icon from them
 * whenever a test needs one. Those three files are shared, so the test that rewrites a picture
 * does so under another name. The resource test reads compiled-in pictures instead, which are
 * registered before the first test runs.
 */
#include "imagefileicon.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>

// An icon of image files: which file draws a size, that a file is read only
// when drawn, and the modes the style draws.
class TestImageFileIcon : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void drawsTheBestImageForASize_data();
    void drawsTheBestImageForASize();
    void readsAFileWhenFirstDrawn();
    void disabledIsDrawnByTheStyle();
    void missingFilesAreLeftOut();
    void renderedIconsAreInTheResources_data();
    void renderedIconsAreInTheResources();

private:
    QString Write(const QString& strName, QSize size, const QColor& color) const;
    QIcon ThreeSizes() const;

    // The directory lives as long as the test object, so the files are still there when an icon
    // draws from them late, and they go with it at the end.
    QTemporaryDir m_dir;
};

QString TestImageFileIcon::Write(const QString& strName, QSize size, const QColor& color) const
{
    QImage image(size, QImage::Format_ARGB32);
    // A QImage made from a size holds uninitialised pixels until it is filled.
    image.fill(color);
    const QString strPath = m_dir.filePath(strName);
    // The QtTest macros leave through a plain return, which a function with a result cannot use,
    // so a failed write ends the whole run.
    if (!image.save(strPath, "PNG"))
        qFatal("cannot write %s", qPrintable(strPath));
    return strPath;
}

// Each size in its own colour, so that a drawn pixmap tells which file it came from.
QIcon TestImageFileIcon::ThreeSizes() const
{
    // The sizes are given out of order on purpose of the comparison with availableSizes, which
    // expects 16, 24, 32.
    return ImageFileIcon({ { m_dir.filePath("32.png"), QSize(32, 32) },
        { m_dir.filePath("16.png"), QSize(16, 16) }, { m_dir.filePath("24.png"), QSize(24, 24) } });
}

void TestImageFileIcon::initTestCase()
{
    // The application's pictures, which the application object would add.
    Q_INIT_RESOURCE(skyloom_icons);
    QVERIFY(m_dir.isValid());
    Write("16.png", QSize(16, 16), Qt::red);
    Write("24.png", QSize(24, 24), Qt::green);
    Write("32.png", QSize(32, 32), Qt::blue);
}

void TestImageFileIcon::drawsTheBestImageForASize_data()
{
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("drawn");
    QTest::addColumn<QColor>("color");
    QTest::newRow("exact small") << QSize(16, 16) << 1.0 << QSize(16, 16) << QColor(Qt::red);
    QTest::newRow("exact middle") << QSize(24, 24) << 1.0 << QSize(24, 24) << QColor(Qt::green);
    QTest::newRow("between: the next larger, scaled down")
        << QSize(20, 20) << 1.0 << QSize(20, 20) << QColor(Qt::green);
    QTest::newRow("below the smallest") << QSize(8, 8) << 1.0 << QSize(8, 8) << QColor(Qt::red);
    QTest::newRow("above the largest: never scaled up")
        << QSize(64, 64) << 1.0 << QSize(32, 32) << QColor(Qt::blue);
    // The square is limited by the shorter side: a box of 40 by 20 leaves 20 by 20, and the next
    // larger file is the green one of 24.
    QTest::newRow("a wide box keeps the square")
        << QSize(40, 20) << 1.0 << QSize(20, 20) << QColor(Qt::green);
    // 16 points at a ratio of 2.0 are 32 pixels, so the blue file fits without scaling.
    QTest::newRow("a screen of twice the pixels")
        << QSize(16, 16) << 2.0 << QSize(32, 32) << QColor(Qt::blue);
}

void TestImageFileIcon::drawsTheBestImageForASize()
{
    QFETCH(QSize, asked);
    QFETCH(qreal, ratio);
    QFETCH(QSize, drawn);
    QFETCH(QColor, color);
    const QIcon icon = ThreeSizes();
    QVERIFY(!icon.isNull());
    // actualSize is asked in pixels, hence the multiplication, while pixmap takes the size and the
    // ratio apart. Both must arrive at the same number of pixels.
    QCOMPARE(icon.actualSize(asked * ratio), drawn);
    const QImage image = icon.pixmap(asked, ratio).toImage();
    QCOMPARE(image.size(), drawn);
    // Scaling a picture of one colour leaves its middle unchanged, so the comparison can be exact.
    QCOMPARE(image.pixelColor(drawn.width() / 2, drawn.height() / 2), color);
    QCOMPARE(icon.availableSizes(), (QList<QSize> { QSize(16, 16), QSize(24, 24), QSize(32, 32) }));
}

// The file is red when the icon is made, yellow at the first drawing and blue at the second. Red
// would show that it was read too early, blue that it was read again.
void TestImageFileIcon::readsAFileWhenFirstDrawn()
{
    const QString strPath = Write("late.png", QSize(16, 16), Qt::red);
    const QIcon icon = ImageFileIcon({ { strPath, QSize(16, 16) } });
    // Replaced after the icon was made and before it is drawn: the new picture shows.
    Write("late.png", QSize(16, 16), Qt::yellow);
    QCOMPARE(icon.pixmap(QSize(16, 16), 1.0).toImage().pixelColor(8, 8), QColor(Qt::yellow));
    // Once read, it stays as it was drawn.
    Write("late.png", QSize(16, 16), Qt::blue);
    QCOMPARE(icon.pixmap(QSize(16, 16), 1.0).toImage().pixelColor(8, 8), QColor(Qt::yellow));
}

void TestImageFileIcon::disabledIsDrawnByTheStyle()
{
    const QIcon icon = ThreeSizes();
    const QPixmap normal = icon.pixmap(QSize(16, 16), 1.0, QIcon::Normal);
    const QPixmap disabled = icon.pixmap(QSize(16, 16), 1.0, QIcon::Disabled);
    QStyleOption option;
    option.palette = QApplication::palette();
    const QImage expected
        = QApplication::style()->generatedIconPixmap(QIcon::Disabled, normal, &option).toImage();
    QCOMPARE(disabled.size(), normal.size());
    // If the style returned the normal picture unchanged, the comparison with the expected one
    // would prove nothing.
    QVERIFY(disabled.toImage() != normal.toImage());
    QCOMPARE(disabled.toImage(), expected);
    QCOMPARE(icon.pixmap(QSize(16, 16), 1.0, QIcon::Active).toImage(), normal.toImage());

    // A new palette (a darker desktop theme, say) makes the disabled picture again.
    const QPalette before = QApplication::palette();
    QPalette dark = before;
    dark.setColor(QPalette::Disabled, QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::Disabled, QPalette::Base, QColor(20, 20, 20));
    dark.setColor(QPalette::Disabled, QPalette::Light, QColor(60, 60, 60));
    QApplication::setPalette(dark);
    option.palette = QApplication::palette();
    const QImage darkExpected
        = QApplication::style()->generatedIconPixmap(QIcon::Disabled, normal, &option).toImage();
    const QImage darkDisabled = icon.pixmap(QSize(16, 16), 1.0, QIcon::Disabled).toImage();
    // The palette belongs to the whole application and a failed check returns at once, so it is
    // put back before the results are compared.
    QApplication::setPalette(before);
    // The dark palette has to change the style's result, or a disabled picture kept from before
    // would pass the last comparison.
    QVERIFY(darkExpected != expected);
    QCOMPARE(darkDisabled, darkExpected);
}

void TestImageFileIcon::missingFilesAreLeftOut()
{
    QVERIFY(ImageFileIcon({ { m_dir.filePath("none.png"), QSize(16, 16) } }).isNull());
    QVERIFY(ImageFileIcon({}).isNull());
    // With the 16 pixel file absent, a request for 16 falls to the blue file of 32, scaled down.
    const QIcon icon = ImageFileIcon(
        { { m_dir.filePath("none.png"), QSize(16, 16) }, { m_dir.filePath("32.png"), QSize(32, 32) } });
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.availableSizes(), QList<QSize> { QSize(32, 32) });
    QCOMPARE(icon.pixmap(QSize(16, 16), 1.0).toImage().pixelColor(8, 8), QColor(Qt::blue));
}

void TestImageFileIcon::renderedIconsAreInTheResources_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<int>>("sizes");
    QTest::newRow("document") << QStringLiteral("document") << QList<int> { 16, 32, 64 };
    QTest::newRow("application") << QStringLiteral("skyloom") << QList<int> { 16, 24, 32, 48, 64, 128, 256 };
}

void TestImageFileIcon::renderedIconsAreInTheResources()
{
    QFETCH(QString, name);
    QFETCH(QList<int>, sizes);
    const QIcon icon = RenderedIcon(name, sizes);
    QList<QSize> expected;
    for (const int nSize : sizes)
        expected.append(QSize(nSize, nSize));
    // Every size the build drew is there, and each is drawn from its own picture.
    QCOMPARE(icon.availableSizes(), expected);
    for (const int nSize : sizes) {
        const QImage image = icon.pixmap(QSize(nSize, nSize), 1.0).toImage();
        QCOMPARE(image.size(), QSize(nSize, nSize));
        // A blank pixmap would have the right size too, so the middle must not be fully
        // transparent.
        QVERIFY(image.pixelColor(nSize / 2, nSize / 2).alpha() > 0);
    }
}

// The test functions are found through the meta-object, and since the class is declared in a
// source file, moc's output has to be included after it.
QTEST_MAIN(TestImageFileIcon)
#include "tst_imagefileicon.moc"
