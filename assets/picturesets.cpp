// The game's pictures, decoded once from the built-in resources.
#include "picturesets.h"

#include <QFileInfo>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentMap>

#include <initializer_list>

namespace {

// Each picture is read by the reader its suffix names, alone: left to guess,
// Qt would load every image plugin it has (and their libraries), which slows
// the start. A BMP, built into Qt itself, would make it try every plugin first.
QImage decode(const QString &path)
{
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// The built-in pictures keep their files' suffixes ("face004.bmp"); the game
// knows them by name alone.
QString picturePath(const QString &name)
{
    for (const char *suffix : {".jpg", ".gif", ".bmp", ".ico"}) {
        const QString path = QStringLiteral(":/pictures/") + name + QLatin1String(suffix);
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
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
    return picturePath(QStringLiteral("face%1").arg(face, 3, 10, QLatin1Char('0')));
}

QString PictureSets::picture2Path(int element)
{
    return picturePath(element == ClearedElement ? QStringLiteral("cleared")
                                                 : QStringLiteral("back%1").arg(element));
}

QString PictureSets::iconPath()
{
    return picturePath(QStringLiteral("icon"));
}

PictureSets PictureSets::loadOnDemand()
{
    PictureSets sets;
    sets.icon = QIcon(iconPath());
    return sets;
}

PictureSets PictureSets::load()
{
    PictureSets sets = loadOnDemand();
    for (int e = 0; e < Picture2Count; ++e)
        sets.picture2(e);
    sets.finishFaces();
    return sets;
}

const QPixmap &PictureSets::picture2(int element)
{
    QPixmap &pixmap = Picture2[element];
    if (pixmap.isNull())
        pixmap = QPixmap::fromImage(decode(picture2Path(element)));
    return pixmap;
}

void PictureSets::startDecodingFaces()
{
    if (faces == Faces::NotStarted) {
        // Each image is independent: decode on the worker pool.
        pendingFaces = QtConcurrent::mapped(facePaths(), decode);
        faces = Faces::Decoding;
    }
}

void PictureSets::finishFaces()
{
    if (faces == Faces::Done)
        return;
    startDecodingFaces();
    // Pixmaps are made here, on the thread that shows them.
    const QList<QImage> decoded = pendingFaces.results();
    for (int f = 0; f < FaceCount; ++f)
        Picture1[f] = QPixmap::fromImage(decoded[f]);
    pendingFaces = QFuture<QImage>();
    faces = Faces::Done;
}
