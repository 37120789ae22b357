// The pictures rendered at twice their size (130 × 130), for screens whose ratio is not 1.
#pragma once

#include "pictureid.h"

#include <QFuture>
#include <QImage>
#include <array>

// Nothing is decoded until a picture is asked for, so a screen of ratio 1
// never holds this set. The faces can be decoded ahead on the worker pool.
class DoubleSizeSet
{
public:
    static constexpr int Size = 130;

    // The picture's resource path; the set is registered with Qt's resources on the first call.
    static QString path(PictureId id);

    // The picture, decoded here on first use; a face waits for the pool
    // instead when the faces are being decoded there.
    const QImage &image(PictureId id);
    // Starts decoding every face on the worker pool, once.
    void startDecodingFaces();

private:
    void finishFaces();

    std::array<QImage, PictureId::FaceCount> faces_;
    std::array<QImage, PictureId::Picture2Count> picture2_;
    QFuture<QImage> pendingFaces_;
    bool facesStarted_ = false;
    bool facesDecoding_ = false;
};
