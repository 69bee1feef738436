#pragma once

#include "listview.h"
#include "memberunits.h"
#include "modelmembers.h"

#include <QFont>

#include <optional>
#include <vector>

class CSkyloomDoc;
struct SectionRow;
class CTablePlotTip;
class QHelpEvent;

// The right pane of a document's window: the parameters of the current
// section with their values. A double-click on a label, or Modify, edits
// the row's parameter. While the document is compared with another model,
// a fourth column shows the other value of each row that differs.
class CSkyloomList : public CListView
{
    Q_OBJECT

public:
    explicit CSkyloomList(QWidget* pParent = nullptr);
    ~CSkyloomList() override;

    CSkyloomDoc* GetDocument() const;

    // The columns "Key", "Data" and "Explanation", once however often it runs.
    void OnInitialUpdate() override;
    // Refills for a notification that names its sender; for a changed value,
    // shows it and selects its row.
    void OnUpdate(CView* pSender, const ViewUpdate& update) override;

    // The selected row's explanation, for the status bar.
    QString GetMessageText() const override;

    void FillList();
    // The row's label, value and explanation at nIndex, the row bound to its member.
    void AddRow(int nIndex, const SectionRow& row);
    // The member a row shows; none for a row out of range.
    std::optional<MemberId> GetItemMember(int nItem) const;
    // The row that shows the member, or -1.
    int FindMemberRow(MemberId member) const;

    // point is in the viewport, where the list reports its mouse events.
    void OnLButtonDblClk(Qt::KeyboardModifiers nFlags, const QPoint& point);
    void OnModify();
    void OnUpdateModify(CCmdUI* pCmdUI);

    // While comparing: the differing rows in tree order, and taking the
    // other model's values of the selected rows or the whole section.
    void OnNextDifference();
    void OnPrevDifference();
    void OnUpdateDifferenceStep(CCmdUI* pCmdUI);
    void OnTakeOtherValue();
    void OnUpdateTakeOtherValue(CCmdUI* pCmdUI);
    void OnTakeOtherSection();
    void OnUpdateTakeOtherSection(CCmdUI* pCmdUI);

protected:
    const CCommandMap* GetCommandMap() const override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    // Enter on a row edits it, as a double-click on its label does.
    void keyPressEvent(QKeyEvent* pEvent) override;
    void focusInEvent(QFocusEvent* pEvent) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    // A table's Data text cut short shows as a tip with a plot of the table.
    bool viewportEvent(QEvent* pEvent) override;

private:
    // The edit of one row, for a double-click, Enter and Modify alike.
    void EditRow(int nItem);
    // The current section's rows cannot be edited in this mode.
    bool RowsAreReadOnly() const;
    // The row's value text in the shown units.
    static QString ShownText(const SectionRow& row);
    // New labels and value texts for other shown units; rows and selection stay.
    void ShowUnits();
    // A changed value: new texts, or new rows when the section lists others.
    void ShowChangedValue(std::optional<MemberId> member);
    // Selects the member's row and scrolls to it, if the list shows it.
    void SelectMember(MemberId member);
    // After a jump to the member: its row selected and the focus on it.
    void FocusMember(MemberId member);
    // The compared file's column and the marks of the rows that differ;
    // neither while not comparing.
    void ShowComparison();
    // Selects the next (nStep 1) or previous (-1) differing row the tree
    // shows, in tree order, going round at the ends.
    void GoToDifference(int nStep);
    // The selected rows' members that differ from the compared model.
    std::vector<MemberId> SelectedDifferences() const;
    std::vector<MemberId> SectionDifferences() const;
    // False when the help event is not over a table's cut-short Data text.
    bool ShowTableTip(const QHelpEvent& help);

    // The key wide enough for its labels, the other columns at their widths
    // where the list has the room, else narrowed alike so that all are seen;
    // not once the user has sized one.
    void FitColumns();
    // What the key column needs for the longest label of any section,
    // measured again only when the font or the units change: the list is
    // fitted at every resize and every fill.
    int LabelWidth();

    struct LabelMeasure
    {
        QFont font;
        UnitChoice units;
        int nWidth = -1;
    };
    LabelMeasure m_labelMeasure;
    CTablePlotTip* m_pTableTip = nullptr;
    bool m_bFitting = false;
    bool m_bUserSized = false;
};
