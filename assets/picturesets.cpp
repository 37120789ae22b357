// The game's pictures, decoded once from the built-in resources.
#include "picturesets.h"

#include "pictureformat.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QtConcurrent/QtConcurrentMap>

#include <initializer_list>

namespace {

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

QList<int> PictureSets::largerIconSizes()
{
    return {48, 64, 128, 256};
}

QString PictureSets::largerIconPath(int size)
{
    return QStringLiteral(":/icons/hicolor/%1x%1/apps/duomori.png").arg(size);
}

PictureSets PictureSets::loadOnDemand()
{
    PictureSets sets;
    sets.icon = QIcon(iconPath());
    return sets;
}

bool PictureSets::addLargerIconSizes()
{
    if (largerIconSizesAdded || qGuiApp->devicePixelRatio() <= 1)
        return false;
    for (int size : largerIconSizes())
        icon.addPixmap(QPixmap::fromImage(decodePicture(largerIconPath(size))));
    largerIconSizesAdded = true;
    return true;
}

PictureSets PictureSets::load()
{
    PictureSets sets = loadOnDemand();
    for (int e = 0; e < Picture2Count; ++e)
        sets.picture2(e);
    sets.finishFaces();
    return sets;
}

const QPixmap &PictureSets::picture(PictureId id)
{
    if (id.store == PictureId::Store::Picture2)
        return picture2(id.element);
    finishFaces();
    return Picture1[id.element];
}

const QPixmap &PictureSets::picture2(int element)
{
    QPixmap &pixmap = Picture2[element];
    if (pixmap.isNull())
        pixmap = QPixmap::fromImage(decodePicture(picture2Path(element)));
    return pixmap;
}

QPixmap PictureSets::forDevice(PictureId id, QSize deviceSize, qreal ratio)
{
    if (ratio == 1 && deviceSize == QSize(Size, Size))
        return picture(id);
    return devicePictures.pixmap(id, deviceSize, ratio, [&] {
        const bool smaller = deviceSize.width() <= Size && deviceSize.height() <= Size;
        return smaller ? picture(id).toImage() : doubleSize.image(id);
    });
}

void PictureSets::startDecodingFaces(qreal ratio, const QList<int> &firstFaces)
{
    if (ratio > 1) {
        doubleSize.startDecodingFaces(firstFaces);
    } else if (faces == Faces::NotStarted) {
        // Each image is independent: decode on the worker pool.
        pendingFaces = QtConcurrent::mapped(facePaths(), decodePicture);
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
