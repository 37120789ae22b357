// The application's usual style, but the menu bar's overflow icon is decoded when first drawn.
#include "lazyiconstyle.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>

namespace {

// Stands in for a style's standard icon and asks the style for it on first use. Until then it
// decodes nothing; from then on it answers as the style's icon does (those are pixmap icons).
class LazyStandardIconEngine final : public QIconEngine
{
public:
    LazyStandardIconEngine(QStyle *style, QStyle::StandardPixmap which) : style_(style), which_(which) {}

    // A copy of an icon already drawn goes on with the pictures decoded so far, as a copy of the
    // style's icon would, instead of asking the style and decoding them again.
    LazyStandardIconEngine(const LazyStandardIconEngine &other)
        : QIconEngine(other), style_(other.style_), which_(other.which_), made_(other.made_), icon_(other.icon_)
    {
        icon_.detach();
    }

    // As the style's pixmap icons paint: the picture for the rectangle's size, drawn over all of it.
    // QIcon::paint() here would fit the picture into the rectangle a second time (QIcon has already
    // done it before calling this) and draw it a pixel smaller where the icon is not square.
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPaintDevice *device = painter->device();
        const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, icon().pixmap(rect.size(), ratio, mode, state));
    }
    // The size of the picture for that size at a ratio of 1: QIcon::actualSize() would scale the
    // size by the screen's ratio, which QIcon has already done before asking here.
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, 1.0, mode, state).size();
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // Before Qt 6.8, QIcon asks engines for a size in device pixels, while its pixmap() takes
        // one in device-independent pixels.
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        return icon().pixmap(scale > 1.0 ? size / scale : size, scale, mode, state);
#else
        return icon().pixmap(size, scale, mode, state);
#endif
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    // Asked while the menu bar is built: answering it must not decode the icon.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("LazyStandardIconEngine"); }
    QIconEngine *clone() const override { return new LazyStandardIconEngine(*this); }

private:
    QIcon &icon()
    {
        if (!made_) {
            made_ = true;
            if (style_)
                icon_ = style_->standardIcon(which_);
        }
        return icon_;
    }

    QPointer<QStyle> style_;
    QStyle::StandardPixmap which_;
    bool made_ = false;
    QIcon icon_;
};

} // namespace

LazyIconStyle::LazyIconStyle(const QString &baseStyleKey) : QProxyStyle(baseStyleKey) {}

QIcon LazyIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                  const QWidget *widget) const
{
    if (standardIcon == SP_ToolBarHorizontalExtensionButton || standardIcon == SP_ToolBarVerticalExtensionButton)
        return QIcon(new LazyStandardIconEngine(baseStyle(), standardIcon));
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}
