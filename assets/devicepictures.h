// The pictures made for one screen's device pixel ratio, kept by device size.
#pragma once

#include "cards.h"

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <functional>

// A slot's 65 × 65 picture area covers 65 × ratio device pixels, rounded at
// each edge, so at 1.25 or 1.75 neighbouring slots can differ by a pixel: each
// picture is made once for each size it is drawn at, carries the ratio, and
// Qt then draws it pixel for pixel instead of stretching it.
class DevicePictures
{
public:
    // The picture at `deviceSize` for a device of `ratio`, made from
    // source() by smooth scaling the first time it is asked for. A new ratio
    // (the window moved to another screen) drops the pictures of the old one.
    const QPixmap &pixmap(CardPicture picture, QSize deviceSize, qreal ratio, const std::function<QImage()> &source);

private:
    struct Key
    {
        CardPicture picture;
        QSize deviceSize;
        friend bool operator==(const Key &, const Key &) = default;
        friend size_t qHash(const Key &key, size_t seed = 0)
        {
            return qHashMulti(seed, int(key.picture.kind), key.picture.number, key.deviceSize.width(), key.deviceSize.height());
        }
    };

    qreal ratio_ = 0;
    QHash<Key, QPixmap> made_;
};
