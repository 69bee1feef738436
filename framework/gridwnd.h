#pragma once

#include "gridstyle.h"

#include <QTableView>

#include <memory>
#include <optional>

class QHeaderView;

class CDialog;
class CFloatFormat;
class CGXGridData;
class CGXCellDelegate;

// A spreadsheet grid of numbers: row 0 holds the column headers, column 0
// the row headers, and both are cells like any other (the corner (0, 0)
// included). Headers hold text and default to the letters A, B, ..., Z,
// AA, ... and the numbers 1, 2, ...; data cells hold singles, 0 until set,
// and show each as the shortest text that reads back to the same bits.
// The user moves with the mouse, the arrows and Tab, types into a cell, and
// copies or pastes tab-separated text. As in a spreadsheet, a cell entered by
// typing is left with the arrows, one entered with F2 or a double-click keeps
// them for its caret; Escape in a cell reverts it. Enter, and Escape outside
// a cell, go to the dialog. A text that is not a finite single is refused,
// with a message naming the cell, and the cell keeps its value.
class CGXGridWnd : public QTableView
{
    Q_OBJECT

public:
    // The model's role for a data cell's value, a float.
    static constexpr int ValueRole = Qt::UserRole;

    // What the text of cell strCell (its name, as "B2") holds: a finite
    // single, blanks around it aside; otherwise why it is refused.
    struct CellText
    {
        std::optional<float> value;
        QString strRefusal;
    };
    // Read by pFormat, or as a plain number without one.
    static CellText ReadCellText(
        const QString& text, const QString& strCell, const CFloatFormat* pFormat = nullptr);

    explicit CGXGridWnd(QWidget* pParent = nullptr);
    ~CGXGridWnd() override;

    // Takes the place of control nID of a running dialog.
    bool SubclassDlgItem(int nID, CDialog* pParent);
    // Creates the cells and default headers. Throws std::logic_error when
    // GXInit has not run.
    void Initialize();
    bool IsInitialized() const { return m_pData != nullptr; }

    // Data rows and columns, headers not counted; added or removed at the end.
    bool SetRowCount(int nRows);
    bool SetColCount(int nCols);
    int GetRowCount() const;
    int GetColCount() const;

    // A text value goes to the header cells of the range, a number to its
    // data cells; neither kind of cell takes the other kind of value.
    bool SetStyleRange(const CGXRange& range, const CGXStyle& style);
    bool SetValueRange(const CGXRange& range, const QString& text);
    bool SetValueRange(const CGXRange& range, float value);
    CGXStyle GetStyleRowCol(int nRow, int nCol) const;
    // The text a cell shows; a header without a value of its own gives its default.
    QString GetValueRowCol(int nRow, int nCol) const;
    // A data cell's value; 0 outside the data cells.
    float GetFloatRowCol(int nRow, int nCol) const;
    // Whether the user changed the data cell (typed, pasted or cleared it)
    // since the program last set its value.
    bool IsModifiedRowCol(int nRow, int nCol) const;
    // How the data cells show and read their values: in a unit other than
    // the stored one, say. A plain number when none is set.
    void SetFloatFormat(std::shared_ptr<const CFloatFormat> pFormat);
    const CFloatFormat* GetFloatFormat() const { return m_pFormat.get(); }
    // What Delete puts in the selected cells; 0 unless set.
    void SetClearedValue(float value) { m_fClearedValue = value; }

    // Data cells only (row and column from 1).
    bool SetCurrentCell(int nRow, int nCol);
    bool GetCurrentCell(int& nRow, int& nCol) const;
    // Stores an edit still open in the current cell; false if there was none.
    bool TransferCurrentCell();
    // Tells the user of a cell text refused since the last call, with that
    // cell made current; false when none was. The message waits for the
    // editor to close, so a refusal while the current cell moves shows once
    // the move is over.
    bool ReportRefusedCell();

    // The selected cells (or the current one) as tab-separated lines of the
    // text they show, which reads back to the same values.
    void Copy();
    // Clipboard text from the selection's top-left cell on (else the current
    // cell, else A1); one value fills every selected cell. An empty field
    // leaves its cell alone, and those ending a line and blank lines at the
    // end are no part of the block. What does not fit in the grid is left out, and
    // the user is told so; a field that is no number refuses the whole paste.
    void Paste();
    QString CopyText() const;
    void PasteText(const QString& text);

    // "A" for column 1, "Z" for 26, "AA" for 27.
    static QString GetColName(int nCol);

    // The selected data cells, or the current one; empty when neither.
    QModelIndexList SelectedCells() const;

    using QTableView::edit;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSize HeaderSectionSize(QHeaderView* pHeader, const QString& text) const;
    void ClearSelectedCells();
    // The name of a data cell from its headers, as "B2".
    QString CellName(int nRow, int nCol) const;
    void RefuseCell(int nRow, int nCol, const QString& strRefusal);
    friend class CGXCellDelegate;

    struct RefusedCell
    {
        int nRow;
        int nCol;
        QString strRefusal;
    };

    CGXGridData* m_pData = nullptr;
    CGXCellDelegate* m_pDelegate = nullptr;
    float m_fClearedValue = 0.0f;
    std::shared_ptr<const CFloatFormat> m_pFormat;
    std::optional<RefusedCell> m_refused;
    // Set while a key the grid got is handed to the open cell editor.
    bool m_bForwardingKey = false;
};
