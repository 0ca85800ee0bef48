#include "Textures.h"

#include "AssetResources.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QImageReader>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTextures, "keldora.textures")

namespace {
const QString ROOT = QStringLiteral(":/textures");
}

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

QPixmap Textures::get(const QString &name) const
{
    const auto cached = m_pictures.constFind(name);
    if (cached != m_pictures.constEnd())
        return *cached;
    const auto path = m_paths.constFind(name);
    if (path == m_paths.constEnd())
        return {};
    QImageReader reader(*path);
    const QImage image = reader.read();
    if (image.isNull()) {
        // Kept as null so a broken picture is not decoded again on every use.
        qCWarning(lcTextures) << "cannot decode" << *path << reader.errorString();
        m_pictures.insert(name, QPixmap());
        return {};
    }
    const QPixmap pixmap = QPixmap::fromImage(image);
    m_pictures.insert(name, pixmap);
    return pixmap;
}

QStringList Textures::names() const
{
    QStringList list = m_paths.keys();
    list.sort();
    return list;
}
