// The pictures made for one screen's device pixel ratio, kept by device size.
#include "devicepictures.h"

const QPixmap &DevicePictures::pixmap(CardPicture picture, QSize deviceSize, qreal ratio,
                                      const std::function<QImage()> &source)
{
    // Pictures made for another ratio carry that ratio, so all of them go. ratio_ starts at 0, so
    // the first call always comes through here.
    if (ratio != ratio_) {
        made_.clear();
        ratio_ = ratio;
    }
    const Key key{picture, deviceSize};
    auto found = made_.find(key);
    if (found == made_.end()) {
        QImage image = source();
        // Scaling ignores aspect because neighbouring slots can differ by a pixel in one direction
        // only; a source already at deviceSize is kept as it is.
        if (image.size() != deviceSize)
            image = image.scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QPixmap made = QPixmap::fromImage(std::move(image));
        made.setDevicePixelRatio(ratio);
        found = made_.insert(key, made);
    }
    return *found;
}
