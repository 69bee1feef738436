#include "singleinstance.h"

#include "filename.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>

#include <memory>

namespace {

const QByteArray kHeader = QByteArrayLiteral("skyloom-open 1\n");
const QByteArray kAnswer = QByteArrayLiteral("ok\n");

// Connected within the deadline; false with the socket's error otherwise.
bool Connect(QLocalSocket& socket, const QString& strServerName, int nTimeoutMs)
{
    socket.connectToServer(strServerName);
    return socket.waitForConnected(nTimeoutMs);
}

bool NobodyListens(const QLocalSocket& socket)
{
    return socket.error() == QLocalSocket::ServerNotFoundError
        || socket.error() == QLocalSocket::ConnectionRefusedError;
}

} // namespace

CSingleInstance::CSingleInstance(int nTimeoutMs, QObject* pParent)
    : QObject(pParent)
    , m_nTimeoutMs(nTimeoutMs)
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &CSingleInstance::OnNewConnection);
}

// The connections still being read go with the server, unread.
CSingleInstance::~CSingleInstance() = default;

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
        QLocalSocket probe;
        if (Connect(probe, strName, m_nTimeoutMs) || !NobodyListens(probe))
            return Alone;
    }
    return Listen(strName) ? Serving : Alone;
}

bool CSingleInstance::Listen(const QString& strName)
{
    if (m_server.listen(strName))
        return true;
    if (m_server.serverError() != QAbstractSocket::AddressInUseError)
        return false;
    // Nobody answered on it: an editor that crashed left it behind.
    QLocalServer::removeServer(strName);
    return m_server.listen(strName);
}

CSingleInstance::Delivery CSingleInstance::HandOver(
    const QString& strServerName, const QStringList& files, int nTimeoutMs)
{
    QLocalSocket socket;
    const QDeadlineTimer deadline(nTimeoutMs);
    if (!Connect(socket, strServerName, nTimeoutMs))
        return NobodyListens(socket) ? NoEditor : Refused;
    const QByteArray message = Message(files);
    if (message.size() > kMaxMessageBytes)
        return Refused;
    socket.write(message);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
            return Refused;
    }
    QByteArray answer;
    while (answer.size() < kAnswer.size()) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(int(deadline.remainingTime())))
            return Refused;
        answer += socket.read(kAnswer.size() - answer.size());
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
    while (QLocalSocket* pSocket = m_server.nextPendingConnection()) {
        // Deleted ones stay children until the event loop deletes them.
        if (m_server.findChildren<QLocalSocket*>().size() > kMaxPendingConnections) {
            pSocket->abort();
            pSocket->deleteLater();
            continue;
        }
        pSocket->setReadBufferSize(qint64(64) * 1024);
        auto pMessage = std::make_shared<QByteArray>();
        connect(pSocket, &QLocalSocket::readyRead, this,
            [this, pSocket, pMessage] { OnReadyRead(pSocket, *pMessage); });
        connect(pSocket, &QLocalSocket::disconnected, pSocket, &QObject::deleteLater);
        // A message that never ends, or a client that says nothing, is not waited for.
        QTimer::singleShot(m_nTimeoutMs, pSocket, [pSocket] {
            pSocket->abort();
            pSocket->deleteLater();
        });
        if (pSocket->bytesAvailable() > 0)
            OnReadyRead(pSocket, *pMessage);
    }
}

void CSingleInstance::OnReadyRead(QLocalSocket* pSocket, QByteArray& message)
{
    if (pSocket->state() != QLocalSocket::ConnectedState)
        return;
    // Never more than one byte past the largest message is held.
    message += pSocket->read(kMaxMessageBytes + 1 - message.size());
    const Received received = ParseMessage(message);
    switch (received.state) {
    case Received::Incomplete:
        return;
    case Received::Malformed:
        pSocket->abort();
        pSocket->deleteLater();
        return;
    case Received::Complete:
        break;
    }
    pSocket->write(kAnswer);
    pSocket->disconnectFromServer();
    emit filesReceived(received.files);
}
