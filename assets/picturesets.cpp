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
    // Tries these suffixes in this order and takes the first file that exists. A name with none of
    // them gives an empty path, and reading that path yields a null image.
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
    // Face f's path sits at index f. finishFaces relies on this when it takes result f as face f.
    for (int f = 0; f < FaceCount; ++f)
        paths << PictureSets::path(CardPicture::face(f));
    return paths;
}

} // namespace

QString PictureSets::path(CardPicture picture)
{
    switch (picture.kind) {
    case CardPicture::Kind::Face:
        // Face numbers are padded to three digits and back numbers are not: face 4 is "face004",
        // back 3 is "back3".
        return picturePath(QStringLiteral("face%1").arg(picture.number, 3, 10, QLatin1Char('0')));
    case CardPicture::Kind::Back:
        return picturePath(QStringLiteral("back%1").arg(picture.number));
    case CardPicture::Kind::Cleared:
        break;
    }
    return picturePath(QStringLiteral("cleared"));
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
    // qGuiApp needs the QGuiApplication to exist. Once the sizes are added, later calls return
    // false without decoding again.
    if (largerIconSizesAdded || qGuiApp->devicePixelRatio() <= 1)
        return false;
    for (int size : largerIconSizes())
        icon.addPixmap(QPixmap::fromImage(decodePicture(largerIconPath(size))));
    largerIconSizesAdded = true;
    return true;
}

PictureSets PictureSets::load()
{
    // picture() stores each back and the cleared picture in its member as it decodes it, so the
    // returned values can be dropped.
    PictureSets sets = loadOnDemand();
    for (int b = 0; b < BackCount; ++b)
        sets.picture(CardPicture::back(b));
    sets.picture(CardPicture::cleared());
    sets.finishFaces();
    return sets;
}

const QPixmap &PictureSets::picture(CardPicture picture)
{
    if (picture.kind == CardPicture::Kind::Face) {
        // The first face asked for waits for all 105 faces.
        finishFaces();
        return faces[picture.number];
    }
    QPixmap &pixmap = picture.kind == CardPicture::Kind::Back ? backs[picture.number] : cleared;
    if (pixmap.isNull())
        pixmap = QPixmap::fromImage(decodePicture(path(picture)));
    return pixmap;
}

QPixmap PictureSets::forDevice(CardPicture picture, QSize deviceSize, qreal ratio)
{
    // The stored 65 × 65 pixmap is handed out as it is, which bypasses the per-device cache.
    if (ratio == 1 && deviceSize == QSize(Size, Size))
        return this->picture(picture);
    return devicePictures.pixmap(picture, deviceSize, ratio, [&] {
        // For example, 81 × 81 at ratio 1.25 is larger than 65, so it reads the 130 × 130 picture
        // and scales it down. A 65 × 65 target at ratio 1.5 leaves source null and uses the 65 ×
        // 65 picture.
        const bool smaller = deviceSize.width() <= Size && deviceSize.height() <= Size;
        QImage source = smaller ? QImage() : doubleSize.image(picture);
        // Without the larger set (its file missing beside the program) the 65 × 65 picture is
        // scaled up: blurred, but the card can still be told.
        return source.isNull() ? this->picture(picture).toImage() : source;
    });
}

void PictureSets::startDecodingFaces(qreal ratio, const QList<int> &firstFaces)
{
    // Above ratio 1, facesState is left untouched, so a later finishFaces still decodes the 65 ×
    // 65 faces.
    if (ratio > 1) {
        doubleSize.startDecodingFaces(firstFaces);
    } else if (facesState == Faces::NotStarted) {
        // Each image is independent: decode on the worker pool.
        pendingFaces = QtConcurrent::mapped(facePaths(), decodePicture);
        facesState = Faces::Decoding;
    }
}

void PictureSets::finishFaces()
{
    if (facesState == Faces::Done)
        return;
    // With the default ratio of 1, this starts the 65 × 65 batch only if it has not started.
    // results() then blocks until every face is decoded.
    startDecodingFaces();
    // Pixmaps are made here, on the thread that shows them.
    const QList<QImage> decoded = pendingFaces.results();
    for (int f = 0; f < FaceCount; ++f)
        faces[f] = QPixmap::fromImage(decoded[f]);
    // Dropping the future frees the images it held.
    pendingFaces = QFuture<QImage>();
    facesState = Faces::Done;
}
