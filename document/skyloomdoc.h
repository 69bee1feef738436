#pragma once

#include "document.h"

#include <cstdint>

class CAircraftModel;
class CParamValue;

// The document of one aircraft model, with the view state its two panes
// share: the advance mode and the section selected in the tree.
class CSkyloomDoc : public CDocument
{
public:
    CSkyloomDoc();
    ~CSkyloomDoc() override;

    // The model's bytes, and nothing of the document's own.
    void Serialize(CArchive& ar) override;

    // Stores the section and tells the other views (hint 0, no hint object).
    void SetCurrentSection(int section, CView* pSender);
    int GetCurrentSection() const { return m_nCurrentSection; }

    // Edits one parameter in the dialog for its kind; an accepted change
    // marks the document modified.
    void EditValue(CParamValue* pValue, const char* pszLabel);

    void OnAdvanceMode();
    void OnUpdateAdvanceMode(CCmdUI* pCmdUI);

    // Owned; made with the document and kept for its whole life.
    CAircraftModel* const m_pModel;
    // 1 in advance mode, 0 in normal mode.
    std::int32_t m_bAdvanceMode = 0;
    // A ModelSection: 1 to 12, or SECTION_NONE for the tree's root.
    std::int32_t m_nCurrentSection;

protected:
    const CCommandMap* GetCommandMap() const override;
};
