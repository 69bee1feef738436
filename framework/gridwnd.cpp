#include "gridwnd.h"

#include "dialog.h"
#include "gridinit.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include <stdexcept>
#include <vector>

// The cells of one grid, headers included: cell (r, c) of the grid is
// m_cells[r][c], and the model's (r, c) is the grid's data cell (r + 1, c + 1).
class CGXGridData : public QAbstractTableModel
{
public:
    explicit CGXGridData(QObject* parent)
        : QAbstractTableModel(parent)
        , m_cells(1, std::vector<CGXStyle>(1))
    {
    }

    int Rows() const { return static_cast<int>(m_cells.size()) - 1; }
    int Cols() const { return static_cast<int>(m_cells.front().size()) - 1; }
    bool Contains(int row, int col) const { return row >= 0 && col >= 0 && row <= Rows() && col <= Cols(); }
    const CGXStyle& Cell(int row, int col) const { return m_cells[row][col]; }

    QString Text(int row, int col) const
    {
        const CGXStyle& cell = m_cells[row][col];
        if (cell.GetIncludeValue() || (row > 0 && col > 0))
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
            m_cells.resize(rows + 1, std::vector<CGXStyle>(Cols() + 1));
            endInsertRows();
        } else if (rows < old) {
            beginRemoveRows(QModelIndex(), rows, old - 1);
            m_cells.resize(rows + 1);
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
            endInsertColumns();
        } else if (cols < old) {
            beginRemoveColumns(QModelIndex(), cols, old - 1);
            for (auto& row : m_cells)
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
        for (int r = top; r <= bottom; ++r) {
            for (int c = left; c <= right; ++c)
                m_cells[r][c].ChangeStyle(style);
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
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return Text(index.row() + 1, index.column() + 1);
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        return QVariant();
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || role != Qt::EditRole)
            return false;
        m_cells[index.row() + 1][index.column() + 1].SetValue(value.toString());
        emit dataChanged(index, index);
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
    std::vector<std::vector<CGXStyle>> m_cells;
};

// Remembers the editor open in the current cell, and hands Enter and
// Escape on to the dialog instead of keeping them inside the cell.
class CGXCellDelegate : public QStyledItemDelegate
{
public:
    explicit CGXCellDelegate(CGXGridWnd* grid)
        : QStyledItemDelegate(grid)
        , m_pGrid(grid)
    {
    }

    QWidget* OpenEditor() const { return m_pEditor; }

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
        if (editor && event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            const bool escape = key->key() == Qt::Key_Escape;
            if (enter || escape) {
                if (enter)
                    emit commitData(editor);
                emit closeEditor(editor, enter ? NoHint : RevertModelCache);
                // The grid lets the key through to the dialog: OK or Cancel.
                QKeyEvent forward(key->type(), key->key(), key->modifiers(), key->text());
                QCoreApplication::sendEvent(m_pGrid, &forward);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    CGXGridWnd* m_pGrid;
    mutable QPointer<QWidget> m_pEditor;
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
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
        | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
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

QString CGXGridWnd::CopyText() const
{
    if (!m_pData)
        return QString();
    QModelIndexList indexes = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    if (indexes.isEmpty() && currentIndex().isValid())
        indexes.append(currentIndex());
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
    // Spreadsheets end every line, the last one too.
    if (text.endsWith(u'\n'))
        text.chop(1);

    int startRow = 1, startCol = 1;
    GetCurrentCell(startRow, startCol);

    const QStringList lines = text.split(u'\n');
    int lastRow = startRow - 1, lastCol = startCol - 1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int row = startRow + static_cast<int>(i);
        if (row > m_pData->Rows())
            break;
        const QStringList fields = lines[i].split(u'\t');
        for (qsizetype j = 0; j < fields.size(); ++j) {
            const int col = startCol + static_cast<int>(j);
            if (col > m_pData->Cols())
                break;
            CGXStyle style;
            style.SetValue(fields[j]);
            m_pData->ApplyStyle(CGXRange(row, col), style);
            lastCol = std::max(lastCol, col);
        }
        lastRow = row;
    }
    if (lastRow >= startRow && lastCol >= startCol) {
        const QItemSelection pasted(
            m_pData->index(startRow - 1, startCol - 1), m_pData->index(lastRow - 1, lastCol - 1));
        selectionModel()->select(pasted, QItemSelectionModel::ClearAndSelect);
    }
}

void CGXGridWnd::Paste()
{
    PasteText(QGuiApplication::clipboard()->text());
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

void CGXGridWnd::keyPressEvent(QKeyEvent* event)
{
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
    default:
        QTableView::keyPressEvent(event);
    }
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
