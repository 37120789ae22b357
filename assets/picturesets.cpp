// The game's pictures, decoded once from the built-in resources.
#include "picturesets.h"

#include <QImageReader>
#include <QtConcurrent/QtConcurrentMap>

namespace {

QImage decode(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

} // namespace

QString PictureSets::facePath(int face)
{
    return QStringLiteral(":/pictures/face%1").arg(face, 3, 10, QLatin1Char('0'));
}

QString PictureSets::picture2Path(int element)
{
    return element == ClearedElement ? QStringLiteral(":/pictures/cleared")
                                     : QStringLiteral(":/pictures/back%1").arg(element);
}

QString PictureSets::iconPath()
{
    return QStringLiteral(":/pictures/icon");
}

PictureSets PictureSets::load()
{
    QStringList paths;
    for (int f = 0; f < FaceCount; ++f)
        paths << facePath(f);
    for (int e = 0; e < Picture2Count; ++e)
        paths << picture2Path(e);

    // Decoding is most of the start-up time and each image is independent:
    // decode on the worker pool, then turn the results into pixmaps here.
    const QList<QImage> images = QtConcurrent::blockingMapped(paths, decode);

    PictureSets sets;
    for (int f = 0; f < FaceCount; ++f)
        sets.Picture1[f] = QPixmap::fromImage(images[f]);
    for (int e = 0; e < Picture2Count; ++e)
        sets.Picture2[e] = QPixmap::fromImage(images[FaceCount + e]);
    sets.icon = QIcon(iconPath());
    return sets;
}
