#pragma once

#include <QDialog>
#include <QPageLayout>
#include <QPrinter>
#include <QString>

class QComboBox;
class QLabel;

// Print Setup: the printer that print jobs go to, and its paper through the
// standard page setup. Cancel leaves the printer as it was.
class CPrintSetupDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CPrintSetupDialog(QPrinter* pPrinter, QWidget* pParent = nullptr);

    QComboBox* GetPrinterBox() const { return m_pPrinterBox; }
    QLabel* GetPageLabel() const { return m_pPageLabel; }

    void accept() override;
    void reject() override;

private:
    // Points the printer at the chosen entry: a printer by name, or a PDF file.
    void ApplyPrinter();
    void OnPageSetup();
    void ShowPage();

    QPrinter* m_pPrinter;
    QComboBox* m_pPrinterBox;
    QLabel* m_pPageLabel;
    // What Cancel restores.
    QPrinter::OutputFormat m_oldFormat;
    QString m_strOldPrinter;
    QPageLayout m_oldLayout;
};
