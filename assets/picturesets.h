// The game's pictures, decoded once from the built-in resources.
#pragma once

#include <QFuture>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <array>

// `Picture1` holds the 105 faces; `Picture2` the 8 backs and, as element 8,
// the cleared picture. Each is decoded once, when first needed, and showing
// it hands out the decoded pixmap.
struct PictureSets
{
    static constexpr int FaceCount = 105;
    static constexpr int Picture2Count = 9;
    static constexpr int ClearedElement = 8;

    std::array<QPixmap, FaceCount> Picture1;
    std::array<QPixmap, Picture2Count> Picture2;
    QIcon icon;

    // Decodes every picture now (needs a QGuiApplication).
    static PictureSets load();
    // Reads the icon; the rest is decoded when first needed (picture2(),
    // finishFaces()) or, for the faces, ahead of that on the worker pool
    // (startDecodingFaces()). The window's first paint needs one back only.
    static PictureSets loadOnDemand();
    // A back or the cleared picture, decoded here on first use.
    const QPixmap &picture2(int element);
    // Starts decoding the faces on the worker pool, once.
    void startDecodingFaces();
    // Waits for the faces, starting them if need be; nothing to do once they are there.
    void finishFaces();

    static QString facePath(int face);
    static QString picture2Path(int element);
    static QString iconPath();

private:
    enum class Faces { NotStarted, Decoding, Done };
    QFuture<QImage> pendingFaces;
    Faces faces = Faces::NotStarted;
};
