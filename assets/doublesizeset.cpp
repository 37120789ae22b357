// The pictures rendered at twice their size (130 × 130), for screens whose ratio is not 1.
#include "doublesizeset.h"

#include "pictureformat.h"

#include <QResource>
#include <QtConcurrent/QtConcurrentMap>

// The set's resource data, built in apart from the other pictures (doublesizesetdata.cpp).
extern "C" const unsigned char duomori_pictures_2x[];

namespace {

// Registers the set with Qt's resource system the first time one of its paths is asked for, so
// that a screen of ratio 1 never reads a byte of it.
void registerSet()
{
    static const bool registered = QResource::registerResource(duomori_pictures_2x);
    Q_UNUSED(registered);
}

} // namespace

QString DoubleSizeSet::path(PictureId id)
{
    registerSet();
    if (id.store == PictureId::Store::Picture1)
        return QStringLiteral(":/pictures-2x/face%1.png").arg(id.element, 3, 10, QLatin1Char('0'));
    if (id.element == PictureId::ClearedElement)
        return QStringLiteral(":/pictures-2x/cleared.png");
    return QStringLiteral(":/pictures-2x/back%1.png").arg(id.element);
}

const QImage &DoubleSizeSet::image(PictureId id)
{
    if (id.store == PictureId::Store::Picture2) {
        QImage &image = picture2_[id.element];
        if (image.isNull())
            image = decodePicture(path(id));
        return image;
    }
    QImage &face = faces_[id.element];
    int &pending = pendingIndex_[id.element];
    if (pending != NotPending) {
        face = pendingFaces_.resultAt(pending);  // waits for this face only
        pending = NotPending;
    }
    if (face.isNull())
        face = decodePicture(path(id));
    return face;
}

void DoubleSizeSet::startDecodingFaces(const QList<int> &firstFaces)
{
    if (facesStarted_)
        return;
    facesStarted_ = true;
    QStringList paths;
    const auto queue = [&](int face) {
        if (face < 0 || face >= PictureId::FaceCount || pendingIndex_[face] != NotPending || !faces_[face].isNull())
            return;
        pendingIndex_[face] = int(paths.size());
        paths << path(PictureId::face(face));
    };
    for (int face : firstFaces)
        queue(face);
    for (int face = 0; face < PictureId::FaceCount; ++face)
        queue(face);
    // The pool works through the list from its start, and each result can be taken on its own.
    pendingFaces_ = QtConcurrent::mapped(paths, decodePicture);
}
