#include "recovery.h"

#include "commandids.h"
#include "filename.h"
#include "modelfile.h"
#include "multidoctemplate.h"
#include "prompt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <set>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QLatin1String kCopySuffix(".slm");
const QLatin1String kPathSuffix(".path");
const QLatin1String kReadSuffix(".read");
const QLatin1String kLockSuffix(".lock");

std::string NativePath(const QString& strPath)
{
    return AfxEncodeFileName(strPath).toStdString();
}

// Through the model file writer, so a copy is either the old one or the
// complete new one. A new file starts owner-only, and the writer keeps the
// mode of the file it replaces.
void WriteOwnerOnly(const QString& strPath, std::span<const std::uint8_t> bytes)
{
    // Complete or not there at all: a copy is only ever renamed into place.
    WriteFileReplacing(NativePath(strPath), bytes, ReadOnlyFiles::Refuse, 0600);
}

// The editor a copy belongs to: the part of its name before the first dot.
QString OwnerOf(const QString& strFileName)
{
    return strFileName.section(QLatin1Char('.'), 0, 0);
}

} // namespace

CDataRecoveryHandler::CDataRecoveryHandler(const QString& strFolder)
    : m_strFolder(QDir(strFolder).absolutePath())
    , m_strId(QStringLiteral("%1-%2")
                  .arg(QCoreApplication::applicationPid())
                  .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0')))
{
}

CDataRecoveryHandler::~CDataRecoveryHandler()
{
    if (CDocument::GetRecovery() == this)
        CDocument::SetRecovery(nullptr);
    for (const auto& [pDoc, copy] : m_copies) {
        QFile::remove(copy.strBase + kCopySuffix);
        QFile::remove(copy.strBase + kPathSuffix);
        QFile::remove(copy.strBase + kReadSuffix);
    }
    if (m_pLock)
        m_pLock->unlock();
}

QString CDataRecoveryHandler::DefaultFolder()
{
    // The state folder of the XDG base directories, which this Qt does not
    // name; only an absolute path counts.
    QString strState = qEnvironmentVariable("XDG_STATE_HOME");
    if (strState.isEmpty() || QDir::isRelativePath(strState)) {
        strState = QDir::homePath()
            + (QStandardPaths::isTestModeEnabled() ? QStringLiteral("/.qttest/state")
                                                   : QStringLiteral("/.local/state"));
    }
    return strState + QStringLiteral("/skyloom");
}

bool CDataRecoveryHandler::Prepare()
{
    if (m_pLock)
        return true;
    if (!QDir().mkpath(m_strFolder)) {
        Warn(tr("the folder cannot be made"));
        return false;
    }
    // Another user's folder, or a link to one, is not where this user's work goes.
    struct stat status;
    if (::lstat(NativePath(m_strFolder).c_str(), &status) != 0 || !S_ISDIR(status.st_mode)
        || status.st_uid != ::getuid() || ::chmod(NativePath(m_strFolder).c_str(), 0700) != 0) {
        Warn(tr("it is not a folder of this user's own"));
        return false;
    }
    auto pLock = std::make_unique<QLockFile>(m_strFolder + QLatin1Char('/') + m_strId + kLockSuffix);
    // Held for the editor's whole life, however long.
    pLock->setStaleLockTime(0);
    if (!pLock->tryLock(0)) {
        Warn(tr("this editor's lock file cannot be made"));
        return false;
    }
    m_pLock = std::move(pLock);
    return true;
}

void CDataRecoveryHandler::Warn(const QString& strCause)
{
    // Once: the work is still in the window, and a copy fails again a few
    // seconds later for the same reason.
    if (m_bWarned)
        return;
    m_bWarned = true;
    AfxMessageBox(tr("Cannot keep a copy of unsaved changes in \"%1\": %2.")
                      .arg(QDir::toNativeSeparators(m_strFolder), strCause),
        MB_OK | MB_ICONWARNING);
}

void CDataRecoveryHandler::SaveRecoveryData(const CDocument* pDoc, std::span<const std::uint8_t> bytes)
{
    if (!pDoc || !Prepare())
        return;
    CCopy& copy = m_copies[pDoc];
    if (copy.strBase.isEmpty())
        copy.strBase
            = m_strFolder + QLatin1Char('/') + m_strId + QLatin1Char('.') + QString::number(m_nNextCopy++);
    try {
        // The path first: a copy is offered only with the name it belongs to.
        if (!copy.bPathWritten || copy.strPathName != pDoc->GetPathName()) {
            const QByteArray path = AfxEncodeFileName(pDoc->GetPathName());
            WriteOwnerOnly(copy.strBase + kPathSuffix,
                std::span(reinterpret_cast<const std::uint8_t*>(path.constData()), std::size_t(path.size())));
            copy.strPathName = pDoc->GetPathName();
            copy.bPathWritten = true;
        }
        // So that saving the recovered work over a file changed meanwhile asks.
        const std::vector<std::uint8_t>* pRead = pDoc->GetReadBytes();
        if (!copy.bReadWritten || copy.readBytes.has_value() != (pRead != nullptr)
            || (pRead && *copy.readBytes != *pRead)) {
            if (pRead)
                WriteOwnerOnly(copy.strBase + kReadSuffix, *pRead);
            else
                QFile::remove(copy.strBase + kReadSuffix);
            copy.readBytes = pRead ? std::optional(*pRead) : std::nullopt;
            copy.bReadWritten = true;
        }
        WriteOwnerOnly(copy.strBase + kCopySuffix, bytes);
    } catch (const std::exception& e) {
        Warn(QString::fromUtf8(e.what()));
    }
}

void CDataRecoveryHandler::RemoveRecoveryData(const CDocument* pDoc)
{
    const auto it = m_copies.find(pDoc);
    if (it == m_copies.end())
        return;
    QFile::remove(it->second.strBase + kCopySuffix);
    QFile::remove(it->second.strBase + kPathSuffix);
    QFile::remove(it->second.strBase + kReadSuffix);
    m_copies.erase(it);
}

QString CDataRecoveryHandler::GetCopyPath(const CDocument* pDoc) const
{
    const auto it = m_copies.find(pDoc);
    if (it == m_copies.end() || !QFileInfo::exists(it->second.strBase + kCopySuffix))
        return {};
    return it->second.strBase + kCopySuffix;
}

std::vector<CDataRecoveryHandler::CLeftCopy> CDataRecoveryHandler::FindLeftCopies() const
{
    return FindLeftCopies(nullptr);
}

std::vector<CDataRecoveryHandler::CLeftCopy> CDataRecoveryHandler::FindLeftCopies(
    std::vector<std::unique_ptr<QLockFile>>* pHeld) const
{
    std::vector<CLeftCopy> copies;
    const QDir folder(m_strFolder);
    std::set<QString> gone;
    std::set<QString> running;
    // Matched here: a name filter would build a regular expression at every start.
    const QFileInfoList entries = folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& info : entries) {
        if (!info.fileName().endsWith(kCopySuffix))
            continue;
        const QString strOwner = OwnerOf(info.fileName());
        if (strOwner == m_strId || running.count(strOwner))
            continue;
        if (!gone.count(strOwner)) {
            // A lock whose editor is gone is stale, and taken; a running
            // editor's is not.
            auto pLock = std::make_unique<QLockFile>(folder.filePath(strOwner + kLockSuffix));
            pLock->setStaleLockTime(0);
            if (!pLock->tryLock(0)) {
                running.insert(strOwner);
                continue;
            }
            gone.insert(strOwner);
            if (pHeld)
                pHeld->push_back(std::move(pLock));
        }
        const QString strPathPath = info.path() + QLatin1Char('/') + info.completeBaseName() + kPathSuffix;
        FileBytes path;
        try {
            path = ReadFileAtMost(NativePath(strPathPath), PATH_MAX, FileKinds::RegularOnly);
        } catch (const std::exception&) {
            continue;
        }
        if (!path.bComplete)
            continue;
        const QByteArray encoded(
            reinterpret_cast<const char*>(path.bytes.data()), qsizetype(path.bytes.size()));
        CLeftCopy left { info.filePath(), strPathPath, AfxDecodeFileName(encoded), info.lastModified(),
            info.path() + QLatin1Char('/') + info.completeBaseName() + kReadSuffix, std::nullopt };
        // Without it (an older editor's copy), what the file holds now counts.
        try {
            FileBytes read
                = ReadFileAtMost(NativePath(left.strReadPath), LargestModelSize(), FileKinds::RegularOnly);
            if (read.bComplete)
                left.readBytes = std::move(read.bytes);
        } catch (const std::exception&) {
        }
        copies.push_back(std::move(left));
    }
    std::sort(copies.begin(), copies.end(),
        [](const CLeftCopy& a, const CLeftCopy& b) { return a.lastModified < b.lastModified; });
    return copies;
}

void CDataRecoveryHandler::OfferRecovery(CMultiDocTemplate* pTemplate)
{
    if (!pTemplate)
        return;
    // The dead editors' locks are held meanwhile, so that another editor
    // starting now does not offer the same copies.
    std::vector<std::unique_ptr<QLockFile>> held;
    for (const CLeftCopy& left : FindLeftCopies(&held)) {
        const QString strName = left.strPathName.isEmpty()
            ? tr("an untitled model")
            : AfxDisplayFileName(QFileInfo(left.strPathName).fileName());
        const QString strWhen = left.lastModified.toString(left.lastModified.date() == QDate::currentDate()
                ? QStringLiteral("HH:mm")
                : QStringLiteral("yyyy-MM-dd HH:mm"));
        if (AfxMessageBox(tr("Recover unsaved changes to %1 from %2?").arg(strName, strWhen),
                MB_YESNO | MB_ICONQUESTION)
            == IDYES) {
            CDocument* pDoc = pTemplate->OpenDocumentFile(QString());
            if (!pDoc)
                continue;
            const std::vector<std::uint8_t>* pRead = left.readBytes ? &*left.readBytes : nullptr;
            if (!pDoc->OnRecoverDocument(left.strCopyPath, left.strPathName, pRead)) {
                // Said why; the copy stays for another try.
                pDoc->OnCloseDocument();
                continue;
            }
            // The old copy goes only once this editor has its own.
            pDoc->AutoSave();
            if (GetCopyPath(pDoc).isEmpty())
                continue;
        }
        QFile::remove(left.strCopyPath);
        QFile::remove(left.strPathPath);
        QFile::remove(left.strReadPath);
    }
}
