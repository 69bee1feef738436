#pragma once

#include <QIcon>
#include <QList>
#include <QSize>
#include <QString>

// One picture of an icon: an image file and the size it is drawn at.
struct IconImage
{
    QString strFile;
    QSize size;
};

// An icon drawn from image files of known sizes, each read in the format its
// suffix names. Qt's own icon decodes every file as it is added; this one
// reads a file the first time its size is drawn, so the icons made at
// start-up cost nothing until they are shown, and the sizes no one draws are
// never read. Files that do not exist are left out; an icon with none is null.
QIcon ImageFileIcon(const QList<IconImage>& images);

// A square icon drawn from the SVG of that name at the build, at those sizes:
// ":/icons/NAME-SIZE.png".
QIcon RenderedIcon(const QString& strName, const QList<int>& sizes);

// The application's icon, from the pictures drawn from its SVG at the build,
// at the sizes from 16 pixels up to nLargest.
QIcon ApplicationIcon(int nLargest);
