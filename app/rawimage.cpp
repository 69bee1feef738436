/*
 * Packs a picture into one flat block of bytes and unpacks it again; both directions share the
 * magic and header size, and bad input yields an empty result.
 */
#include "rawimage.h"

#include <QtEndian>

#include <cstring>

namespace {

constexpr char kMagic[4] = { 'S', 'K', 'Y', 'I' };
constexpr qsizetype kHeaderSize = 8;

} // namespace

QByteArray RawImageBytes(const QImage& image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A side of 65536 would wrap to 0 in its 16-bit header field. A null image ends here too.
    if (pixels.isNull() || pixels.width() > 0xffff || pixels.height() > 0xffff)
        return {};
    // Widened before multiplying, as the product can exceed an int; 16 by 16 gives 8 + 1024 = 1032
    // bytes, all written below.
    QByteArray bytes(kHeaderSize + qsizetype(pixels.width()) * pixels.height() * 4, Qt::Uninitialized);
    auto* pOut = reinterpret_cast<uchar*>(bytes.data());
    std::memcpy(pOut, kMagic, sizeof kMagic);
    qToLittleEndian<quint16>(quint16(pixels.width()), pOut + 4);
    qToLittleEndian<quint16>(quint16(pixels.height()), pOut + 6);
    pOut += kHeaderSize;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* pRow = reinterpret_cast<const quint32*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x, pOut += 4)
            qToLittleEndian<quint32>(pRow[x], pOut);
    }
    return bytes;
}

QImage RawImage(const QByteArray& bytes)
{
    // The size test comes first, so the magic and both sizes can be read.
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.constData(), kMagic, sizeof kMagic) != 0)
        return {};
    const auto* pIn = reinterpret_cast<const uchar*>(bytes.constData());
    const int nWidth = qFromLittleEndian<quint16>(pIn + 4);
    const int nHeight = qFromLittleEndian<quint16>(pIn + 6);
    // The exact match keeps the loops below inside the bytes: 2 by 3 needs 8 + 24 = 32.
    if (nWidth == 0 || nHeight == 0 || bytes.size() != kHeaderSize + qsizetype(nWidth) * nHeight * 4)
        return {};
    QImage image(nWidth, nHeight, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    pIn += kHeaderSize;
    for (int y = 0; y < nHeight; ++y) {
        auto* pRow = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < nWidth; ++x, pIn += 4)
            pRow[x] = qFromLittleEndian<quint32>(pIn);
    }
    return image;
}
