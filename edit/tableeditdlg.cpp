#include "tableeditdlg.h"

#include "ddx.h"
#include "editresource.h"
#include "modelcompare.h"
#include "numbertext.h"
#include "paramvalue.h"
#include "prompt.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <limits>
#include <optional>
#include <vector>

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

CTableEditDlg::CTableEditDlg(CTableParam* pTable, QWidget* pParent)
    : CDialog(TableEditTemplate(), pParent)
    , m_pTable(pTable)
{
    m_wndByColumns.setText(tr("Plot &columns across rows"));
    connect(&m_wndByColumns, &QCheckBox::toggled, this, &CTableEditDlg::OnPlotByColumns);
}

CTableEditDlg::~CTableEditDlg()
{
    // The grid and its cell editor go after this body; the plot must not
    // read them on the way.
    disconnect(qApp, nullptr, this, nullptr);
    for (QLineEdit* pEditor : m_wndGrid.findChildren<QLineEdit*>())
        disconnect(pEditor, nullptr, this, nullptr);
    disconnect(m_wndGrid.itemDelegate(), nullptr, this, nullptr);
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

    const int nColumns = m_pTable->GetDimension(0);
    const int nRows = m_pTable->GetDimension(1);
    m_wndGrid.SetRowCount(nRows);
    m_wndGrid.SetColCount(nColumns);
    // A table has no empty cell; Delete makes it 0.
    m_wndGrid.SetClearedValue(QStringLiteral("0"));

    CGXStyle style;
    style.SetValue("y\\x");
    m_wndGrid.SetStyleRange(CGXRange(0, 0), style);

    for (int r = 0; r < nRows; ++r) {
        for (int c = 0; c < nColumns; ++c) {
            const float value = m_pTable->GetCell(c, r);
            style.Free();
            // Shown with seven digits; copied with every digit it needs.
            style.SetValue(static_cast<double>(value));
            style.SetExactText(QString::fromStdString(ShortestFloatText(value)));
            if (m_pOtherTable && CellDiffers(*m_pTable, *m_pOtherTable, c, r)) {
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
    m_typed.reset();
    m_pTypingEditor = nullptr;
    OnPlotByColumns(m_wndByColumns.isChecked());
    // The grid's cells and the application's focus live as long as the
    // dialog object, and are watched once however often it runs.
    connect(m_wndGrid.model(), &QAbstractItemModel::dataChanged, this, &CTableEditDlg::UpdatePlot,
        Qt::UniqueConnection);
    connect(qApp, &QApplication::focusChanged, this, &CTableEditDlg::OnFocusChanged, Qt::UniqueConnection);
    connect(m_wndGrid.itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
        &CTableEditDlg::OnCellEditorClosed, Qt::UniqueConnection);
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

void CTableEditDlg::UpdatePlot()
{
    const int nColumns = m_pTable->GetDimension(0);
    const int nRows = m_pTable->GetDimension(1);
    CTableParam cells;
    cells.Resize(nColumns, nRows);
    for (int r = 0; r < nRows; ++r) {
        for (int c = 0; c < nColumns; ++c) {
            float value = std::numeric_limits<float>::quiet_NaN();
            if (m_typed && m_typed->nRow == r + 1 && m_typed->nCol == c + 1)
                value = ParseFloatText(m_typed->strText.toStdString()).value_or(value);
            else if (!m_wndGrid.IsModifiedRowCol(r + 1, c + 1))
                // The cell's own value: its seven-digit text may round it.
                value = m_pTable->GetCell(c, r);
            else
                value = ParseFloatText(m_wndGrid.GetValueRowCol(r + 1, c + 1).toStdString()).value_or(value);
            cells.SetCell(c, r, value);
        }
    }
    m_wndPlot.SetTable(cells);
}

void CTableEditDlg::OnFocusChanged(QWidget*, QWidget* pNow)
{
    auto* pEdit = qobject_cast<QLineEdit*>(pNow);
    if (!pEdit || pEdit == m_pTypingEditor || !m_wndGrid.isAncestorOf(pEdit))
        return;
    m_pTypingEditor = pEdit;
    connect(pEdit, &QLineEdit::textEdited, this, &CTableEditDlg::OnCellTextEdited);
}

void CTableEditDlg::OnCellEditorClosed()
{
    // Stored or reverted, the cell's text is the grid's again.
    m_typed.reset();
    m_pTypingEditor = nullptr;
    UpdatePlot();
}

void CTableEditDlg::OnCellTextEdited(const QString& text)
{
    int nRow = 0, nCol = 0;
    if (!m_wndGrid.GetCurrentCell(nRow, nCol))
        return;
    m_typed = TypedCell { nRow, nCol, text };
    UpdatePlot();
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
    // stored the edit.
    m_wndGrid.TransferCurrentCell();

    const int nColumns = m_pTable->GetDimension(0);
    const int nRows = m_pTable->GetDimension(1);

    // Every cell is read before any is stored, so a refused cell leaves the
    // whole table as it was. A cell the user did not change keeps its exact
    // value: its seven-digit text cannot always carry it.
    std::vector<std::optional<float>> changed(static_cast<std::size_t>(nColumns) * nRows);
    for (int r = 0; r < nRows; ++r) {
        for (int c = 0; c < nColumns; ++c) {
            if (!m_wndGrid.IsModifiedRowCol(r + 1, c + 1))
                continue;
            const QString text = m_wndGrid.GetValueRowCol(r + 1, c + 1);
            float value = 0.0f;
            const FloatTextRefusal refusal = ReadFloatText(text.toStdString(), value);
            if (refusal != FloatTextRefusal::None) {
                const QString cell = m_wndGrid.GetValueRowCol(0, c + 1) + m_wndGrid.GetValueRowCol(r + 1, 0);
                m_wndGrid.SetCurrentCell(r + 1, c + 1);
                m_wndGrid.setFocus(Qt::OtherFocusReason);
                AfxMessageBox(
                    FloatRefusalMessage(refusal, tr("in cell %1").arg(cell)), MB_OK | MB_ICONWARNING);
                return;
            }
            changed[static_cast<std::size_t>(c) + static_cast<std::size_t>(r) * nColumns] = value;
        }
    }

    for (int r = 0; r < nRows; ++r) {
        for (int c = 0; c < nColumns; ++c) {
            if (const auto& value
                = changed[static_cast<std::size_t>(c) + static_cast<std::size_t>(r) * nColumns])
                m_pTable->SetCell(c, r, *value);
        }
    }
    CDialog::OnOK();
}
