#include "singleinstance.h"

#include "filename.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QByteArray kHeader = QByteArrayLiteral("skyloom-open 1\n");
const QByteArray kAnswer = QByteArrayLiteral("ok\n");
// What one read takes from a connection.
constexpr qsizetype kReadChunk = qsizetype(64) * 1024;

// A descriptor closed when it goes.
class CFd
{
public:
    explicit CFd(int fd = -1)
        : m_fd(fd)
    {
    }
    CFd(const CFd&) = delete;
    CFd& operator=(const CFd&) = delete;
    ~CFd() { reset(-1); }
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }
    void reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

// False when the path does not fit a socket's address.
bool MakeAddress(const QByteArray& path, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || std::size_t(path.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    return true;
}

enum class Reach {
    Connected,
    Nobody, // no socket there, or nobody accepts on it
    Refused, // no answer in time, or a socket that is not the user's
};

// A socket another user owns, or a file that is no socket, is never spoken
// to: it could take the paths of the user's files, or answer for an editor.
Reach ConnectTo(const QByteArray& path, int nTimeoutMs, CFd& socketFd)
{
    struct stat info
    {
    };
    if (::lstat(path.constData(), &info) != 0)
        return errno == ENOENT ? Reach::Nobody : Reach::Refused;
    if (!S_ISSOCK(info.st_mode) || info.st_uid != ::geteuid())
        return Reach::Refused;
    sockaddr_un address {};
    if (!MakeAddress(path, address))
        return Reach::Refused;
    CFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (fd.get() < 0)
        return Reach::Refused;
    // A server whose queue is full keeps a connect waiting this long at most.
    const timeval timeout { nTimeoutMs / 1000, suseconds_t(nTimeoutMs % 1000) * 1000 };
    ::setsockopt(fd.get(), SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
    int nResult = 0;
    do
        nResult = ::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    while (nResult != 0 && errno == EINTR);
    if (nResult != 0)
        return errno == ENOENT || errno == ECONNREFUSED ? Reach::Nobody : Reach::Refused;
    socketFd.reset(fd.release());
    return Reach::Connected;
}

// Waits for the descriptor to be ready for the events until the deadline.
bool WaitFor(int fd, short events, const QDeadlineTimer& deadline)
{
    for (;;) {
        pollfd entry { fd, events, 0 };
        const int nResult = ::poll(&entry, 1, int(deadline.remainingTime()));
        if (nResult > 0)
            return true;
        if (nResult == 0 || errno != EINTR)
            return false;
    }
}

} // namespace

// A client's connection, read until its message is whole, malformed or late.
class CSingleInstance::CConnection : public QObject
{
public:
    CConnection(int fd, QObject* pParent)
        : QObject(pParent)
        , m_fd(fd)
        , m_notifier(fd, QSocketNotifier::Read)
    {
    }
    ~CConnection() override { Close(); }
    CConnection(const CConnection&) = delete;
    CConnection& operator=(const CConnection&) = delete;

    int Fd() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }
    QSocketNotifier& Notifier() { return m_notifier; }
    QByteArray& Message() { return m_message; }
    void Close()
    {
        m_notifier.setEnabled(false);
        if (m_fd >= 0)
            ::close(std::exchange(m_fd, -1));
    }

private:
    int m_fd;
    QSocketNotifier m_notifier;
    QByteArray m_message;
};

CSingleInstance::CSingleInstance(int nTimeoutMs, QObject* pParent)
    : QObject(pParent)
    , m_nTimeoutMs(nTimeoutMs)
{
}

// The connections still being read go with it, unread.
CSingleInstance::~CSingleInstance()
{
    StopListening();
}

QString CSingleInstance::ServerName()
{
    const QString strRuntime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return strRuntime.isEmpty() ? QString() : QDir(strRuntime).filePath(QStringLiteral("skyloom.socket"));
}

CSingleInstance::Claim CSingleInstance::Start(const QStringList& files, bool bHandOver)
{
    const QString strName = ServerName();
    if (strName.isEmpty())
        return Alone;
    // Two editors started at once: the one that comes second waits, then hands over.
    QLockFile lock(strName + QStringLiteral(".lock"));
    lock.tryLock(m_nTimeoutMs);

    if (bHandOver) {
        QStringList absolute;
        for (const QString& strFile : files) {
            if (!strFile.isEmpty())
                absolute.append(QFileInfo(strFile).absoluteFilePath());
        }
        switch (HandOver(strName, absolute, m_nTimeoutMs)) {
        case Delivered:
            return HandedOver;
        case Refused:
            return Alone;
        case NoEditor:
            break;
        }
    } else {
        CFd probe;
        if (ConnectTo(QFile::encodeName(strName), m_nTimeoutMs, probe) != Reach::Nobody)
            return Alone;
    }
    return Listen(strName) ? Serving : Alone;
}

// The socket is made owner-only in a folder of its own, then moved into
// place: nobody else can reach it at any moment, whatever the umask, and a
// socket a crashed editor left is replaced in one step.
bool CSingleInstance::Listen(const QString& strName)
{
    if (IsServing())
        return false;
    const QByteArray path = QFile::encodeName(strName);
    struct stat info
    {
    };
    if (::lstat(path.constData(), &info) == 0) {
        // Only the user's own socket, which nobody answered on, is taken over.
        if (!S_ISSOCK(info.st_mode) || info.st_uid != ::geteuid())
            return false;
    } else if (errno != ENOENT) {
        return false;
    }

    QByteArray folder = path + ".XXXXXX";
    if (!::mkdtemp(folder.data()))
        return false;
    const QByteArray madePath = folder + "/s";
    sockaddr_un address {};
    CFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    const bool bMade = fd.get() >= 0 && MakeAddress(madePath, address)
        && ::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0
        && ::chmod(madePath.constData(), S_IRUSR | S_IWUSR) == 0
        && ::listen(fd.get(), kMaxPendingConnections) == 0
        && ::rename(madePath.constData(), path.constData()) == 0;
    ::unlink(madePath.constData());
    ::rmdir(folder.constData());
    if (!bMade || ::lstat(path.constData(), &info) != 0)
        return false;

    m_socketPath = path;
    m_socketDevice = info.st_dev;
    m_socketInode = info.st_ino;
    m_fdListen = fd.release();
    m_pListenNotifier = new QSocketNotifier(m_fdListen, QSocketNotifier::Read, this);
    connect(m_pListenNotifier, &QSocketNotifier::activated, this, &CSingleInstance::OnNewConnection);
    return true;
}

void CSingleInstance::StopListening()
{
    if (!IsServing())
        return;
    delete std::exchange(m_pListenNotifier, nullptr);
    ::close(std::exchange(m_fdListen, -1));
    // Another editor may have taken the name since: its socket stays.
    struct stat info
    {
    };
    if (::lstat(m_socketPath.constData(), &info) == 0 && info.st_dev == m_socketDevice
        && info.st_ino == m_socketInode)
        ::unlink(m_socketPath.constData());
}

CSingleInstance::Delivery CSingleInstance::HandOver(
    const QString& strServerName, const QStringList& files, int nTimeoutMs)
{
    const QDeadlineTimer deadline(nTimeoutMs);
    CFd fd;
    switch (ConnectTo(QFile::encodeName(strServerName), nTimeoutMs, fd)) {
    case Reach::Connected:
        break;
    case Reach::Nobody:
        return NoEditor;
    case Reach::Refused:
        return Refused;
    }
    const QByteArray message = Message(files);
    if (message.size() > kMaxMessageBytes)
        return Refused;
    for (qsizetype nSent = 0; nSent < message.size();) {
        if (!WaitFor(fd.get(), POLLOUT, deadline))
            return Refused;
        const ssize_t nWritten = ::send(fd.get(), message.constData() + nSent,
            std::size_t(message.size() - nSent), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (nWritten < 0 && errno != EAGAIN && errno != EINTR)
            return Refused;
        nSent += qMax(nWritten, ssize_t(0));
    }
    QByteArray answer(kAnswer.size(), '\0');
    for (qsizetype nRead = 0; nRead < answer.size();) {
        if (!WaitFor(fd.get(), POLLIN, deadline))
            return Refused;
        const ssize_t nGot
            = ::recv(fd.get(), answer.data() + nRead, std::size_t(answer.size() - nRead), MSG_DONTWAIT);
        if (nGot == 0 || (nGot < 0 && errno != EAGAIN && errno != EINTR))
            return Refused;
        nRead += qMax(nGot, ssize_t(0));
    }
    return answer == kAnswer ? Delivered : Refused;
}

QByteArray CSingleInstance::Message(const QStringList& files)
{
    QByteArray message = kHeader;
    for (const QString& strFile : files) {
        message += AfxEncodeFileName(strFile);
        message += '\0';
    }
    message += '\0';
    return message;
}

CSingleInstance::Received CSingleInstance::ParseMessage(const QByteArray& message)
{
    Received received;
    if (message.size() > kMaxMessageBytes) {
        received.state = Received::Malformed;
        return received;
    }
    if (!message.startsWith(kHeader)) {
        received.state = kHeader.startsWith(message) ? Received::Incomplete : Received::Malformed;
        return received;
    }
    for (qsizetype pos = kHeader.size();;) {
        const qsizetype end = message.indexOf('\0', pos);
        if (end < 0) {
            received.state
                = message.size() - pos > kMaxPathBytes ? Received::Malformed : Received::Incomplete;
            break;
        }
        const QByteArray path = message.sliced(pos, end - pos);
        if (path.isEmpty()) {
            received.state = end + 1 == message.size() ? Received::Complete : Received::Malformed;
            break;
        }
        if (path.size() > kMaxPathBytes || !path.startsWith('/')) {
            received.state = Received::Malformed;
            break;
        }
        received.files.append(AfxDecodeFileName(path));
        pos = end + 1;
    }
    if (received.state != Received::Complete)
        received.files.clear();
    return received;
}

void CSingleInstance::OnNewConnection()
{
    for (;;) {
        CFd fd(::accept4(m_fdListen, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (fd.get() < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;
        }
        // Only the user's own programs hand files over, whoever else may reach the socket.
        ucred peer {};
        socklen_t nPeerSize = sizeof(peer);
        if (::getsockopt(fd.get(), SOL_SOCKET, SO_PEERCRED, &peer, &nPeerSize) != 0
            || peer.uid != ::geteuid())
            continue;
        if (m_nOpenConnections >= kMaxPendingConnections)
            continue;
        ++m_nOpenConnections;
        auto* pConnection = new CConnection(fd.release(), this);
        connect(&pConnection->Notifier(), &QSocketNotifier::activated, pConnection,
            [this, pConnection] { OnReadable(pConnection); });
        // A message that never ends, or a client that says nothing, is not waited for.
        QTimer::singleShot(m_nTimeoutMs, pConnection, [this, pConnection] { Drop(pConnection); });
    }
}

void CSingleInstance::OnReadable(CConnection* pConnection)
{
    if (!pConnection->IsOpen())
        return;
    QByteArray& message = pConnection->Message();
    // Never more than one byte past the largest message is held.
    const qsizetype nWanted = qMin(kReadChunk, kMaxMessageBytes + 1 - message.size());
    const qsizetype nHeld = message.size();
    message.resize(nHeld + nWanted);
    const ssize_t nGot = ::recv(pConnection->Fd(), message.data() + nHeld, std::size_t(nWanted), 0);
    message.resize(nHeld + qMax(nGot, ssize_t(0)));
    if (nGot < 0) {
        if (errno != EAGAIN && errno != EINTR)
            Drop(pConnection);
        return;
    }
    const Received received = ParseMessage(message);
    switch (received.state) {
    case Received::Incomplete:
        // A client that hung up before the end is not waited for.
        if (nGot == 0)
            Drop(pConnection);
        return;
    case Received::Malformed:
        Drop(pConnection);
        return;
    case Received::Complete:
        break;
    }
    // A start that stopped waiting opens its files itself: not twice.
    const bool bAnswered = ::send(pConnection->Fd(), kAnswer.constData(), std::size_t(kAnswer.size()),
                               MSG_NOSIGNAL | MSG_DONTWAIT)
        == ssize_t(kAnswer.size());
    Drop(pConnection);
    if (bAnswered)
        emit filesReceived(received.files);
}

// Closed at once; the object goes from the event loop, as its own notifier
// or timer may be calling.
void CSingleInstance::Drop(CConnection* pConnection)
{
    if (!pConnection->IsOpen())
        return;
    pConnection->Close();
    --m_nOpenConnections;
    pConnection->deleteLater();
}
