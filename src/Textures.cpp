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
        QImageReader reader(path);
        const QImage image = reader.read();
        if (image.isNull()) {
            qCWarning(lcTextures) << "cannot decode" << path << reader.errorString();
            continue;
        }
        m_pictures.insert(QFileInfo(path).completeBaseName(), QPixmap::fromImage(image));
    }
}

QStringList Textures::names() const
{
    QStringList list = m_pictures.keys();
    list.sort();
    return list;
}
