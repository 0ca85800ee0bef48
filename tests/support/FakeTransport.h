#pragma once

#include "socket/PackageReader.h"
#include "socket/PomeloTransport.h"

#include <QList>
#include <QPair>

// A transport driven by the test: it records what the client writes and
// delivers exactly the chunks the test feeds.
class FakeTransport : public PomeloTransport
{
public:
    QString host;
    quint16 port = 0;
    bool up = false;
    int connects = 0;
    int closes = 0;
    QByteArray written;

    void connectToHost(const QString &h, quint16 p) override
    {
        host = h;
        port = p;
        up = false;
        ++connects;
    }
    bool isConnected() const override { return up; }
    void write(QByteArrayView bytes) override
    {
        if (up)
            written.append(bytes.data(), bytes.size());
    }
    void close() override
    {
        up = false;
        ++closes;
    }

    void accept()
    {
        up = true;
        emit connected();
    }
    void feed(QByteArrayView bytes) { emit received(bytes); }
    void peerClose()
    {
        up = false;
        emit closed();
    }
    void fail(Failure f)
    {
        up = false;
        emit failed(f, QStringLiteral("test failure"));
    }

    // The packages written since the last call, as (type, body).
    QList<QPair<int, QByteArray>> takePackages()
    {
        PackageReader reader;
        reader.append(written);
        written.clear();
        QList<QPair<int, QByteArray>> out;
        PomeloPackage p;
        while (reader.next(p) == PackageReader::Status::Package)
            out.append({p.type, p.body.toByteArray()});
        return out;
    }
};
