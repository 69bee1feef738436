#include "tableeditdlg.h"

#include "ddx.h"
#include "editresource.h"
#include "modelcompare.h"
#include "numbertext.h"

#include <QLabel>

namespace {

using Item = CDialogItem;

const CDialogTemplate& TableEditTemplate()
{
    static const CDialogTemplate tmpl {
        IDD_TABLE_EDIT,
        QT_TRANSLATE_NOOP("CTableEditDlg", "Edit arrays"),
        444,
        188,
        0,
        {
            { IDOK, Item::Button, nullptr, QT_TRANSLATE_NOOP("CTableEditDlg", "OK"), 391, 3, 50, 14,
                Item::Visible | Item::DefPushButton | Item::TabStop },
            { IDCANCEL, Item::Button, nullptr, QT_TRANSLATE_NOOP("CTableEditDlg", "Cancel"), 391, 24, 50, 14,
                Item::Visible | Item::TabStop },
            { IDC_STATIC_NAME, Item::Static, nullptr, QT_TRANSLATE_NOOP("CTableEditDlg", "Value &name:"), 12,
                3, 49, 9, Item::Visible | Item::Group },
            { IDC_STATIC_DATA, Item::Static, nullptr, QT_TRANSLATE_NOOP("CTableEditDlg", "&Value data:"), 12,
                30, 43, 8, Item::Visible | Item::Group },
            { IDC_VALUE_NAME, Item::Edit, nullptr, "", 11, 13, 201, 12,
                Item::Visible | Item::ReadOnly | Item::Border | Item::AutoHScroll | Item::TabStop },
            { IDC_TABLE_GRID, Item::Custom, "GXWND", "", 12, 44, 204, 116, Item::Visible | Item::TabStop },
            // Shown, as tall as its text, only when there is an explanation.
            { IDC_TABLE_EXPLANATION, Item::Static, nullptr, "", 12, 29, 278, 0, 0 },
            // The plot and its check box take the places of these two.
            { IDC_TABLE_PLOT_BY_COLUMNS, Item::Static, nullptr, "", 224, 29, 160, 10,
                Item::Visible | Item::TabStop },
            { IDC_TABLE_PLOT, Item::Static, nullptr, "", 224, 44, 208, 116, Item::Visible },
        },
    };
    return tmpl;
}

} // namespace

CTableEditDlg::CTableEditDlg(const CTableParam& table, QWidget* pParent)
    : CDialog(TableEditTemplate(), pParent)
{
    CTablePlotWnd::CopyTable(table, m_table);
    m_wndByColumns.setText(tr("Plot &columns across rows"));
    connect(&m_wndByColumns, &QCheckBox::toggled, this, &CTableEditDlg::OnPlotByColumns);
}

CTableEditDlg::~CTableEditDlg()
{
    // The grid goes after this body; the plot must not read it on the way.
    if (m_wndGrid.model())
        disconnect(m_wndGrid.model(), nullptr, this, nullptr);
}

void CTableEditDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_VALUE_NAME, m_strName);
}

bool CTableEditDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    m_wndGrid.SubclassDlgItem(IDC_TABLE_GRID, this);
    m_wndGrid.Initialize();
    ReplaceDlgItem(IDC_TABLE_PLOT, &m_wndPlot);
    ReplaceDlgItem(IDC_TABLE_PLOT_BY_COLUMNS, &m_wndByColumns);
    ShowExplanation();

    const int nColumns = m_table.GetDimension(0);
    const int nRows = m_table.GetDimension(1);
    m_wndGrid.SetRowCount(nRows);
    m_wndGrid.SetColCount(nColumns);
    // A table has no empty cell; Delete makes it 0.
    m_wndGrid.SetClearedValue(0.0f);

    CGXStyle style;
    style.SetValue("y\\x");
    m_wndGrid.SetStyleRange(CGXRange(0, 0), style);

    for (int r = 0; r < nRows; ++r) {
        for (int c = 0; c < nColumns; ++c) {
            style.Free();
            style.SetValue(m_table.GetCell(c, r));
            if (m_pOtherTable && CellDiffers(m_table, *m_pOtherTable, c, r)) {
                const QString strOther = m_pOtherTable->Contains(c, r)
                    ? QString::fromStdString(ShortestFloatText(m_pOtherTable->GetCell(c, r)))
                    : tr("no such cell");
                style.SetMarked(true);
                style.SetToolTip(tr("Differs from %1: %2").arg(m_strOtherName, strOther));
            }
            m_wndGrid.SetStyleRange(CGXRange(r + 1, c + 1), style);
        }
    }
    ShowPlot();
    return true;
}

void CTableEditDlg::ShowPlot()
{
    m_wndPlot.setAccessibleName(tr("Plot of the table"));
    m_wndPlot.SetOtherTable(m_pOtherTable);
    OnPlotByColumns(m_wndByColumns.isChecked());
    // The grid's cells live as long as the dialog object, and are watched
    // once however often it runs.
    connect(m_wndGrid.model(), &QAbstractItemModel::dataChanged, this, &CTableEditDlg::UpdatePlot,
        Qt::UniqueConnection);
    UpdatePlot();
}

void CTableEditDlg::OnPlotByColumns(bool bByColumns)
{
    TablePlotOptions options;
    options.bByColumns = bByColumns;
    options.strXTitle = bByColumns ? tr("Rows") : tr("Columns");
    options.strYTitle = LabelUnit(m_strName);
    options.strOtherName = m_pOtherTable ? m_strOtherName : QString();
    m_wndPlot.SetOptions(options);
}

void CTableEditDlg::ReadGrid(CTableParam& table) const
{
    const int nColumns = m_table.GetDimension(0);
    const int nRows = m_table.GetDimension(1);
    table.Resize(nColumns, nRows);
    for (int r = 0; r < nRows; ++r) {
        for (int c = 0; c < nColumns; ++c)
            table.SetCell(c, r, m_wndGrid.GetFloatRowCol(r + 1, c + 1));
    }
}

void CTableEditDlg::UpdatePlot()
{
    CTableParam cells;
    ReadGrid(cells);
    m_wndPlot.SetTable(cells);
}

void CTableEditDlg::ShowExplanation()
{
    auto* pLabel = qobject_cast<QLabel*>(GetDlgItem(IDC_TABLE_EXPLANATION));
    if (!pLabel || m_strExplanation.isEmpty())
        return;
    pLabel->setWordWrap(true);
    pLabel->setText(m_strExplanation);
    QRect place = pLabel->geometry();
    place.setHeight(pLabel->heightForWidth(place.width()));
    pLabel->setGeometry(place);
    pLabel->show();

    // "Value data:", the grid and the bottom edge move down to make room.
    const int nShift = place.height() + MapDialogRect(QRect(0, 0, 0, 3)).height();
    for (int nID : { IDC_STATIC_DATA, IDC_TABLE_GRID, IDC_TABLE_PLOT_BY_COLUMNS, IDC_TABLE_PLOT }) {
        if (QWidget* pItem = GetDlgItem(nID))
            pItem->move(pItem->pos() + QPoint(0, nShift));
    }
    setFixedSize(width(), height() + nShift);
}

void CTableEditDlg::OnOK()
{
    // Enter pressed inside a cell editor reaches here before the grid has
    // stored the edit; a text the grid refuses keeps the dialog open.
    m_wndGrid.TransferCurrentCell();
    if (m_wndGrid.ReportRefusedCell())
        return;
    // The grid holds a copy of every cell, those the user left alone bit for bit.
    ReadGrid(m_table);
    CDialog::OnOK();
}
