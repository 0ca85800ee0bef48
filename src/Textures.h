#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>
#include <QStringList>

// The packaged picture table: every embedded picture, looked up by its name
// ("card200_07_3", "icon_close", ...). A picture is decoded on its first use
// and kept; the pictures are shared by all their users.
class Textures
{
public:
    // Lists the embedded pictures. Decoding needs a QGuiApplication.
    Textures();

    // The picture of that name, or a null pixmap when the table lacks it.
    QPixmap get(const QString &name) const;
    QStringList names() const;
    int size() const { return int(m_paths.size()); }

private:
    QHash<QString, QString> m_paths;
    mutable QHash<QString, QPixmap> m_pictures;
};
