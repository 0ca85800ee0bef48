#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>
#include <QStringList>

// The packaged picture table: every embedded picture, decoded once and kept,
// looked up by its name ("card200_07_3", "icon_close", ...). The pictures
// are shared by all their users.
class Textures
{
public:
    // Decodes every embedded picture. Needs a QGuiApplication.
    Textures();

    // The picture of that name, or a null pixmap when the table lacks it.
    QPixmap get(const QString &name) const { return m_pictures.value(name); }
    QStringList names() const;
    int size() const { return int(m_pictures.size()); }

private:
    QHash<QString, QPixmap> m_pictures;
};
