#pragma once

#include <QProxyStyle>

// The application's style: the platform's own, except that the standard
// icons a widget asks for as it is built are made the first time they are
// drawn or measured. Qt's styles make them by reading images without naming
// their format, and the first such read loads every image format plugin
// installed to ask each whether it reads the file: a tenth of the start-up,
// and half a megabyte, for the menu bar's and the toolbar's extension
// buttons, shown only on a bar too short for its items, and a document
// window's system menu, shown only when it is opened.
class CApplicationStyle : public QProxyStyle
{
public:
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* pOption = nullptr,
        const QWidget* pWidget = nullptr) const override;
};
