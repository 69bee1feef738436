#include "skyloomdoc.h"

#include "aircraftmodel.h"
#include "mdichildwnd.h"
#include "mdiframewnd.h"
#include "resource.h"
#include "sectioncatalogue.h"
#include "storedvalue.h"
#include "valuechange.h"
#include "winapp.h"

CSkyloomDoc::CSkyloomDoc()
    : m_pModel(new CAircraftModel)
    , m_nCurrentSection(SECTION_NONE)
{
}

CSkyloomDoc::~CSkyloomDoc()
{
    delete m_pModel;
}

const CCommandMap* CSkyloomDoc::GetCommandMap() const
{
    static const CCommandMap map(CDocument::GetCommandMap(),
        {
            OnCommand(ID_VIEW_ADVANCE_MODE, &CSkyloomDoc::OnAdvanceMode, &CSkyloomDoc::OnUpdateAdvanceMode),
        });
    return &map;
}

void CSkyloomDoc::Serialize(CArchive& ar)
{
    m_pModel->Serialize(ar);
}

void CSkyloomDoc::SetTitle(const QString& strTitle)
{
    CDocument::SetTitle(strTitle);
    UpdateAllViews(nullptr, HINT_TITLE_CHANGED, nullptr);
}

void CSkyloomDoc::SetCurrentSection(int section, CView* pSender)
{
    m_nCurrentSection = section;
    UpdateAllViews(pSender, 0, nullptr);
}

void CSkyloomDoc::ApplyValue(CParamValue* pValue, const StoredValue& value, const QString& strLabel)
{
    if (!pValue || TakeStoredValue(*pValue) == value)
        return;
    GetUndoStack()->push(new CValueChange(this, pValue, value, strLabel));
}

void CSkyloomDoc::OnValueChanged(CParamValue* pValue)
{
    UpdateAllViews(nullptr, HINT_SHOW_MEMBER_SECTION, pValue);
    UpdateAllViews(nullptr, HINT_VALUE_CHANGED, pValue);
}

void CSkyloomDoc::OnAdvanceMode()
{
    m_bAutoDelete = false;
    m_bAdvanceMode = m_bAdvanceMode == 0 ? 1 : 0;

    // The command arrives through the active frame, which shows this document.
    // Called any other way, the document's own frame is rebuilt instead.
    CMDIFrameWnd* pMainWnd = AfxGetMainWnd();
    CMDIChildWnd* pFrame = pMainWnd ? pMainWnd->MDIGetActive() : nullptr;
    if (!pFrame || pFrame->GetActiveDocument() != this) {
        const std::vector<CMDIChildWnd*> frames = GetFrames();
        pFrame = frames.empty() ? nullptr : frames.front();
    }
    if (pFrame)
        pFrame->InitialUpdateFrame(this, true);

    m_bAutoDelete = true;
}

void CSkyloomDoc::OnUpdateAdvanceMode(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_bAdvanceMode == 1 ? 1 : 0);
}
