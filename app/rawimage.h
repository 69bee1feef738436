#pragma once

#include <QByteArray>
#include <QImage>

// The icons' pictures as the program stores them: the pixels as they are in
// memory, so that drawing one the first time copies it instead of decoding
// it. Reading any compressed image through Qt first lists every image format
// plugin installed, and the first PNG sets up its decoder: together about a
// millisecond of the first paint. The layout: "SKYI", the width and the
// height (each a little-endian 16-bit number), then each row's pixels, left
// to right, as little-endian 32-bit premultiplied ARGB.
QByteArray RawImageBytes(const QImage& image);

// The image those bytes hold; a null image when they are not such an image
// (too short or too long for their size, or not "SKYI").
QImage RawImage(const QByteArray& bytes);
