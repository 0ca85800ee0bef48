#pragma once

#include "socket/PomeloTransport.h"

#include <QByteArray>
#include <QPointer>

class QTcpSocket;

// PomeloTransport over a QTcpSocket; each connect uses a fresh socket, and an
// abandoned socket is disconnected from us before it closes.
class TcpTransport : public PomeloTransport
{
    Q_OBJECT
public:
    explicit TcpTransport(QObject *parent = nullptr);
    ~TcpTransport() override;

    void connectToHost(const QString &host, quint16 port) override;
    bool isConnected() const override;
    void write(QByteArrayView bytes) override;
    void close() override;

private:
    void drop();
    void onReadyRead();
    void onDisconnected();
    void onError();

    QPointer<QTcpSocket> m_socket;
    QByteArray m_scratch;
    bool m_reported = false;
};
