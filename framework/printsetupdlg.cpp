/*
 * Edits the caller's printer in place instead of a copy. The constructor keeps the printer's
 * format, name and layout before anything can change them. Page Setup and OK both write the chosen
 * entry to the printer, so it may already differ while the dialog is open, and Cancel has to write
 * the kept values back.
 */
#include "printsetupdlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

// The printer is read at once and used until the dialog closes, so it must not be null and must
// outlive the dialog, which does not own it.
CPrintSetupDialog::CPrintSetupDialog(QPrinter* pPrinter, QWidget* pParent)
    : QDialog(pParent)
    , m_pPrinter(pPrinter)
    , m_pPrinterBox(new QComboBox(this))
    , m_pPageLabel(new QLabel(this))
    , m_oldFormat(pPrinter->outputFormat())
    , m_strOldPrinter(pPrinter->printerName())
    , m_oldLayout(pPrinter->pageLayout())
{
    setWindowTitle(tr("Print Setup"));

    // An empty name stands for the PDF file, which is always there.
    for (const QString& strName : QPrinterInfo::availablePrinterNames())
        m_pPrinterBox->addItem(strName, strName);
    m_pPrinterBox->addItem(tr("PDF file"), QString());
    const bool bPdf = m_oldFormat == QPrinter::PdfFormat || m_strOldPrinter.isEmpty();
    const int nCurrent = m_pPrinterBox->findData(bPdf ? QString() : m_strOldPrinter);
    // A printer that is no longer installed is not found, and the last entry, the PDF file, is
    // taken: with two printers the count is 3 and the index 2.
    m_pPrinterBox->setCurrentIndex(nCurrent >= 0 ? nCurrent : m_pPrinterBox->count() - 1);
    m_pPrinterBox->setAccessibleName(tr("Printer"));

    auto* pForm = new QFormLayout;
    auto* pPrinterLabel = new QLabel(tr("&Printer:"), this);
    pPrinterLabel->setBuddy(m_pPrinterBox);
    pForm->addRow(pPrinterLabel, m_pPrinterBox);
    auto* pPaperLabel = new QLabel(tr("Paper:"), this);
    pPaperLabel->setBuddy(m_pPageLabel);
    pForm->addRow(pPaperLabel, m_pPageLabel);

    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* pPageSetup = pButtons->addButton(tr("Page &Setup..."), QDialogButtonBox::ActionRole);
    pPageSetup->setObjectName(QStringLiteral("pageSetup"));
    // A button with the action role neither accepts nor rejects, so the dialog stays open after
    // it.
    connect(pPageSetup, &QPushButton::clicked, this, &CPrintSetupDialog::OnPageSetup);
    connect(pButtons, &QDialogButtonBox::accepted, this, &CPrintSetupDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &CPrintSetupDialog::reject);

    // Room for a printer's long name.
    m_pPrinterBox->setMinimumContentsLength(28);
    m_pPrinterBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pForm);
    pLayout->addWidget(pButtons);
    ShowPage();
}

void CPrintSetupDialog::ApplyPrinter()
{
    const QString strName = m_pPrinterBox->currentData().toString();
    // Read before the switch, because a change of format or printer can replace the layout.
    const QPageLayout layout = m_pPrinter->pageLayout();
    if (strName.isEmpty()) {
        m_pPrinter->setOutputFormat(QPrinter::PdfFormat);
    } else {
        m_pPrinter->setOutputFormat(QPrinter::NativeFormat);
        m_pPrinter->setPrinterName(strName);
    }
    // Another printer keeps the paper chosen so far where it has it.
    m_pPrinter->setPageLayout(layout);
}

void CPrintSetupDialog::OnPageSetup()
{
    // The page setup is the chosen printer's.
    ApplyPrinter();
    QPageSetupDialog dialog(m_pPrinter, this);
    dialog.exec();
    // Shown even after a cancelled page setup, since ApplyPrinter may have changed the paper.
    ShowPage();
}

void CPrintSetupDialog::ShowPage()
{
    const QPageLayout layout = m_pPrinter->pageLayout();
    m_pPageLabel->setText(tr("%1, %2").arg(layout.pageSize().name(),
        layout.orientation() == QPageLayout::Landscape ? tr("landscape") : tr("portrait")));
}

void CPrintSetupDialog::accept()
{
    ApplyPrinter();
    QDialog::accept();
}

void CPrintSetupDialog::reject()
{
    m_pPrinter->setOutputFormat(m_oldFormat);
    if (m_oldFormat == QPrinter::NativeFormat)
        m_pPrinter->setPrinterName(m_strOldPrinter);
    // The layout comes last, as in ApplyPrinter, so that the switch back cannot disturb it.
    m_pPrinter->setPageLayout(m_oldLayout);
    QDialog::reject();
}
