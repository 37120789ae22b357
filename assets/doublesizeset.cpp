// The pictures rendered at twice their size (130 × 130), for screens whose ratio is not 1.
#include "doublesizeset.h"

#include "pictureformat.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QResource>
#include <QtConcurrent/QtConcurrentMap>

namespace {

// Registers the set's file with Qt's resource system the first time it is needed; false when
// the file is missing or unreadable. Qt maps the file rather than reading it, so only the pages
// of the pictures decoded are read.
bool registerSet()
{
    static const bool registered = [] {
        const QString file = QCoreApplication::applicationDirPath() + u'/' + QLatin1String(DoubleSizeSet::FileName);
        return QFileInfo::exists(file) && QResource::registerResource(file);
    }();
    return registered;
}

} // namespace

QString DoubleSizeSet::path(CardPicture picture)
{
    switch (picture.kind) {
    case CardPicture::Kind::Face:
        return QStringLiteral(":/pictures-2x/face%1.png").arg(picture.number, 3, 10, QLatin1Char('0'));
    case CardPicture::Kind::Back:
        return QStringLiteral(":/pictures-2x/back%1.png").arg(picture.number);
    case CardPicture::Kind::Cleared:
        break;
    }
    return QStringLiteral(":/pictures-2x/cleared.png");
}

bool DoubleSizeSet::isAvailable()
{
    return registerSet();
}

const QImage &DoubleSizeSet::image(CardPicture picture)
{
    static const QImage none;
    if (!isAvailable())
        return none;
    if (picture.kind != CardPicture::Kind::Face) {
        QImage &image = picture.kind == CardPicture::Kind::Back ? backs_[picture.number] : cleared_;
        if (image.isNull())
            image = decodePicture(path(picture));
        return image;
    }
    QImage &face = faces_[picture.number];
    int &pending = pendingIndex_[picture.number];
    if (pending != NotPending) {
        face = pendingFaces_.resultAt(pending);  // waits for this face only
        pending = NotPending;
    }
    if (face.isNull())
        face = decodePicture(path(picture));
    return face;
}

void DoubleSizeSet::startDecodingFaces(const QList<int> &firstFaces)
{
    if (facesStarted_ || !isAvailable())
        return;
    facesStarted_ = true;
    QStringList paths;
    const auto queue = [&](int face) {
        if (face < 0 || face >= FaceCount || pendingIndex_[face] != NotPending || !faces_[face].isNull())
            return;
        pendingIndex_[face] = int(paths.size());
        paths << path(CardPicture::face(face));
    };
    for (int face : firstFaces)
        queue(face);
    for (int face = 0; face < FaceCount; ++face)
        queue(face);
    // The pool works through the list from its start, and each result can be taken on its own.
    pendingFaces_ = QtConcurrent::mapped(paths, decodePicture);
}
