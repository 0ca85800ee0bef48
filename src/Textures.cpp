#include "Textures.h"

#include "AssetResources.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QList>
#include <QLoggingCategory>
#include <QResource>
#include <QThread>

Q_LOGGING_CATEGORY(lcTextures, "keldora.textures")

namespace {
const QString ROOT = QStringLiteral(":/textures");

// The embedded bytes of a picture file, without a copy where they are stored plain.
QByteArray bytesOf(const QString &path)
{
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size());
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool hasSeeThroughPixel(const QImage &premultiplied)
{
    for (int y = 0; y < premultiplied.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(premultiplied.constScanLine(y));
        for (int x = 0; x < premultiplied.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return true;
    }
    return false;
}

// Decodes in the form a pixmap keeps (premultiplied where a pixel lets the
// background through, else opaque), so that making the pixmap on the app's
// thread copies and converts nothing. Safe on any thread.
QImage decodePicture(const QByteArray &bytes, QString *error)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    QImage image = reader.read();
    if (image.isNull()) {
        *error = reader.errorString();
        return {};
    }
    if (!image.hasAlphaChannel()) {
        image.convertTo(QImage::Format_RGB32);
        return image;
    }
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    if (!hasSeeThroughPixel(image))
        image.convertTo(QImage::Format_RGB32);
    return image;
}

// The tables decoding now; their threads end before the application does.
QList<Textures *> &decoding()
{
    static QList<Textures *> list;
    return list;
}
} // namespace

Textures::Textures()
{
    if (!AssetResources::ensureRegistered())
        qCWarning(lcTextures) << "embedded pictures could not be registered";
    QDirIterator it(ROOT, {QStringLiteral("*.png")}, QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        m_paths.insert(QFileInfo(path).completeBaseName(), path);
    }
}

Textures::~Textures()
{
    stopDecoding();
}

QPixmap Textures::get(const QString &name) const
{
    const auto cached = m_pictures.constFind(name);
    if (cached != m_pictures.constEnd())
        return *cached;
    const auto path = m_paths.constFind(name);
    if (path == m_paths.constEnd())
        return {};
    QString error;
    QImage image = decodePicture(bytesOf(*path), &error);
    if (image.isNull()) {
        // Kept as null so a broken picture is not decoded again on every use.
        qCWarning(lcTextures) << "cannot decode" << *path << error;
        m_pictures.insert(name, QPixmap());
        return {};
    }
    const QPixmap pixmap = QPixmap::fromImage(std::move(image));
    m_pictures.insert(name, pixmap);
    return pixmap;
}

QStringList Textures::names() const
{
    QStringList list = m_paths.keys();
    list.sort();
    return list;
}

void Textures::decodeAll()
{
    if (m_worker || m_ready)
        return;
    QList<Job> jobs;
    for (auto it = m_paths.cbegin(); it != m_paths.cend(); ++it)
        if (!m_pictures.contains(it.key()))
            jobs.append({it.key(), it.value(), bytesOf(it.value())});
    if (jobs.isEmpty()) {
        m_ready = true;
        emit ready();
        return;
    }
    static const bool hooked = [] {
        qAddPostRoutine(&Textures::stopAllAtExit);
        return true;
    }();
    Q_UNUSED(hooked);
    decoding().append(this);
    // The worker reads only the bytes listed here and posts each picture
    // back as it is done; the app's thread only files them.
    m_worker.reset(QThread::create([this, jobs = std::move(jobs)] {
        for (const Job &job : jobs) {
            if (m_stop.load(std::memory_order_relaxed))
                return;
            QString error;
            QImage image = decodePicture(job.data, &error);
            QMetaObject::invokeMethod(
                this, [this, job, image = std::move(image), error]() mutable { arrived(job, std::move(image), error); },
                Qt::QueuedConnection);
        }
        QMetaObject::invokeMethod(this, &Textures::finished, Qt::QueuedConnection);
    }));
    m_worker->start(QThread::LowPriority);
}

void Textures::arrived(const Job &job, QImage image, const QString &error)
{
    // A get before the picture arrived decoded it already; that one stays.
    if (m_pictures.contains(job.name))
        return;
    if (image.isNull())
        qCWarning(lcTextures) << "cannot decode" << job.path << error;
    m_pictures.insert(job.name, image.isNull() ? QPixmap() : QPixmap::fromImage(std::move(image)));
}

void Textures::finished()
{
    stopDecoding();
    m_ready = true;
    emit ready();
}

void Textures::stopDecoding()
{
    if (!m_worker)
        return;
    m_stop = true;
    m_worker->wait();
    m_worker.reset();
    decoding().removeAll(this);
}

void Textures::stopAllAtExit()
{
    const QList<Textures *> list = decoding();
    for (Textures *table : list)
        table->stopDecoding();
}
