/*
 * Lets only one process per id receive messages; any later process hands its message to it over a
 * local socket. A lock file decides which process is primary, and the matching socket sits next to
 * it under the same digest-based path. A primary calls initialize to start listening, and a
 * secondary calls sendMessage. Each message is sent as a 4-byte length followed by UTF-8 text, and
 * the receiver answers with the three bytes of ack once it has the whole message. If a secondary
 * gets no answer, initialize can take over the lock, but only when its owner has died.
 */
#include <vorn-common-qt-gui1/QtSingleApplication.h>

#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>

#include <memory>

namespace vorn_common_qt_gui {

namespace {
const char ack[] = "ack";

// The id may hold any text; the file name keeps only a digest of it.
QString safeName(const QString& id) {
    // The text is hashed to SHA-1 and the first 16 hex digits are kept, so any id, including one
    // with slashes or a long one, gives a short name that the file system accepts.
    const QByteArray hash = QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QStringLiteral("dravel-single-") + QString::fromLatin1(hash);
}

// The length prefix is written by QDataStream, which is big-endian by default; the readyRead
// handler reads it back the same way with peek(4).
QByteArray frame(const QString& text) {
    const QByteArray body = text.toUtf8();
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s << quint32(body.size());
    out.append(body);
    return out;
}
}

struct QtSingleApplication::private_t {
    QString id;
    QString path;
    std::unique_ptr<QLockFile> lock;
    bool primary = false;
    QLocalServer* server = nullptr;
};

// Both sockets and lock files go in the runtime directory, or in the temp directory when the
// platform has none. Every process with the same id computes the same path.
QString QtSingleApplication::serverPath(const QString& id) {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return QDir(dir).filePath(safeName(id));
}

QtSingleApplication::QtSingleApplication(const QString& id, int& argc, char** argv, Type)
    : QApplication(argc, argv), d(new private_t) {
    d->id = id;
    d->path = serverPath(id);
    d->lock = std::make_unique<QLockFile>(d->path + QStringLiteral(".lock"));
    d->lock->setStaleLockTime(0);   // only a dead owner makes it stale
    // The lock is tried only once, with no wait, so the constructor never blocks. A second process
    // finds it taken and becomes secondary.
    d->primary = d->lock->tryLock(0);
}

QtSingleApplication::~QtSingleApplication() {
    if (d->server)
        d->server->close();
    delete d;
}

const QString& QtSingleApplication::id() const { return d->id; }

bool QtSingleApplication::isPrimary() const { return d->primary; }

// A primary has no one to send to and returns false. Otherwise the method keeps connecting, 50 ms
// apart, until the deadline. Once connected, it writes the message and waits for ack, and any wait
// that fails ends the call with false.
bool QtSingleApplication::sendMessage(const QString& message, int timeoutMs) {
    if (d->primary)
        return false;
    // The owner of the lock may still be starting: retry until it listens.
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(d->path + QStringLiteral(".sock"));
        // Each wait gets at least 1 ms, because a timeout of 0 or a negative one would not mean
        // "no time left" to waitForConnected.
        if (socket.waitForConnected(int(std::max<qint64>(1, deadline.remainingTime())))) {
            socket.write(frame(message));
            if (!socket.waitForBytesWritten(int(std::max<qint64>(1, deadline.remainingTime()))))
                return false;
            while (socket.bytesAvailable() < qint64(sizeof ack - 1)) {
                if (!socket.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
                    return false;
            }
            return socket.read(sizeof ack - 1) == QByteArray(ack);
        }
        QThread::msleep(50);
    }
    return false;
}

bool QtSingleApplication::initialize(bool receive) {
    // With receive false, or with a server already running, nothing is started: the result only
    // says whether a server exists.
    if (!receive || d->server)
        return d->server != nullptr;
    if (!d->primary) {
        // The earlier instance did not answer: take over its lock if it died.
        d->lock->removeStaleLockFile();
        d->primary = d->lock->tryLock(0);
        if (!d->primary)
            return false;
    }
    const QString sock = d->path + QStringLiteral(".sock");
    QLocalServer::removeServer(sock);   // we hold the lock, so any socket left is dead
    d->server = new QLocalServer(this);
    d->server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!d->server->listen(sock)) {
        qWarning("Single instance: cannot listen on %s: %s", qPrintable(sock),
                 qPrintable(d->server->errorString()));
        delete d->server;
        d->server = nullptr;
        return false;
    }
    connect(d->server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = d->server->nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            connect(s, &QLocalSocket::readyRead, this, [this, s] {
                if (s->bytesAvailable() < 4)
                    return;
                QDataStream in(s->peek(4));
                quint32 len = 0;
                in >> len;
                // A length above 64 KiB drops the connection and nothing is emitted.
                if (len > 64 * 1024) {   // not one of ours
                    s->abort();
                    return;
                }
                // The prefix is only peeked until the whole body has arrived, so a message split
                // across several readyRead calls is read in one piece later.
                if (s->bytesAvailable() < 4 + qint64(len))
                    return;
                s->read(4);
                const QString text = QString::fromUtf8(s->read(len));
                s->write(ack, sizeof ack - 1);
                s->flush();
                emit messageReceived(text);
            });
        }
    });
    return true;
}

}
