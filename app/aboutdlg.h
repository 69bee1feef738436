#pragma once

#include "dialog.h"

// The About box: the program's icon, name and version, and a notice line.
class CAboutDlg : public CDialog
{
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* pParent = nullptr);
    ~CAboutDlg() override;

    // The window class of the template's icon control.
    static const char* const kIconClassName;

protected:
    bool OnInitDialog() override;
};
