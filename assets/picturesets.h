// The game's pictures, decoded once from the built-in resources.
#pragma once

#include "cards.h"
#include "devicepictures.h"
#include "doublesizeset.h"

#include <QFuture>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <array>

// The 105 faces, the 8 card backs and the cleared picture, all 65 × 65. Each is decoded once,
// when first needed, and showing it hands out the decoded pixmap. Screens whose device pixel
// ratio is not 1 get pictures made for their device size instead (forDevice()).
struct PictureSets
{
    static constexpr int Size = 65;

    std::array<QPixmap, FaceCount> faces;
    std::array<QPixmap, BackCount> backs;
    QPixmap cleared;
    QIcon icon;

    // Decodes every 65 × 65 picture now (needs a QGuiApplication).
    static PictureSets load();
    // Reads the 32 × 32 icon; the rest is decoded when first needed (picture(),
    // forDevice()) or, for the faces, ahead of that on the worker pool
    // (startDecodingFaces()). The window's first paint needs one back only.
    static PictureSets loadOnDemand();
    // A 65 × 65 picture; a face waits for the faces to be decoded, a back or the cleared picture
    // is decoded here on first use.
    const QPixmap &picture(CardPicture picture);
    // The picture as drawn over `deviceSize` pixels on a device of `ratio`:
    // at ratio 1 the 65 × 65 picture itself, otherwise one made for that size
    // from the nearest larger set (the 130 × 130 set, scaled up above it).
    QPixmap forDevice(CardPicture picture, QSize deviceSize, qreal ratio);
    // Starts decoding, on the worker pool, the faces a screen of `ratio` draws from, once;
    // for the larger set, `firstFaces` (the preview's, in its order) before the others.
    void startDecodingFaces(qreal ratio = 1, const QList<int> &firstFaces = {});
    // Waits for the 65 × 65 faces, starting them if need be; nothing to do once they are there.
    void finishFaces();

    // The built-in 65 × 65 file of a picture.
    static QString path(CardPicture picture);
    static QString iconPath();
    // Where any screen has a ratio above 1, adds the icon theme's larger sizes to `icon`, so that
    // the window manager finds one sharp at that ratio (on ratio 1 the 32 × 32 icon stays alone).
    // Decoding them and handing them to the window system takes longer than painting the window:
    // done once it has painted. True if the icon changed.
    bool addLargerIconSizes();
    // The icon theme's sizes built in beside the 32 × 32 icon, for screens of a higher ratio.
    static QList<int> largerIconSizes();
    static QString largerIconPath(int size);

private:
    enum class Faces { NotStarted, Decoding, Done };
    QFuture<QImage> pendingFaces;
    Faces facesState = Faces::NotStarted;
    bool largerIconSizesAdded = false;
    DoubleSizeSet doubleSize;
    DevicePictures devicePictures;
};
