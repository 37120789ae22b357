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

    // The picture, decoded here on first use; a face being decoded on the
    // pool is waited for there, alone.
    const QImage &image(PictureId id);
    // Starts decoding every face on the worker pool, once: `firstFaces` first,
    // in their order, then the rest. At this size the pool takes longer than
    // the preview's first step, so the faces it shows first are decoded first.
    void startDecodingFaces(const QList<int> &firstFaces = {});

private:
    static constexpr int NotPending = -1;

    std::array<QImage, PictureId::FaceCount> faces_;
    std::array<QImage, PictureId::Picture2Count> picture2_;
    QFuture<QImage> pendingFaces_;
    // Where each face not yet taken from pendingFaces_ lies among its results.
    std::array<int, PictureId::FaceCount> pendingIndex_ = [] {
        std::array<int, PictureId::FaceCount> none;
        none.fill(NotPending);
        return none;
    }();
    bool facesStarted_ = false;
};
