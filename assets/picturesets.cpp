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

QStringList facePaths()
{
    QStringList paths;
    for (int f = 0; f < PictureSets::FaceCount; ++f)
        paths << PictureSets::facePath(f);
    return paths;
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

PictureSets PictureSets::loadFacesInBackground()
{
    PictureSets sets;
    // Each image is independent: decode on the worker pool; pixmaps are
    // made here, on the thread that shows them.
    sets.pendingFaces = QtConcurrent::mapped(facePaths(), decode);
    sets.facesPending = true;
    for (int e = 0; e < Picture2Count; ++e)
        sets.Picture2[e] = QPixmap::fromImage(decode(picture2Path(e)));
    sets.icon = QIcon(iconPath());
    return sets;
}

PictureSets PictureSets::load()
{
    PictureSets sets = loadFacesInBackground();
    sets.finishFaces();
    return sets;
}

void PictureSets::finishFaces()
{
    if (!facesPending)
        return;
    const QList<QImage> faces = pendingFaces.results();
    for (int f = 0; f < FaceCount; ++f)
        Picture1[f] = QPixmap::fromImage(faces[f]);
    pendingFaces = QFuture<QImage>();
    facesPending = false;
}
