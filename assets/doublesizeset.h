// The pictures rendered at twice their size (130 × 130), for screens whose ratio is not 1.
#pragma once

#include "cards.h"

#include <QFuture>
#include <QImage>
#include <array>

// The set lies beside the program in its own resource file, FileName, which is registered with
// Qt's resources when a picture of it is first asked for: a screen of ratio 1 never opens it.
// The faces can be decoded ahead on the worker pool. Without the file every picture is null.
class DoubleSizeSet
{
public:
    static constexpr int Size = 130;
    static constexpr const char *FileName = "pictures-2x.rcc";

    // Whether the set's file beside the program could be registered (on the first call).
    static bool isAvailable();
    // The picture's resource path, valid once isAvailable().
    static QString path(CardPicture picture);

    // The picture, decoded here on first use; a face being decoded on the
    // pool is waited for there, alone.
    const QImage &image(CardPicture picture);
    // Starts decoding every face on the worker pool, once: `firstFaces` first,
    // in their order, then the rest. At this size the pool takes longer than
    // the preview's first step, so the faces it shows first are decoded first.
    void startDecodingFaces(const QList<int> &firstFaces = {});

private:
    static constexpr int NotPending = -1;

    std::array<QImage, FaceCount> faces_;
    std::array<QImage, BackCount> backs_;
    QImage cleared_;
    QFuture<QImage> pendingFaces_;
    // Where each face not yet taken from pendingFaces_ lies among its results.
    std::array<int, FaceCount> pendingIndex_ = [] {
        std::array<int, FaceCount> none;
        none.fill(NotPending);
        return none;
    }();
    bool facesStarted_ = false;
};
