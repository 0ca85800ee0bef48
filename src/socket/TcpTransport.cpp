#include "socket/TcpTransport.h"

#include "socket/PomeloLog.h"
#include "support/Clock.h"

#include <QTcpSocket>

namespace {
constexpr int LingerMs = 5000; // how long a closed socket may take to flush
}

TcpTransport::TcpTransport(QObject *parent) : PomeloTransport(parent) {}

TcpTransport::~TcpTransport()
{
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
}

void TcpTransport::connectToHost(const QString &host, quint16 port)
{
    drop();
    m_reported = false;
    auto *socket = new QTcpSocket(this);
    m_socket = socket;
    // Small packages follow each other (handshake ack, then a request): Nagle's
    // wait for the peer's delayed ACK would hold each for tens of ms.
    connect(socket, &QTcpSocket::connected, socket,
            [socket] { socket->setSocketOption(QAbstractSocket::LowDelayOption, 1); });
    connect(socket, &QTcpSocket::connected, this, &PomeloTransport::connected);
    connect(socket, &QTcpSocket::readyRead, this, &TcpTransport::onReadyRead);
    connect(socket, &QTcpSocket::disconnected, this, &TcpTransport::onDisconnected);
    connect(socket, &QTcpSocket::errorOccurred, this, &TcpTransport::onError);
    socket->connectToHost(host, port);
}

bool TcpTransport::isConnected() const
{
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

void TcpTransport::write(QByteArrayView bytes)
{
    if (!isConnected())
        return;
    m_socket->write(bytes.data(), bytes.size());
    m_socket->flush();
}

void TcpTransport::close()
{
    drop();
}

// Detaches the socket from us, lets it flush what it holds and deletes it.
void TcpTransport::drop()
{
    QTcpSocket *socket = m_socket;
    m_socket = nullptr;
    if (!socket)
        return;
    socket->disconnect(this);
    socket->setParent(nullptr);
    if (socket->state() == QAbstractSocket::UnconnectedState) {
        socket->deleteLater();
        return;
    }
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    socket->disconnectFromHost();
    if (socket->state() != QAbstractSocket::UnconnectedState) {
        Clock::callLater(socket, LingerMs, [socket] {
            socket->abort();
            socket->deleteLater();
        });
    }
}

void TcpTransport::onReadyRead()
{
    // Reading goes on until the socket is empty, unless a listener replaces
    // or drops it.
    QTcpSocket *socket = m_socket;
    while (socket && m_socket == socket && socket->bytesAvailable() > 0) {
        const qint64 avail = socket->bytesAvailable();
        if (m_scratch.size() < avail)
            m_scratch.resize(std::max<qint64>(avail, 16384));
        const qint64 n = socket->read(m_scratch.data(), avail);
        if (n <= 0)
            break;
        emit received(QByteArrayView(m_scratch.constData(), n));
    }
}

void TcpTransport::onDisconnected()
{
    if (m_reported)
        return;
    m_reported = true;
    drop();
    emit closed();
}

void TcpTransport::onError()
{
    if (!m_socket || m_reported)
        return;
    const auto error = m_socket->error();
    const bool down = m_socket->state() == QAbstractSocket::UnconnectedState;
    if (error == QAbstractSocket::RemoteHostClosedError) {
        // disconnected() follows unless the socket is already down.
        if (!down)
            return;
        onDisconnected();
        return;
    }
    const QString reason = m_socket->errorString();
    m_reported = true;
    drop();
    emit failed(error == QAbstractSocket::SocketAccessError ? Failure::Security : Failure::Io, reason);
}
