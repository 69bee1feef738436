// A main window's toolbar drawn by the application's toolbar style: the
// bevel drawn in pieces has every pixel the style it stands for gives the
// whole bar, at every edge of the window and for bars shorter and longer
// than a piece.

#include "toolbarstyle.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QStyleFactory>
#include <QTest>
#include <QToolBar>

#include <memory>

namespace {

// The bar's own pixels, without its buttons, which keep the window's style.
QImage BarImage(QToolBar& bar, QStyle* pStyle)
{
    bar.setStyle(pStyle);
    QImage image(bar.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    bar.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}

// Whether the image holds more than one colour: a bevel, not a plain fill.
bool HasBevel(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != image.pixel(0, image.height() / 2))
                return true;
        }
    }
    return false;
}

} // namespace

class TestToolBarStyle : public QObject
{
    Q_OBJECT

private slots:
    void piecesDrawTheWholeBar_data();
    void piecesDrawTheWholeBar();
};

void TestToolBarStyle::piecesDrawTheWholeBar_data()
{
    QTest::addColumn<Qt::ToolBarArea>("area");
    QTest::addColumn<QSize>("windowSize");

    const int nPiece = CToolBarStyle::kPieceLength;
    for (const auto& [pszArea, area] :
        { std::pair { "top", Qt::TopToolBarArea }, std::pair { "bottom", Qt::BottomToolBarArea },
            std::pair { "left", Qt::LeftToolBarArea }, std::pair { "right", Qt::RightToolBarArea } }) {
        QTest::addRow("%s, as the editor opens", pszArea) << area << QSize(960, 680);
        QTest::addRow("%s, a piece and a part", pszArea) << area << QSize(nPiece * 3 + 17, nPiece * 3 + 17);
        QTest::addRow("%s, pieces exactly", pszArea) << area << QSize(nPiece * 4, nPiece * 4);
    }
}

void TestToolBarStyle::piecesDrawTheWholeBar()
{
    QFETCH(Qt::ToolBarArea, area);
    QFETCH(QSize, windowSize);

    QMainWindow window;
    window.resize(windowSize);
    auto* pBar = new QToolBar(&window);
    for (const char* pszText : { "New", "Open", "Save" })
        pBar->addAction(QString::fromLatin1(pszText));
    window.addToolBar(area, pBar);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const bool bAlong = area == Qt::TopToolBarArea || area == Qt::BottomToolBarArea;
    QVERIFY((bAlong ? pBar->width() : pBar->height()) > CToolBarStyle::kPieceLength);

    CToolBarStyle pieces;
    const std::unique_ptr<QStyle> pWhole(QStyleFactory::create(pieces.baseStyle()->name()));
    QVERIFY(pWhole);
    const QImage drawn = BarImage(*pBar, &pieces);
    const QImage expected = BarImage(*pBar, pWhole.get());
    pBar->setStyle(nullptr);
    QVERIFY(HasBevel(expected));
    QCOMPARE(drawn, expected);
}

QTEST_MAIN(TestToolBarStyle)
#include "tst_toolbarstyle.moc"
