// The model file reader and writer, on real files of every odd kind.

#include "aircraftmodel.h"
#include "archive.h"
#include "modelfile.h"
#include "modelfixtures.h"

#include <QScopeGuard>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using Bytes = std::vector<std::uint8_t>;

namespace {

// Reads back what a test wrote. The limit of 1 MiB lies far above the largest model of 2028 bytes;
// bComplete is dropped, so a larger file would come back cut without notice.
Bytes Read(const std::string& strPath)
{
    const FileBytes read = ReadFileAtMost(strPath, std::size_t(1) << 20, FileKinds::Streams);
    return read.bytes;
}

// Sets a file up with plain system calls, apart from the writer under test. An existing file is
// written in place and keeps its inode, where WriteFileReplacing puts a new file under the name.
bool Write(const std::string& strPath, const Bytes& bytes)
{
    const int fd = ::open(strPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool bWritten = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    // The close stands first so that the descriptor is released even when the write failed or fell
    // short.
    return ::close(fd) == 0 && bWritten;
}

// Tests pass other seeds or engine counts than m_model has, so that old and new contents can be
// told apart.
Bytes ModelBytes(unsigned seed, int engines)
{
    CAircraftModel model;
    fixtures::FillArbitrary(model, seed, engines);
    return StoreModelBytes(model);
}

// Uses lstat, so a symlink is described itself and not the file it leads to. When nothing is at
// the path the call fails and the zeroed structure comes back, with inode 0.
struct stat Status(const std::string& strPath)
{
    struct stat status
    {
    };
    ::lstat(strPath.c_str(), &status);
    return status;
}

std::string LinkText(const std::string& strPath)
{
    char text[4096];
    const ssize_t length = ::readlink(strPath.c_str(), text, sizeof text);
    // readlink adds no terminating NUL, so the text is cut to the returned length. A path that is
    // missing or is no symlink gives an empty string.
    return length > 0 ? std::string(text, std::size_t(length)) : std::string();
}

// Every entry of a folder, hidden ones included: a temporary file left behind shows here.
QStringList Entries(const QString& strFolder)
{
    return QDir(strFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Peak resident memory, which an unbounded read would raise by what it read.
long PeakKiB()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    // Linux gives this in KiB. It is a high-water mark that never falls, so only the growth
    // between two calls says something about the code between them.
    return usage.ru_maxrss;
}

} // namespace

// Qt Test calls initTestCase once, then init and cleanup around each data row, so each row starts
// in an empty temporary folder and meets no files of another. Only m_model is shared, and no test
// changes it.
class TestModelFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void readingOddInputs_data();
    void readingOddInputs();
    void bytesBeyondAnyModelAreRefused();
    void streamsAreReadOnlyToTheLimit();
    void writeReplacesTheFileAtTheEndOfALink_data();
    void writeReplacesTheFileAtTheEndOfALink();
    void writeTakesNamesOfAnyLength_data();
    void writeTakesNamesOfAnyLength();
    void writeKeepsModeAndOwner();
    void writeKeepsUserAttributes();
    void writeRefusesWhatIsNoPlainFile_data();
    void writeRefusesWhatIsNoPlainFile();
    void failedWriteLeavesTheOldFile_data();
    void failedWriteLeavesTheOldFile();
    void descriptorBehind_data();
    void descriptorBehind();
    void readOnlyIsReplacedOnlyWhenAsked();

private:
    // Needs the folder, so it works between init and cleanup but not in initTestCase.
    std::string PathOf(const char* pszName) const { return m_pDir->filePath(pszName).toStdString(); }

    // Optional so that init can make a new folder each time; destroying the object removes the
    // folder with its contents.
    std::optional<QTemporaryDir> m_pDir;
    Bytes m_model; // a twin-engine model
};

// The sizes follow from the format: 1968 bytes with one engine and 12 more for each further one,
// so 1980 for two and 2028 for six, the highest count.
void TestModelFile::initTestCase()
{
    m_model = ModelBytes(7, 2);
    QCOMPARE(m_model.size(), std::size_t(1980));
    QCOMPARE(LargestModelSize(), std::size_t(2028));
}

void TestModelFile::init()
{
    m_pDir.emplace();
    QVERIFY(m_pDir->isValid());
}

void TestModelFile::cleanup()
{
    m_pDir.reset();
}

// A cause of -1 stands for a file that opens well but ends inside a member, which the archive
// reports with CArchiveException. The other non-zero causes are those of CFileException, and for
// them the message need only be part of what it says.
void TestModelFile::readingOddInputs_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("cause"); // 0: the model is read
    QTest::addColumn<QString>("message");

    QTest::newRow("model") << "model" << 0 << "";
    QTest::newRow("largest model") << "largest" << 0 << "";
    QTest::newRow("bytes after the model") << "model and more" << 0 << "";
    QTest::newRow("symlink to a model") << "link" << 0 << "";
    QTest::newRow("missing") << "missing" << int(CFileException::fileNotFound) << "No such file";
    QTest::newRow("path through a file")
        << "through a file" << int(CFileException::fileNotFound) << "Not a directory";
    QTest::newRow("directory") << "directory" << int(CFileException::invalidFile) << "it is a directory";
    QTest::newRow("FIFO without a writer")
        << "fifo" << int(CFileException::invalidFile) << "it is a FIFO, not a regular file";
    QTest::newRow("symlink to a FIFO")
        << "link to fifo" << int(CFileException::invalidFile) << "it is a FIFO";
    // The kind is itself a path: the test takes a kind that starts with a slash as the file to
    // read.
    QTest::newRow("endless device") << "/dev/zero" << int(CFileException::invalidFile)
                                    << "it is a character device";
    QTest::newRow("one byte too long")
        << "too long" << int(CFileException::tooLong) << "the file goes on past 2028 bytes";
    QTest::newRow("2 GiB sparse file")
        << "sparse" << int(CFileException::tooLong) << "the file goes on past 2028 bytes";
    // With two engines cyBeta starts at 960 + 12 = 972 and ends before 1008, so a cut at 1000
    // falls inside it, after 7 of its 9 cells.
    QTest::newRow("truncated") << "truncated" << -1 << "the file ends after 1000 bytes while reading cyBeta";
}

// Sets up the input its row names, reads and loads it, and sorts the outcome into model, file
// failure or truncation. The exceptions are kept in optionals so that the alarm is turned off and
// the memory checked before the result is judged.
void TestModelFile::readingOddInputs()
{
    QFETCH(QString, kind);
    QFETCH(int, cause);
    QFETCH(QString, message);

    // No branch below handles the missing kind, so nothing exists at this path then.
    std::string strPath = PathOf("in.slm");
    Bytes expected = m_model;
    if (kind == "model" || kind == "link") {
        QVERIFY(Write(PathOf("real.slm"), m_model));
        if (kind == "link")
            QCOMPARE(::symlink("real.slm", strPath.c_str()), 0);
        else
            strPath = PathOf("real.slm");
    } else if (kind == "through a file") {
        QVERIFY(Write(PathOf("real.slm"), m_model));
        strPath = PathOf("real.slm/in.slm");
    } else if (kind == "largest") {
        expected = ModelBytes(8, 6);
        QCOMPARE(expected.size(), LargestModelSize());
        QVERIFY(Write(strPath, expected));
    } else if (kind == "model and more") {
        // Filled up with 48 bytes to 2028, the limit itself. The file is accepted and the extra
        // bytes are ignored, so the expected model is still m_model.
        Bytes longer = m_model;
        longer.resize(LargestModelSize(), 0xab);
        QVERIFY(Write(strPath, longer));
    } else if (kind == "directory") {
        QCOMPARE(::mkdir(strPath.c_str(), 0755), 0);
    } else if (kind == "fifo" || kind == "link to fifo") {
        // Nobody has the FIFO open for writing, so an ordinary blocking open for reading would
        // wait here for good.
        QCOMPARE(::mkfifo(PathOf("fifo").c_str(), 0644), 0);
        strPath = PathOf("fifo");
        if (kind == "link to fifo") {
            QCOMPARE(::symlink("fifo", PathOf("in.slm").c_str()), 0);
            strPath = PathOf("in.slm");
        }
    } else if (kind.startsWith('/')) {
        strPath = kind.toStdString();
    } else if (kind == "too long") {
        // 2028 bytes and one more, the smallest size that has to be refused.
        Bytes longer = ModelBytes(9, 6);
        longer.push_back(0);
        QVERIFY(Write(strPath, longer));
    } else if (kind == "sparse") {
        const int fd = ::open(strPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        QVERIFY(fd >= 0);
        // Extends the file without writing data, so it takes next to no disk space. The cast comes
        // before the shift because 2 << 30 does not fit a 32-bit int.
        QCOMPARE(::ftruncate(fd, off_t(2) << 30), 0);
        ::close(fd);
    } else if (kind == "truncated") {
        Bytes shorter = m_model;
        shorter.resize(1000);
        QVERIFY(Write(strPath, shorter));
    }

    // A read that waits on the FIFO ends the test here instead of hanging it.
    ::alarm(20);
    // Taken after the set-up, so that only the read and the load count.
    const long nPeakBefore = PeakKiB();
    CAircraftModel model;
    std::optional<CFileException> failure;
    std::optional<CArchiveException> truncation;
    try {
        const Bytes bytes = ReadModelFileBytes(strPath);
        LoadModelBytes(bytes, [&model](CArchive& ar) { model.Serialize(ar); });
    } catch (const CFileException& e) {
        failure = e;
    } catch (const CArchiveException& e) {
        truncation = e;
    }
    ::alarm(0);
    // 64 MiB of growth leaves room for ordinary allocations but not for taking in the 2 GiB file
    // or an endless device.
    QVERIFY2(PeakKiB() - nPeakBefore < 64 * 1024, qPrintable(QString::number(PeakKiB() - nPeakBefore)));

    if (cause == 0) {
        QVERIFY2(!failure && !truncation, failure ? failure->what() : truncation ? truncation->what() : "");
        // Storing the model gives only its own bytes, so this holds for the file with extra ones
        // too.
        QCOMPARE(StoreModelBytes(model), expected);
        return;
    }
    if (cause < 0) {
        QVERIFY(truncation);
        QCOMPARE(QString::fromUtf8(truncation->what()), message);
        return;
    }
    QVERIFY(failure);
    QCOMPARE(int(failure->m_cause), cause);
    QVERIFY2(QString::fromUtf8(failure->what()).contains(message), failure->what());
}

// Bytes that came some other way than ReadModelFileBytes meet the same limit.
void TestModelFile::bytesBeyondAnyModelAreRefused()
{
    // Six engines make exactly 2028 bytes, which still pass; one more is refused before the
    // callback runs. The callback reads nothing and only notes that it was called.
    Bytes bytes = ModelBytes(6, 6);
    bool bRead = false;
    LoadModelBytes(bytes, [&bRead](CArchive&) { bRead = true; });
    QVERIFY(bRead);

    bytes.push_back(0);
    bRead = false;
    try {
        LoadModelBytes(bytes, [&bRead](CArchive&) { bRead = true; });
        QFAIL("one byte more than the largest model was read");
    } catch (const CFileException& e) {
        QCOMPARE(e.m_cause, CFileException::tooLong);
    }
    QVERIFY(!bRead);
}

// The tool's reads take pipes and devices, but never more than they asked for.
void TestModelFile::streamsAreReadOnlyToTheLimit()
{
    // A device has no size to go by, which nRegularSize tells with -1. The read stops at the
    // limit, and bComplete says that the end was not reached.
    const FileBytes endless = ReadFileAtMost("/dev/zero", 5000, FileKinds::Streams);
    QCOMPARE(endless.bytes.size(), std::size_t(5000));
    QVERIFY(!endless.bComplete);
    QCOMPARE(endless.nRegularSize, std::int64_t(-1));

    QVERIFY(Write(PathOf("model.slm"), m_model));
    const FileBytes file = ReadFileAtMost(PathOf("model.slm"), 1000, FileKinds::Streams);
    QCOMPARE(file.bytes, Bytes(m_model.begin(), m_model.begin() + 1000));
    QVERIFY(!file.bComplete);
    // The size is that of the whole file, 1980, though only 1000 bytes were read.
    QCOMPARE(file.nRegularSize, std::int64_t(m_model.size()));

    // A limit equal to the file's size must still count as complete, which catches an off-by-one
    // at the end.
    const FileBytes whole = ReadFileAtMost(PathOf("model.slm"), m_model.size(), FileKinds::Streams);
    QCOMPARE(whole.bytes, m_model);
    QVERIFY(whole.bComplete);
}

// An empty link means a plain file at out.slm, and "none" means nothing there. Anything else is
// the text of a symlink, resolved from the folder that holds it.
void TestModelFile::writeReplacesTheFileAtTheEndOfALink_data()
{
    QTest::addColumn<QString>("link"); // what out.slm is, in the folder
    QTest::addColumn<QString>("written"); // the file that gets the model
    QTest::newRow("plain file") << ""
                                << "out.slm";
    QTest::newRow("new file") << "none"
                              << "out.slm";
    QTest::newRow("symlink") << "real/target.slm"
                             << "real/target.slm";
    QTest::newRow("chain of symlinks") << "middle.slm"
                                       << "real/target.slm";
    QTest::newRow("dangling symlink") << "real/new.slm"
                                      << "real/new.slm";
}

// The write must follow links to their end and replace the file there, leaving the links as links.
// In the chain row out.slm leads to middle.slm and that to real/target.slm, so the bytes land in
// target.slm.
void TestModelFile::writeReplacesTheFileAtTheEndOfALink()
{
    QFETCH(QString, link);
    QFETCH(QString, written);

    QCOMPARE(::mkdir(PathOf("real").c_str(), 0755), 0);
    const Bytes old = ModelBytes(1, 1);
    QVERIFY(Write(PathOf("real/target.slm"), old));
    QCOMPARE(::symlink("real/target.slm", PathOf("middle.slm").c_str()), 0);
    if (link.isEmpty())
        QVERIFY(Write(PathOf("out.slm"), old));
    else if (link != "none")
        QCOMPARE(::symlink(link.toUtf8().constData(), PathOf("out.slm").c_str()), 0);

    WriteFileReplacing(PathOf("out.slm"), m_model);

    QCOMPARE(Read(m_pDir->filePath(written).toStdString()), m_model);
    if (link.isEmpty() || link == "none") {
        QVERIFY(S_ISREG(Status(PathOf("out.slm")).st_mode));
        // target.slm exists in every row, so here it shows that a file not written to keeps its
        // contents.
        QCOMPARE(Read(PathOf("real/target.slm")), old);
    } else {
        // A rename onto the link itself would have made out.slm a plain file and this text empty.
        QCOMPARE(LinkText(PathOf("out.slm")), link.toStdString());
    }
    QCOMPARE(LinkText(PathOf("middle.slm")), std::string("real/target.slm"));
    // Two entries when the dangling link's target was made beside target.slm, otherwise one; any
    // more would be a leftover.
    QCOMPARE(Entries(m_pDir->filePath("real")).size(), written == "real/new.slm" ? 2 : 1);
}

void TestModelFile::writeTakesNamesOfAnyLength_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("exists");
    // The longest a name may be, whose temporary file beside it could not
    // add to it.
    const QByteArray longest = QByteArray(251, 'a') + ".slm";
    // 251 letters and the 4 characters of .slm make 255 bytes, the usual limit for one name on
    // Linux filesystems.
    QTest::newRow("longest name, replaced") << longest << true;
    QTest::newRow("longest name, new") << longest << false;
    // A long name in characters of three bytes each, as in Chinese.
    QByteArray wide;
    // 83 characters of 3 bytes and .slm make 253 bytes but only 87 characters, so a length counted
    // in characters would look short.
    for (int i = 0; i < 83; ++i)
        wide += "\xe6\xa8\xa1";
    QTest::newRow("wide characters, replaced") << wide + ".slm" << true;
}

void TestModelFile::writeTakesNamesOfAnyLength()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, exists);
    QVERIFY(name.size() <= 255);
    // Joined as bytes, so the name reaches the system calls just as the row gives it.
    const std::string strPath = m_pDir->path().toStdString() + '/' + name.toStdString();
    if (exists)
        QVERIFY(Write(strPath, ModelBytes(1, 1)));

    try {
        WriteFileReplacing(strPath, m_model);
    } catch (const CFileException& e) {
        QFAIL(e.what());
    }

    QCOMPARE(Read(strPath), m_model);
    QCOMPARE(Entries(m_pDir->path()).size(), 1);
}

// The replacement is a new inode, so mode, owner and group have to be carried over to it. The old
// file gets mode 0640, and under root also foreign ids, which a freshly made file would not
// normally have.
void TestModelFile::writeKeepsModeAndOwner()
{
    const std::string strPath = PathOf("kept.slm");
    QVERIFY(Write(strPath, ModelBytes(2, 1)));
    QCOMPARE(::chmod(strPath.c_str(), 0640), 0);
    // Only root can give a file to someone else; others keep their own.
    const bool bRoot = ::geteuid() == 0;
    // For root any ids will do, with no account needed behind them. For others the chown below
    // names the ids they already have.
    const uid_t owner = bRoot ? 4321 : ::geteuid();
    const gid_t group = bRoot ? 8765 : ::getegid();
    QCOMPARE(::chown(strPath.c_str(), owner, group), 0);
    const ino_t oldInode = Status(strPath).st_ino;

    WriteFileReplacing(strPath, m_model);

    const struct stat status = Status(strPath);
    QCOMPARE(Read(strPath), m_model);
    // Both files exist until the new one takes over the name, so they cannot share an inode
    // number.
    QVERIFY(status.st_ino != oldInode); // replaced, not written over
    // The mask drops the file type bits and keeps the permissions.
    QCOMPARE(status.st_mode & 07777, mode_t(0640));
    QCOMPARE(status.st_uid, owner);
    QCOMPARE(status.st_gid, group);

    // A new file gets what the umask leaves.
    const mode_t mask = ::umask(027);
    // Read and write for all, 0666, less the umask 027 leaves 0640. The umask belongs to the whole
    // process, so it is put back before the check that could end the test early.
    WriteFileReplacing(PathOf("new.slm"), m_model);
    ::umask(mask);
    QCOMPARE(Status(PathOf("new.slm")).st_mode & 07777, mode_t(0640));
    // Comes last, so the checks above have run for every user and only the change of owner is
    // reported as not covered.
    if (!bRoot)
        QSKIP("without root's rights a file cannot be given to another owner, so only the writer's own is "
              "kept");
}

void TestModelFile::writeKeepsUserAttributes()
{
    const std::string strPath = PathOf("tagged.slm");
    QVERIFY(Write(strPath, ModelBytes(3, 1)));
    const std::string note = "wind tunnel run 14";
    if (::setxattr(strPath.c_str(), "user.note", note.data(), note.size(), 0) != 0)
        QSKIP(
            qPrintable(QStringLiteral("the temporary folder's filesystem takes no user extended attributes: ")
                + QString::fromLocal8Bit(std::strerror(errno))));
    // An empty value is a case of its own: getxattr gives 0 for it and -1 for an attribute that is
    // missing, which the last check tells apart.
    QCOMPARE(::setxattr(strPath.c_str(), "user.empty", "", 0, 0), 0);

    WriteFileReplacing(strPath, m_model);

    QCOMPARE(Read(strPath), m_model);
    char value[64] = {};
    const ssize_t size = ::getxattr(strPath.c_str(), "user.note", value, sizeof value);
    // The value has no terminating NUL, so its length comes from the call.
    QCOMPARE(std::string(value, size > 0 ? std::size_t(size) : 0), note);
    QCOMPARE(::getxattr(strPath.c_str(), "user.empty", value, sizeof value), ssize_t(0));
}

void TestModelFile::writeRefusesWhatIsNoPlainFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("directory") << "directory"
                               << "is a directory, not a regular file";
    QTest::newRow("FIFO") << "fifo"
                          << "is a FIFO, not a regular file";
    // Where a symlink leads to the refused thing, the message goes on to say what the link names,
    // hence the "which".
    QTest::newRow("symlink to a device") << "link to device"
                                         << "which is a character device, not a regular file";
    QTest::newRow("second hard link") << "hard link"
                                      << "it has 2 hard links";
    QTest::newRow("new file in a missing folder") << "no folder"
                                                  << "does not exist";
    QTest::newRow("read-only file") << "read-only"
                                    << "it is not writable";
    QTest::newRow("open descriptor") << "descriptor"
                                     << "it names the open descriptor";
    QTest::newRow("link to an open descriptor") << "link to descriptor"
                                                << "which names the open descriptor";
}

// Nothing is written and nothing left behind: not the target, not its other
// names, not a temporary file.
void TestModelFile::writeRefusesWhatIsNoPlainFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);

    std::string strPath = PathOf("out.slm");
    const Bytes old = ModelBytes(4, 1);
    if (kind == "directory")
        QCOMPARE(::mkdir(strPath.c_str(), 0755), 0);
    else if (kind == "fifo")
        QCOMPARE(::mkfifo(strPath.c_str(), 0644), 0);
    else if (kind == "link to device")
        QCOMPARE(::symlink("/dev/null", strPath.c_str()), 0);
    else if (kind == "hard link") {
        QVERIFY(Write(strPath, old));
        QCOMPARE(::link(strPath.c_str(), PathOf("other name.slm").c_str()), 0);
    } else if (kind == "no folder")
        strPath = PathOf("missing/out.slm");
    else if (kind == "read-only") {
        QVERIFY(Write(strPath, old));
        // Root may write to a file of mode 0444, and this row is not skipped for root, so the
        // refusal has to come from the mode bits and not from a failed open.
        QCOMPARE(::chmod(strPath.c_str(), 0444), 0);
    }
    // A log the process holds open: a rename would take it from under the descriptor.
    int fd = -1;
    if (kind == "descriptor" || kind == "link to descriptor") {
        QVERIFY(Write(PathOf("log"), old));
        fd = ::open(PathOf("log").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        QVERIFY(fd >= 0);
        // The entry under /proc/self/fd resolves to the open file, so following it like an
        // ordinary symlink would end at log and replace that.
        const std::string descriptor = "/proc/self/fd/" + std::to_string(fd);
        if (kind == "descriptor")
            strPath = descriptor;
        else
            QCOMPARE(::symlink(descriptor.c_str(), strPath.c_str()), 0);
    }
    // A failed check returns from the test at once, and this still closes the descriptor.
    const auto closeFd = qScopeGuard([fd] {
        if (fd >= 0)
            ::close(fd);
    });
    // Taken once everything is set up, log and links included, so any difference later comes from
    // the write.
    const QStringList before = Entries(m_pDir->path());
    // In the row with the missing folder both this and the later inode are 0.
    const ino_t oldInode = Status(strPath).st_ino;

    ::alarm(20); // a write that opened the FIFO would wait for a reader
    // Stays empty when nothing is thrown, and the message check below then fails.
    QString strError;
    try {
        WriteFileReplacing(strPath, m_model);
    } catch (const CFileException& e) {
        strError = QString::fromUtf8(e.what());
    }
    ::alarm(0);

    QVERIFY2(strError.contains(message), qPrintable(strError));
    QCOMPARE(Entries(m_pDir->path()), before);
    QCOMPARE(Status(strPath).st_ino, oldInode);
    if (kind == "hard link") {
        QCOMPARE(Read(strPath), old);
        QCOMPARE(Status(strPath).st_nlink, nlink_t(2));
    }
    // Contents are read back only where a plain file is involved; reading the FIFO could wait for
    // a writer.
    if (kind == "read-only" || fd >= 0)
        QCOMPARE(Read(fd >= 0 ? PathOf("log") : strPath), old);
}

void TestModelFile::failedWriteLeavesTheOldFile_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("message");
    // The disk takes no more than 1000 bytes: the write fails after them.
    QTest::newRow("short write") << "file size limit"
                                 << "cannot write: File too large";
    // Root may write to a folder whatever its mode, so this failure cannot be brought about for
    // it.
    if (::geteuid() != 0)
        QTest::newRow("read-only folder") << "read-only folder"
                                          << "cannot create a temporary file";
}

void TestModelFile::failedWriteLeavesTheOldFile()
{
    QFETCH(QString, failure);
    QFETCH(QString, message);

    const std::string strPath = PathOf("old.slm");
    const Bytes old = ModelBytes(5, 1);
    QVERIFY(Write(strPath, old));
    QString strError;
    // Catches the file exception so that control returns to the lines that restore the limit or
    // the folder's mode, before any check on the outcome can end the test.
    const auto write = [&] {
        try {
            WriteFileReplacing(strPath, m_model);
        } catch (const CFileException& e) {
            strError = QString::fromUtf8(e.what());
        }
    };
    if (failure == "file size limit") {
        rlimit oldLimit {};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
        rlimit limit = oldLimit;
        // Only the soft limit is lowered, so an ordinary process may raise it again. The model has
        // 1980 bytes, so the limit is met partway through it.
        limit.rlim_cur = 1000;
        // Going past the limit raises SIGXFSZ, which by default ends the process. With the signal
        // ignored the write fails with EFBIG instead, so this comes before the limit is set and is
        // undone after the limit is lifted.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        write();
        ::setrlimit(RLIMIT_FSIZE, &oldLimit);
        std::signal(SIGXFSZ, oldHandler);
    } else {
        // Without write permission no entry can be made in the folder. 0700 is put back afterwards
        // so that the temporary folder can be emptied and removed.
        QCOMPARE(::chmod(m_pDir->path().toUtf8().constData(), 0500), 0);
        write();
        ::chmod(m_pDir->path().toUtf8().constData(), 0700);
    }

    QVERIFY2(strError.contains(message), qPrintable(strError));
    QCOMPARE(Read(strPath), old);
    QCOMPARE(Entries(m_pDir->path()), QStringList { "old.slm" });
}

// The expected value is the descriptor of this process that a path stands for, or -1 for a path
// that stands for none.
void TestModelFile::descriptorBehind_data()
{
    QTest::addColumn<QString>("path"); // %d: a descriptor open on a file, %p: this process
    QTest::addColumn<int>("fd"); // -2: the one open on a file
    QTest::newRow("/dev/stdout") << "/dev/stdout" << 1;
    QTest::newRow("/dev/stderr") << "/dev/stderr" << 2;
    QTest::newRow("/dev/stdin") << "/dev/stdin" << 0;
    QTest::newRow("/dev/fd/N") << "/dev/fd/%d" << -2;
    QTest::newRow("/proc/self/fd/N") << "/proc/self/fd/%d" << -2;
    QTest::newRow("/proc/PID/fd/N") << "/proc/%p/fd/%d" << -2;
    QTest::newRow("/proc/thread-self/fd/N") << "/proc/thread-self/fd/%d" << -2;
    QTest::newRow("roundabout path") << "/dev/../proc/./self/fd/%d" << -2;
    QTest::newRow("link to /dev/stdout") << "link" << 1;
    // The answer is the number in the path, without regard to whether a file is open under it.
    QTest::newRow("descriptor not open") << "/dev/fd/999" << 999;
    QTest::newRow("another process's") << "/proc/1/fd/1" << -1;
    QTest::newRow("/dev/null") << "/dev/null" << -1;
    QTest::newRow("plain file") << "file" << -1;
    // A bare number as a file name is not enough: in an ordinary folder it names a plain file.
    QTest::newRow("file named like a descriptor") << "1" << -1;
    QTest::newRow("missing") << "missing/out.slm" << -1;
}

void TestModelFile::descriptorBehind()
{
    QFETCH(QString, path);
    QFETCH(int, fd);
    QVERIFY(Write(PathOf("file"), m_model));
    QVERIFY(Write(PathOf("1"), m_model));
    QCOMPARE(::symlink("/dev/stdout", PathOf("link").c_str()), 0);
    const int open = ::open(PathOf("file").c_str(), O_RDONLY | O_CLOEXEC);
    QVERIFY(open >= 0);
    const auto closeOpen = qScopeGuard([open] { ::close(open); });
    // replace changes path itself, so the comparison below sees the filled-in text. With
    // descriptor 5, /dev/fd/%d becomes /dev/fd/5.
    QString strPath = path.replace("%d", QString::number(open)).replace("%p", QString::number(::getpid()));
    if (!strPath.startsWith('/'))
        strPath = m_pDir->filePath(strPath);
    // In a container the test may itself be process 1, and the path would then name one of its own
    // descriptors.
    if (path == "/proc/1/fd/1" && ::getpid() == 1)
        QSKIP("this process is the one with id 1");
    QCOMPARE(DescriptorBehind(strPath.toStdString()), fd == -2 ? open : fd);
}

// The same file is first refused and then replaced on request. A rename needs write permission on
// the folder, not on the file, so the file's mode would not stop it and the refusal has to be a
// check of its own.
void TestModelFile::readOnlyIsReplacedOnlyWhenAsked()
{
    const std::string strPath = PathOf("locked.slm");
    const Bytes old = ModelBytes(6, 1);
    QVERIFY(Write(strPath, old));
    QCOMPARE(::chmod(strPath.c_str(), 0444), 0);
    try {
        WriteFileReplacing(strPath, m_model);
        QFAIL("a read-only file was replaced");
    } catch (const CFileException& e) {
        QCOMPARE(e.m_cause, CFileException::notWritable);
        QCOMPARE(QString::fromUtf8(e.what()), QString("it is not writable"));
    }
    QCOMPARE(Read(strPath), old);

    WriteFileReplacing(strPath, m_model, ReadOnlyFiles::Replace);
    QCOMPARE(Read(strPath), m_model);
    // Replacing the file does not unlock it: the new one is read-only again.
    QCOMPARE(Status(strPath).st_mode & 07777, mode_t(0444));
    QCOMPARE(Entries(m_pDir->path()), QStringList { "locked.slm" });
}

QTEST_MAIN(TestModelFile)
#include "tst_modelfile.moc"
