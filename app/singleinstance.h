#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <sys/types.h>

class QSocketNotifier;

// One editor per user session. The first editor listens on a socket in the
// user's runtime folder that only the user may connect to; a later start
// hands its files to it and ends. What comes over the socket is a list of
// absolute file paths and nothing else, bounded in size and time; anything
// that is not is dropped unread. A plain local socket and Qt Core's
// notifier do it: Qt Network would cost every start its libraries.
class CSingleInstance : public QObject
{
    Q_OBJECT

public:
    enum Claim {
        Serving, // this editor listens, for the files of later starts
        HandedOver, // a running editor took the files: this start is done
        Alone, // neither: this editor runs without listening
    };
    enum Delivery {
        Delivered,
        NoEditor, // nobody listens: no socket, or one a crashed editor left
        Refused, // an editor listens but did not take the files, or the socket is not the user's
    };

    // How long the server waits for a whole message, and a client for the answer.
    static constexpr int kTimeoutMs = 5000;
    // A path no longer than the system's longest, and a message of at most this much.
    static constexpr qsizetype kMaxPathBytes = 4096;
    static constexpr qsizetype kMaxMessageBytes = 1 << 20;
    // Connections read at one time; more are closed at once.
    static constexpr int kMaxPendingConnections = 8;

    explicit CSingleInstance(int nTimeoutMs = kTimeoutMs, QObject* pParent = nullptr);
    // Stops listening, and removes the socket if it is still this editor's.
    ~CSingleInstance() override;

    // The socket in the user's runtime folder; empty when there is none.
    static QString ServerName();

    // Hands files to the running editor when bHandOver and one answers;
    // otherwise listens in its place, after removing a socket nobody answers
    // on. Relative paths are taken from the current folder.
    Claim Start(const QStringList& files, bool bHandOver = true);

    // Sends the files and waits for the editor to take them.
    static Delivery HandOver(
        const QString& strServerName, const QStringList& files, int nTimeoutMs = kTimeoutMs);

    // What HandOver sends: a header line, then each path's bytes ended by a
    // NUL (which no path holds), then an empty one.
    static QByteArray Message(const QStringList& files);
    struct Received
    {
        enum State { Incomplete, Complete, Malformed };
        State state = Incomplete;
        QStringList files;
    };
    // What the bytes of a message read so far say.
    static Received ParseMessage(const QByteArray& message);

    bool IsServing() const { return m_fdListen >= 0; }

signals:
    // Each path is absolute; an empty list only asks for the window.
    void filesReceived(const QStringList& files);

private:
    class CConnection;

    bool Listen(const QString& strName);
    void StopListening();
    void OnNewConnection();
    void OnReadable(CConnection* pConnection);
    void Drop(CConnection* pConnection);

    int m_nTimeoutMs;
    int m_fdListen = -1;
    QSocketNotifier* m_pListenNotifier = nullptr;
    // The socket's file as it was made, so that only this one is removed.
    QByteArray m_socketPath;
    dev_t m_socketDevice = 0;
    ino_t m_socketInode = 0;
    int m_nOpenConnections = 0;
};
