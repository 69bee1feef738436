/*
 * Builds a dialog around a text browser that reads the guide from the program's own resources, so
 * no file on the disk is needed.
 */
#include "helpwindow.h"

#include <QDialogButtonBox>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

CHelpWindow::CHelpWindow(QWidget* pParent)
    : QDialog(pParent)
    , m_pBrowser(new QTextBrowser(this))
{
    setWindowTitle(tr("Skyloom Help"));
    m_pBrowser->setObjectName(QStringLiteral("guide"));
    m_pBrowser->setAccessibleName(tr("Skyloom Help"));
    // Links to the web go to the desktop's browser; those inside the guide stay here.
    m_pBrowser->setOpenExternalLinks(true);
    m_pBrowser->setSource(QUrl(QStringLiteral("qrc:/help/guide.html")));
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // A Close button has the reject role, so the box reports it as rejected.
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pBrowser);
    pLayout->addWidget(pButtons);
    resize(640, 560);
}
