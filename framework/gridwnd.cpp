#include "gridwnd.h"

#include "ddx.h"
#include "dialog.h"
#include "gridinit.h"
#include "numbertext.h"
#include "prompt.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

// The cells of one grid, headers included: cell (r, c) of the grid is
// m_cells[r][c], and the model's (r, c) is the grid's data cell (r + 1, c + 1).
// Data cells keep their value as a single; text is made from it when shown.
class CGXGridData : public QAbstractTableModel
{
public:
    explicit CGXGridData(QObject* parent)
        : QAbstractTableModel(parent)
        , m_cells(1, std::vector<CGXStyle>(1))
        , m_modified(1, std::vector<bool>(1, false))
    {
    }

    int Rows() const { return static_cast<int>(m_cells.size()) - 1; }
    int Cols() const { return static_cast<int>(m_cells.front().size()) - 1; }
    bool Contains(int row, int col) const { return row >= 0 && col >= 0 && row <= Rows() && col <= Cols(); }
    const CGXStyle& Cell(int row, int col) const { return m_cells[row][col]; }
    bool Modified(int row, int col) const { return m_modified[row][col]; }

    struct UserValue
    {
        int row;
        int col;
        float value;
    };

    // Values the user gave data cells: the cells count as changed from now
    // on. One change however many cells, so that whoever watches the cells
    // (the dialog's history, its plot) sees one Delete or paste as one step.
    void SetUserValues(const std::vector<UserValue>& values)
    {
        if (values.empty())
            return;
        int top = values.front().row, bottom = top, left = values.front().col, right = left;
        for (const UserValue& cell : values) {
            m_cells[cell.row][cell.col].SetValue(cell.value);
            m_modified[cell.row][cell.col] = true;
            top = std::min(top, cell.row);
            bottom = std::max(bottom, cell.row);
            left = std::min(left, cell.col);
            right = std::max(right, cell.col);
        }
        emit dataChanged(index(top - 1, left - 1), index(bottom - 1, right - 1));
    }

    void SetFormat(const CFloatFormat* pFormat)
    {
        m_pFormat = pFormat;
        if (Rows() > 0 && Cols() > 0)
            emit dataChanged(index(0, 0), index(Rows() - 1, Cols() - 1));
    }

    QString Text(int row, int col) const
    {
        const CGXStyle& cell = m_cells[row][col];
        if (row > 0 && col > 0)
            return QString::fromStdString(
                m_pFormat ? m_pFormat->Text(cell.GetNumber()) : ShownFloatText(cell.GetNumber()));
        if (cell.GetIncludeValue())
            return cell.GetValue();
        if (row == 0 && col > 0)
            return CGXGridWnd::GetColName(col);
        if (col == 0 && row > 0)
            return QString::number(row);
        return QString();
    }

    void SetRows(int rows)
    {
        const int old = Rows();
        if (rows > old) {
            beginInsertRows(QModelIndex(), old, rows - 1);
            m_modified.resize(rows + 1, std::vector<bool>(Cols() + 1, false));
            m_cells.resize(rows + 1, std::vector<CGXStyle>(Cols() + 1));
            endInsertRows();
        } else if (rows < old) {
            beginRemoveRows(QModelIndex(), rows, old - 1);
            m_cells.resize(rows + 1);
            m_modified.resize(rows + 1);
            endRemoveRows();
        }
    }

    void SetCols(int cols)
    {
        const int old = Cols();
        if (cols > old) {
            beginInsertColumns(QModelIndex(), old, cols - 1);
            for (auto& row : m_cells)
                row.resize(cols + 1);
            for (auto& row : m_modified)
                row.resize(cols + 1, false);
            endInsertColumns();
        } else if (cols < old) {
            beginRemoveColumns(QModelIndex(), cols, old - 1);
            for (auto& row : m_cells)
                row.resize(cols + 1);
            for (auto& row : m_modified)
                row.resize(cols + 1);
            endRemoveColumns();
        }
    }

    void ApplyStyle(const CGXRange& range, const CGXStyle& style)
    {
        const int top = std::max(range.top, 0), left = std::max(range.left, 0);
        const int bottom = std::min(range.bottom, Rows()), right = std::min(range.right, Cols());
        if (top > bottom || left > right)
            return;
        const bool bNumber = style.GetValueType() == CGXStyle::GX_VT_NUMERIC;
        const CGXStyle attributes = style.WithoutValue();
        for (int r = top; r <= bottom; ++r) {
            for (int c = left; c <= right; ++c) {
                const bool bDataCell = r > 0 && c > 0;
                m_cells[r][c].ChangeStyle(bDataCell == bNumber ? style : attributes);
                // The program's value replaces the user's.
                if (bDataCell && bNumber && style.GetIncludeValue())
                    m_modified[r][c] = false;
            }
        }
        if (top == 0 && right > 0)
            emit headerDataChanged(Qt::Horizontal, std::max(left, 1) - 1, right - 1);
        if (left == 0 && bottom > 0)
            emit headerDataChanged(Qt::Vertical, std::max(top, 1) - 1, bottom - 1);
        if (bottom > 0 && right > 0)
            emit dataChanged(
                index(std::max(top, 1) - 1, std::max(left, 1) - 1), index(bottom - 1, right - 1));
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : Rows();
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : Cols();
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return QVariant();
        const CGXStyle& style = m_cells[index.row() + 1][index.column() + 1];
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return Text(index.row() + 1, index.column() + 1);
        if (role == CGXGridWnd::ValueRole)
            return style.GetNumber();
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        if (role == Qt::FontRole && style.GetMarked()) {
            QFont font;
            font.setBold(true);
            return font;
        }
        if ((role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole)
            && !style.GetToolTip().isEmpty())
            return style.GetToolTip();
        return QVariant();
    }

    // Takes a float only: text becomes a number in the cell delegate, not here.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || (role != Qt::EditRole && role != CGXGridWnd::ValueRole)
            || value.typeId() != QMetaType::Float)
            return false;
        SetUserValues({ { index.row() + 1, index.column() + 1, value.toFloat() } });
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        return orientation == Qt::Horizontal ? Text(0, section + 1) : Text(section + 1, 0);
    }

private:
    const CFloatFormat* m_pFormat = nullptr;
    std::vector<std::vector<CGXStyle>> m_cells;
    std::vector<std::vector<bool>> m_modified;
};

// Remembers the editor open in the current cell and gives its keys their
// spreadsheet meaning: Enter stores the cell and goes on to the dialog,
// Escape reverts the cell, arrows leave a cell entered by typing, and a
// pasted block goes to the grid.
class CGXCellDelegate : public QStyledItemDelegate
{
public:
    explicit CGXCellDelegate(CGXGridWnd* grid)
        : QStyledItemDelegate(grid)
        , m_pGrid(grid)
    {
    }

    QWidget* OpenEditor() const { return m_pEditor; }
    // Caret keys: the arrows move in the text instead of leaving the cell.
    void SetCaretKeys(bool bCaretKeys) { m_bCaretKeys = bCaretKeys; }

    // The cell's text in full, so that changing one digit changes only that digit.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            edit->setText(index.data(Qt::EditRole).toString());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    // The one place a typed text becomes a cell's value.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* edit = qobject_cast<QLineEdit*>(editor);
        // An editor the user typed nothing into leaves the cell as it was.
        if (!edit || !edit->isModified())
            return;
        const int row = index.row() + 1, col = index.column() + 1;
        const CGXGridWnd::CellText read
            = CGXGridWnd::ReadCellText(edit->text(), m_pGrid->CellName(row, col), m_pGrid->GetFloatFormat());
        if (!read.value) {
            m_pGrid->RefuseCell(row, col, read.strRefusal);
            return;
        }
        model->setData(index, *read.value, Qt::EditRole);
    }

    QWidget* createEditor(
        QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* edit = qobject_cast<QLineEdit*>(editor))
            edit->setFrame(false);
        m_pEditor = editor;
        return editor;
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        if (editor == m_pEditor)
            m_pEditor = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::KeyPress && KeyPress(editor, static_cast<QKeyEvent*>(event)))
            return true;
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    // True when the key was dealt with here.
    bool KeyPress(QWidget* editor, QKeyEvent* key)
    {
        if (key == QKeySequence::Paste) {
            // A block belongs to the grid, not to this one cell.
            const QString text = QGuiApplication::clipboard()->text();
            if (!text.contains(u'\t') && !text.contains(u'\n') && !text.contains(u'\r'))
                return false;
            emit closeEditor(editor, RevertModelCache);
            m_pGrid->PasteText(text);
            return true;
        }
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // The cell is stored; the grid lets Enter through to the dialog
            // (OK) and moves on with Tab, with no editor opened there.
            StoreAndForward(editor, key);
            return true;
        case Qt::Key_Escape:
            // The cell goes back to its value; the dialog stays.
            emit closeEditor(editor, RevertModelCache);
            return true;
        case Qt::Key_F2:
            m_bCaretKeys = true;
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down: {
            if (!plain)
                return false;
            if (m_bCaretKeys) {
                // Left and right move the caret; up and down have no line to go to.
                return key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
            }
            StoreAndForward(editor, key);
            return true;
        }
        default:
            return false;
        }
    }

    // A refused text keeps the current cell where it is, and the key does
    // not go on: Enter must not end the dialog over it.
    void StoreAndForward(QWidget* editor, const QKeyEvent* key)
    {
        emit commitData(editor);
        emit closeEditor(editor, NoHint);
        if (m_pGrid->ReportRefusedCell())
            return;
        QKeyEvent forward(key->type(), key->key(), key->modifiers(), key->text());
        QCoreApplication::sendEvent(m_pGrid, &forward);
    }

    CGXGridWnd* m_pGrid;
    mutable QPointer<QWidget> m_pEditor;
    bool m_bCaretKeys = false;
};

namespace {

QAbstractButton* CornerButton(QTableView* view)
{
    return view->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

CGXGridWnd::CGXGridWnd(QWidget* pParent)
    : QTableView(pParent)
    , m_pDelegate(new CGXCellDelegate(this))
{
    setItemDelegate(m_pDelegate);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // No editing on a click of the current cell: its delayed start took
    // keys typed just after the click and scrambled them.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    setTabKeyNavigation(true);
    if (QAbstractButton* corner = CornerButton(this))
        corner->installEventFilter(this);
}

CGXGridWnd::~CGXGridWnd() = default;

bool CGXGridWnd::SubclassDlgItem(int nID, CDialog* pParent)
{
    return pParent && pParent->ReplaceDlgItem(nID, this);
}

void CGXGridWnd::Initialize()
{
    if (!GXIsInitialized())
        throw std::logic_error(
            "CGXGridWnd::Initialize: the grid kit is not initialised; GXInit() must run at "
            "start-up before any grid is made");
    if (m_pData)
        return;
    m_pData = new CGXGridData(this);
    m_pData->SetFormat(m_pFormat.get());
    setModel(m_pData);

    // Headers must stay readable while the grid has no rows or columns:
    // the corner alone is shown then.
    const QSize section = HeaderSectionSize(horizontalHeader(), QStringLiteral("A"));
    horizontalHeader()->setMinimumHeight(section.height());
    verticalHeader()->setMinimumWidth(section.width());
}

QSize CGXGridWnd::HeaderSectionSize(QHeaderView* pHeader, const QString& text) const
{
    QStyleOptionHeader option;
    option.initFrom(pHeader);
    option.text = text;
    return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), pHeader);
}

bool CGXGridWnd::SetRowCount(int nRows)
{
    if (!m_pData || nRows < 0)
        return false;
    m_pData->SetRows(nRows);
    return true;
}

bool CGXGridWnd::SetColCount(int nCols)
{
    if (!m_pData || nCols < 0)
        return false;
    m_pData->SetCols(nCols);
    return true;
}

int CGXGridWnd::GetRowCount() const
{
    return m_pData ? m_pData->Rows() : 0;
}

int CGXGridWnd::GetColCount() const
{
    return m_pData ? m_pData->Cols() : 0;
}

bool CGXGridWnd::SetStyleRange(const CGXRange& range, const CGXStyle& cellStyle)
{
    if (!m_pData)
        return false;
    m_pData->ApplyStyle(range, cellStyle);
    if (range.IsCellInRange(0, 0) && cellStyle.GetIncludeValue()) {
        // The corner is drawn by the view's corner button; make room for its text.
        const QSize size = HeaderSectionSize(verticalHeader(), m_pData->Text(0, 0));
        verticalHeader()->setMinimumWidth(std::max(verticalHeader()->minimumWidth(), size.width()));
        if (QAbstractButton* button = CornerButton(this))
            button->update();
    }
    return true;
}

bool CGXGridWnd::SetValueRange(const CGXRange& range, const QString& text)
{
    CGXStyle style;
    style.SetValue(text);
    return SetStyleRange(range, style);
}

bool CGXGridWnd::SetValueRange(const CGXRange& range, float value)
{
    CGXStyle style;
    style.SetValue(value);
    return SetStyleRange(range, style);
}

CGXStyle CGXGridWnd::GetStyleRowCol(int nRow, int nCol) const
{
    if (!m_pData || !m_pData->Contains(nRow, nCol))
        return CGXStyle();
    return m_pData->Cell(nRow, nCol);
}

QString CGXGridWnd::GetValueRowCol(int nRow, int nCol) const
{
    if (!m_pData || !m_pData->Contains(nRow, nCol))
        return QString();
    return m_pData->Text(nRow, nCol);
}

float CGXGridWnd::GetFloatRowCol(int nRow, int nCol) const
{
    if (!m_pData || nRow < 1 || nCol < 1 || !m_pData->Contains(nRow, nCol))
        return 0.0f;
    return m_pData->Cell(nRow, nCol).GetNumber();
}

bool CGXGridWnd::IsModifiedRowCol(int nRow, int nCol) const
{
    return m_pData && nRow > 0 && nCol > 0 && m_pData->Contains(nRow, nCol) && m_pData->Modified(nRow, nCol);
}

bool CGXGridWnd::SetCurrentCell(int nRow, int nCol)
{
    if (!m_pData || nRow < 1 || nCol < 1 || nRow > m_pData->Rows() || nCol > m_pData->Cols())
        return false;
    const QModelIndex index = m_pData->index(nRow - 1, nCol - 1);
    setCurrentIndex(index);
    scrollTo(index);
    return true;
}

bool CGXGridWnd::GetCurrentCell(int& nRow, int& nCol) const
{
    const QModelIndex index = currentIndex();
    if (!index.isValid())
        return false;
    nRow = index.row() + 1;
    nCol = index.column() + 1;
    return true;
}

bool CGXGridWnd::TransferCurrentCell()
{
    QWidget* editor = m_pDelegate->OpenEditor();
    if (!editor)
        return false;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

CGXGridWnd::CellText CGXGridWnd::ReadCellText(
    const QString& text, const QString& strCell, const CFloatFormat* pFormat)
{
    const QString where = tr("in cell %1").arg(strCell);
    float value = 0.0f;
    const CFloatFormat plain;
    const QString strRefusal = (pFormat ? pFormat : &plain)->Read(text.toStdString(), value, where);
    if (!strRefusal.isEmpty())
        return { std::nullopt, strRefusal };
    return { value, QString() };
}

void CGXGridWnd::SetFloatFormat(std::shared_ptr<const CFloatFormat> pFormat)
{
    m_pFormat = std::move(pFormat);
    if (m_pData)
        m_pData->SetFormat(m_pFormat.get());
}

QString CGXGridWnd::CellName(int nRow, int nCol) const
{
    return m_pData ? m_pData->Text(0, nCol) + m_pData->Text(nRow, 0) : QString();
}

void CGXGridWnd::RefuseCell(int nRow, int nCol, const QString& strRefusal)
{
    m_refused = RefusedCell { nRow, nCol, strRefusal };
    // Once the editor has closed and the current cell, if it moves, has moved.
    QMetaObject::invokeMethod(this, &CGXGridWnd::ReportRefusedCell, Qt::QueuedConnection);
}

bool CGXGridWnd::ReportRefusedCell()
{
    if (!m_refused)
        return false;
    const RefusedCell refused = *m_refused;
    m_refused.reset();
    // Cancelled meanwhile: nothing is stored, so nothing was refused.
    if (!isVisible())
        return false;
    SetCurrentCell(refused.nRow, refused.nCol);
    setFocus(Qt::OtherFocusReason);
    AfxMessageBox(refused.strRefusal, MB_OK | MB_ICONWARNING);
    return true;
}

QModelIndexList CGXGridWnd::SelectedCells() const
{
    QModelIndexList indexes = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    if (indexes.isEmpty() && currentIndex().isValid())
        indexes.append(currentIndex());
    return indexes;
}

QString CGXGridWnd::CopyText() const
{
    if (!m_pData)
        return QString();
    const QModelIndexList indexes = SelectedCells();
    if (indexes.isEmpty())
        return QString();

    int top = indexes.front().row(), bottom = top, left = indexes.front().column(), right = left;
    for (const QModelIndex& index : indexes) {
        top = std::min(top, index.row());
        bottom = std::max(bottom, index.row());
        left = std::min(left, index.column());
        right = std::max(right, index.column());
    }
    // Cells inside the bounding rectangle that are not selected copy as empty.
    std::vector<std::vector<bool>> selected(bottom - top + 1, std::vector<bool>(right - left + 1, false));
    for (const QModelIndex& index : indexes)
        selected[index.row() - top][index.column() - left] = true;

    QStringList lines;
    for (int r = top; r <= bottom; ++r) {
        QStringList fields;
        for (int c = left; c <= right; ++c)
            fields.append(selected[r - top][c - left] ? m_pData->Text(r + 1, c + 1) : QString());
        lines.append(fields.join(u'\t'));
    }
    return lines.join(u'\n');
}

void CGXGridWnd::Copy()
{
    const QString text = CopyText();
    if (!text.isEmpty() || currentIndex().isValid())
        QGuiApplication::clipboard()->setText(text);
}

void CGXGridWnd::PasteText(const QString& source)
{
    if (!m_pData || source.isEmpty() || m_pData->Rows() == 0 || m_pData->Cols() == 0)
        return;
    QString text = source;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');

    // Empty fields paste nothing, so those that end a line, and blank lines
    // at the end, are no part of the block: a spreadsheet's empty last
    // column or an extra line break is not "left out".
    std::vector<QStringList> block;
    int blockCols = 0;
    for (const QString& line : text.split(u'\n')) {
        QStringList fields = line.split(u'\t');
        while (!fields.isEmpty() && fields.back().isEmpty())
            fields.removeLast();
        block.push_back(fields);
    }
    while (!block.empty() && block.back().isEmpty())
        block.pop_back();
    if (block.empty())
        return;
    for (const QStringList& fields : block)
        blockCols = std::max(blockCols, static_cast<int>(fields.size()));
    const int blockRows = static_cast<int>(block.size());

    const QModelIndexList targets = SelectedCells();
    if (blockRows == 1 && blockCols == 1 && targets.size() > 1) {
        // One value fills the selection, as a spreadsheet does.
        int row = targets.front().row() + 1, col = targets.front().column() + 1;
        for (const QModelIndex& index : targets) {
            row = std::min(row, index.row() + 1);
            col = std::min(col, index.column() + 1);
        }
        const QString& field = block.front().front();
        if (field.isEmpty())
            return;
        const CellText read = ReadCellText(field, CellName(row, col), m_pFormat.get());
        if (!read.value) {
            AfxMessageBox(read.strRefusal, MB_OK | MB_ICONWARNING);
            return;
        }
        std::vector<CGXGridData::UserValue> filled;
        for (const QModelIndex& index : targets)
            filled.push_back({ index.row() + 1, index.column() + 1, *read.value });
        m_pData->SetUserValues(filled);
        return;
    }

    int startRow = 1, startCol = 1;
    if (!targets.isEmpty()) {
        startRow = targets.front().row() + 1;
        startCol = targets.front().column() + 1;
        for (const QModelIndex& index : targets) {
            startRow = std::min(startRow, index.row() + 1);
            startCol = std::min(startCol, index.column() + 1);
        }
    }
    const int fitRows = std::min(blockRows, m_pData->Rows() - startRow + 1);
    const int fitCols = std::min(blockCols, m_pData->Cols() - startCol + 1);

    // Every field is read before any cell changes: one that is no number
    // leaves the whole table as it was.
    std::vector<CGXGridData::UserValue> cells;
    for (int i = 0; i < fitRows; ++i) {
        const QStringList& fields = block[static_cast<std::size_t>(i)];
        for (int j = 0; j < fitCols && j < fields.size(); ++j) {
            if (fields[j].isEmpty())
                continue;
            const CellText read
                = ReadCellText(fields[j], CellName(startRow + i, startCol + j), m_pFormat.get());
            if (!read.value) {
                AfxMessageBox(read.strRefusal, MB_OK | MB_ICONWARNING);
                return;
            }
            cells.push_back({ startRow + i, startCol + j, *read.value });
        }
    }
    m_pData->SetUserValues(cells);
    const QItemSelection pasted(m_pData->index(startRow - 1, startCol - 1),
        m_pData->index(startRow + fitRows - 2, startCol + fitCols - 2));
    selectionModel()->select(pasted, QItemSelectionModel::ClearAndSelect);

    if (fitRows < blockRows || fitCols < blockCols) {
        const QString cell = GetColName(startCol) + QString::number(startRow);
        AfxMessageBox(tr("Only %1 of the %2 rows and %3 of the %4 columns on the clipboard fit into the "
                         "table from cell %5; the rest was not pasted.")
                          .arg(fitRows)
                          .arg(blockRows)
                          .arg(fitCols)
                          .arg(blockCols)
                          .arg(cell),
            MB_OK | MB_ICONINFORMATION);
    }
}

void CGXGridWnd::Paste()
{
    PasteText(QGuiApplication::clipboard()->text());
}

void CGXGridWnd::ClearSelectedCells()
{
    if (!m_pData)
        return;
    std::vector<CGXGridData::UserValue> cleared;
    for (const QModelIndex& index : SelectedCells())
        cleared.push_back({ index.row() + 1, index.column() + 1, m_fClearedValue });
    m_pData->SetUserValues(cleared);
}

QString CGXGridWnd::GetColName(int nCol)
{
    QString name;
    while (nCol > 0) {
        --nCol;
        name.prepend(QChar(u'A' + nCol % 26));
        nCol /= 26;
    }
    return name;
}

bool CGXGridWnd::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // A cell entered by typing is left with the arrows; F2 and a
    // double-click give them to the caret.
    if (!m_pDelegate->OpenEditor())
        m_pDelegate->SetCaretKeys(trigger != AnyKeyPressed);
    return QTableView::edit(index, trigger, event);
}

void CGXGridWnd::keyPressEvent(QKeyEvent* event)
{
    if (QWidget* editor = m_pDelegate->OpenEditor(); editor && !m_bForwardingKey) {
        // Keys typed fast after the one that opened the editor can still
        // arrive here; they belong to the cell, in order. One the editor
        // does not take comes back here and is handled below.
        m_bForwardingKey = true;
        QCoreApplication::sendEvent(editor, event);
        m_bForwardingKey = false;
        return;
    }
    if (event == QKeySequence::Copy) {
        Copy();
        event->accept();
        return;
    }
    if (event == QKeySequence::Paste) {
        Paste();
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Not the grid's: the dialog makes them OK and Cancel.
        event->ignore();
        return;
    case Qt::Key_Delete:
        if (event->modifiers() == Qt::NoModifier) {
            ClearSelectedCells();
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QTableView::keyPressEvent(event);
}

bool CGXGridWnd::eventFilter(QObject* watched, QEvent* event)
{
    QAbstractButton* corner = CornerButton(this);
    if (watched == corner && event->type() == QEvent::Paint) {
        // Qt's corner button draws no text; the corner cell's value goes on it.
        QStyleOptionHeader option;
        option.initFrom(corner);
        option.state |= QStyle::State_Raised;
        if (corner->isDown())
            option.state |= QStyle::State_Sunken;
        option.rect = corner->rect();
        option.position = QStyleOptionHeader::OnlyOneSection;
        option.text = m_pData ? m_pData->Text(0, 0) : QString();
        option.textAlignment = Qt::AlignCenter;
        QStylePainter painter(corner);
        painter.drawControl(QStyle::CE_Header, option);
        return true;
    }
    return QTableView::eventFilter(watched, event);
}
