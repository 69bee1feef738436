#pragma once

#include <QDialog>

class QTextBrowser;

// The user guide shipped with the program, in a window of its own beside
// the main frame; it stays open while the user works.
class CHelpWindow : public QDialog
{
    Q_OBJECT

public:
    explicit CHelpWindow(QWidget* pParent = nullptr);

    QTextBrowser* GetBrowser() const { return m_pBrowser; }

private:
    QTextBrowser* m_pBrowser;
};
