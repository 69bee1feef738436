#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <cstdio>

// Renders an SVG icon to a PNG at the build, as Qt's SVG icon engine would
// draw it into a box of the given size: scaled to fit, keeping its aspect
// ratio, on a transparent background. The program then neither parses SVG
// nor loads the SVG plugin to show its icons.
//   rendericon IN.svg OUT.png WIDTH HEIGHT
int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: rendericon IN.svg OUT.png WIDTH HEIGHT\n");
        return 2;
    }
    const QString strIn = QString::fromLocal8Bit(argv[1]);
    const QString strOut = QString::fromLocal8Bit(argv[2]);
    const QSize box(QString::fromLatin1(argv[3]).toInt(), QString::fromLatin1(argv[4]).toInt());
    QSvgRenderer renderer(strIn);
    if (!renderer.isValid() || box.isEmpty()) {
        std::fprintf(stderr, "rendericon: cannot render %s\n", argv[1]);
        return 1;
    }
    QSize size = renderer.defaultSize();
    size.scale(box, Qt::KeepAspectRatio);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    if (!image.save(strOut, "PNG")) {
        std::fprintf(stderr, "rendericon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
