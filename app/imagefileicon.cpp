#include "imagefileicon.h"

#include <QApplication>
#include <QFileInfo>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <array>
#include <vector>

namespace {

class CImageFileIconEngine : public QIconEngine
{
public:
    explicit CImageFileIconEngine(const QList<IconImage>& images)
    {
        for (const IconImage& image : images) {
            if (QFileInfo::exists(image.strFile))
                m_entries.push_back({ image, {} });
        }
        // Smallest first: of the images that fill a box alike, Best takes the first.
        std::sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
            return a.image.size.width() * a.image.size.height()
                < b.image.size.width() * b.image.size.height();
        });
    }

    void paint(QPainter* pPainter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal dRatio = pPainter->device() ? pPainter->device()->devicePixelRatio() : 1.0;
        const QPixmap pixmap = this->pixmap(rect.size() * dRatio, mode, state);
        if (!pixmap.isNull())
            pPainter->drawPixmap(rect, pixmap);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        if (m_entries.empty())
            return {};
        return Fitted(Best(size).image.size, size);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        if (m_entries.empty() || size.isEmpty())
            return {};
        Entry& entry = Best(size);
        QPixmap pixmap = Loaded(entry, mode);
        const QSize fitted = Fitted(pixmap.size(), size);
        if (!pixmap.isNull() && pixmap.size() != fitted)
            pixmap = pixmap.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return pixmap;
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const Entry& entry : m_entries)
            sizes.append(entry.image.size);
        return sizes;
    }

    bool isNull() override { return m_entries.empty(); }
    QString key() const override { return QStringLiteral("CImageFileIconEngine"); }
    QIconEngine* clone() const override { return new CImageFileIconEngine(*this); }

private:
    struct Entry
    {
        IconImage image;
        // Read and made on first use, for the normal, disabled, active and selected modes.
        std::array<QPixmap, 4> pixmaps;
        // The palette the disabled and selected pixmaps were made with.
        std::array<qint64, 4> paletteKeys {};
    };

    CImageFileIconEngine(const CImageFileIconEngine&) = default;

    // A size that fits in the one asked for, keeping the image's proportions.
    static QSize Fitted(QSize image, const QSize& size)
    {
        if (image.width() > size.width() || image.height() > size.height())
            image.scale(size, Qt::KeepAspectRatio);
        return image;
    }

    // Of the images that draw the most pixels in the box, the smallest: one
    // as large as asked for, else the next larger scaled down, else the largest.
    Entry& Best(const QSize& size)
    {
        Entry* pBest = &m_entries.front();
        int nBestArea = -1;
        for (Entry& entry : m_entries) {
            const QSize fitted = Fitted(entry.image.size, size);
            if (fitted.width() * fitted.height() > nBestArea) {
                nBestArea = fitted.width() * fitted.height();
                pBest = &entry;
            }
        }
        return *pBest;
    }

    static QImage Read(const QString& strFile)
    {
        // By its name's suffix: probing every image format Qt knows would
        // load every image format plugin installed.
        QImageReader reader(strFile, QFileInfo(strFile).suffix().toLatin1());
        reader.setAutoDetectImageFormat(false);
        return reader.read();
    }

    static QPixmap Loaded(Entry& entry, QIcon::Mode mode)
    {
        QPixmap& normal = entry.pixmaps[QIcon::Normal];
        if (normal.isNull())
            normal = QPixmap::fromImage(Read(entry.image.strFile));
        // Active is drawn as normal; disabled and selected as the style draws
        // them from the palette, made again when the palette changes.
        if (mode == QIcon::Normal || mode == QIcon::Active || normal.isNull())
            return normal;
        const QPalette palette = QApplication::palette();
        QPixmap& made = entry.pixmaps[mode];
        if (made.isNull() || entry.paletteKeys[mode] != palette.cacheKey()) {
            made = normal;
            if (const QStyle* pStyle = QApplication::style()) {
                QStyleOption option;
                option.palette = palette;
                made = pStyle->generatedIconPixmap(mode, normal, &option);
            }
            entry.paletteKeys[mode] = palette.cacheKey();
        }
        return made;
    }

    std::vector<Entry> m_entries;
};

} // namespace

QIcon ImageFileIcon(const QList<IconImage>& images)
{
    return QIcon(new CImageFileIconEngine(images));
}

QIcon RenderedIcon(const QString& strName, const QList<int>& sizes)
{
    QList<IconImage> images;
    for (const int nSize : sizes)
        images.append({ QStringLiteral(":/icons/%1-%2.png").arg(strName).arg(nSize), QSize(nSize, nSize) });
    return ImageFileIcon(images);
}

QIcon ApplicationIcon(int nLargest)
{
    QList<int> sizes;
    for (const int nSize : { 16, 24, 32, 48, 64, 128, 256 }) {
        if (nSize <= nLargest)
            sizes.append(nSize);
    }
    return RenderedIcon(QStringLiteral("skyloom"), sizes);
}
