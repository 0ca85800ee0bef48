#pragma once

#include <QImage>
#include <QStringList>

// Every picture of the app's picture table, by name, and the density-folder
// button pictures.
class PictureCatalog
{
public:
    static QStringList textureNames();
    static QImage texture(const QString &name);

    // Density folder name and the scale of one base unit in it.
    struct Density
    {
        const char *folder;
        qreal scale;
    };
    static QList<Density> densities();
    // The names (without ".png") that have density-folder files.
    static QStringList buttonNames();
    static QImage button(const QString &name, qreal scale);
};
