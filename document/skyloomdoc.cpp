/*
 * Holds one aircraft model and carries out the commands on it: editing, accepting findings,
 * comparing with a second model, Advance mode, print preview and PDF export. Edits go to the undo
 * stack as steps, and OnValuesChanged then brings the differences and the views up to date. The
 * differences are a computed result, not a live view of the two models, so they are worked out
 * again before the views are told of a change. Accepted findings live in a ".check" file beside
 * the model, which is read whenever the path is set and rewritten for each acceptance made, undone
 * or redone.
 */
#include "skyloomdoc.h"

#include "aircraftmodel.h"
#include "commandids.h"
#include "filename.h"
#include "mdichildwnd.h"
#include "mdiframewnd.h"
#include "modelreport.h"
#include "multidoctemplate.h"
#include "prompt.h"
#include "resource.h"
#include "shownunits.h"
#include "storedvalue.h"
#include "valuechange.h"
#include "winapp.h"

#include <QDir>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <QUndoCommand>

#include <algorithm>
#include <optional>

namespace {

// Accepting a finding: the sidecar is written when the step is made, and
// again when it is undone or redone.
class CAcceptFindingCommand : public QUndoCommand
{
public:
    CAcceptFindingCommand(CSkyloomDoc* pDoc, AcceptedFinding finding)
        : QUndoCommand(CSkyloomDoc::tr("Accept Finding"))
        , m_pDoc(pDoc)
        , m_finding(std::move(finding))
    {
    }

    void undo() override { m_pDoc->StoreAcceptance(m_finding, false); }
    void redo() override
    {
        // The first time, AcceptFinding has stored it already.
        if (m_bStored) {
            // QUndoStack::push calls redo at once, so this first call only clears the flag. A redo
            // after an undo finds it false and writes the sidecar again.
            m_bStored = false;
            return;
        }
        m_pDoc->StoreAcceptance(m_finding, true);
    }

private:
    CSkyloomDoc* m_pDoc;
    AcceptedFinding m_finding;
    bool m_bStored = true;
};

} // namespace

CSkyloomDoc::CSkyloomDoc()
    : m_pModel(new CAircraftModel)
{
    // Every step made, undone or redone.
    QObject::connect(GetUndoStack(), &QUndoStack::indexChanged, &m_modelNotifier, &CModelNotifier::changed);
}

CSkyloomDoc::~CSkyloomDoc()
{
    // The first model is held by a plain pointer and belongs to the document.
    delete m_pModel;
}

const CCommandMap* CSkyloomDoc::GetCommandMap() const
{
    // Built once and shared by all documents, with CDocument's map as its base.
    static const CCommandMap map(CDocument::GetCommandMap(),
        {
            OnCommand(ID_VIEW_ADVANCE_MODE, &CSkyloomDoc::OnAdvanceMode, &CSkyloomDoc::OnUpdateAdvanceMode),
            OnCommand(ID_FILE_COMPARE_WITH, &CSkyloomDoc::OnFileCompareWith),
            OnCommand(ID_FILE_STOP_COMPARING, &CSkyloomDoc::OnFileStopComparing,
                &CSkyloomDoc::OnUpdateFileStopComparing),
            OnCommand(ID_FILE_PRINT_PREVIEW, &CSkyloomDoc::OnFilePrintPreview),
            OnCommand(ID_FILE_EXPORT_PDF, &CSkyloomDoc::OnFileExportPdf),
        });
    return &map;
}

void CSkyloomDoc::Serialize(CArchive& ar)
{
    m_pModel->Serialize(ar);
}

void CSkyloomDoc::SetTitle(const QString& strTitle)
{
    // The base goes first, so that views answering the hint read the new title.
    CDocument::SetTitle(strTitle);
    UpdateAllViews(nullptr, { UpdateHint::TitleChanged, std::nullopt });
}

void CSkyloomDoc::SetPathName(const QString& strPathName, bool bAddToMRU)
{
    CDocument::SetPathName(strPathName, bAddToMRU);
    // Uses GetPathName() rather than the argument, so the sidecar belongs to the path the base
    // class has actually kept.
    const AcceptedFindingsRead read = ReadAcceptedFindings(AfxEncodeFileName(GetPathName()).toStdString());
    m_accepted = read.accepted;
    m_strAcceptedProblem = read.problem.empty()
        ? QString()
        : tr("\"%1\" is not used: %2; no finding is accepted.")
              .arg(QDir::toNativeSeparators(GetPathName() + QStringLiteral(".check")),
                  QString::fromStdString(read.problem));
    // Another name, another file of accepted findings.
    ModelChanged();
}

// Returns true only when the finding was newly accepted and stored. An unsaved model has no path,
// and so no place for a sidecar.
bool CSkyloomDoc::AcceptFinding(const AcceptedFinding& finding)
{
    if (GetPathName().isEmpty()) {
        AfxMessageBox(tr("Save the model first: accepted findings are kept in a file beside it."),
            MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // The file is written before the step is pushed, so a failed write leaves nothing on the undo
    // stack. A finding already accepted makes no second step.
    if (m_accepted.Contains(finding.rule, finding.member) || !StoreAcceptance(finding, true))
        return false;
    // The model itself is unchanged, so a saved model stays saved.
    QUndoStack* pStack = GetUndoStack();
    // Must be read before the push, which moves the stack off its clean index. A model with
    // unsaved edits is not marked clean, as that would hide them.
    const bool bClean = pStack->isClean();
    pStack->push(new CAcceptFindingCommand(this, finding));
    if (bClean)
        pStack->setClean();
    return true;
}

bool CSkyloomDoc::StoreAcceptance(const AcceptedFinding& finding, bool bAccepted)
{
    const std::string model = AfxEncodeFileName(GetPathName()).toStdString();
    const QString strSidecar = QDir::toNativeSeparators(GetPathName() + QStringLiteral(".check"));
    // Read again, so that what another editor or slmtool stored there stays.
    const AcceptedFindingsRead read = ReadAcceptedFindings(model);
    // A problem in reading also blocks the write below, so a sidecar that could not be read is not
    // overwritten with an incomplete list.
    QString strCause = QString::fromStdString(read.problem);
    CAcceptedFindings accepted = read.accepted;
    if (strCause.isEmpty()) {
        if (bAccepted)
            accepted.Add(finding);
        else
            accepted.Remove(finding);
        try {
            WriteAcceptedFindings(model, accepted);
        } catch (const std::exception& e) {
            strCause = QString::fromStdString(e.what());
        }
    }
    if (!strCause.isEmpty()) {
        AfxMessageBox(tr("Cannot store the accepted finding in \"%1\": %2.").arg(strSidecar, strCause),
            MB_OK | MB_ICONERROR);
        return false;
    }
    // Replaced only after the write has succeeded, so memory and file agree. The copy also brings
    // in entries others had added to the file.
    m_accepted = accepted;
    m_strAcceptedProblem.clear();
    return true;
}

void CSkyloomDoc::SetCurrentSection(ModelSection section, CView* pSender)
{
    m_nCurrentSection = section;
    UpdateAllViews(pSender, { UpdateHint::Refresh, std::nullopt });
}

void CSkyloomDoc::ApplyValue(MemberId member, const StoredValue& value)
{
    // The membership test comes first because the model is asked for the member right after it. An
    // equal value is dropped, so that retyping the same number adds no undo step.
    if (!IsModelMember(member) || TakeStoredValue(m_pModel->GetMember(member)) == value)
        return;
    GetUndoStack()->push(
        new CValueChange(this, member, value, QString::fromUtf8(GetMemberRow(member).label)));
}

void CSkyloomDoc::ShowMember(MemberId member)
{
    // The section is brought up first, so that the hint about the value reaches views already
    // showing the member's rows.
    UpdateAllViews(nullptr, { UpdateHint::ShowMemberSection, member });
    UpdateAllViews(nullptr, { UpdateHint::ValueChanged, member });
}

void CSkyloomDoc::OnValuesChanged(const std::vector<MemberId>& members)
{
    // front() below needs at least one member.
    if (members.empty())
        return;
    // Comes before the views are told, as they draw their marks from these differences.
    UpdateDifferences();
    // A step's members share a section; the list refreshes every row it
    // shows, and the views their marks of the differences with it.
    ShowMember(members.front());
}

void CSkyloomDoc::OnFileCompareWith()
{
    const CMultiDocTemplate* pTemplate = GetDocTemplate();
    const QString strFileName = AfxPromptOpenFileName(
        pTemplate ? pTemplate->GetDocString(CMultiDocTemplate::filterName) : QString());
    // An empty name means that no file was chosen, and any comparison under way goes on.
    if (!strFileName.isEmpty())
        CompareWith(strFileName);
}

void CSkyloomDoc::OnFileStopComparing()
{
    StopComparing();
}

void CSkyloomDoc::OnUpdateFileStopComparing(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsComparing());
}

bool CSkyloomDoc::CompareWith(const QString& strPathName)
{
    // The file is read into a model of its own, so a failed read leaves the current comparison
    // untouched. Only a complete one replaces it.
    auto pOther = std::make_unique<CAircraftModel>();
    const QString strCause = ReadFile(strPathName, [&pOther](CArchive& ar) { pOther->Serialize(ar); });
    if (!strCause.isEmpty()) {
        ReportSaveLoadException(strPathName, strCause, false);
        return false;
    }
    m_pOtherModel = std::move(pOther);
    // Made absolute, so that the path still means the same file if the working directory changes.
    m_strOtherPath = QFileInfo(strPathName).absoluteFilePath();
    UpdateDifferences();
    UpdateFrameTitles();
    UpdateAllViews(nullptr, { UpdateHint::ComparisonChanged, std::nullopt });
    ModelChanged();
    return true;
}

void CSkyloomDoc::StopComparing()
{
    // Without a comparison there is nothing to clear, and the views are spared a needless refresh.
    if (!IsComparing())
        return;
    m_pOtherModel.reset();
    m_strOtherPath.clear();
    UpdateDifferences();
    UpdateFrameTitles();
    UpdateAllViews(nullptr, { UpdateHint::ComparisonChanged, std::nullopt });
    ModelChanged();
}

QString CSkyloomDoc::GetOtherName() const
{
    return QFileInfo(m_strOtherPath).fileName();
}

// Copies the given members from the other model as one undo step under strName. The list is taken
// by value because it may grow here.
void CSkyloomDoc::TakeOtherValues(std::vector<MemberId> members, const QString& strName)
{
    if (!IsComparing())
        return;
    // The other model's positions have the shape of its engine count.
    if (std::any_of(members.begin(), members.end(), IsEngineCount)
        && std::find(members.begin(), members.end(), MemberId::enginePositions) == members.end())
        members.push_back(MemberId::enginePositions);
    // Members that do not differ are left out, including positions added above that are already
    // equal. If none remain, no step is made.
    std::vector<CValueChange::Change> changes;
    for (MemberId member : members) {
        if (!m_differences.Find(member))
            continue;
        changes.push_back({ member, TakeStoredValue(m_pOtherModel->GetMember(member)) });
    }
    if (!changes.empty())
        GetUndoStack()->push(new CValueChange(this, std::move(changes), strName));
}

QString CSkyloomDoc::GetWindowTitle() const
{
    if (!IsComparing())
        return GetTitle();
    return tr("%1 \u2014 compared with %2").arg(GetTitle(), GetOtherName());
}

void CSkyloomDoc::OnReloaded()
{
    // The reload has changed this side of the comparison, so the differences are renewed before
    // the base class and the listeners respond.
    UpdateDifferences();
    CDocument::OnReloaded();
    ModelChanged();
}

void CSkyloomDoc::UpdateDifferences()
{
    // Without another model the result is an empty set of differences, so callers can query it
    // without checking for a comparison first.
    m_differences = m_pOtherModel ? CModelDifferences(*m_pModel, *m_pOtherModel) : CModelDifferences();
}

void CSkyloomDoc::OnAdvanceMode()
{
    // Rebuilding a frame can take away the document's last view. In the MFC manner, a document
    // with this flag set deletes itself at that point, so it stays off until the new views are in
    // place.
    m_bAutoDelete = false;
    m_bAdvanceMode = !m_bAdvanceMode;

    // The command arrives through the active frame, which shows this document.
    // Called any other way, the document's own frame is rebuilt instead.
    CMDIFrameWnd* pMainWnd = AfxGetMainWnd();
    CMDIChildWnd* pFrame = pMainWnd ? pMainWnd->MDIGetActive() : nullptr;
    // The active frame may show another document, or there may be none. A document without any
    // frame just switches the mode.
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
    pCmdUI->SetCheck(m_bAdvanceMode ? 1 : 0);
}

void CSkyloomDoc::OnFilePrintPreview()
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return;
    // The dialog works on the application's own printer, so page settings changed in the preview
    // stay in force for later printing and for the PDF export's page layout.
    QPrintPreviewDialog dialog(&pApp->GetPrinter(), AfxGetDialogOwner());
    dialog.setWindowTitle(tr("Print Preview - %1").arg(GetTitle()));
    // The dialog asks again for every change of page or printer.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [this](QPrinter* pPrinter) {
        // A new report is made for each request, because its layout holds only for the page size
        // and resolution it was measured on. It also picks up the units chosen at that time.
        CModelReport report(*m_pModel, GetTitle());
        report.SetUnits(CShownUnits::Instance().Get());
        report.Print(*pPrinter);
    });
    dialog.exec();
}

void CSkyloomDoc::OnFileExportPdf()
{
    // An unsaved document has no path, so its title stands in as the file name. Only the last
    // suffix is replaced: "wing.v2.abc" proposes "wing.v2.pdf" in the same folder.
    const QFileInfo info(GetPathName().isEmpty() ? GetTitle() : GetPathName());
    const QString strProposed = info.dir().filePath(info.completeBaseName() + QStringLiteral(".pdf"));
    const QString strPath
        = AfxPromptSaveFileName(strProposed, tr("PDF Files (*.pdf)"), QStringLiteral("pdf"));
    if (!strPath.isEmpty())
        ExportPdf(strPath);
}

bool CSkyloomDoc::ExportPdf(const QString& strPath)
{
    CWinApp* pApp = AfxGetApp();
    // Takes the printer's page size and margins, so the PDF breaks its pages for the same paper.
    // Without an application object it falls back to upright A4 with 15 mm margins.
    const QPageLayout pageLayout = pApp ? pApp->GetPrinter().pageLayout()
                                        : QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                            QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    CModelReport report(*m_pModel, GetTitle());
    report.SetUnits(CShownUnits::Instance().Get());
    // An empty cause means success; any other text becomes the reason in the message below.
    const QString strCause = ExportReportPdf(report, strPath, pageLayout);
    if (strCause.isEmpty())
        return true;
    AfxMessageBox(tr("Cannot export \"%1\": %2.")
                      .arg(QDir::toNativeSeparators(QFileInfo(strPath).absoluteFilePath()), strCause),
        MB_OK | MB_ICONERROR);
    return false;
}
