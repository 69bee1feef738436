#pragma once

#include "treeview.h"

#include <memory>

class CModelReport;
class CSkyloomDoc;
class QTreeWidgetItem;

// The left pane of a document's window: a root item titled with the
// document and one item per section of the current mode. Selecting an item
// makes its section the document's current one.
class CSkyloomView : public CTreeView
{
    Q_OBJECT

public:
    explicit CSkyloomView(QWidget* pParent = nullptr);
    ~CSkyloomView() override;

    CSkyloomDoc* GetDocument() const;

    // Rebuilds the tree for the document's mode with the root selected,
    // open when there are differences or errors to see, else collapsed.
    void OnInitialUpdate() override;
    // What the model holds at a glance, for the status bar: its differences
    // from the compared model, else its errors; empty when neither.
    QString GetMessageText() const override;
    // Wide enough for the longest section name with a count beside it.
    int FittingWidth() const;
    void OnSelChanged(QTreeWidgetItem* pItemNew);
    // For UpdateHint::ShowMemberSection: selects the section that lists the
    // member; for TitleChanged: renames the root; for ComparisonChanged and
    // ValueChanged: marks the sections that differ, and for a changed value
    // those that hold errors.
    void OnUpdate(CView* pSender, const ViewUpdate& update) override;

    // Print prints the model's report, laid out for the printer once the
    // print dialog has set it up.
    bool OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(QPainter* pDC, CPrintInfo* pInfo) override;
    void OnPrint(QPainter* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(QPainter* pDC, CPrintInfo* pInfo) override;

protected:
    const CCommandMap* GetCommandMap() const override;

private:
    // While comparing, each section with differing rows shows their count,
    // "Engine data (3)"; the root tells the count of all and of those no
    // section shows, or the errors. Sets the status bar's summary.
    void ShowComparison();
    // The critical icon, a tip and a spoken text with the count on each
    // section whose members hold errors of the model check, and on the root.
    void MarkSectionErrors();

    std::unique_ptr<CModelReport> m_pReport;
    int m_nErrors = 0;
    QString m_strSummary;
};
