#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

class QThread;

// The packaged picture table: every embedded picture, looked up by its name
// ("card200_07_3", "icon_close", ...) and shared by all its users.
// decodeAll() decodes the whole table on a worker thread, which hands each
// finished picture to the table's own thread; a picture asked for before it
// has arrived is decoded at once, and the copy that arrives later is dropped,
// so a name always gives the same picture.
class Textures : public QObject
{
    Q_OBJECT
public:
    // Lists the embedded pictures. Decoding needs a QGuiApplication.
    Textures();
    // Stops a decode under way and waits for its thread.
    ~Textures() override;

    // The picture of that name, or a null pixmap when the table lacks it.
    QPixmap get(const QString &name) const;
    QStringList names() const;
    int size() const { return int(m_paths.size()); }

    // Starts decoding every picture not decoded yet; once only.
    void decodeAll();
    // Every picture of the table is decoded and in it.
    bool isReady() const { return m_ready; }

signals:
    void ready();

private:
    struct Job
    {
        QString name;
        QString path;
        QByteArray data;
    };
    void arrived(const Job &job, QImage image, const QString &error);
    void finished();
    void stopDecoding();
    static void stopAllAtExit();

    QHash<QString, QString> m_paths;
    mutable QHash<QString, QPixmap> m_pictures;
    std::unique_ptr<QThread> m_worker;
    std::atomic_bool m_stop{false};
    bool m_ready = false;
};
