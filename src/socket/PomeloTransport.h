#pragma once

#include <QByteArrayView>
#include <QObject>

// The byte link under the Pomelo client. connectToHost() abandons any earlier
// link quietly; close() is quiet too. After a link reports closed or failed,
// it reports nothing more.
class PomeloTransport : public QObject
{
    Q_OBJECT
public:
    enum class Failure { Io, Security };

    using QObject::QObject;

    virtual void connectToHost(const QString &host, quint16 port) = 0;
    virtual bool isConnected() const = 0;
    // Writes and flushes; ignored while the link is down.
    virtual void write(QByteArrayView bytes) = 0;
    virtual void close() = 0;

signals:
    void connected();
    void received(QByteArrayView bytes);
    // The peer or the network ended the link.
    void closed();
    void failed(PomeloTransport::Failure failure, const QString &reason);
};
