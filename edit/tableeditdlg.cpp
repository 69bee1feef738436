#include "tableeditdlg.h"

#include "ddx.h"
#include "editresource.h"
#include "modelcompare.h"
#include "numbertext.h"
#include "tableplot.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <QShortcut>
#include <QUndoCommand>
#include <QVBoxLayout>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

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
        // The layout places the controls; the template gives their tab order.
        {
            { IDOK, Item::Button, nullptr, QT_TRANSLATE_NOOP("CTableEditDlg", "OK"), 391, 3, 50, 14,
                Item::Visible | Item::DefPushButton | Item::TabStop },
            // The grid is what the dialog is for: the first Tab reaches it.
            { IDC_TABLE_GRID, Item::Custom, "GXWND", "", 12, 44, 204, 116, Item::Visible | Item::TabStop },
            { IDCANCEL, Item::Button, nullptr, QT_TRANSLATE_NOOP("CTableEditDlg", "Cancel"), 391, 24, 50, 14,
                Item::Visible | Item::TabStop },
            { IDC_STATIC_NAME, Item::Static, nullptr, QT_TRANSLATE_NOOP("CTableEditDlg", "Value &name:"), 12,
                3, 49, 9, Item::Visible | Item::Group },
            { IDC_STATIC_DATA, Item::Static, nullptr, QT_TRANSLATE_NOOP("CTableEditDlg", "&Value data:"), 12,
                30, 43, 8, Item::Visible | Item::Group },
            { IDC_VALUE_NAME, Item::Edit, nullptr, "", 11, 13, 201, 12,
                Item::Visible | Item::ReadOnly | Item::Border | Item::AutoHScroll | Item::TabStop },
            // Shown only when there is an explanation; the layout gives it its height.
            { IDC_TABLE_EXPLANATION, Item::Static, nullptr, "", 12, 29, 278, 0, 0 },
            // The plot and its check box take the places of these two.
            { IDC_TABLE_PLOT_BY_COLUMNS, Item::Static, nullptr, "", 224, 29, 160, 10,
                Item::Visible | Item::TabStop },
            { IDC_TABLE_PLOT, Item::Static, nullptr, "", 224, 44, 208, 116, Item::Visible },
        },
    };
    return tmpl;
}

bool SameCells(const CTableParam& a, const CTableParam& b)
{
    if (a.GetDimension(0) != b.GetDimension(0) || a.GetDimension(1) != b.GetDimension(1))
        return false;
    for (int r = 0; r < a.GetDimension(1); ++r) {
        for (int c = 0; c < a.GetDimension(0); ++c) {
            if (std::bit_cast<std::uint32_t>(a.GetCell(c, r))
                != std::bit_cast<std::uint32_t>(b.GetCell(c, r)))
                return false;
        }
    }
    return true;
}

} // namespace

// One change of the grid's cells: the cells before it and after it.
class CCellsChange : public QUndoCommand
{
public:
    CCellsChange(CTableEditDlg& dlg, const CTableParam& before, const CTableParam& after)
        : QUndoCommand(CTableEditDlg::tr("Cell Change"))
        , m_dlg(dlg)
    {
        CTablePlotWnd::CopyTable(before, m_before);
        CTablePlotWnd::CopyTable(after, m_after);
    }

    void undo() override { m_dlg.RestoreCells(m_before); }
    void redo() override
    {
        // The grid holds the change already when the step is made.
        if (m_bDone)
            m_dlg.RestoreCells(m_after);
        m_bDone = true;
    }

private:
    CTableEditDlg& m_dlg;
    CTableParam m_before;
    CTableParam m_after;
    bool m_bDone = false;
};

CTableEditDlg::CTableEditDlg(const CTableParam& table, QWidget* pParent)
    : CDialog(TableEditTemplate(), pParent)
{
    CTablePlotWnd::CopyTable(table, m_table);
    m_wndByColumns.setText(tr("Plot &columns across rows"));
    connect(&m_wndByColumns, &QCheckBox::toggled, this, &CTableEditDlg::OnPlotByColumns);
    // Within the dialog, its own history; an open cell editor keeps its own.
    auto* pUndo = new QShortcut(QKeySequence::Undo, this);
    connect(pUndo, &QShortcut::activated, &m_cellHistory, &QUndoStack::undo);
    // Ctrl+Y as well as the platform's keys, each once: a key bound twice
    // would do neither.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    if (!redoKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_Y)))
        redoKeys.append(QKeySequence(Qt::CTRL | Qt::Key_Y));
    auto* pRedo = new QShortcut(this);
    pRedo->setKeys(redoKeys);
    connect(pRedo, &QShortcut::activated, &m_cellHistory, &QUndoStack::redo);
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
    m_wndGrid.SetFloatFormat(m_pCellFormat);
    m_wndGrid.Initialize();
    ReplaceDlgItem(IDC_TABLE_PLOT, &m_wndPlot);
    ReplaceDlgItem(IDC_TABLE_PLOT_BY_COLUMNS, &m_wndByColumns);
    m_wndPositionsNote.setParent(this);
    m_wndPositionsNote.setWordWrap(true);
    m_wndPositionsNote.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_wndPositionsNote.setText(
        tr("Each row is a position (x, y, z); View > Aircraft View shows where they are."));
    m_wndPlot.setVisible(!m_bPositionTable);
    m_wndByColumns.setVisible(!m_bPositionTable);
    m_wndPositionsNote.setVisible(m_bPositionTable);
    ShowExplanation();
    LayOut();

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
                    ? QString::fromStdString(m_pCellFormat ? m_pCellFormat->Text(m_pOtherTable->GetCell(c, r))
                                                           : ShownFloatText(m_pOtherTable->GetCell(c, r)))
                    : tr("no such cell");
                style.SetMarked(true);
                style.SetToolTip(tr("Differs from %1: %2").arg(m_strOtherName, strOther));
            }
            m_wndGrid.SetStyleRange(CGXRange(r + 1, c + 1), style);
        }
    }
    // Tabbed into, the grid is at its first cell, ready to take a number.
    if (nRows > 0 && nColumns > 0)
        m_wndGrid.SetCurrentCell(1, 1);
    ShowPlot();
    return true;
}

void CTableEditDlg::ShowPlot()
{
    m_wndPlot.setAccessibleName(tr("Plot of the table"));
    // The grid's corner button selects every cell.
    if (auto* pCorner = m_wndGrid.findChild<QAbstractButton*>())
        pCorner->setAccessibleName(tr("Select all cells"));
    m_wndPlot.SetOtherTable(m_pOtherTable);
    OnPlotByColumns(m_wndByColumns.isChecked());
    // The grid's cells live as long as the dialog object, and are watched
    // once however often it runs.
    connect(m_wndGrid.model(), &QAbstractItemModel::dataChanged, this, &CTableEditDlg::UpdatePlot,
        Qt::UniqueConnection);
    connect(m_wndGrid.model(), &QAbstractItemModel::dataChanged, this, &CTableEditDlg::OnCellsChanged,
        Qt::UniqueConnection);
    m_cellHistory.clear();
    ReadGrid(m_shownCells);
    UpdatePlot();
}

void CTableEditDlg::OnPlotByColumns(bool bByColumns)
{
    TablePlotOptions options;
    options.bByColumns = bByColumns;
    options.strXTitle = bByColumns ? tr("Row 1\u2026") : tr("Column A\u2026");
    options.strYTitle = LabelUnit(m_strName);
    options.strOtherName = m_pOtherTable ? m_strOtherName : QString();
    if (m_pCellFormat)
        options.shownValue = [pFormat = m_pCellFormat](float value) { return pFormat->ShownValue(value); };
    m_wndPlot.SetOptions(options);
    DescribePlot();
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

void CTableEditDlg::OnCellsChanged()
{
    if (m_bRestoring)
        return;
    CTableParam cells;
    ReadGrid(cells);
    if (SameCells(cells, m_shownCells))
        return;
    m_cellHistory.push(new CCellsChange(*this, m_shownCells, cells));
    CTablePlotWnd::CopyTable(cells, m_shownCells);
}

void CTableEditDlg::RestoreCells(const CTableParam& cells)
{
    CTableParam current;
    ReadGrid(current);
    m_bRestoring = true;
    for (int r = 0; r < cells.GetDimension(1); ++r) {
        for (int c = 0; c < cells.GetDimension(0); ++c) {
            const float value = cells.GetCell(c, r);
            if (std::bit_cast<std::uint32_t>(value) != std::bit_cast<std::uint32_t>(current.GetCell(c, r)))
                m_wndGrid.SetValueRange(CGXRange(r + 1, c + 1), value);
        }
    }
    m_bRestoring = false;
    CTablePlotWnd::CopyTable(cells, m_shownCells);
    UpdatePlot();
}

void CTableEditDlg::UpdatePlot()
{
    CTableParam cells;
    ReadGrid(cells);
    m_wndPlot.SetTable(cells);
    DescribePlot();
}

void CTableEditDlg::DescribePlot()
{
    // What a screen reader says of the picture: its series, their places and the span of their values.
    const std::vector<TablePlotSeries> series = m_wndPlot.GetSeries();
    const bool bByColumns = m_wndPlot.GetOptions().bByColumns;
    std::size_t nPlaces = 0;
    double fLow = 0;
    double fHigh = 0;
    bool bAny = false;
    for (const TablePlotSeries& one : series) {
        nPlaces = std::max(nPlaces, one.values.size());
        for (const double fValue : one.values) {
            if (!std::isfinite(fValue))
                continue;
            fLow = bAny ? std::min(fLow, fValue) : fValue;
            fHigh = bAny ? std::max(fHigh, fValue) : fValue;
            bAny = true;
        }
    }
    QString strDescription = tr("%n series", nullptr, int(series.size()));
    if (nPlaces > 0) {
        const QString strFirst = TablePlotPlaceName(0, bByColumns);
        const QString strLast = TablePlotPlaceName(int(nPlaces) - 1, bByColumns);
        strDescription += QStringLiteral(", ")
            + (bByColumns ? tr("rows %1 to %2") : tr("columns %1 to %2")).arg(strFirst, strLast);
    }
    if (bAny) {
        strDescription += QStringLiteral(", ")
            + tr("values %1 to %2").arg(QString::number(fLow, 'g', 6), QString::number(fHigh, 'g', 6));
    }
    m_wndPlot.setAccessibleDescription(strDescription);
}

void CTableEditDlg::ShowExplanation()
{
    auto* pLabel = qobject_cast<QLabel*>(GetDlgItem(IDC_TABLE_EXPLANATION));
    if (!pLabel)
        return;
    pLabel->setWordWrap(true);
    pLabel->setText(m_strExplanation);
    pLabel->setVisible(!m_strExplanation.isEmpty());
}

void CTableEditDlg::LayOut()
{
    // The controls of the last run went with it, and so did their places.
    delete layout();
    const auto dialogUnits = [this](int cx, int cy) { return MapDialogRect(QRect(0, 0, cx, cy)).size(); };

    auto* pLayout = new QGridLayout(this);
    const QRect margins = MapDialogRect(QRect(11, 3, 3, 7));
    pLayout->setContentsMargins(margins.x(), margins.y(), margins.width(), margins.height());
    pLayout->setHorizontalSpacing(dialogUnits(8, 0).width());
    pLayout->setVerticalSpacing(dialogUnits(0, 3).height());

    pLayout->addWidget(GetDlgItem(IDC_STATIC_NAME), 0, 0);
    pLayout->addWidget(GetDlgItem(IDC_VALUE_NAME), 1, 0);
    pLayout->addWidget(GetDlgItem(IDC_TABLE_EXPLANATION), 2, 0, 1, 2);
    pLayout->addWidget(GetDlgItem(IDC_STATIC_DATA), 3, 0);
    pLayout->addWidget(GetDlgItem(IDC_TABLE_PLOT_BY_COLUMNS), 3, 1);
    pLayout->addWidget(&m_wndGrid, 4, 0);
    pLayout->addWidget(m_bPositionTable ? static_cast<QWidget*>(&m_wndPositionsNote) : &m_wndPlot, 4, 1);
    pLayout->setRowStretch(4, 1);
    pLayout->setColumnStretch(0, 1);
    pLayout->setColumnStretch(1, 1);

    auto* pButtons = new QVBoxLayout;
    pButtons->setSpacing(dialogUnits(0, 7).height());
    for (int nID : { IDOK, IDCANCEL }) {
        QWidget* pButton = GetDlgItem(nID);
        pButton->setFixedSize(dialogUnits(50, 14));
        pButtons->addWidget(pButton);
    }
    pButtons->addStretch(1);
    pLayout->addLayout(pButtons, 0, 2, 5, 1);

    // The grid and the plot are never smaller than the template has them;
    // an explanation makes the dialog taller rather than them shorter.
    m_wndGrid.setMinimumSize(dialogUnits(204, 116));
    (m_bPositionTable ? static_cast<QWidget*>(&m_wndPositionsNote) : &m_wndPlot)
        ->setMinimumSize(dialogUnits(160, 116));
    const int nHeight = std::max(height(), pLayout->totalHeightForWidth(width()));
    setFixedSize(width(), nHeight);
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
