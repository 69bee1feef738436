#pragma once

#include <QProxyStyle>

// The application's style: the platform's own, except that a few standard
// icons are made the first time they are drawn or measured. Qt's styles make
// some icons by reading an image without naming its format, and the first
// such read loads every image format plugin installed (SVG's, with Qt SVG,
// among them) to ask each whether it reads the file: some 2.5 ms and 1 MB.
// The menu bar and the toolbar make their extension buttons' icons as they
// are built, and every document window the icons of its system menu, though
// the buttons show only on a bar too short for its items and the menu only
// when it is opened.
class CApplicationStyle : public QProxyStyle
{
public:
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* pOption = nullptr,
        const QWidget* pWidget = nullptr) const override;
};
