#pragma once

#include "acceptedfindings.h"
#include "document.h"
#include "modelcompare.h"
#include "sectioncatalogue.h"
#include "view.h"

#include <QObject>

#include <memory>
#include <vector>

class CAircraftModel;
struct StoredValue;

// What UpdateAllViews tells the views. The two about a member carry it.
enum class UpdateHint : int {
    // A new section (no member): the list shows its rows.
    Refresh = 0,
    // The tree shows the section that lists the member.
    ShowMemberSection = 1,
    // The list shows the member's new value and selects its row.
    ValueChanged = 2,
    // The document has a new title (Save As); the tree's root shows it.
    TitleChanged = 3,
    // Comparing starts or stops; no member. A changed value (ValueChanged)
    // brings its new differences too.
    ComparisonChanged = 4,
};

// Tells the panes beside the views (the check, the derived figures, the
// aircraft view) that what they show of a document may have changed.
class CModelNotifier : public QObject
{
    Q_OBJECT

signals:
    void changed();
};

// The document of one aircraft model, with the view state its two panes
// share: the advance mode and the section selected in the tree.
class CSkyloomDoc : public CDocument
{
    Q_DECLARE_TR_FUNCTIONS(CSkyloomDoc)

public:
    CSkyloomDoc();
    ~CSkyloomDoc() override;

    // The model's bytes, and nothing of the document's own.
    void Serialize(CArchive& ar) override;
    // Also tells the views (UpdateHint::TitleChanged).
    void SetTitle(const QString& strTitle) override;
    // Also reads the findings accepted beside the new file.
    void SetPathName(const QString& strPathName, bool bAddToMRU = true) override;

    // The findings accepted for this model, kept in its sidecar file
    // (plane.slm.check); none for a model without a file.
    const CAcceptedFindings& GetAcceptedFindings() const { return m_accepted; }
    // Why the sidecar could not be used, "" when it could.
    const QString& GetAcceptedFindingsProblem() const { return m_strAcceptedProblem; }
    // Accepts a finding as a step of the history, stored in the sidecar at
    // once, since the model file has no room for it. A model without a file,
    // or a sidecar that cannot be read or written, is told once and nothing
    // changes.
    bool AcceptFinding(const AcceptedFinding& finding);
    // Stores the sidecar with the finding accepted or not; false, told, when
    // it cannot be stored. The history's steps call it.
    bool StoreAcceptance(const AcceptedFinding& finding, bool bAccepted);

    // Stores the section and tells the other views (UpdateHint::Refresh).
    void SetCurrentSection(ModelSection section, CView* pSender);
    ModelSection GetCurrentSection() const { return m_nCurrentSection; }
    // Whether the rows of the current section may be changed in this mode.
    bool IsCurrentSectionEditable() const { return IsSectionEditable(m_nCurrentSection, m_bAdvanceMode); }

    // Edits one member in the dialog for its kind, titled with its row's
    // label; an accepted change goes through ApplyValue. An id that names
    // no member opens nothing.
    void EditValue(MemberId member);
    // The one way a member changes: a value that differs in any bit becomes
    // a step of the history, named after the member's row; an equal one is
    // no step.
    void ApplyValue(MemberId member, const StoredValue& value);
    // The tree selects the member's section, which fills the list; the list
    // then selects the member's row. A member the mode or the engine type
    // hides has no row to select.
    void ShowMember(MemberId member);
    // After a step is done or undone: the views show the members and their
    // values, and the differences from a compared model.
    void OnValuesChanged(const std::vector<MemberId>& members);

    // Compares this model with the one in another file, which is only read.
    // A file that cannot be read is reported as Open reports it, and
    // nothing changes.
    bool CompareWith(const QString& strPathName);
    void StopComparing();
    bool IsComparing() const { return m_pOtherModel != nullptr; }
    // nullptr while not comparing.
    const CAircraftModel* GetOtherModel() const { return m_pOtherModel.get(); }
    // The compared file's name, without its folder.
    QString GetOtherName() const;
    // Empty while not comparing.
    const CModelDifferences& GetDifferences() const { return m_differences; }
    // Gives these members the compared model's values in one step named
    // strName; an engine count brings the engine positions with it. Members
    // stored alike are left out; nothing to take is no step.
    void TakeOtherValues(std::vector<MemberId> members, const QString& strName);
    // The differences from a compared model follow the model read again.
    void OnReloaded() override;
    // "plane.slm — compared with plane-v2.slm" while comparing.
    QString GetWindowTitle() const override;
    // Its model, the model compared with it or its accepted findings
    // changed; not a section chosen, which changes nothing they show.
    CModelNotifier* GetModelNotifier() { return &m_modelNotifier; }

    void OnAdvanceMode();
    void OnUpdateAdvanceMode(CCmdUI* pCmdUI);
    void OnFileCompareWith();
    void OnFileStopComparing();
    void OnUpdateFileStopComparing(CCmdUI* pCmdUI);
    // The printed report of the model, on the application's printer.
    void OnFilePrintPreview();
    // The same report as a PDF file the user names.
    void OnFileExportPdf();
    // Writes the report to strPath with the printer's page layout; a failure
    // is told in a message box naming the file, and any old file stays.
    bool ExportPdf(const QString& strPath);

    // Owned; made with the document and kept for its whole life.
    CAircraftModel* const m_pModel;
    bool m_bAdvanceMode = false;
    // SECTION_NONE for the tree's root.
    ModelSection m_nCurrentSection = SECTION_NONE;

protected:
    const CCommandMap* GetCommandMap() const override;

private:
    void UpdateDifferences();
    void ModelChanged() { emit m_modelNotifier.changed(); }

    CAcceptedFindings m_accepted;
    QString m_strAcceptedProblem;
    std::unique_ptr<CAircraftModel> m_pOtherModel;
    QString m_strOtherPath;
    CModelDifferences m_differences;
    CModelNotifier m_modelNotifier;
};
